// The tests' own reader of unformatted sequential files, independent of the runtime that
// writes them: each record is a 4-byte little-endian byte count, the bytes, the same count.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

using Words = std::vector<std::int32_t>;

// The bytes of the file at PATH ("" when it cannot be read).
inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The records of the bytes of a file as words; a broken record is a failure of the test.
inline std::vector<Words> records_of(const std::string& bytes) {
    std::vector<Words> recs;
    std::size_t at = 0;
    auto word = [&](std::size_t k) {
        std::int32_t w = 0;
        std::memcpy(&w, bytes.data() + k, 4);
        return w;
    };
    while (at + 4 <= bytes.size()) {
        const std::int32_t n = word(at);
        if (n < 0 || n % 4 != 0 || at + 8 + static_cast<std::size_t>(n) > bytes.size()) {
            ADD_FAILURE() << "broken record at byte " << at;
            break;
        }
        Words r(static_cast<std::size_t>(n / 4));
        for (std::size_t k = 0; k < r.size(); ++k)
            r[k] = word(at + 4 + 4 * k);
        EXPECT_EQ(word(at + 4 + static_cast<std::size_t>(n)), n) << "at byte " << at;
        recs.push_back(r);
        at += 8 + static_cast<std::size_t>(n);
    }
    if (at != bytes.size()) ADD_FAILURE() << "bytes left after the last record";
    return recs;
}

// Writes the records RECS (their words as read_records gives them) to the file at PATH, each
// between its byte counts.
inline void write_records(const std::string& path, const std::vector<Words>& recs) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& w : recs) {
        const auto n = static_cast<std::int32_t>(4 * w.size());
        out.write(reinterpret_cast<const char*>(&n), 4);
        out.write(reinterpret_cast<const char*>(w.data()), n);
        out.write(reinterpret_cast<const char*>(&n), 4);
    }
}

// The records of the file at path.
inline std::vector<Words> read_records(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path << " cannot be read";
    std::stringstream s;
    s << in.rdbuf();
    return records_of(s.str());
}

// Four characters as one word, in memory order.
inline std::int32_t text_word(const char* four) {
    std::int32_t w = 0;
    std::memcpy(&w, four, 4);
    return w;
}

} // namespace testsupport
