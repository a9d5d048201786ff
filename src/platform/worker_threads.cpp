/*
 * Runs jobs on pthreads and waits for them, closes descriptors on detached threads, and counts
 * processors from the affinity mask. Both thread starters block signals around pthread_create,
 * then restore the caller's mask. Work that gets no thread is done by the caller.
 */
#include "platform/worker_threads.h"

#include <csignal>
#include <cstdint>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>
#include <vector>

int UsableProcessors()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

namespace {

struct JobStart {
    void (*run)(void*, int);
    void* context;
    int index;
};

void* StartJob(void* start)
{
    const JobStart& job = *static_cast<const JobStart*>(start);
    job.run(job.context, job.index);
    return nullptr;
}

// The descriptor travels in the pointer value itself, so nothing has to outlive the caller.
void* CloseHandle(void* handle)
{
    close(int(reinterpret_cast<intptr_t>(handle)));
    return nullptr;
}

} // namespace

void CloseInBackground(int handle)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        close(handle);
        return;
    }
    sigset_t all, saved;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &saved);
    pthread_t thread;
    // Detached, as nobody joins it. If that cannot be set, no thread is created and the caller
    // closes the descriptor below.
    const bool started = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attributes, CloseHandle,
                                        reinterpret_cast<void*>(intptr_t(handle))) == 0;
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    pthread_attr_destroy(&attributes);
    if (!started)
        close(handle);
}

void RunJobs(int count, void (*run)(void* context, int index), void* context)
{
    // Sized once and never grown: each thread reads its element through a pointer, valid until the
    // joins below.
    std::vector<JobStart> starts(size_t(count > 0 ? count : 0));
    std::vector<pthread_t> threads(starts.size());
    // Entry 0 stays false, so with count 3 and thread 2 refused the caller runs job 0, then 2.
    std::vector<bool> started(starts.size(), false);
    // New threads inherit the signal mask: all blocked while they are made.
    sigset_t all, saved;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &saved);
    for (int i = 1; i < count; ++i) {
        starts[size_t(i)] = {run, context, i};
        started[size_t(i)] =
            pthread_create(&threads[size_t(i)], nullptr, StartJob, &starts[size_t(i)]) == 0;
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    // The first job is the caller's own.
    for (int i = 0; i < count; ++i)
        if (!started[size_t(i)])
            run(context, i);
    for (int i = 0; i < count; ++i)
        if (started[size_t(i)])
            pthread_join(threads[size_t(i)], nullptr);
}
