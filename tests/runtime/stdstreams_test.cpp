// The preconnected units 5 and 6 as a dialogue sees them: a prompt written on unit 6 is out
// before the answer is awaited on unit 5.
#include <gtest/gtest.h>

#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/process.h"
#include "runtime/units.h"

namespace {

// Reads from fd until the text holds want or 10 seconds pass without anything to read.
std::string read_until(int fd, const std::string& want) {
    std::string got;
    while (got.find(want) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) break;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(StandardStreams, PromptIsFlushedBeforeTheAnswerIsRead) {
    int to_child[2];
    int from_child[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(from_child), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(to_child[0], 0);
        ::dup2(from_child[1], 1);
        ::close(to_child[1]);
        ::close(from_child[0]);
        rt::write_record(6, " QUESTION ?");
        std::string answer;
        const int st = rt::read_record(5, answer);
        rt::write_record(6, " GOT " + answer + " STATUS " + std::to_string(st));
        const int end = rt::read_record(5, answer);
        rt::write_record(6, " THEN STATUS " + std::to_string(end));
        rt::exit_process(0);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    // The question must arrive while the child waits for its answer.
    EXPECT_EQ(read_until(from_child[0], "\n"), " QUESTION ?\n");
    // The answer comes in two pieces, the end of the line alone: the line is taken as soon as
    // it is complete, without waiting for more input.
    const std::string part = "YES, SURE";
    ASSERT_EQ(::write(to_child[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
    ::usleep(100000);
    ASSERT_EQ(::write(to_child[1], "\n", 1), 1);
    EXPECT_EQ(read_until(from_child[0], "STATUS 0\n"), " GOT YES, SURE STATUS 0\n");
    ::close(to_child[1]);
    EXPECT_EQ(read_until(from_child[0], "STATUS -1\n"), " THEN STATUS -1\n");
    ::close(from_child[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
