// The messages of the information keys and the state they keep over a run, watched on the
// start-up check program run as a process.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startcheck_fixture.h"

namespace {

using meshtest::lines_of;
using meshtest::run_startcheck;
using meshtest::version_lines;

std::string blank80(const std::string& s) {
    return s + std::string(80 - s.size(), ' ');
}

struct MessageCase {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string printed; // after the version lines
};

TEST(InfoProcess, MessagesOfTheKeys) {
    const std::string getenvs_qv = " GETENVS : VARIABLE NON DEFINIE OU VIDE :\n QV\n";
    const std::vector<MessageCase> cases = {
        {{"iinfo", "IMP"}, {}, " IINFO : MOT-CLE INCONNU : IMP\n RESULT 0\n"},
        {{"iinfo", "i"}, {}, " IINFO : MOT-CLE INCONNU : i\n RESULT 0\n"},
        {{"rinfo", "PETITE"}, {}, " RINFO : MOT-CLE INCONNU : PETITE\n RESULT 0\n"},
        {{"dinfo", "HEURE"}, {}, " DINFO : MOT-CLE INCONNU : HEURE\n RESULT 0\n"},
        {{"kinfo", "DATES"},
         {},
         " KINFO : MOT-CLE INCONNU : DATES\n RESULT [" + blank80("") + "]\n"},
        {{"kinfo", "PRE_HELP"},
         {},
         "  MOT CLE obsolete, utiliser \"HELP \" ou \"SYMD \"\n RESULT [" + blank80("OBSOLETE") +
             "]\n"},
        {{"kinfo", "SUF_HELP"},
         {},
         "  MOT CLE obsolete, utiliser \"HELP \" ou \"SYMD \"\n RESULT [" + blank80("OBSOLETE") +
             "]\n"},
        // An undefined variable of a path leaves only the literal pieces.
        {{"kinfo", "HELP X"},
         {"QR=/q", "-QV"},
         getenvs_qv + " RESULT [" + blank80("/q/ascii//s/ppad/x.help") + "]\n"},
        {{"kinfo", "UTILISATEUR"},
         {"-USER"},
         // once at start-up, once for the key
         " GETENVS : VARIABLE NON DEFINIE OU VIDE :\n USER\n"
         " GETENVS : VARIABLE NON DEFINIE OU VIDE :\n USER\n RESULT [" +
             blank80("UNKNOWN") + "]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> env = {"USER=tester"};
        env.insert(env.end(), c.env.begin(), c.env.end());
        const auto r = run_startcheck(c.args, env);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, version_lines() + c.printed);
    }
}

// The results of a run of dinfo keys, in order.
std::vector<double> dinfo_run(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"dinfo"};
    args.insert(args.end(), keys.begin(), keys.end());
    const auto r = run_startcheck(args, {"USER=tester"});
    std::vector<double> v;
    for (const std::string& line : lines_of(r.out))
        if (line.rfind(" RESULT ", 0) == 0) v.push_back(std::strtod(line.c_str() + 8, nullptr));
    return v;
}

TEST(InfoProcess, DeltaKeysShareOneToggle) {
    const double now = static_cast<double>(std::time(nullptr));
    // absolute, difference, plain reading, absolute again
    auto v = dinfo_run({"DELTA HORLOGE", "DELTA HORLOGE", "HORLOGE", "DELTA HORLOGE"});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0], now, 60.0);
    EXPECT_GE(v[1], 0.0);
    EXPECT_LT(v[1], 60.0);
    EXPECT_NEAR(v[2], now, 60.0);
    EXPECT_GE(v[3], v[2]);
    EXPECT_LT(v[3] - v[2], 60.0);

    // The toggle is shared: after DELTA HORLOGE, DELTA CPU answers a difference to its own
    // reading, never stored, so the CPU time itself; the next DELTA HORLOGE is absolute again.
    v = dinfo_run({"DELTA HORLOGE", "DELTA CPU", "CPU", "DELTA HORLOGE"});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0], now, 60.0);
    EXPECT_GE(v[1], 0.0);
    EXPECT_GE(v[2], v[1]);
    EXPECT_LT(v[2] - v[1], 1.0);
    EXPECT_NEAR(v[3], now, 60.0);

    // Two DELTA CPU calls: the CPU time, then the time spent between them.
    v = dinfo_run({"CPU", "DELTA CPU", "DELTA CPU", "CPU"});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_GE(v[1], v[0]);
    EXPECT_LE(v[1], v[3]);
    EXPECT_GE(v[2], 0.0);
    EXPECT_LE(v[2], v[3] - v[0] + 1e-9);
}

} // namespace
