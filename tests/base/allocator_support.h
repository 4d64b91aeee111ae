// Helpers for the allocator tests: an independent walk of the block chain, capture of the
// printer output in-process and from a run that must abort, and the field layouts of the
// format descriptors used to write expected lines by hand.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "runtime/units.h"
#include "tests/support/stop_capture.h"

namespace alloctest {

struct Block {
    std::int64_t pos;
    bool used;
    std::int64_t next;
};

// Walks the chain from word 5 by the layout alone, checking that it is contiguous, ends
// exactly at NTOT+1 and never holds two free blocks side by side.
inline std::vector<Block> chain(const base::SuperArray& M) {
    std::vector<Block> out;
    const std::int64_t ntot = M[1];
    std::int64_t p = 5;
    while (p <= ntot) {
        const std::int32_t link = M[p];
        const std::int64_t next = link > 0 ? link : -static_cast<std::int64_t>(link);
        EXPECT_GT(next, p) << "at " << p;
        if (next <= p) break;
        if (!out.empty() && !out.back().used && link < 0) ADD_FAILURE() << "adjacent free at " << p;
        out.push_back({p, link > 0, next});
        p = next;
    }
    EXPECT_EQ(p, ntot + 1);
    return out;
}

// Field layouts: text right-aligned in w columns (its first w characters when longer), and
// an integer right-aligned in w columns (w asterisks when too wide).
inline std::string rj(std::string_view s, std::size_t w) {
    if (s.size() >= w) return std::string(s.substr(0, w));
    return std::string(w - s.size(), ' ') + std::string(s);
}
inline std::string num(long long v, std::size_t w) {
    const std::string d = std::to_string(v);
    return d.size() > w ? std::string(w, '*') : rj(d, w);
}
inline std::string rep(char c, std::size_t n) {
    return std::string(n, c);
}

// What the printer unit (unit 6 here) receives while f runs.
inline std::string capture_printer(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    rt::flush_all();
    return testing::internal::GetCapturedStdout();
}

using testsupport::abort_output;

// Fresh shared settings for each test (trace level 0, print level 0), and fresh arrays.
class AllocTest : public testing::Test {
  protected:
    void SetUp() override {
        (void)base::iinfo("I"); // the first information call installs its defaults
        base::travai.trace_level() = 0;
        base::trava1.bavard() = 0;
    }
    void TearDown() override {
        base::travai.trace_level() = 0;
        base::trava1.bavard() = 0;
    }
    // A fresh M of ntot words, set up as one free block.
    static std::unique_ptr<base::SuperArray> fresh(std::int32_t ntot) {
        auto M = std::make_unique<base::SuperArray>(ntot);
        base::praldy(*M, ntot);
        return M;
    }
    // readre, giving the data address.
    static std::int32_t reserve(base::SuperArray& M, std::string_view nom, std::int32_t itype,
                                std::int32_t lon) {
        std::int32_t iadr = 0, iexist = 0;
        base::readre(itype, nom, iadr, lon, M, iexist);
        return iadr;
    }
};

} // namespace alloctest
