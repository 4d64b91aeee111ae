// Every keyword whose module this version does not hold reads exactly its parameters and then
// stops with the line that names it: the command file ends right after the parameters, so a
// keyword that read one value more would meet the end of the input instead. One point is
// given first, which LIGN needs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Case {
    const char* keyword;
    const char* parameters; // after the print level, or after the keyword for EXTR
};

const Case cases[] = {
    {"AIGU", "1 2"},
};

TEST(KeywordParameters, ReadThenStopNamingTheKeyword) {
    const char* bin = std::getenv("MESH_BINARY_DIR");
    for (const auto& c : cases) {
        char tmpl[] = "/tmp/grid2x_keyword.XXXXXX";
        const std::string dir = ::mkdtemp(tmpl);
        std::ofstream(dir + "/job.cmd")
            << "'PARAMETRES'\nPOIN 0 1\n1 1 0. 0.\n"
            << c.keyword << (std::string(c.keyword) == "EXTR" ? " " : " 0 ") << c.parameters
            << "\n";
        std::ofstream(dir + "/stdin") << "E\njob.cmd\n";
        const std::string cmd = "cd " + dir + " && ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(bin ? bin : MESH_BINARY_DIR) +
                                "/grid2x < stdin > out 2>&1";
        const int status = std::system(cmd.c_str());
        std::stringstream out;
        out << std::ifstream(dir + "/out").rdbuf();
        const std::string text = out.str();
        const std::string last = " %% ERREUR ZIREDE : MOT CLE " + std::string(c.keyword) +
                                 std::string(4 - std::string(c.keyword).size(), ' ') +
                                 " NON DISPONIBLE DANS CETTE VERSION\n";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.keyword;
        ASSERT_GE(text.size(), last.size()) << c.keyword;
        EXPECT_EQ(text.substr(text.size() - last.size()), last) << c.keyword << "\n" << text;
        const int rc = std::system(("rm -rf " + dir).c_str());
        (void)rc;
    }
}

} // namespace
