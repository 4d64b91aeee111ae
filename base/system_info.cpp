// The small system routines behind the information keys: local date and time, CPU time,
// wall-clock time and host name.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/info.h"
#include "base/startup.h"
#include "runtime/process.h"

namespace base {

void kinfodate(std::int32_t& y, std::int32_t& mo, std::int32_t& d) {
    const rt::LocalTime t = rt::local_time();
    y = t.year - 1900;
    mo = t.month;
    d = t.day;
}

void kinfotime(std::int32_t& h, std::int32_t& mi, std::int32_t& s, std::int32_t& us) {
    const rt::LocalTime t = rt::local_time();
    h = t.hour;
    mi = t.minute;
    s = t.second;
    us = 0;
}

void theclock(double& t) {
    const double c = rt::cpu_seconds();
    t = (std::isfinite(c) && c >= 0) ? c : 0.0;
}

// Seconds and microseconds since the epoch; the seconds are 64-bit so that they do not wrap
// in 2038.
void day_time(std::int64_t tv[2]) {
    using namespace std::chrono;
    const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    tv[0] = now / 1000000;
    tv[1] = now % 1000000;
    if (tv[1] < 0) {
        tv[1] += 1000000;
        tv[0] -= 1;
    }
}

void gethost(std::string& result) {
    const auto host = rt::hostname();
    if (!host) {
        std::fputs("gethost : espace memoire insuffisant: \n", stderr);
        std::fflush(stderr);
        tilt();
    }
    const std::size_t n = std::min<std::size_t>(host->size(), 80);
    if (result.size() < n) result.resize(n, ' ');
    result.replace(0, n, *host, 0, n);
}

} // namespace base
