// The texts of the curve definitions: their recording, the CF tables attached to a saved
// mesh, the text written back when the mesh is read again, and its compilation to the same
// curves.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/startup.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/tables.h"
#include "formula_fixture.h"
#include "runtime/fstring.h"
#include "runtime/units.h"

namespace {

using fontest::Session;
using namespace formula;
using Lines = std::vector<std::string>;

std::string chars(std::int32_t w) {
    return base::word_chars(w);
}

class CurveTexts : public Session {
  protected:
    // The texts of the records written so far, read back with an independent reader of the
    // record layout: NW, then NW words of text.
    Lines records() {
        const int unit = comcou.record_unit();
        EXPECT_EQ(rt::rewind(unit), 0);
        Lines out;
        std::int32_t words = 0;
        for (int r = 0; r < comcou.records(); ++r) {
            std::vector<std::byte> rec;
            EXPECT_EQ(rt::read_unformatted(unit, rec), 0);
            std::int32_t nw = 0;
            std::memcpy(&nw, rec.data(), 4);
            EXPECT_EQ(rec.size(), 4U * static_cast<std::size_t>(nw + 1));
            out.emplace_back(reinterpret_cast<const char*>(rec.data()) + 4, 4 * nw);
            words += nw + 1;
        }
        EXPECT_EQ(words, comcou.words());
        return out;
    }

    // A mesh's descriptor and attached-array list: one user table "TAB1" already attached.
    void make_mesh() {
        std::int32_t iexist = 0;
        base::readre(1, "NO10", desc_, 32, M(), iexist);
        base::readre(1, "NO11", iadat_, 22, M(), iexist);
        lat_ = 22;
        M()[desc_ + 31] = 1;
        M()[iadat_] = base::chars_word("TAB1");
        M()[iadat_ + 1] = 1;
        M()[iadat_ + 2] = 0;
        M()[iadat_ + 3] = 1;
        for (int k = 4; k < 22; ++k)
            M()[iadat_ + k] = base::chars_word("TTTT");
    }
    // SAUV: the recorded texts become tables of the mesh.
    std::int32_t save() {
        std::int32_t ncf = -1;
        fotasd(M(), 1, ncf, base::chars_word("NO11"), iadat_, lat_);
        M()[desc_ + 31] += ncf;
        return ncf;
    }
    // The names of the attached arrays, in order.
    Lines attached() {
        Lines names;
        for (std::int32_t e = 0; e < M()[desc_ + 31]; ++e)
            names.push_back(chars(M()[iadat_ + 22 * e]));
        return names;
    }
    // The lines of an attached table, decoded from its count words.
    Lines table_lines(const std::string& name, std::string* title = nullptr) {
        for (std::int32_t e = 0; e < M()[desc_ + 31]; ++e) {
            const std::int32_t entry = iadat_ + 22 * e;
            if (chars(M()[entry]) != name) continue;
            EXPECT_EQ(M()[entry + 3], 4);
            const std::int32_t ias = M()[entry + 1];
            const std::int32_t las = M()[entry + 2];
            if (title != nullptr) {
                title->clear();
                for (int k = 4; k < 22; ++k)
                    *title += chars(M()[entry + k]);
            }
            Lines out;
            const int nlines = std::stoi(chars(M()[ias]));
            std::int32_t pos = ias + 1;
            for (int l = 0; l < nlines; ++l) {
                const int nw = std::stoi(chars(M()[pos]));
                std::string text;
                for (int k = 1; k <= nw; ++k)
                    text += chars(M()[pos + k]);
                out.push_back(std::string(rt::trim(text)));
                pos += nw + 1;
            }
            EXPECT_EQ(pos - ias, las);
            return out;
        }
        ADD_FAILURE() << "no table " << name;
        return {};
    }
    // INTR: the text of the CF tables written on a formatted file, and its lines.
    Lines write_back(std::int32_t& ncf, const std::string& file = "curves.txt") {
        rt::OpenSpec spec;
        spec.file = path(file);
        spec.status = "REPLACE";
        EXPECT_EQ(rt::open(90, spec), 0);
        std::vector<std::int32_t> xtb(19, 0);
        xtb[2] = desc_;
        xtb[5] = iadat_;
        gencou(M(), xtb, 90, ncf);
        rt::close(90);
        return file_lines(file);
    }
    // Compiles the text written back by write_back; returns fonden's IERR.
    std::int32_t compile_back(const std::string& file = "curves.txt") {
        std::ifstream f(path(file));
        std::stringstream s;
        s << f.rdbuf();
        return compile(s.str());
    }
    // A new run: fresh tables and curve table, nothing recorded.
    void new_run() {
        fonter(M());
        base::tuer(":COU", M());
        std::int32_t ierr = 0;
        fonini(M(), LM, ierr);
        ASSERT_EQ(ierr, 0);
        comcou.entries() = 0;
        const std::int32_t unit = comcou.record_unit();
        comcou.record_unit() = 0;
        if (unit != 0) rt::close(unit);
    }

