// The smoothing of one created point: moves towards the quality-weighted mean of the apexes of
// the equilateral triangles on the far sides of its ball.
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/point_grid.h"
#include "gen2d/triangulate/triangle_tables.h"

namespace tri {

using gen2d::wd;

namespace {

// The triangles of a ball seen from its moving point, four at a time: per triangle the
// coordinates of its vertices in table order, the position AT (0 to 2) of the moving point
// among them and the length of the side opposite it. The qualities are computed with the very
// operations of mesele (the same roundings, lane by lane), so that the smoothing sees the
// values the quality measure gives.
class Ball {
  public:
    // Room for the balls of up to kRoom triangles without taking memory from the heap.
    static constexpr std::size_t kRoom = 32;

    Ball(const Ball&) = delete; // the views point into the object itself
    Ball& operator=(const Ball&) = delete;
    explicit Ball(std::size_t n) : n_(n), m_((n + 3) / 4 * 4) {
        float* f = local_.data();
        std::int32_t* i = local_at_.data();
        if (m_ > kRoom) {
            heap_.assign(13 * m_, 1);
            heap_at_.assign(m_, 0);
            f = heap_.data();
            i = heap_at_.data();
        }
        for (auto* v :
             {&x1_, &y1_, &x2_, &y2_, &x3_, &y3_, &fixed_, &q_, &w_, &ex_, &ey_, &px_, &py_}) {
            *v = f;
            f += m_;
        }
        at_ = i;
    }
    // The apex (EX, EY) of triangle K, set after the triangle.
    void apex(std::size_t k, float ex, float ey) {
        ex_[k] = ex, ey_[k] = ey;
        if (k + 1 == n_)
            for (std::size_t j = n_; j < m_; ++j)
                ex_[j] = ex, ey_[j] = ey;
    }
    // Triangle K with the moving point at position AT of the vertices (x, y) pairs C.
    void set(std::size_t k, const std::array<float, 6>& c, std::int32_t at) {
        x1_[k] = c[0], y1_[k] = c[1], x2_[k] = c[2], y2_[k] = c[3], x3_[k] = c[4], y3_[k] = c[5];
        at_[k] = at;
        // The side opposite the moving point, as mesele measures it.
        const float ax = c[2 * ((at + 1) % 3)], ay = c[2 * ((at + 1) % 3) + 1];
        const float bx = c[2 * ((at + 2) % 3)], by = c[2 * ((at + 2) % 3) + 1];
        fixed_[k] = at == 1 ? length(bx, by, ax, ay) : length(ax, ay, bx, by);
        // The padding lanes repeat the last triangle.
        if (k + 1 == n_)
            for (std::size_t j = n_; j < m_; ++j)
                copy(k, j);
    }
    // Q(k) and W(k) = 1 / Q(k) with the moving point at (X, Y).
    void weigh(float x, float y) {
#if defined(__SSE2__)
        std::size_t k = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        // Eight triangles at a time where the processor has the wide registers: the same
        // operations lane by lane, so the same numbers.
        if (wide)
            for (; k + 8 <= m_; k += 8)
                weigh8(x, y, k);
#endif
        const __m128 vx = _mm_set1_ps(x), vy = _mm_set1_ps(y), half = _mm_set1_ps(0.5f),
                     six = _mm_set1_ps(6.0f), root3 = _mm_set1_ps(std::sqrt(3.0f)),
                     one = _mm_set1_ps(1.0f);
        for (; k < m_; k += 4) {
            const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&at_[k]));
            const __m128 at0 = _mm_castsi128_ps(_mm_cmpeq_epi32(at, _mm_set1_epi32(0)));
            const __m128 at1 = _mm_castsi128_ps(_mm_cmpeq_epi32(at, _mm_set1_epi32(1)));
            const __m128 at2 = _mm_castsi128_ps(_mm_cmpeq_epi32(at, _mm_set1_epi32(2)));
            auto pick = [](__m128 mask, __m128 a, __m128 b) {
                return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
            };
            const __m128 ax = pick(at0, vx, _mm_loadu_ps(&x1_[k])),
                         ay = pick(at0, vy, _mm_loadu_ps(&y1_[k]));
            const __m128 bx = pick(at1, vx, _mm_loadu_ps(&x2_[k])),
                         by = pick(at1, vy, _mm_loadu_ps(&y2_[k]));
            const __m128 cx = pick(at2, vx, _mm_loadu_ps(&x3_[k])),
                         cy = pick(at2, vy, _mm_loadu_ps(&y3_[k]));
            const __m128 bax = _mm_sub_ps(bx, ax), bay = _mm_sub_ps(by, ay);
            const __m128 cax = _mm_sub_ps(cx, ax), cay = _mm_sub_ps(cy, ay);
            const __m128 cbx = _mm_sub_ps(cx, bx), cby = _mm_sub_ps(cy, by);
            const __m128 d = _mm_sub_ps(_mm_mul_ps(bax, cay), _mm_mul_ps(bay, cax));
            const __m128 area = _mm_mul_ps(d, half);
            const __m128 fixed = _mm_loadu_ps(&fixed_[k]);
            const __m128 l1 = pick(
                at2, fixed, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(bax, bax), _mm_mul_ps(bay, bay))));
            const __m128 l2 = pick(
                at1, fixed, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(cax, cax), _mm_mul_ps(cay, cay))));
            const __m128 l3 = pick(
                at0, fixed, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(cbx, cbx), _mm_mul_ps(cby, cby))));
            // The largest as max_element takes it: a later length only when it is larger.
            const __m128 hmax = _mm_max_ps(l3, _mm_max_ps(l2, l1));
            const __m128 per = _mm_mul_ps(_mm_add_ps(_mm_add_ps(l1, l2), l3), half);
            const __m128 q =
                _mm_div_ps(_mm_div_ps(_mm_mul_ps(_mm_div_ps(area, per), six), hmax), root3);
            const __m128 w = _mm_div_ps(one, q);
            _mm_storeu_ps(&q_[k], q);
            _mm_storeu_ps(&w_[k], w);
            _mm_storeu_ps(&px_[k], _mm_mul_ps(w, _mm_loadu_ps(&ex_[k])));
            _mm_storeu_ps(&py_[k], _mm_mul_ps(w, _mm_loadu_ps(&ey_[k])));
        }
