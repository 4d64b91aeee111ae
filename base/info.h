// Information keys: units, print levels, machine limits, clocks, date, user, host, paths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

std::int32_t iinfo(std::string_view key);
float rinfo(std::string_view key);
double dinfo(std::string_view key);
// 80 characters, blank-padded.
std::string kinfo(std::string_view key);

// Small system routines.
void kinfodate(std::int32_t& y, std::int32_t& mo, std::int32_t& d);
void kinfotime(std::int32_t& h, std::int32_t& mi, std::int32_t& s, std::int32_t& us);
void theclock(double& t);
void day_time(std::int64_t tv[2]);
void gethost(std::string& result);

} // namespace base
