// Work spread over the processor's cores: a few jobs that each run once on a
// thread of their own, while the caller waits for all of them.
#pragma once

// The processors this program may run on; at least 1.
int UsableProcessors();

// Runs `run(context, index)` for every index below `count`, all at once
// where threads can be had: job 0 on the calling thread, each other one on a
// thread of its own or, where none can be started, on the calling thread
// too. The threads take no signals: those stay with the caller, whose
// handlers expect to interrupt the editor itself.
void RunJobs(int count, void (*run)(void* context, int index), void* context);

// Closes a file on a thread of its own, which takes no signals: the close of
// the last name of a large file frees its storage, which takes a while. On
// the calling thread where no thread can be started.
void CloseInBackground(int handle);

// The same for a callable taking the index.
template <class Job> void RunJobs(int count, Job& job)
{
    RunJobs(
        count, [](void* context, int index) { (*static_cast<Job*>(context))(index); }, &job);
}
