// Every format text that the messages, listings and command files of the system use must
// parse, except the few listed as broken, which must be refused with a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtime/format.h"

namespace {

std::vector<std::string> read_lines(const std::string& name) {
    std::ifstream in(std::string(MESH_SOURCE_DIR "/tests/runtime/data/") + name);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(line);
    return out;
}

// The broken texts: each line is the text, a tab and the reason it cannot be read.
std::map<std::string, std::string> broken_texts() {
    std::map<std::string, std::string> out;
    for (const auto& line : read_lines("format-texts-bad.txt")) {
        const auto tab = line.find('\t');
        out[line.substr(0, tab)] = tab == std::string::npos ? "" : line.substr(tab + 1);
    }
    return out;
}

TEST(FormatTexts, EveryTextInUseParses) {
    const auto texts = read_lines("format-texts.txt");
    const auto broken = broken_texts();
    ASSERT_GT(texts.size(), 400u);
    std::size_t refused = 0;
    for (const auto& t : texts) {
        std::string err;
        const rt::Format* f = rt::try_parse_format(t, &err);
        if (auto b = broken.find(t); b != broken.end()) {
            // A broken text is refused, or, when the apostrophe rule gives it another reading,
            // says so in its reason.
            if (b->second.rfind("read otherwise:", 0) == 0) {
                EXPECT_NE(f, nullptr) << t;
            } else {
                EXPECT_EQ(f, nullptr) << "listed as broken but parses: " << t;
                EXPECT_FALSE(err.empty());
            }
            ++refused;
        } else {
            EXPECT_NE(f, nullptr) << t << "\n  " << err;
            // With no values, a text writes its records up to its first data descriptor.
            if (f) {
                std::size_t records = 0;
                EXPECT_EQ(rt::format_write(*f, {},
                                           [&records](std::string_view) {
                                               ++records;
                                               return 0;
                                           }),
                          0)
                    << t;
                EXPECT_GE(records, 1u) << t;
            }
        }
    }
    EXPECT_EQ(refused, broken.size()) << "a broken text is not in the list of texts";
}

// The broken texts as they can be written in the code: an apostrophe followed by one of the
// closing characters always ends its literal, so the text goes on in a second literal.
TEST(FormatTexts, BrokenTextsSplitAfterTheApostrophe) {
    EXPECT_EQ(rt::lines("('ERREUR: MANQUE ''',')'' OU UN OPERATEUR')"),
              std::vector<std::string>{"ERREUR: MANQUE ')' OU UN OPERATEUR"});
    EXPECT_EQ(
        rt::lines("(' POUR CHAQUE POINT DE NUMERO  ''NOP''',' : ',/,'  SA REFERENCE')"),
        (std::vector<std::string>{" POUR CHAQUE POINT DE NUMERO  'NOP' : ", "  SA REFERENCE"}));
    // As it stands, the second one is read with a colon after 'NOP.
    EXPECT_EQ(rt::lines("(' POUR CHAQUE POINT DE NUMERO  'NOP' : ',/,'  SA REFERENCE')"),
              std::vector<std::string>{" POUR CHAQUE POINT DE NUMERO  'NOP"});
}

} // namespace
