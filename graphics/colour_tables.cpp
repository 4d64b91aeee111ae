// The basic table of 256 colours, the colour cube of larger tables, greys, and the nearest
// entry of a table.
#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/colours.h"

namespace gfx {

namespace {

struct Basic {
    std::array<float, 256> r{}, v{}, b{};
};

// Builds the basic table: 16 named colours, ramps in thirteenths, 24 fixed colours.
Basic build_basic() {
    Basic t;
    int k = 0;
    // Appends at the running index k, so the order of the calls is the colour numbering. Nothing
    // checks k: the calls must add up to exactly 256, and inserting one shifts every later colour.
    auto put = [&](float r, float v, float b) {
        t.r[static_cast<std::size_t>(k)] = r;
        t.v[static_cast<std::size_t>(k)] = v;
        t.b[static_cast<std::size_t>(k)] = b;
        ++k;
    };
    const float lg = 200.0f / 255.0f, dg = 88.0f / 255.0f;
    put(0, 0, 0);
    put(1, 0, 0);
    put(0, 1, 0);
    put(0, 0, 1);
    put(0, 1, 1);
    put(1, 1, 0);
    put(1, 0, 1);
    put(1, 1, 1);
    put(lg, lg, lg);
    put(1, 0.5f, 0.5f);
    put(0.5f, 1, 0.5f);
    put(0.5f, 0.5f, 1);
    put(0.5f, 1, 1);
    put(1, 1, 0.5f);
    put(1, 0.5f, 1);
    put(dg, dg, dg);
    // Ramps move in thirteenths, so their loops can leave out 0 or 13 where the end colour would
    // repeat a neighbour.
    auto t13 = [](int j) { return static_cast<float>(j) / 13.0f; };
    // These ramps follow the hue circle without a jump: this one ends on green at 27, the next
    // goes to cyan at 40, then blue at 53, magenta at 66 and nearly red at 78.
    for (int j = 11; j >= 0; --j)
        put(t13(j), 1, 0); // 16..27
    for (int j = 1; j <= 13; ++j)
        put(0, 1, t13(j)); // 28..40
    for (int j = 12; j >= 0; --j)
        put(0, t13(j), 1); // 41..53
    for (int j = 1; j <= 13; ++j)
        put(t13(j), 0, 1); // 54..66
    for (int j = 12; j >= 1; --j)
        put(1, 0, t13(j)); // 67..78
    // Six tint ramps start here, each going from nearly white to nearly the full colour: red,
    // yellow, green, cyan, blue, magenta.
    for (int j = 12; j >= 1; --j)
        put(1, t13(j), t13(j)); // 79..90
    for (int j = 12; j >= 1; --j)
        put(1, 1, t13(j)); // 91..102
    for (int j = 12; j >= 1; --j)
        put(t13(j), 1, t13(j)); // 103..114
    for (int j = 12; j >= 1; --j)
        put(t13(j), 1, 1); // 115..126
    for (int j = 12; j >= 1; --j)
        put(t13(j), t13(j), 1); // 127..138
    for (int j = 12; j >= 1; --j)
        put(1, t13(j), 1); // 139..150
    // Six shade ramps start here, from nearly black up to 12/13 of red, yellow, green, cyan, blue
    // and magenta.
    for (int j = 1; j <= 12; ++j)
        put(t13(j), 0, 0); // 151..162
    for (int j = 1; j <= 12; ++j)
        put(t13(j), t13(j), 0); // 163..174
    for (int j = 1; j <= 12; ++j)
        put(0, t13(j), 0); // 175..186
    for (int j = 1; j <= 12; ++j)
        put(0, t13(j), t13(j)); // 187..198
    for (int j = 1; j <= 12; ++j)
        put(0, 0, t13(j)); // 199..210
    for (int j = 1; j <= 12; ++j)
        put(t13(j), 0, t13(j)); // 211..222
    // A second black opens the grey ramp, which climbs to 8/13 at entry 231.
    put(0, 0, 0);               // 223
    for (int j = 1; j <= 8; ++j)
        put(t13(j), t13(j), t13(j)); // 224..231
    static const int fixed[24][3] = {
        {58, 137, 225}, {93, 167, 98},   {152, 187, 217}, {49, 125, 126},  {163, 162, 117},
        {187, 149, 64}, {165, 250, 109}, {191, 205, 157}, {84, 239, 69},   {154, 57, 124},
        {239, 98, 116}, {115, 176, 74},  {109, 180, 232}, {171, 244, 109}, {84, 158, 138},
        {109, 57, 143}, {60, 82, 53},    {167, 227, 57},  {43, 175, 61},   {102, 73, 93},
        {195, 38, 248}, {133, 192, 252}, {46, 91, 201},   {254, 209, 185}};
    // Byte values scaled to 0..1 fill entries 232 to 255 and complete the table.
    for (const auto& c : fixed)
        put(static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
            static_cast<float>(c[2]) / 255.0f);
    return t;
}

const Basic& basic() {
    // Built once, on the first call; the reference stays valid for later callers.
    static const Basic t = build_basic();
    return t;
}

} // namespace

void basic_colour(int k, float& r, float& v, float& b) {
    // Numbers out of range take the nearest end: -5 reads entry 0 and 300 reads entry 255.
    const auto i = static_cast<std::size_t>(std::clamp(k, 0, 255));
    r = basic().r[i];
    v = basic().v[i];
    b = basic().b[i];
}

void zcolor(std::span<float> r, std::span<float> v, std::span<float> b, std::int32_t n) {
    const std::int64_t room = static_cast<std::int64_t>(std::min({r.size(), v.size(), b.size()}));
    // The layout below follows n while fill only limits the writing: asking for 100 colours in
    // arrays of 50 gives the first 50 entries of the 100-colour table.
    const std::int64_t fill = std::min<std::int64_t>(n, room);
    if (fill <= 0) return;
    auto set = [&](std::int64_t k, float x, float y, float z) {
        if (k < fill) {
            const auto i = static_cast<std::size_t>(k);
            r[i] = x;
            v[i] = y;
            b[i] = z;
        }
    };
    // The two-colour table has white at 0 and black at 1, the reverse of the black entry 0 in the
    // larger tables.
    if (n == 2) {
        set(0, 1, 1, 1);
        set(1, 0, 0, 0);
        return;
    }
    const Basic& t = basic();
    if (n <= 16) {
        for (std::int64_t k = 0; k < fill; ++k)
            set(k, t.r[static_cast<std::size_t>(k)], t.v[static_cast<std::size_t>(k)],
                t.b[static_cast<std::size_t>(k)]);
        return;
    }
    // The colour cube: c blues, g greens and h reds, after black.
    const float cube_root = std::pow(static_cast<float>(n), 0.3333333f);
    // Truncating keeps c * g * h within n. For n = 256, c = 6, h = 6 (from the root of 42.7) and g
    // = 256 / 36 = 7, making 252 cube colours; with black that is 253 entries, and 3 are left for
    // the means.
    const std::int64_t c = static_cast<std::int64_t>(cube_root);
    const std::int64_t h =
        static_cast<std::int64_t>(std::sqrt(static_cast<float>(n) / static_cast<float>(c)));
    const std::int64_t g = n / (c * h);
    auto step = [](std::int64_t i, std::int64_t m) {
        // Spreads m levels evenly over 0..1; a single level gives 0 and avoids dividing by zero.
        return m > 1 ? static_cast<float>(i) / static_cast<float>(m - 1) : 0.0f;
    };
    set(0, 0, 0, 0);
    std::int64_t k = 1;
    // Counts down from white at entry 1, blue changing fastest and red slowest. When the cube has
    // exactly n colours, as for n = 18, the one that no longer fits is its last, a black that
    // entry 0 already provides.
    for (std::int64_t p = h - 1; p >= 0 && k < fill; --p)
        for (std::int64_t q = g - 1; q >= 0 && k < fill; --q)
            for (std::int64_t s = c - 1; s >= 0 && k < fill; --s)
                set(k++, step(p, h), step(q, g), step(s, c));
    // The rest: means of neighbouring basic colours from the top of the table down.
    int j = 255;
    while (k < fill) {
        const auto a = static_cast<std::size_t>(j - 1), z = static_cast<std::size_t>(j);
        set(k++, (t.r[a] + t.r[z]) / 2, (t.v[a] + t.v[z]) / 2, (t.b[a] + t.b[z]) / 2);
        // The pairs run from (254, 255) down to (2, 3) and then start again at the top, so j - 1
        // stays a valid index however many entries remain.
        if (--j < 3) j = 255;
    }
}

void zgrey(std::span<float> r, std::span<float> v, std::span<float> b, std::int32_t n) {
    const std::int64_t room = static_cast<std::int64_t>(std::min({r.size(), v.size(), b.size()}));
    const std::int64_t fill = std::min<std::int64_t>(n, room);
    for (std::int64_t i = 0; i < fill; ++i) {
        // Five greys come out as 0, 0.25, 0.5, 0.75 and 1; a table of one grey is white.
        const float gr = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        const auto k = static_cast<std::size_t>(i);
        r[k] = v[k] = b[k] = gr;
    }
    // Pins the last grey to white, but only when the whole table fits: five greys in arrays of
    // three end at 0.5.
    if (fill == n && n > 0) {
        const auto k = static_cast<std::size_t>(n - 1);
        r[k] = v[k] = b[k] = 1.0f;
    }
}

std::int32_t zfndtc(float r, float v, float b, std::span<const float> tr, std::span<const float> tv,
                    std::span<const float> tb, std::int32_t n) {
    const std::int64_t room =
        static_cast<std::int64_t>(std::min({tr.size(), tv.size(), tb.size()}));
    const std::int64_t m = std::min<std::int64_t>(n, room);
    // A two-colour table is searched by equality, not distance: an exact match with entry 0 gives
    // 0 and any other colour gives 1, as does an empty table.
    if (n == 2) {
        if (m < 1) return 1;
        return (r == tr[0] && v == tv[0] && b == tb[0]) ? 0 : 1;
    }
    if (n < 1) return 0;
    // Larger than any distance between colours in 0..1, so the first entry searched replaces it.
    float best = 1000.0f;
    std::int32_t found = 0;
    for (std::int64_t i = 0; i < m; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float dr = std::fabs(r - tr[k]), dv = std::fabs(v - tv[k]), db = std::fabs(b - tb[k]);
        const float euclid = std::sqrt(dr * dr + dv * dv + db * db);
        const float largest = std::max({dr, dv, db});
        const float mean = (dr + dv + db) / 3.0f;
        // The smallest of three measures counts. Differences of 0.3, 0 and 0 give 0.3, 0.3 and a
        // mean of 0.1, so d is 0.1; the mean cannot exceed the largest difference, nor that the
        // Euclidean distance.
        const float d = std::min({euclid, largest, mean});
        // The strict comparison keeps the lowest index among equally near entries.
        if (d < best) {
            best = d;
            found = static_cast<std::int32_t>(i);
        }
    }
    return found;
}

} // namespace gfx
