// Process services: environment, host, time, shell commands, system error texts and ends.
#include "runtime/process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/units.h"

namespace rt {

// The view is copied because the C function needs a terminated string. Names that are empty or
// hold '=' or a null byte are refused; a variable defined as empty gives an empty string, not
// nullopt.
std::optional<std::string> getenv(std::string_view name) {
    const std::string key(name);
    if (key.empty() || key.find('=') != std::string::npos || key.find('\0') != std::string::npos)
        return std::nullopt;
    const char* v = std::getenv(key.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::optional<std::string> hostname() {
    char buf[256];
    if (::gethostname(buf, sizeof buf) != 0) return std::nullopt;
    // A name cut to the size of the buffer may come without its terminator.
    buf[sizeof buf - 1] = '\0';
    if (buf[0] == '\0') return std::nullopt;
    return std::string(buf);
}

LocalTime local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // If the conversion fails the caller still gets a valid date, the start of 1970.
    if (!::localtime_r(&now, &tm)) return LocalTime{1970, 1, 1, 0, 0, 0};
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::int64_t wall_seconds() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec);
}

void prefer_large_pages(void* p, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    // Only whole large pages inside the block: the advice covers no memory outside it.
    constexpr std::uintptr_t large = std::uintptr_t(1) << 21;
    const auto from = reinterpret_cast<std::uintptr_t>(p);
    // The start is rounded up and the end down to 2 MiB. A block at 0x300000 of 0x500000 bytes
    // gives 0x400000 to 0x800000, two large pages; a block holding no whole one gives end <= first
    // and no call.
    const std::uintptr_t first = (from + large - 1) & ~(large - 1);
    const std::uintptr_t end = (from + bytes) & ~(large - 1);
    if (p != nullptr && end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

double cpu_seconds() {
    struct rusage ru {};
    if (::getrusage(RUSAGE_SELF, &ru) != 0) return 0.0;
    return static_cast<double>(ru.ru_utime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec) * 1e-6;
}

int system(std::string_view command) {
    flush_all();
    const std::string cmd(command);
    return std::system(cmd.c_str());
}

std::string last_error_text() {
    return std::strerror(errno);
}

void perror_line(std::string_view msg) {
    // The text is taken before the listing is flushed, which may change errno.
    const std::string text = last_error_text();
    flush_all();
    std::string line(msg);
    line += ": ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

int run_program(const std::vector<std::string>& args) {
    if (args.empty()) return 127;
    flush_all();
    // The pointers lead into the strings of args, which stay alive throughout the call. The array
    // is built before the fork, so the child has only to call execvp.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return 127;
    // execvp returns only on failure; _exit then ends the child without running the exit handlers
    // inherited from the parent.
    if (pid == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait, which is then taken up again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 127;
    // An exit status of 3 comes back as 3; an end by a signal gives 128, whichever signal it was.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

void write_error_line(std::string_view line) {
    flush_all();
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void exit_process(int status) {
    flush_all();
    std::exit(status);
}

// std::abort runs no exit handlers, so without this flush the buffered output would be lost.
void abort_process() {
    flush_all();
    std::abort();
}

} // namespace rt
