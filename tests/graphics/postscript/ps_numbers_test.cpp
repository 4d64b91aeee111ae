// The numbers written straight into the PostScript lines are the texts of the format
// interpreter, for the hard values of each descriptor and for many others.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/postscript/ps_numbers.h"
#include "graphics/postscript/ps_text.h"
#include "runtime/format.h"

using namespace gfx;

namespace {

std::string direct(float x) {
    std::string s;
    put_real(s, x);
    return s;
}

// The value and its neighbours, up to STEPS representable reals on each side.
void with_neighbours(std::vector<float>& out, float x, int steps) {
    out.push_back(x);
    float up = x, down = x;
    for (int k = 0; k < steps; ++k) {
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, -INFINITY);
        out.push_back(up);
        out.push_back(down);
    }
}

// Values where the texts change: the last digit rounding (halves, exact ties in binary),
// zero of both signs, values rounding up to one more digit before the point, the switch from
// the fixed to the general form at 1 and from the fixed to the exponent form near 10000, the
// extremes of the one-word reals and the non-finite values.
std::vector<float> hard_values() {
    const float seeds[] = {0.0f,     0.0004f, 0.0005f,  0.00049999f, 0.0625f,  0.1875f,    0.3f,
                           0.25f,    0.5f,    0.9994f,  0.9995f,     0.99951f, 1.0f,       1.0004f,
                           1.0005f,  1.0625f, 2.0625f,  9.9994f,     9.9995f,  9.99951f,   10.0f,
                           99.994f,  99.995f, 99.9951f, 100.0f,      999.94f,  999.95f,    999.951f,
                           1000.0f,  1234.5f, 1235.5f,  5000.5f,     9999.4f,  9999.5f,    9999.6f,
                           10000.0f, 12345.f, 99995.f,  1e13f,       1e30f,    FLT_MAX,    FLT_MIN,
                           1e-40f,   29.7f,   21.0f,    0.125f,      0.0125f,  3.14159265f};
    std::vector<float> out;
    for (float s : seeds) {
        with_neighbours(out, s, 3);
        with_neighbours(out, -s, 3);
    }
    out.push_back(std::nanf(""));
    out.push_back(INFINITY);
    out.push_back(-INFINITY);
    return out;
}

TEST(PsNumbers, HardRealsAreWrittenAsTheFormatsWriteThem) {
    for (float x : hard_values()) {
        EXPECT_EQ(direct(x), cvreel_formatted(x)) << std::hexfloat << x;
        std::int32_t l = 0;
        const std::string s = cvreel(x, l);
        EXPECT_EQ(l, static_cast<std::int32_t>(s.size()) + 1);
    }
}

// Every decimal tie of each number of decimals the fixed forms use, and its neighbours: the
// halves of the thousandths below 1, of the 4 significant digits from 1 to 10000.
TEST(PsNumbers, EveryRoundingBoundaryOfTheFixedForms) {
    std::vector<float> xs;
    for (int n = 0; n < 1000; ++n)
        with_neighbours(xs, (static_cast<float>(n) + 0.5f) / 1000, 1);
    for (int d = 3; d >= 0; --d) {
        const double unit = std::pow(10.0, -d);
        for (int n = 1000; n < 10000; n += 7)
            with_neighbours(xs, static_cast<float>((n + 0.5) * unit), 1);
    }
    for (float x : xs) {
        EXPECT_EQ(direct(x), cvreel_formatted(x)) << std::hexfloat << x;
        EXPECT_EQ(direct(-x), cvreel_formatted(-x)) << std::hexfloat << -x;
    }
}

TEST(PsNumbers, ManyRealsOfEveryMagnitude) {
    std::mt19937 gen(20261229);
    std::uniform_real_distribution<float> page(-40.0f, 40.0f), unit(-1.0f, 1.0f);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int k = 0; k < 40000; ++k) {
        // Centimetres of a page, values below 1, and any bit pattern at all.
        for (float x : {page(gen), unit(gen), std::bit_cast<float>(bits(gen))})
            ASSERT_EQ(direct(x), cvreel_formatted(x)) << std::hexfloat << x;
    }
}

TEST(PsNumbers, ColourComponentsAsTheirFixedField) {
    auto formatted = [](float c) {
        std::string f(5, ' ');
        rt::writei(f, "(F5.3)", c);
        if (f.compare(0, 2, "0.") == 0) f = " " + f.substr(1);
        return f;
    };
    std::vector<float> cs;
    // The levels of the grey and colour tables, the ties of the thousandths, and values a
    // colour never has (negative, above 1, not finite) that still get their field.
    for (int k = 0; k < 4096; ++k)
        cs.push_back(static_cast<float>(4095 - k) / 4095);
    for (int k = 0; k < 16; ++k)
        cs.push_back(static_cast<float>(k) / 15);
    for (int n = 0; n < 1000; ++n)
        with_neighbours(cs, (static_cast<float>(n) + 0.5f) / 1000, 1);
    for (float c : {-0.0f, -0.25f, -1.0f, 1.5f, 9.9996f, 12.0f, std::nanf(""), INFINITY})
        cs.push_back(c);
    for (float c : cs) {
        std::string s;
        put_component(s, c);
        EXPECT_EQ(s, formatted(c)) << std::hexfloat << c;
    }
    std::string s;
    put_component(s, 0.5f);
    EXPECT_EQ(s, " .500");
    s.clear();
    put_component(s, 1.0f);
    EXPECT_EQ(s, "1.000");
}

TEST(PsNumbers, IntegersInTheirFields) {
    std::vector<std::int32_t> vs = {INT32_MIN, INT32_MAX, -99999999, -9999999, 99999999,
                                    100000000, -100,      -10,       100};
    for (std::int32_t v = -120; v <= 120; ++v)
        vs.push_back(v);
    for (std::int32_t v : vs)
        for (int w : {2, 8}) {
            std::string expected(static_cast<std::size_t>(w), ' ');
            rt::writei(expected, w == 2 ? "(I2)" : "(I8)", v);
            std::string s;
            put_int(s, v, w);
            EXPECT_EQ(s, expected) << v << " in " << w;
        }
}

} // namespace
