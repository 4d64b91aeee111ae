// Process services: environment, host, time, shell commands, system error texts and ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The value of an environment variable, or nothing when it is not defined.
std::optional<std::string> getenv(std::string_view name);
// The host name; nothing when the system cannot tell it.
std::optional<std::string> hostname();

struct LocalTime {
    int year;   // four digits
    int month;  // 1..12
    int day;    // 1..31
    int hour;   // 0..23
    int minute; // 0..59
    int second; // 0..60
};
LocalTime local_time();
// Seconds since the epoch, 64-bit.
std::int64_t wall_seconds();
// User CPU time of the process, in seconds.
double cpu_seconds();

// Asks the system to back the BYTES from P (memory of the process, not yet used) with large
// pages where it can: fewer faults when they are first used and fewer address translations.
// Changes nothing else; ignored where not available.
void prefer_large_pages(void* p, std::size_t bytes);

// Runs a program found on PATH with the given arguments (args[0] is its name), without a
// shell: every argument reaches the program as it stands. Waits for it and returns its exit
// status, 127 when it could not be started. Every open output unit is flushed first.
int run_program(const std::vector<std::string>& args);

// Runs a command through the shell and waits for it; returns the system() status.
// Every open output unit is flushed first so that the listing stays in order.
int system(std::string_view command);
// The system's text for the last failed call (errno).
std::string last_error_text();
// Prints msg, ": " and the system's text of the last failed call on the standard error.
void perror_line(std::string_view msg);

// Writes one line on the standard error, after flushing every unit so that it comes in order.
void write_error_line(std::string_view line);

// Ends the process with the given exit status, after flushing every unit.
[[noreturn]] void exit_process(int status);
// Ends the process with SIGABRT, after flushing every unit.
[[noreturn]] void abort_process();

} // namespace rt
