// A shell command run as a child process whose peak resident memory is taken from the
// resources the kernel reports for it when it ends.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

struct MeasuredRun {
    int status = -1;       // exit status (128 + the signal when killed by one)
    long peak_kbytes = -1; // largest resident set of the child, in kilobytes
};

// Runs COMMAND with /bin/sh in a child and waits for it; the shell execs the last command of
// a simple line, so the peak is the program's own.
inline MeasuredRun run_measured(const std::string& command) {
    MeasuredRun r;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int st = 0;
    rusage use{};
    if (::wait4(pid, &st, 0, &use) != pid) return r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.peak_kbytes = use.ru_maxrss;
    return r;
}

} // namespace testsupport
