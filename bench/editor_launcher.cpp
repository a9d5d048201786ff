#include "editor_launcher.h"

#include <climits>
#include <cstdint>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

std::string EditorBinary()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "tavlo";
    self[length] = '\0';
    std::string path(self);
    return path.substr(0, path.rfind('/') + 1) + "tavlo";
}

namespace {

double Seconds(const timeval& time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// The kernel counts into a child's peak resident memory what its parent had
// resident when it forked; forked from a bench with a file loaded, the
// editor would show the bench's memory as its own. So programs are started
// by a helper forked at start-up, while the bench is still small.
class Launcher {
  public:
    Launcher()
    {
        int request[2], reply[2];
        if (pipe(request) != 0 || pipe(reply) != 0)
            return;
        if (fork() == 0) {
            close(request[1]);
            close(reply[0]);
            Serve(request[0], reply[1]);
        }
        close(request[0]);
        close(reply[1]);
        toHelper = request[1];
        fromHelper = reply[0];
    }

    bool Run(const std::vector<std::string>& arguments, ProgramRun& run)
    {
        std::string message;
        for (const std::string& argument : arguments)
            message += argument + '\0';
        const uint32_t length = uint32_t(message.size());
        return write(toHelper, &length, sizeof length) == ssize_t(sizeof length) &&
               write(toHelper, message.data(), length) == ssize_t(length) &&
               read(fromHelper, &run, sizeof run) == ssize_t(sizeof run);
    }

  private:
    // Runs each program asked for and answers with how it ended; ends with
    // the bench, when the request pipe closes.
    [[noreturn]] static void Serve(int requests, int replies)
    {
        uint32_t length = 0;
        while (read(requests, &length, sizeof length) == ssize_t(sizeof length)) {
            std::string message(length, '\0');
            if (read(requests, message.data(), length) != ssize_t(length))
                break;
            std::vector<char*> argv;
            for (size_t at = 0; at < message.size(); at = message.find('\0', at) + 1)
                argv.push_back(message.data() + at);
            argv.push_back(nullptr);
            ProgramRun run;
            const pid_t child = fork();
            if (child == 0) {
                execv(argv[0], argv.data());
                _exit(127);
            }
            rusage usage{};
            if (child > 0 && wait4(child, &run.status, 0, &usage) == child) {
                run.peakKilobytes = usage.ru_maxrss;
                run.systemSeconds = Seconds(usage.ru_stime);
                run.userSeconds = Seconds(usage.ru_utime);
            }
            if (write(replies, &run, sizeof run) != ssize_t(sizeof run))
                break;
        }
        _exit(0);
    }

    int toHelper = -1;
    int fromHelper = -1;
};

Launcher TheLauncher;

} // namespace

bool RunProgram(const std::vector<std::string>& arguments, ProgramRun& run)
{
    return TheLauncher.Run(arguments, run);
}