#else
        for (std::size_t k = 0; k < m_; ++k) {
            const std::int32_t at = at_[k];
            const float ax = at == 0 ? x : x1_[k], ay = at == 0 ? y : y1_[k];
            const float bx = at == 1 ? x : x2_[k], by = at == 1 ? y : y2_[k];
            const float cx = at == 2 ? x : x3_[k], cy = at == 2 ? y : y3_[k];
            const float d = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
            const float area = d * 0.5f;
            const float l1 = at == 2 ? fixed_[k] : length(ax, ay, bx, by);
            const float l2 = at == 1 ? fixed_[k] : length(ax, ay, cx, cy);
            const float l3 = at == 0 ? fixed_[k] : length(bx, by, cx, cy);
            const float m12 = l1 < l2 ? l2 : l1;
            const float hmax = m12 < l3 ? l3 : m12;
            q_[k] = ((area / ((l1 + l2 + l3) * 0.5f)) * 6.0f / hmax) / std::sqrt(3.0f);
            w_[k] = 1.0f / q_[k];
            px_[k] = w_[k] * ex_[k];
            py_[k] = w_[k] * ey_[k];
        }
#endif
    }
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
    // Whether the processor has the eight-lane integer and real operations (no fused
    // multiply-add is used, so every lane rounds as the four-lane code does).
    static inline const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    // The lanes K to K + 7 of weigh, eight at a time.
    __attribute__((target("avx2"))) void weigh8(float x, float y, std::size_t k) {
        const __m256 vx = _mm256_set1_ps(x), vy = _mm256_set1_ps(y), half = _mm256_set1_ps(0.5f),
                     six = _mm256_set1_ps(6.0f), root3 = _mm256_set1_ps(std::sqrt(3.0f)),
                     one = _mm256_set1_ps(1.0f);
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&at_[k]));
        const __m256 at0 = _mm256_castsi256_ps(_mm256_cmpeq_epi32(at, _mm256_set1_epi32(0)));
        const __m256 at1 = _mm256_castsi256_ps(_mm256_cmpeq_epi32(at, _mm256_set1_epi32(1)));
        const __m256 at2 = _mm256_castsi256_ps(_mm256_cmpeq_epi32(at, _mm256_set1_epi32(2)));
        // blendv (B, A, MASK) picks A where MASK is set, as pick does.
        const __m256 ax = _mm256_blendv_ps(_mm256_loadu_ps(&x1_[k]), vx, at0),
                     ay = _mm256_blendv_ps(_mm256_loadu_ps(&y1_[k]), vy, at0);
        const __m256 bx = _mm256_blendv_ps(_mm256_loadu_ps(&x2_[k]), vx, at1),
                     by = _mm256_blendv_ps(_mm256_loadu_ps(&y2_[k]), vy, at1);
        const __m256 cx = _mm256_blendv_ps(_mm256_loadu_ps(&x3_[k]), vx, at2),
                     cy = _mm256_blendv_ps(_mm256_loadu_ps(&y3_[k]), vy, at2);
        const __m256 bax = _mm256_sub_ps(bx, ax), bay = _mm256_sub_ps(by, ay);
        const __m256 cax = _mm256_sub_ps(cx, ax), cay = _mm256_sub_ps(cy, ay);
        const __m256 cbx = _mm256_sub_ps(cx, bx), cby = _mm256_sub_ps(cy, by);
        const __m256 d = _mm256_sub_ps(_mm256_mul_ps(bax, cay), _mm256_mul_ps(bay, cax));
        const __m256 area = _mm256_mul_ps(d, half);
        const __m256 fixed = _mm256_loadu_ps(&fixed_[k]);
        const __m256 s1 =
            _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(bax, bax), _mm256_mul_ps(bay, bay)));
        const __m256 s2 =
            _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(cax, cax), _mm256_mul_ps(cay, cay)));
        const __m256 s3 =
            _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(cbx, cbx), _mm256_mul_ps(cby, cby)));
        const __m256 l1 = _mm256_blendv_ps(s1, fixed, at2);
        const __m256 l2 = _mm256_blendv_ps(s2, fixed, at1);
        const __m256 l3 = _mm256_blendv_ps(s3, fixed, at0);
        const __m256 hmax = _mm256_max_ps(l3, _mm256_max_ps(l2, l1));
        const __m256 per = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(l1, l2), l3), half);
        const __m256 q =
            _mm256_div_ps(_mm256_div_ps(_mm256_mul_ps(_mm256_div_ps(area, per), six), hmax), root3);
        const __m256 w = _mm256_div_ps(one, q);
        _mm256_storeu_ps(&q_[k], q);
        _mm256_storeu_ps(&w_[k], w);
        _mm256_storeu_ps(&px_[k], _mm256_mul_ps(w, _mm256_loadu_ps(&ex_[k])));
        _mm256_storeu_ps(&py_[k], _mm256_mul_ps(w, _mm256_loadu_ps(&ey_[k])));
    }