    std::int32_t desc_ = 0;
    std::int32_t iadat_ = 0;
    std::int32_t lat_ = 0;
};

TEST_F(CurveTexts, RecordedLinesKeepTheBlanksThatSeparateTokens) {
    start_recording();
    const Lines lines = {
        "C1(X,Y) = X*X + Y*Y - 1 ;",
        "   FIN   ",
        "",
        "C2(X,Y)=X;FIN",
        "C3(X,Y) = X;  FIN",
        "MODE INT;",
        "Y = - 2**2;",
        "Y = X - 2;",
        "Y = 1 000 * * 2;",
        "Y = 1E +5 + DELFIN",
        "C4 = MOD (X , 2) ;",
        "FIN 'TRIA' 1",
        "C5 = 1; FIN $ the end $",
        "FINAL = 1;",
    };
    for (const std::string& l : lines)
        fonsav(rt::pad(l, 72));
    EXPECT_EQ(records(), (Lines{"C1(X,Y)=X*X+Y*Y-1;  ", "C2(X,Y)=X;  ", "C3(X,Y)=X;  ",
                                "MODE INT;   ", "Y=- 2**2;   ", "Y=X-2;  ", "Y=1 000* *2;",
                                "Y=1E +5+DELFIN  ", "C4=MOD(X,2);", "C5=1;   ", "FINAL=1;"}));
    EXPECT_EQ(comcou.records(), 11);
    // The 18 characters "C1(X,Y)=X*X+Y*Y-1;" take five words and their count.
    EXPECT_EQ(comcou.words(), 6 + 4 + 4 + 4 + 4 + 3 + 4 + 5 + 4 + 3 + 3);
}

TEST_F(CurveTexts, SavedTablesRecompileToTheSameCurves) {
    start_recording();
    const std::string block = "MODE INT;\n"
                              "C1(X,Y) = X*X + Y*Y - REAL(7/2);\n"
                              "C2(X,Y) = X - REAL(MOD(7,4));\n"
                              "MODE REAL;\n"
                              "C3(X,Y) = X + 7/2;\n"
                              "C5 = 1.0;\n"
                              "C6 = 2.0;\n"
                              "C7(X,Y) = X;\n"
                              "C7(X,Y) = Y + 1;  -- replaces the first C7\n"
                              "C8(X,\n"
                              "  Y) = X\n"
                              "  * Y;FIN\n";
    ASSERT_EQ(compile(block), 0);
    struct Point {
        int curve;
        float x, y;
    };
    const std::vector<Point> points = {{1, 1, 1}, {1, 0.5F, 2}, {2, 5, 0}, {3, 1, 0},
                                       {7, 0, 2}, {8, 2, 3},    {8, -1, 4}};
    std::vector<float> before;
    for (const Point& p : points)
        before.push_back(value(p.curve, p.x, p.y));
    EXPECT_FLOAT_EQ(before[0], -1.0F); // 7/2 is 3 in the mode INT
    EXPECT_FLOAT_EQ(before[3], 4.5F);  // and 3.5 in the mode REAL

    make_mesh();
    EXPECT_EQ(save(), 7);
    EXPECT_EQ(attached(), (Lines{"TAB1", "CF01", "CF02", "CF03", "CF05", "CF06", "CF07", "CF08"}));
    std::string title;
    EXPECT_EQ(table_lines("CF01", &title),
              (Lines{"MODE INT;", "C1(X,Y)=X*X+Y*Y-REAL(7/2);", "MODE REAL;"}));
    EXPECT_EQ(title, rt::pad("COURBE ASSOCIEE :      1", 72));
    EXPECT_EQ(table_lines("CF02"), (Lines{"MODE INT;", "C2(X,Y)=X-REAL(MOD(7,4));", "MODE REAL;"}));
    EXPECT_EQ(table_lines("CF03"), (Lines{"MODE INT;", "MODE REAL;", "C3(X,Y)=X+7/2;"}));
    // Definitions without parentheses keep their own numbers.
    EXPECT_EQ(table_lines("CF05"), (Lines{"C5=1.0;"}));
    EXPECT_EQ(table_lines("CF06"), (Lines{"C6=2.0;"}));
    // The later definition of curve 7 is the one in force, and the one saved.
    EXPECT_EQ(table_lines("CF07"), (Lines{"C7(X,Y)=Y+1;"}));
    EXPECT_EQ(table_lines("CF08"), (Lines{"C8(X,", "Y)=X", "*Y;"}));
    // The user table before them is untouched.
    EXPECT_EQ(M()[iadat_ + 4], base::chars_word("TTTT"));

    // A second save of the same mesh adds nothing.
    const std::int32_t lat = lat_;
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(lat_, lat);
    EXPECT_EQ(attached().size(), 8U);

    std::int32_t ncf = -1;
    const Lines text = write_back(ncf);
    EXPECT_EQ(ncf, 7);
    EXPECT_EQ(text, (Lines{"MODE INT;", "C1(X,Y)=X*X+Y*Y-REAL(7/2);", "MODE REAL;", "MODE INT;",
                           "C2(X,Y)=X-REAL(MOD(7,4));", "MODE REAL;", "MODE INT;", "MODE REAL;",
                           "C3(X,Y)=X+7/2;", "C5=1.0;", "C6=2.0;", "C7(X,Y)=Y+1;", "C8(X,", "Y)=X",
                           "*Y;", "FIN"}));

    // A new run compiles the text back into the same curves.
    new_run();
    ASSERT_EQ(compile_back(), 0);
    EXPECT_TRUE(printed().empty());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_FLOAT_EQ(value(points[i].curve, points[i].x, points[i].y), before[i]) << i;
    EXPECT_GE(curve(5), 0);
    EXPECT_GE(curve(6), 0);
    EXPECT_EQ(fonnum.mode(), MODE_REAL);
}

TEST_F(CurveTexts, DefinitionsSharingALineKeepTheirOwnTables) {
    // Curve 2 begins on the line where curve 1 ends; curve 1 is defined again later.
    start_recording();
    ASSERT_EQ(compile("C1(X,Y) = X*X + Y*Y - 1; C2(X,Y) =\n"
                      "  X*X + Y*Y - 4; MODE INT;\n"
                      "C1(X,Y) = X*X + Y*Y - REAL(9);\n"
                      "MODE REAL;\n"
                      "FIN\n"),
              0);
    make_mesh();
    EXPECT_EQ(save(), 2);
    EXPECT_EQ(attached(), (Lines{"TAB1", "CF01", "CF02"}));
    // Each table holds its own definition only, cut from the lines at the ';'.
    EXPECT_EQ(table_lines("CF01"), (Lines{"MODE INT;", "C1(X,Y)=X*X+Y*Y-REAL(9);", "MODE REAL;"}));
    EXPECT_EQ(table_lines("CF02"), (Lines{"C2(X,Y)=", "X*X+Y*Y-4;"}));
    std::int32_t ncf = -1;
    EXPECT_EQ(write_back(ncf), (Lines{"MODE INT;", "C1(X,Y)=X*X+Y*Y-REAL(9);", "MODE REAL;",
                                      "C2(X,Y)=", "X*X+Y*Y-4;", "FIN"}));
    EXPECT_EQ(ncf, 2);

    // Read back in a new run: curve 1 is the circle of radius 3, curve 2 that of radius 2.
    new_run();
    ASSERT_EQ(compile_back(), 0);
    EXPECT_TRUE(printed().empty());
    EXPECT_FLOAT_EQ(value(1, 3, 0), 0.0F);
    EXPECT_FLOAT_EQ(value(1, 0, 0), -9.0F);
    EXPECT_FLOAT_EQ(value(2, 0, 2), 0.0F);
    EXPECT_FLOAT_EQ(value(2, 1, 1), -2.0F);
}

TEST_F(CurveTexts, TheTextIsReadInTheModeItWasSavedIn) {
    start_recording();
    ASSERT_EQ(compile("C1(X,Y) = X + 1/2;\nFIN\n"), 0);
    make_mesh();
    EXPECT_EQ(save(), 1);
    // Later, in the same run, the mode INT is in force when the mesh is read back.
    ASSERT_EQ(compile("MODE INT;\nFIN\n"), 0);
    std::int32_t ncf = 0;
    EXPECT_EQ(write_back(ncf), (Lines{"MODE REAL;", "C1(X,Y)=X+1/2;", "MODE INT;", "FIN"}));
    comcou.record_unit() = 0;
    ASSERT_EQ(compile_back(), 0);
    EXPECT_FLOAT_EQ(value(1, 1, 0), 1.5F);
    EXPECT_EQ(fonnum.mode(), MODE_INT);
}

TEST_F(CurveTexts, WithoutRecordsOrTablesNothingIsSavedAndOnlyFinIsWritten) {
    make_mesh();
    EXPECT_EQ(save(), 0); // nothing recorded
    EXPECT_EQ(attached(), (Lines{"TAB1"}));
    std::int32_t ncf = -1;
    EXPECT_EQ(write_back(ncf), (Lines{"FIN"}));
    EXPECT_EQ(ncf, 0);
    M()[desc_ + 31] = 0;
    EXPECT_EQ(write_back(ncf), (Lines{"FIN"}));
    // Definitions after the last ';' and lines without a definition make no table.
    start_recording();
    ASSERT_EQ(compile("MODE INT;\nMODE REAL;\nFIN\n"), 0);
    M()[desc_ + 31] = 1;
    EXPECT_EQ(save(), 0);
}

TEST_F(CurveTexts, ABrokenTableStillEndsTheTextWithFin) {
    start_recording();
    ASSERT_EQ(compile("C1(X,Y) = X;\nC2(X,\nY) = Y;\nFIN\n"), 0);
    make_mesh();
    ASSERT_EQ(save(), 2);
    // The line count of CF01 is damaged; then the word count of each line of CF02.
    const std::int32_t cf01 = M()[iadat_ + 22 + 1];
    const std::int32_t cf02 = M()[iadat_ + 44 + 1];
    M()[cf01] = base::chars_word("ABCD");
    std::int32_t ncf = -1;
    run_to_stop([&] {
        write_back(ncf);
        base::stop_error();
    });
    EXPECT_EQ(file_lines("curves.txt"), (Lines{"FIN"}));
    const std::string ias = std::to_string(cf01);
    const std::string iad = std::to_string(iadat_ + 22);
    EXPECT_EQ(file_lines("stdout.txt"),
              (Lines{" ERREUR 100 GENCOU READ INTERNE DE BUFF; \"ABCD\"",
                     "   IAS=" + std::string(10 - ias.size(), ' ') + ias +
                         " IAD=" + std::string(10 - iad.size(), ' ') + iad}));
    M()[cf01] = base::chars_word("   1");
    // A damaged word count of a line of CF02: none of its lines is written, since the first
    // ones alone ("C2(X,") would leave the statement open and take the FIN for part of it.
    const auto expect_line_count_fault = [&](std::int32_t at) {
        M()[at] = base::chars_word("  99");
        run_to_stop([&] {
            write_back(ncf);
            base::stop_error();
        });
        EXPECT_EQ(file_lines("curves.txt"), (Lines{"C1(X,Y)=X;", "FIN"}));
        const std::string where = std::to_string(at);
        EXPECT_EQ(file_lines("stdout.txt"),
                  (Lines{" ERREUR 200 GENCOU READ INTERNE DE BUFF; \"  99\"",
                         "   IAS=" + std::string(10 - where.size(), ' ') + where}));
    };
    expect_line_count_fault(cf02 + 1); // its first line
    M()[cf02 + 1] = base::chars_word("   2");
    expect_line_count_fault(cf02 + 4); // its second line
}

} // namespace
