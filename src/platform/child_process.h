// Running another program while the editor waits for it.
#pragma once

// Runs the program at path with the arguments argv (argv[0] first, ending
// with a null) and waits until it ends. The child gets the user's signal
// actions, not the editor's (the editor ignores SIGPIPE and SIGXFSZ and
// catches SIGINT), and the editor ignores Ctrl-C and Ctrl-\ while it waits,
// since they are meant for the child. Returns 0 when the program was started
// and ran to its end (whatever its exit status), else the errno of the
// failure to start it (fork or exec). A child that stops stops the editor
// too, as one job; continued, both go on. SIGTERM or SIGHUP to the editor
// ends the child (killed after two seconds), so that the editor can end.
int RunChildProcess(const char* path, char* const argv[]);