#endif
    float q(std::size_t k) const {
        return q_[k];
    }
    float w(std::size_t k) const {
        return w_[k];
    }
    // W(k) times the apex of triangle K.
    float wx(std::size_t k) const {
        return px_[k];
    }
    float wy(std::size_t k) const {
        return py_[k];
    }

  private:
    // |B - A| with the operations of mesele: (xb - xa)^2 + (yb - ya)^2.
    static float length(float xa, float ya, float xb, float yb) {
        return std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya));
    }
    void copy(std::size_t from, std::size_t to) {
        for (auto* v : {&x1_, &y1_, &x2_, &y2_, &x3_, &y3_, &fixed_})
            (*v)[to] = (*v)[from];
        at_[to] = at_[from];
    }
    std::size_t n_, m_;
    // Filled by set() and weigh() before they are read.
    std::array<float, 13 * kRoom> local_;
    std::array<std::int32_t, kRoom> local_at_;
    std::vector<float> heap_;
    std::vector<std::int32_t> heap_at_;
    float *x1_, *y1_, *x2_, *y2_, *x3_, *y3_, *fixed_, *q_, *w_;
    // The apex E of each triangle and the products W E.
    float *ex_, *ey_, *px_, *py_;
    std::int32_t* at_;
};

float distance(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

} // namespace

