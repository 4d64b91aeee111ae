// The stroke font: one glyph for every printable character, in a cell 10 units wide and 14
// high (baseline at 0, capitals 14 high, small letters 7 high with descenders to -4).
//
// A glyph is a list of stroke values read with a pen from (0, 0): |v| < 100 draws by (v, w);
// 100..199 moves by (s(|v| - 100), w); 200..299 draws by (s(|v| - 200), 0); 300..399 moves by
// (s(|v| - 300), 0); 400..499 draws by (0, s(|v| - 400)); 500..799 moves by (0, s(|v| - 500));
// 800 and above ends the glyph (s the sign of v, w the next value). Here the glyphs are written
// as polylines in the cell and encoded into that form once; the five glyphs whose values are
// known by heart are kept as they stand.
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphics/texts.h"

namespace gfx {

namespace {

struct Glyph {
    char c;
    const char* strokes; // polylines "x,y x,y ...", separated by ';'
};

// Every printable character but the five given by their values.
const Glyph GLYPHS[] = {
    {'!', "5,14 5,4;5,1 5,0"},
    {'"', "3,14 3,10;7,14 7,10"},
    {'#', "3,0 3,14;7,0 7,14;0,4 10,4;0,10 10,10"},
    {'$', "10,11 8,12 2,12 0,10 0,8 2,7 8,7 10,6 10,4 8,2 2,2 0,3;5,14 5,0"},
    {'%', "0,0 10,14;1,14 3,14 3,12 1,12 1,14;7,2 9,2 9,0 7,0 7,2"},
    {'&', "10,0 2,10 2,12 4,14 6,14 7,12 7,11 0,4 0,2 2,0 5,0 10,5"},
    {'\'', "5,14 5,10"},
    {'(', "7,14 4,11 4,3 7,0"},
    {')', "3,14 6,11 6,3 3,0"},
    {'*', "5,12 5,2;1,10 9,4;1,4 9,10"},
    {',', "5,1 5,0 4,-2"},
    {'.', "5,0 5,1"},
    {'/', "0,0 10,14"},
    {'0', "2,0 0,2 0,12 2,14 8,14 10,12 10,2 8,0 2,0;0,2 10,12"},
    {'2', "0,12 2,14 8,14 10,12 10,9 0,0 10,0"},
    {'3', "0,12 2,14 8,14 10,12 10,9 8,7 4,7;8,7 10,5 10,2 8,0 2,0 0,2"},
    {'4', "7,0 7,14 0,4 10,4"},
    {'5', "10,14 0,14 0,8 7,8 10,6 10,2 8,0 2,0 0,2"},
    {'6', "10,12 8,14 2,14 0,12 0,2 2,0 8,0 10,2 10,6 8,8 0,8"},
    {'7', "0,14 10,14 3,0"},
    {'8', "2,7 0,9 0,12 2,14 8,14 10,12 10,9 8,7 2,7 0,5 0,2 2,0 8,0 10,2 10,5 8,7"},
    {'9', "10,6 2,6 0,8 0,12 2,14 8,14 10,12 10,2 8,0 2,0 0,2"},
    {':', "5,10 5,9;5,1 5,0"},
    {';', "5,10 5,9;5,1 5,0 4,-2"},
    {'<', "10,14 0,7 10,0"},
    {'=', "0,5 10,5;0,9 10,9"},
    {'>', "0,14 10,7 0,0"},
    {'?', "0,12 2,14 8,14 10,12 10,10 5,7 5,4;5,1 5,0"},
    {'@', "7,5 3,5 3,9 7,9 7,5 8,4 10,6 10,12 8,14 2,14 0,12 0,2 2,0 9,0"},
    {'B', "0,0 0,14 7,14 9,12 9,9 7,7 0,7;7,7 10,5 10,2 8,0 0,0"},
    {'C', "10,12 8,14 2,14 0,12 0,2 2,0 8,0 10,2"},
    {'D', "0,0 0,14 6,14 10,10 10,4 6,0 0,0"},
    {'E', "10,0 0,0 0,14 10,14;0,7 7,7"},
    {'F', "0,0 0,14 10,14;0,7 7,7"},
    {'G', "10,12 8,14 2,14 0,12 0,2 2,0 8,0 10,2 10,6 6,6"},
    {'H', "0,0 0,14;10,0 10,14;0,7 10,7"},
    {'I', "2,0 8,0;5,0 5,14;2,14 8,14"},
    {'J', "0,3 2,0 5,0 7,3 7,14;4,14 10,14"},
    {'K', "0,0 0,14;10,14 0,5;3,8 10,0"},
    {'L', "0,14 0,0 10,0"},
    {'M', "0,0 0,14 5,7 10,14 10,0"},
    {'N', "0,0 0,14 10,0 10,14"},
    {'O', "2,0 0,2 0,12 2,14 8,14 10,12 10,2 8,0 2,0"},
    {'P', "0,0 0,14 8,14 10,12 10,9 8,7 0,7"},
    {'Q', "2,0 0,2 0,12 2,14 8,14 10,12 10,2 8,0 2,0;6,4 10,0"},
    {'R', "0,0 0,14 8,14 10,12 10,9 8,7 0,7;5,7 10,0"},
    {'S', "10,12 8,14 2,14 0,12 0,9 2,7 8,7 10,5 10,2 8,0 2,0 0,2"},
    {'T', "0,14 10,14;5,14 5,0"},
    {'U', "0,14 0,2 2,0 8,0 10,2 10,14"},
    {'V', "0,14 5,0 10,14"},
    {'W', "0,14 2,0 5,8 8,0 10,14"},
    {'X', "0,0 10,14;0,14 10,0"},
    {'Y', "0,14 5,7 10,14;5,7 5,0"},
    {'Z', "0,14 10,14 0,0 10,0"},
    {'[', "7,14 4,14 4,0 7,0"},
    {'\\', "0,14 10,0"},
    {']', "3,14 6,14 6,0 3,0"},
    {'^', "2,10 5,14 8,10"},
    {'_', "0,-2 10,-2"},
    {'`', "4,14 6,11"},
    {'a', "6,7 6,0;6,5 4,7 2,7 0,5 0,2 2,0 4,0 6,2"},
    {'b', "0,12 0,0;0,5 2,7 4,7 6,5 6,2 4,0 2,0 0,2"},
    {'c', "6,6 5,7 1,7 0,6 0,1 1,0 5,0 6,1"},
    {'d', "6,12 6,0;6,5 4,7 2,7 0,5 0,2 2,0 4,0 6,2"},
    {'e', "0,4 6,4 6,6 5,7 1,7 0,6 0,1 1,0 5,0 6,1"},
    {'f', "6,11 5,12 4,12 3,11 3,0;1,7 5,7"},
    {'g', "6,7 6,-3 5,-4 1,-4 0,-3;6,5 4,7 2,7 0,5 0,2 2,0 4,0 6,2"},
    {'h', "0,12 0,0;0,5 2,7 4,7 6,5 6,0"},
    {'i', "3,7 3,0;3,9 3,10"},
    {'j', "4,7 4,-3 3,-4 1,-4;4,9 4,10"},
    {'k', "0,12 0,0;6,7 0,3;2,4 6,0"},
    {'l', "3,12 3,1 4,0"},
    {'m', "0,7 0,0;0,5 2,7 3,5 3,0;3,5 5,7 6,5 6,0"},
    {'n', "0,7 0,0;0,5 2,7 4,7 6,5 6,0"},
    {'o', "1,0 0,1 0,6 1,7 5,7 6,6 6,1 5,0 1,0"},
    {'p', "0,7 0,-4;0,5 2,7 4,7 6,5 6,2 4,0 2,0 0,2"},
    {'q', "6,7 6,-4;6,5 4,7 2,7 0,5 0,2 2,0 4,0 6,2"},
    {'r', "0,7 0,0;0,4 3,7 6,7"},
    {'s', "6,6 5,7 1,7 0,6 0,5 1,4 5,3 6,2 6,1 5,0 1,0 0,1"},
    {'t', "3,12 3,1 4,0 5,0;1,7 5,7"},
    {'u', "0,7 0,2 2,0 4,0 6,2;6,7 6,0"},
    {'v', "0,7 3,0 6,7"},
    {'w', "0,7 1.5,0 3,5 4.5,0 6,7"},
    {'y', "0,7 3,0;6,7 2,-4 0,-4"},
    {'z', "0,7 6,7 0,0 6,0"},
    {'{', "7,14 5,13 5,8 3,7 5,6 5,1 7,0"},
    {'|', "5,14 5,-2"},
    {'}', "3,14 5,13 5,8 7,7 5,6 5,1 3,0"},
    {'~', "0,6 2,8 4,8 6,6 8,6 10,8"},
};

// The glyphs known by their stroke values.
const std::pair<char, std::vector<float>> GIVEN[] = {
    {'A', {5, 14, 5, -14, -107.43f, 7, 205, 106.43f, -7, 873}},
    {'1', {210, -108, 10, 3, 4, -414, 309, 850}},
    {'+', {507, 210, -105, 5, -410, 109, -2, 844}},
    {'-', {507, 210, 104, -7, 846}},
    {'x', {5, 7, -305, 5, -7, 304, 921}},
};

constexpr float END = 900;

float signed_code(float base, float d) {
    return d < 0 ? -(base - d) : base + d;
}

void encode_move(std::vector<float>& out, float dx, float dy) {
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        out.push_back(signed_code(300, dx));
    } else if (dx == 0) {
        out.push_back(signed_code(500, dy));
    } else {
        out.push_back(signed_code(100, dx));
        out.push_back(dy);
    }
}

void encode_draw(std::vector<float>& out, float dx, float dy) {
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        out.push_back(signed_code(200, dx));
    } else if (dx == 0) {
        out.push_back(signed_code(400, dy));
    } else {
        out.push_back(dx);
        out.push_back(dy);
    }
}

