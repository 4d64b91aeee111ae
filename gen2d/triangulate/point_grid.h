// The point cell grid of the interior-point methods, the spacing filter that accepts a
// candidate point only when no point of the grid lies too close to it, and the smoothing of
// one created point.
//
// The grid has NA x NB cells over the scaled range [0, 2^24) in x and y, cell steps DX = 2^24 /
// NA and DY = 2^24 / NB; point (x, y) lies in cell (INT(x / DX), INT(y / DY)). HEAD holds
// (NA + 1) x (NB + 1) words (cell (i, j) at word i + j (NA + 1) + 1), the highest-numbered
// point of each cell; LINK one word per point, the next point of the same cell. A candidate of
// size h is refused when a point K of size POI(K) not 0, chained in a cell within
// max(1, INT(h / min(DX, DY))) rings of the candidate's cell, lies at a distance of at most
// 0.345 (POI(K) + h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tri {

// Clears LINK (NPMAX words) and HEAD, then chains the points 1 to NP in number order.
void inicon(std::span<const float> xy, std::int32_t np, std::span<std::int32_t> head,
            std::int32_t na, std::int32_t nb, std::span<std::int32_t> link, std::int32_t npmax);

// The spacing filter for candidate IC: STATUS "RIEN  " when refused, "INSERT" when accepted,
// and then IDEST is chained at the head of the candidate's cell. NPASS0 is not read.
void mjscon(std::span<const float> xy, std::span<const float> poi, std::int32_t ic,
            std::int32_t npass0, std::span<std::int32_t> head, std::int32_t na, std::int32_t nb,
            std::span<std::int32_t> link, std::string& status, std::int32_t idest);

// The grid and filter above with the same answers, found through a finer index of the points
// so that a test costs about what the points around the candidate cost, whatever the number of
// points and however far the largest sizes reach. The described HEAD and LINK tables are kept
// as well. A point moved or resized after it was chained keeps the cell it was chained in (as
// in the tables) and is found at its new place (moved()).
class PointFilter {
  public:
    PointFilter(std::span<std::int32_t> head, std::int32_t na, std::int32_t nb,
                std::span<std::int32_t> link, std::int32_t npmax);

    // inicon over points 1 to NP, and the fine index with a step suited to the sizes POI.
    void build(std::span<const float> xy, std::span<const float> poi, std::int32_t np);
    // Whether candidate IC (coordinates and size of that point) is kept by the filter.
    bool accepts(std::span<const float> xy, std::span<const float> poi, std::int32_t ic) const;
    // Chains point IDEST (already stored) into its cell.
    void chain(std::span<const float> xy, std::span<const float> poi, std::int32_t idest);
    // Point P has a new position or size.
    void moved(std::span<const float> xy, std::span<const float> poi, std::int32_t p);

  private:
    void index(std::span<const float> xy, std::int32_t p, float h);
    void unindex(std::int32_t p);
    std::int32_t fine_cell(float v) const;
    bool conflict_below(std::span<const float> xy, std::span<const float> poi, float x, float y,
                        float h, std::int32_t fx0, std::int32_t fx1, std::int32_t fy0,
                        std::int32_t fy1, std::int32_t ix, std::int32_t iy, std::int32_t r) const;

    std::span<std::int32_t> head_, link_;
    std::int32_t na_, nb_, npmax_;
    float dx_, dy_;
    // Fine index: NF x NF cells of step FS over the same range (NF = 2^LEVELS), doubly linked
    // lists of the points with finite coordinates; per point its coarse cell at chaining time
    // and its fine cell. Over the fine cells a pyramid of blocks: level L (KBOTTOM to LEVELS)
    // holds NF / 2^L x NF / 2^L blocks of 2^L x 2^L fine cells, from word LEVEL_AT(L) of
    // BLOCK_H, each with the largest size a point indexed in it has had, so that a test skips
    // every block too far from the candidate for the sizes it holds.
    static constexpr std::int32_t kBottom = 2;
    std::int32_t nf_ = 1, levels_ = 0;
    float fs_ = 16777216.0f;
    float hmax_ = 0;
    std::vector<std::int32_t> fhead_, fnext_, fprev_, fcell_, cx_, cy_;
    std::vector<float> block_h_;
    std::vector<std::size_t> level_at_;
};

// Smooths point IP whose ball is BALL(1..NBALL): moves it towards the quality-weighted mean of
// the apexes of the equilateral triangles on the far sides of its triangles while the worst
// triangle of the ball improves (at most ITMAX moves, only when the worst 1/Q is at least
// QREF), then recomputes the circumcircles of the ball and the size of IP from its
// neighbours. MOVED 1 when the point moved.
void regpoi(std::span<const std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<const std::int32_t> ball, std::int32_t nball, std::span<float> xy,
            std::span<float> poi, std::int32_t ip, std::int32_t itmax, float qref,
            std::int32_t& moved);

} // namespace tri