void regpoi(std::span<const std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<const std::int32_t> ball, std::int32_t nball, std::span<float> xy,
            std::span<float> poi, std::int32_t ip, std::int32_t itmax, float qref,
            std::int32_t& moved) {
    moved = 0;
    if (nball <= 0) return;
    const auto n = static_cast<std::size_t>(nball);
    Ball b(n);
    // Per triangle: its number and its two vertices other than IP.
    struct Far {
        std::int32_t t;
        std::array<std::int32_t, 2> others;
    };
    std::array<Far, Ball::kRoom> near; // the first N are filled below
    std::vector<Far> far_away(n > Ball::kRoom ? n : 0);
    const std::span<Far> fars =
        n > Ball::kRoom ? std::span<Far>(far_away) : std::span<Far>(near).first(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t t = wd(ball, static_cast<std::int64_t>(k) + 1, "REGPOI");
        fars[k].t = t;
        std::size_t j = 0;
        float s = 1;
        std::int32_t at = -1;
        std::array<float, 6> c{};
        for (std::int32_t i = 1; i <= 3; ++i) {
            const std::int32_t v = std::abs(vtx(geo, t, i));
            c[2 * static_cast<std::size_t>(i - 1)] = px(xy, v);
            c[2 * static_cast<std::size_t>(i - 1) + 1] = py(xy, v);
            if (v == ip) {
                at = i - 1;
                if (i == 2) s = -1;
            } else if (j < 2) {
                fars[k].others[j++] = v;
            }
        }
        if (at < 0 || j != 2) gen2d::word_fault("REGPOI", ip, static_cast<std::int64_t>(nball));
        b.set(k, c, at);
        // The apex of the equilateral triangle on the far side, on the side of IP.
        const std::int32_t a = fars[k].others[0], e = fars[k].others[1];
        const float mx = (px(xy, a) + px(xy, e)) / 2, my = (py(xy, a) + py(xy, e)) / 2;
        const float dx = px(xy, e) - px(xy, a), dy = py(xy, e) - py(xy, a);
        b.apex(k, mx + 0.8660254f * s * -dy, my + 0.8660254f * s * dx);
    }
    // The weights 1/Q of the ball with IP at (X, Y): their largest, their smallest, and the
    // target G, summed in the order of the ball.
    auto weigh = [&](float x, float y, float& wmax, float& wmin, float& gx, float& gy, bool first) {
        b.weigh(x, y);
        if (first)
            for (std::size_t k = 0; k < n; ++k)
                if (b.q(k) <= 0) base::tilt();
        wmax = -1;
        wmin = 1.0e30f;
        float sw = 0, sx = 0, sy = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const float w = b.w(k);
            wmax = std::max(wmax, w);
            wmin = std::min(wmin, w);
            sw += w;
            sx += b.wx(k);
            sy += b.wy(k);
        }
        gx = sx / sw;
        gy = sy / sw;
    };
    float qmaxb = 0, wmin = 0, gx = 0, gy = 0;
    float x = px(xy, ip), y = py(xy, ip);
    weigh(x, y, qmaxb, wmin, gx, gy, true);
    if (qmaxb >= qref) {
        const float d0 = distance(gx, gy, x, y);
        float qbest = qmaxb, f = 0.1f;
        for (std::int32_t count = 1;; ++count) {
            const float x0 = x, y0 = y;
            x = x0 + f * (gx - x0);
            y = y0 + f * (gy - y0);
            float qnew = 0, qlow = 0;
            weigh(x, y, qnew, qlow, gx, gy, false);
            qlow = std::min(qlow, 1.0f);
            const float fused = f;
            if (qnew > qbest || qlow <= 0) {
                x = x0;
                y = y0;
                f *= 0.5f;
            } else {
                moved = 1;
                qbest = qnew;
                f *= 3.0f;
            }
            if (!(0.001f * d0 < distance(gx, gy, x0, y0) * fused && f > 0.00001f && count < itmax))
                break;
        }
        px(xy, ip) = x;
        py(xy, ip) = y;
    }
    // Circumcircles of the ball and the size of IP from its neighbours, weighted by 1/distance.
    float sh = 0, sw = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t t = fars[k].t;
        const std::array<std::int32_t, 3> v = {std::abs(vtx(geo, t, 1)), vtx(geo, t, 2),
                                               vtx(geo, t, 3)};
        boul2(xy, v, cen.subspan(2 * static_cast<std::size_t>(t - 1), 2), wd(ray, t, "REGPOI"));
        for (std::int32_t o : fars[k].others) {
            const float d = distance(px(xy, o), py(xy, o), x, y);
            sh += wd(poi, o, "REGPOI") / d;
            sw += 1.0f / d;
        }
    }
    wd(poi, ip, "REGPOI") = sh / sw;
}

} // namespace tri