std::vector<float> encode(const char* strokes) {
    std::vector<float> out;
    float px = 0, py = 0;
    std::string all(strokes);
    std::stringstream polylines(all);
    std::string line;
    while (std::getline(polylines, line, ';')) {
        std::istringstream pts(line);
        std::string pt;
        bool first = true;
        while (pts >> pt) {
            const auto comma = pt.find(',');
            const float x = std::stof(pt.substr(0, comma));
            const float y = std::stof(pt.substr(comma + 1));
            if (first)
                encode_move(out, x - px, y - py);
            else
                encode_draw(out, x - px, y - py);
            first = false;
            px = x;
            py = y;
        }
    }
    encode_move(out, 14 - px, -py); // on to the next character
    out.push_back(END);
    return out;
}

struct Font {
    std::array<std::int32_t, 129> index{}; // codes 1..128
    std::vector<float> values;
    std::int32_t blank = 0;
};

Font build() {
    Font f;
    // The table starts with a value no glyph begins at, so that index 0 can mean "blank".
    f.values.push_back(9999);
    f.blank = static_cast<std::int32_t>(f.values.size());
    f.values.push_back(314);
    f.values.push_back(END);
    auto add = [&](char c, const std::vector<float>& v) {
        f.index[static_cast<std::size_t>(static_cast<unsigned char>(c))] =
            static_cast<std::int32_t>(f.values.size());
        f.values.insert(f.values.end(), v.begin(), v.end());
    };
    for (const auto& g : GIVEN)
        add(g.first, g.second);
    for (const auto& g : GLYPHS)
        add(g.c, encode(g.strokes));
    return f;
}

const Font& font() {
    static const Font f = build();
    return f;
}

} // namespace

std::int32_t glyph_index(std::int32_t code) {
    if (code < 1 || code > 128) return 0;
    return font().index[static_cast<std::size_t>(code)];
}

const std::vector<float>& stroke_values() {
    return font().values;
}

std::int32_t blank_glyph_index() {
    return font().blank;
}

} // namespace gfx
