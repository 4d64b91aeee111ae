// Information keys answered inside the process: every key of the tables, the machine limits
// from their bit patterns, the clocks, the date and time digits and the installation paths.
#include "base/info.h"

#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/startup.h"

namespace {

using base::dinfo;
using base::iinfo;
using base::kinfo;
using base::rinfo;

// Asks for information keys inside the test process and compares the answers with values placed
// beforehand in base::unites, base::trava1 and the environment. That state outlives a single test,
// and the first key asked in a process overwrites the units with their defaults. The defaults are
// therefore tested in a child process, and the integer test asks one key before it sets its own
// values. Text answers are 80 characters long, filled with blanks, and the helper below builds the
// expected ones from at most 80 characters.
std::string blank80(const std::string& s) {
    return s + std::string(80 - s.size(), ' ');
}

TEST(InfoKeys, FirstCallInstallsTheUnitDefaults) {
    // The threadsafe style runs the test binary again for the child, so keys asked by earlier
    // tests in this process do not count there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, in which no key has been asked yet.
    EXPECT_EXIT(
        {
            for (int k = 1; k <= 5; ++k)
                base::unites[k] = 77;
            base::trava1.bavard() = 77;
            const bool ok = iinfo("LANGUE") == 0 && base::unites[1] == 5 && base::unites[2] == 6 &&
                            base::unites[3] == 0 && base::unites[4] == 99 && base::unites[5] == 0 &&
                            base::trava1.bavard() == 1;
            // Applied once only.
            base::unites[2] = 20;
            std::exit(ok && iinfo("I") == 20 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

struct IntKey {
    const char* key;
    std::int32_t value;
};

TEST(InfoKeys, IntegerKeys) {
    (void)iinfo("LANGUE"); // past the first-call defaults
    // Six different values, so that a key reading the wrong entry gives a wrong number.
    base::unites[1] = 11;
    base::unites[2] = 12;
    base::unites[3] = 13;
    base::unites[4] = 14;
    base::unites[5] = 15;
    base::trava1.bavard() = 16;
    // Short and long names read the same entry, and trailing blanks do not matter. The INITIAL
    // keys keep answering 5 and 6 although units 1 and 2 now hold 11 and 12.
    const std::vector<IntKey> keys = {
        {"I", 12},
        {"IMPRIMANTE", 12},
        {"IMPRIMANTE   ", 12},
        {"L", 11},
        {"LECTEUR", 11},
        {"INTERACTIVITE", 13},
        {"NOUVELLES", 14},
        {"SAUVEGARDE", 15},
        {"BAVARD", 16},
        {"LANGUE", 0},
        {"LECTEUR INITIAL", 5},
        {"IMPRIMANTE INITIALE", 6},
        {"REEL2", 5},
        {"RECL", 4},
        {"UNITE RECL", 4},
        {"INTERACTIVITE INITIALE", 2},
        {"GRAND", 2147483647},
    };
    for (const auto& k : keys)
        EXPECT_EQ(iinfo(k.key), k.value) << k.key;
    // Puts units 1 and 2 back to the defaults that the first call installs.
    base::unites[2] = 6;
    base::unites[1] = 5;
}

TEST(InfoKeys, RealLimitsFromTheirBits) {
    // The bit patterns are compared because a decimal literal could hide a difference in the last
    // digits. 0x007FFFFD lies three steps below 0x00800000, the smallest normal float.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(rinfo("PETIT")), 0x007FFFFDu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(rinfo("PRECISION")), 0x007FFFFDu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(rinfo("GRAND")), 0x7F61B1E6u);
    // The ratio is compared with 1, since a tolerance of 1e-6 on the value itself would accept
    // almost any number near 1e-38.
    EXPECT_NEAR(rinfo("PETIT") / 1.1754939e-38f, 1.0f, 1e-6f);
    EXPECT_NEAR(rinfo("GRAND") / 3.0e38f, 1.0f, 1e-6f);

    EXPECT_EQ(std::bit_cast<std::uint64_t>(dinfo("PETIT")), 0x001000001111E1E5u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(dinfo("PRECISION")), 0x001000001111E1E5u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(dinfo("GRAND")), 0x7FEFFFFFD7B9609Au);
    EXPECT_NEAR(dinfo("PETIT") / 2.225074e-308, 1.0, 1e-6);
    EXPECT_NEAR(dinfo("GRAND") / 1.797693e308, 1.0, 1e-6);
}

TEST(InfoKeys, Clocks) {
    // The bounds come from the clock the day time reads: std::time may run on a coarser clock
    // that lags it by a few milliseconds, and so by a whole second across a second's change.
    const auto wall = [] {
        using namespace std::chrono;
        return static_cast<std::int64_t>(
            duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
    const std::int64_t before = wall();
    // Starts from values outside the accepted ranges, so a word that is not written fails the
    // checks below.
    std::int64_t tv[2] = {-1, -1};
    base::day_time(tv);
    const double h = dinfo("HORLOGE");
    const std::int64_t after = wall();
    EXPECT_GE(tv[0], before);
    EXPECT_LE(tv[0], after);
    EXPECT_GE(tv[1], 0);
    EXPECT_LT(tv[1], 1000000);
    // HORLOGE is read after day_time, so it cannot be less than the whole seconds in tv[0].
    EXPECT_GE(h, static_cast<double>(tv[0]));
    // HORLOGE may carry a fraction that wall() cuts off: if after is 100, the clock may already
    // show 100.7, hence the bound of 101.
    EXPECT_LE(h, static_cast<double>(after + 1));

    double t = -1;
    base::theclock(t);
    EXPECT_GE(t, 0.0);
    // Processor time does not decrease, so this later reading is at least t.
    EXPECT_GE(dinfo("CPU"), t);
}

// Local time fields of a moment, as the date and time keys write them.
std::string digits(const char* fmt, std::time_t t) {
    char buf[32];
    // localtime returns a pointer to storage shared between calls, so the fields are used at once
    // and only the text is kept.
    std::strftime(buf, sizeof buf, fmt, std::localtime(&t));
    return buf;
}

TEST(InfoKeys, DateAndTimeDigits) {
    // The two readings enclose both keys, so a change of second or of day between the calls is
    // accepted.
    const std::time_t before = std::time(nullptr);
    const std::string date = kinfo("DATE");
    const std::string heure = kinfo("HEURE");
    const std::time_t after = std::time(nullptr);

    EXPECT_TRUE(date == blank80(digits("%y%m%d", before)) ||
                date == blank80(digits("%y%m%d", after)))
        << date;
    bool found = false;
    // Each second from before to after is tried. The six zeros that follow HHMMSS fill the
    // microsecond digits, so the answer has 12 digits and 68 blanks.
    for (std::time_t t = before; t <= after; ++t)
        found = found || heure == blank80(digits("%H%M%S", t) + "000000");
    EXPECT_TRUE(found) << heure;

    // us starts at -1 so that the 0 expected below must have been written by kinfotime.
    std::int32_t y = 0, mo = 0, d = 0, hh = 0, mi = 0, s = 0, us = -1;
    base::kinfodate(y, mo, d);
    base::kinfotime(hh, mi, s, us);
    // The lower bound needs a system clock whose year is at least 1900 + 126.
    EXPECT_GE(y, 126); // years since 1900
    EXPECT_GE(mo, 1);
    EXPECT_LE(mo, 12);
    EXPECT_GE(d, 1);
    EXPECT_LE(d, 31);
    EXPECT_EQ(us, 0);
}

TEST(InfoKeys, TitleUserAndHost) {
    base::trava1.set_text(1, 20, "ESSAI DE TITRE");
    EXPECT_EQ(kinfo("TITRE"), blank80("ESSAI DE TITRE"));
    // Empties the title again so that it does not stay for later tests.
    base::trava1.set_text(1, 20, "");

    setenv("USER", "someone", 1);
    EXPECT_EQ(kinfo("UTILISATEUR"), blank80("someone"));

    // The zeroed array and the length reduced by one keep a final null even if the name is cut.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    // The cut at 80 also keeps the argument of blank80 within its limit.
    EXPECT_EQ(kinfo("MACHINE"), blank80(std::string(host).substr(0, 80)));
}

struct PathCase {
    const char* key;
    std::string path;
};

TEST(InfoKeys, InstallationPaths) {
    setenv("QR", "/opt/root", 1);
    setenv("QM", "linux", 1);
    setenv("QV", "v3", 1);
    // POBA and PROC go through QR, QM and QV; the other keys replace QM by the fixed piece
    // "ascii". The name after HELP or SYMD is put in lower case. Without a name, HELP leaves a
    // bare ".help" while SYMD gives the file symd.d.
    const std::vector<PathCase> cases = {
        {"POBA", "/opt/root/linux/v3/etc/poba.direct"},
        {"PROC", "/opt/root/linux/v3/etc/proc.direct"},
        {"TESD", "/opt/root/ascii/v3/s/tesd/"},
        {"HELP LAYRMX", "/opt/root/ascii/v3/s/ppad/layrmx.help"},
        {"SYMD TOTO", "/opt/root/ascii/v3/s/ppad/toto.help"},
        {"SYMD", "/opt/root/ascii/v3/s/ppad/symd.d"},
        {"HELP", "/opt/root/ascii/v3/s/ppad/.help"},
        {"HELP Mi9x", "/opt/root/ascii/v3/s/ppad/mi9x.help"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kinfo(c.key), blank80(c.path)) << c.key;
}

TEST(InfoKeys, HelpPathsAreCutAt80Characters) {
    // QR/ascii/QV/s/ppad/ is 20 + 7 + 2 + 8 = 37 characters long with these values.
    setenv("QR", std::string(20, 'r').c_str(), 1);
    setenv("QV", "v3", 1);
    const std::string base = std::string(20, 'r') + "/ascii/v3/s/ppad/";
    ASSERT_EQ(base.size(), 37u);
    struct Case {
        std::size_t name_length;
        std::string expected;
    };
    // The suffix is written whole or not at all: 37 + 39 = 76 leaves 4 positions, too few for the
    // 5 of ".help".
    const std::vector<Case> cases = {
        {38, base + std::string(38, 'a') + ".help"}, // 75 + 5 = 80: the suffix fits
        {39, base + std::string(39, 'a')},           // 76: no room for ".help"
        {43, base + std::string(43, 'a')},           // exactly 80, no suffix
        {60, base + std::string(43, 'a')},           // the name is cut at 80
    };
    for (const auto& c : cases) {
        // The key has capital letters and the expected path small ones, so the change of case is
        // checked as well.
        const std::string key = "HELP " + std::string(c.name_length, 'A');
        EXPECT_EQ(kinfo(key), blank80(c.expected)) << c.name_length;
    }
    // SYMD needs 6 positions for "symd.d".
    setenv("QR", std::string(37, 'r').c_str(), 1);
    setenv("QV", std::string(37, 'v').c_str(), 1);
    // 37 + 7 + 37 + 8 = 89 characters, so the path itself is cut by 9 and no suffix is added.
    const std::string b89 = std::string(37, 'r') + "/ascii/" + std::string(37, 'v') + "/s/ppad/";
    ASSERT_EQ(b89.size(), 89u);
    EXPECT_EQ(kinfo("SYMD"), b89.substr(0, 80));
    // 37 + 7 + 28 + 8 = 80: the directory fills the answer exactly.
    setenv("QV", std::string(28, 'v').c_str(), 1);
    const std::string b80 = std::string(37, 'r') + "/ascii/" + std::string(28, 'v') + "/s/ppad/";
    ASSERT_EQ(b80.size(), 80u);
    EXPECT_EQ(kinfo("SYMD"), b80);
    // 74 + 6 = 80 is the longest directory that still takes "symd.d".
    setenv("QV", std::string(22, 'v').c_str(), 1);
    const std::string b74b = std::string(37, 'r') + "/ascii/" + std::string(22, 'v') + "/s/ppad/";
    ASSERT_EQ(b74b.size(), 74u);
    EXPECT_EQ(kinfo("SYMD"), b74b + "symd.d");
    // One character more gives 75 + 6 = 81, so the suffix is left out and 5 blanks follow.
    setenv("QV", std::string(23, 'v').c_str(), 1);
    const std::string b75 = std::string(37, 'r') + "/ascii/" + std::string(23, 'v') + "/s/ppad/";
    EXPECT_EQ(kinfo("SYMD"), blank80(b75));
}

} // namespace
