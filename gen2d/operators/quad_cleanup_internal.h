// What the clean-up passes of the quadrangulation share: checked access to the element and
// ball tables, the cyclic vertex order of an element and the quality of a candidate element.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "gen2d/mesh/word_access.h"

namespace ops::cleanup {

using gen2d::wd;

inline constexpr std::int32_t kBall = 10;   // words per point in the ball table
inline constexpr std::int32_t kEntries = 9; // elements a ball record holds

// Vertex K (1..4) of element E.
inline std::int32_t& vx(std::span<std::int32_t> qua, std::int32_t e, std::int32_t k) {
    return wd(qua, 4LL * e - 4 + k, "QDRGLR");
}
inline std::int32_t vx(std::span<const std::int32_t> qua, std::int32_t e, std::int32_t k) {
    return wd(qua, 4LL * e - 4 + k, "QDRGLR");
}
// The number of vertices of element E: a triangle has a fourth word 0.
inline std::int32_t nverts(std::span<const std::int32_t> qua, std::int32_t e) {
    return vx(qua, e, 4) != 0 ? 4 : 3;
}
// Index K + D counted cyclically in 1..N.
inline std::int32_t cyc(std::int32_t k, std::int32_t d, std::int32_t n) {
    return ((k - 1 + d) % n + n) % n + 1;
}
// The vertex D places after vertex K of element E, around that element.
inline std::int32_t after(std::span<const std::int32_t> qua, std::int32_t e, std::int32_t k,
                          std::int32_t d) {
    return vx(qua, e, cyc(k, d, nverts(qua, e)));
}
// The index of point P in element E, 0 when P is not one of its vertices.
inline std::int32_t position(std::span<const std::int32_t> qua, std::int32_t e, std::int32_t p) {
    const std::int32_t n = nverts(qua, e);
    for (std::int32_t k = 1; k <= n; ++k)
        if (vx(qua, e, k) == p) return k;
    return 0;
}
inline std::array<std::int32_t, 4> element(std::span<const std::int32_t> qua, std::int32_t e) {
    return {vx(qua, e, 1), vx(qua, e, 2), vx(qua, e, 3), vx(qua, e, 4)};
}
inline void put(std::span<std::int32_t> qua, std::int32_t e, const std::array<std::int32_t, 4>& v) {
    for (std::int32_t k = 1; k <= 4; ++k)
        vx(qua, e, k) = v[static_cast<std::size_t>(k - 1)];
}

// The count word of the ball of P and its entry I (1..9).
inline std::int32_t& count(std::span<std::int32_t> noe, std::int32_t p) {
    return wd(noe, static_cast<std::int64_t>(kBall) * (p - 1) + 1, "QDRGLR");
}
inline std::int32_t count(std::span<const std::int32_t> noe, std::int32_t p) {
    return wd(noe, static_cast<std::int64_t>(kBall) * (p - 1) + 1, "QDRGLR");
}
inline std::int32_t& entry(std::span<std::int32_t> noe, std::int32_t p, std::int32_t i) {
    return wd(noe, static_cast<std::int64_t>(kBall) * (p - 1) + 1 + i, "QDRGLR");
}
inline std::int32_t entry(std::span<const std::int32_t> noe, std::int32_t p, std::int32_t i) {
    return wd(noe, static_cast<std::int64_t>(kBall) * (p - 1) + 1 + i, "QDRGLR");
}
// The ball record of P lists every element that contains P.
inline bool complete(std::span<const std::int32_t> noe, std::int32_t p) {
    const std::int32_t c = count(noe, p);
    return c >= 0 && c <= kEntries;
}
// Every point of every element of ELEMS has a complete ball: only then may a pass rewrite them.
inline bool complete_around(std::span<const std::int32_t> qua, std::span<const std::int32_t> noe,
                            std::initializer_list<std::int32_t> elems) {
    for (const std::int32_t e : elems) {
        const std::int32_t n = nverts(qua, e);
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t p = vx(qua, e, k);
            if (p < 1 || !complete(noe, p)) return false;
        }
    }
    return true;
}
// E joins the ball of P (the callers have checked the room).
inline void ball_add(std::span<std::int32_t> noe, std::int32_t p, std::int32_t e) {
    std::int32_t& c = count(noe, p);
    if (c >= kEntries) return;
    ++c;
    entry(noe, p, c) = e;
}
// E is one of the elements in the ball of P.
inline bool in_ball(std::span<const std::int32_t> noe, std::int32_t p, std::int32_t e) {
    const std::int32_t c = count(noe, p);
    for (std::int32_t i = 1; i <= c && i <= kEntries; ++i)
        if (entry(noe, p, i) == e) return true;
    return false;
}

// Shape quality of the element V on COR (x, y per point, NP points): the quadrangle measure for
// four points, the triangle measure (1 for an equilateral triangle) for three, when the fourth
// is 0. STATUS is 0 for an acceptable element.
float quality(std::span<const float> cor, const std::array<std::int32_t, 4>& v,
              std::int32_t& status);
inline float quality(std::span<const float> cor, const std::array<std::int32_t, 4>& v) {
    std::int32_t status = 0;
    return quality(cor, v, status);
}
// A quadrangle accepted by the quadrangle measure (status 0).
inline bool accepted(std::span<const float> cor, const std::array<std::int32_t, 4>& v) {
    std::int32_t status = 0;
    quality(cor, v, status);
    return status == 0;
}

// The element V turns counter-clockwise without folding over itself: every corner of a triangle
// turns left, and every corner of a quadrangle but one at most (a quadrangle with one re-entrant
// corner is still a simple polygon, which the splitting later cuts along the diagonal from that
// corner). A change that would leave an element otherwise is not made.
bool unfolded(std::span<const float> cor, const std::array<std::int32_t, 4>& v);

// The removal list has room for ADD more elements.
inline bool list_room(std::span<const std::int32_t> els, std::int32_t m, std::int32_t add) {
    return static_cast<std::int64_t>(m) + add <= static_cast<std::int64_t>(els.size());
}
// Clears the first N words of S (at most its size).
inline void clear(std::span<std::int32_t> s, std::int64_t n) {
    for (std::int64_t k = 1; k <= n && k <= static_cast<std::int64_t>(s.size()); ++k)
        s[static_cast<std::size_t>(k - 1)] = 0;
}

// What one pass removes: the ascending list of its M elements (ELS, NT words) and the marks of
// its points (MPT, NPMAX words), both cleared when the pass begins.
struct Removal {
    std::span<std::int32_t> els, mpt;
    std::int32_t m = 0;
    Removal(std::span<std::int32_t> list, std::span<std::int32_t> marks, std::int32_t nt,
            std::int32_t npmax)
        : els(list), mpt(marks) {
        clear(els, nt);
        clear(mpt, npmax);
    }
    bool room(std::int32_t add) const { return list_room(els, m, add); }
    // Element E (above every element listed so far) and point P leave.
    void take(std::int32_t e, std::int32_t p) {
        wd(els, ++m, "QDRGLR") = e;
        wd(mpt, p, "QDRGLR") = 1;
    }
    bool marked(std::int32_t p) const { return wd(mpt, p, "QDRGLR") == 1; }
};

} // namespace ops::cleanup
