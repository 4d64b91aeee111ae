/*
 * Keeps the front in two key trees whose cell lists run through item arrays, with 0 ending a list.
 * initri fills both stores, then majfro updates them for a triangle and majtri records it.
 * new_item takes items from the free list and unlink_item returns them, so live and free items
 * share one link array. insseg and supseg also keep the sorted order, the ranks and the long
 * segments in step. An item is found only under the key it was stored with.
 */
#include "gen2d/triangulate/front_stores.h"

#include <algorithm>
#include <cmath>

#include "runtime/listio.h"

namespace tri {

namespace {

std::int32_t& w(std::span<std::int32_t> a, std::int32_t n) {
    return KeyTree::w(a, n);
}

// Takes the first free item of a store and puts it at the head of the list of the cell KEY
// (NODE, 0 when the cell has no node yet, which is then hung under PARENT). 0 when the store
// or the tree is full (FULL is the store's message).
std::int32_t new_item(KeyTree& t, std::span<std::int32_t> next, std::int32_t key, std::int32_t node,
                      std::int32_t parent, const char* full) {
    // Tested before the tree is touched, so that a full store leaves no node with an empty list.
    if (t.free_item == 0) {
        rt::writel(6, full);
        return 0;
    }
    if (node == 0) {
        inscle(key, parent, t, node);
        if (node == 0) return 0;
    }
    const std::int32_t item = t.free_item;
    // The free head moves on before the item's link is overwritten. With free list 7, 8 and cell
    // list 3, the cell gets 7, 3 and the free list starts at 8.
    t.free_item = w(next, item);
    w(next, item) = w(t.first, node);
    w(t.first, node) = item;
    return item;
}

// Unlinks ITEM (PREV before it, 0 when first) from the list of NODE, frees it and removes the
// node when its list has become empty.
void unlink_item(KeyTree& t, std::span<std::int32_t> next, std::int32_t key, std::int32_t node,
                 std::int32_t parent, std::int32_t item, std::int32_t prev) {
    // ITEM's link must still be the cell's here, as the free list takes it over below. Removing 3
    // from 7, 3, 5 leaves 7, 5.
    if (prev == 0)
        w(t.first, node) = w(next, item);
    else
        w(next, prev) = w(next, item);
    if (w(t.first, node) == 0) supcle(key, node, parent, t);
    w(next, item) = t.free_item;
    t.free_item = item;
}

// Puts ITEM, the segment A B, in the long segments when it is longer than the reach of the
// store, or when its length is unknown.
void note_long(SegmentTree& t, std::int32_t item, std::int32_t a, std::int32_t b) {
    const std::int64_t n = static_cast<std::int64_t>(t.xy.size() / 2);
    if (a >= 1 && b >= 1 && a <= n && b <= n) {
        const float dx = xcoord(t.xy, a) - xcoord(t.xy, b), dy = ycoord(t.xy, a) - ycoord(t.xy, b);
        if (std::sqrt(dx * dx + dy * dy) <= t.reach) return;
    }
    const auto k = static_cast<std::size_t>(item);
    if (t.long_at.size() <= k)
        t.long_at.resize(std::max(k, static_cast<std::size_t>(t.item_cap)) + 1, 0);
    t.longs.push_back(item);
    t.long_at[k] = static_cast<std::int32_t>(t.longs.size());
}

// Fills the gap with the last long segment, so nothing is shifted: with LONGS 4, 9, 6, forgetting
// 4 gives 6, 9 and LONG_AT of 6 becomes 1. A short segment has no place and is left alone.
void forget_long(SegmentTree& t, std::int32_t item) {
    const auto k = static_cast<std::size_t>(item);
    if (k >= t.long_at.size() || t.long_at[k] == 0) return;
    const auto at = static_cast<std::size_t>(t.long_at[k] - 1);
    const std::int32_t last = t.longs.back();
    t.longs[at] = last;
    t.long_at[static_cast<std::size_t>(last)] = static_cast<std::int32_t>(at + 1);
    t.longs.pop_back();
    // Comes last: when ITEM is itself LAST, the renumbering above has just written its place
    // again.
    t.long_at[k] = 0;
}

} // namespace

void SegmentTree::measure(std::span<const float> xy_, float reach_) {
    // LONGS tells which places to reset, so this precedes the clear. Segments already stored are
    // not measured again, and XY is a view whose array must outlive its use here.
    for (const std::int32_t item : longs)
        long_at[static_cast<std::size_t>(item)] = 0;
    longs.clear();
    xy = xy_;
    reach = reach_;
}

void inspnt(std::int32_t key, std::int32_t point, std::int32_t incr, PointTree& t) {
    std::int32_t node = 0, parent = 0;
    rchcle(key, t, node, parent);
    if (node != 0) {
        for (std::int32_t k = w(t.first, node); k != 0; k = w(t.psu, k)) {
            if (w(t.pts, k) == point) {
                w(t.pca, k) += incr;
                return;
            }
        }
    }
    const std::int32_t item =
        new_item(t, t.psu, key, node, parent, "ERREUR (INSPNT) : LE TABLEAU PSUIV EST PLEIN !");
    if (item == 0) return;
    w(t.pts, item) = point;
    w(t.pca, item) = incr;
}

void suppnt(std::int32_t key, std::int32_t point, std::int32_t decr, PointTree& t) {
    std::int32_t node = 0, parent = 0;
    rchcle(key, t, node, parent);
    if (node == 0) {
        rt::writel(6, "ERREUR (SUPPNT) : LA CLE", key, " N'EXISTE PAS !");
        return;
    }
    // PREV stays 0 when the head matches, which tells unlink_item to change the head of the cell.
    std::int32_t prev = 0, item = w(t.first, node);
    while (item != 0 && w(t.pts, item) != point) {
        prev = item;
        item = w(t.psu, item);
    }
    if (item == 0) {
        rt::writel(6, "ERREUR (SUPPNT) : LE POINT", point, " N'EXISTE PAS !");
        return;
    }
    w(t.pca, item) -= decr;
    if (w(t.pca, item) != 0) return;
    unlink_item(t, t.psu, key, node, parent, item, prev);
}

void insseg(std::int32_t key, std::int32_t a, std::int32_t b, SegmentTree& t) {
    std::int32_t node = 0, parent = 0;
    rchcle(key, t, node, parent);
    const std::int32_t item =
        new_item(t, t.ssu, key, node, parent, "ERREUR (INSSEG) : LE TABLEAU SSUIV EST PLEIN !");
    if (item == 0) return;
    w(t.se1, item) = a;
    w(t.se2, item) = b;
    if (t.rank.size() <= static_cast<std::size_t>(item))
        t.rank.resize(static_cast<std::size_t>(std::max(item, t.item_cap)) + 1, 0);
    // ORDER compares neither item nor direction, so the fresh rank alone keeps two segments with
    // the same ends apart in the set. Its minus sign puts the latest first: 8 to 3 stored fifth
    // gives 3, 8, -5.
    const std::int64_t r = ++t.stored;
    t.rank[static_cast<std::size_t>(item)] = r;
    t.order.insert({std::min(a, b), std::max(a, b), -r, item});
    note_long(t, item, a, b);
}

void rchseg(std::int32_t key, std::int32_t a, std::int32_t b, const SegmentTree& t,
            std::int32_t& node, std::int32_t& parent, std::int32_t& item, std::int32_t& prev) {
    rchcle(key, t, node, parent);
    item = prev = 0;
    if (node == 0) return;
    for (std::int32_t k = KeyTree::w(t.first, node); k != 0; k = KeyTree::w(t.ssu, k)) {
        // Direction counts: a stored 3 to 8 does not answer for 8 to 3, and majfro relies on this.
        if (KeyTree::w(t.se1, k) == a && KeyTree::w(t.se2, k) == b) {
            item = k;
            return;
        }
        prev = k;
    }
    // After a failed search PREV would still name the tail of the list.
    prev = 0;
}

void supseg(std::int32_t key, std::int32_t a, std::int32_t b, SegmentTree& t) {
    std::int32_t node = 0, parent = 0, item = 0, prev = 0;
    rchseg(key, a, b, t, node, parent, item, prev);
    if (item == 0) {
        rt::writel(6, "ERREUR (SUPSEG) : LE SEG", a, b, " N'EXISTE PAS !");
        return;
    }
    // The set entry is found again through the item's rank, which must therefore stay unchanged
    // while the segment is stored.
    t.order.erase({std::min(a, b), std::max(a, b), -t.rank[static_cast<std::size_t>(item)], item});
    forget_long(t, item);
    unlink_item(t, t.ssu, key, node, parent, item, prev);
}

void initri(std::int32_t nbrnoe, std::int32_t np, std::int32_t npmax, std::span<const float> xy,
            std::span<const std::int32_t> edges, std::int32_t nedge, std::int32_t& nt,
            const SearchGrid& g, PointTree& pts, SegmentTree& segs) {
    (void)nbrnoe;
    (void)npmax;
    nt = 0;
    const std::int64_t npts = static_cast<std::int64_t>(xy.size() / 2);
    // An edge with an end outside XY is skipped by the counting and by the storing alike.
    auto edge_ok = [&](std::int32_t a, std::int32_t b) {
        return a >= 1 && b >= 1 && a <= npts && b <= npts;
    };
    // A boundary point counts the boundary edges that end at it: 2 on a plain contour, more
    // where contours meet at a point, so that the point stays a front point until its last
    // segment closes. A given point, and a boundary point on no edge, enters with 2.
    std::vector<std::int32_t> ends(static_cast<std::size_t>(std::max<std::int64_t>(np, 0)) + 1, 0);
    for (std::int64_t e = 1; e <= nedge; ++e) {
        const std::int32_t a = edges[static_cast<std::size_t>(2 * e - 2)];
        const std::int32_t b = edges[static_cast<std::size_t>(2 * e - 1)];
        if (!edge_ok(a, b)) continue;
        for (const std::int32_t q : {a, b})
            if (q <= np) ++ends[static_cast<std::size_t>(q)];
    }
    // With NP 20 this takes points 5 to 12.
    for (std::int32_t p = 5; p <= np - 8 && p <= npts; ++p) {
        const std::int32_t n = ends[static_cast<std::size_t>(p)];
        inspnt(cle(xcoord(xy, p), ycoord(xy, p), g.x0, g.y0, g.dmx, g.nx, g.dmy), p, n > 0 ? n : 2,
               pts);
    }
    for (std::int64_t e = 1; e <= nedge; ++e) {
        const std::int32_t a = edges[static_cast<std::size_t>(2 * e - 2)];
        const std::int32_t b = edges[static_cast<std::size_t>(2 * e - 1)];
        if (!edge_ok(a, b)) continue;
        // The sum is the same in both directions, so a segment and its reverse share one key;
        // majfro computes its midpoints the same way.
        const float xm = (xcoord(xy, a) + xcoord(xy, b)) / 2;
        const float ym = (ycoord(xy, a) + ycoord(xy, b)) / 2;
        insseg(cle(xm, ym, g.x0, g.y0, g.dmx, g.nx, g.dmy), a, b, segs);
    }
}

void majtri(std::int32_t i, std::int32_t j, std::int32_t p, float xp, float yp, bool newpt,
            std::int32_t& np, std::int32_t npmax, std::span<float> xy, std::int32_t& nt,
            std::int32_t ntmax, std::span<std::int32_t> geo) {
    (void)npmax;
    (void)ntmax;
    // NPMAX and NTMAX are not consulted, so the caller must ensure room in XY and GEO.
    if (newpt) {
        ++np;
        xy[static_cast<std::size_t>(2 * np - 2)] = xp;
        xy[static_cast<std::size_t>(2 * np - 1)] = yp;
    }
    ++nt;
    geo[static_cast<std::size_t>(3 * nt - 3)] = i;
    geo[static_cast<std::size_t>(3 * nt - 2)] = j;
    geo[static_cast<std::size_t>(3 * nt - 1)] = p;
}

void majfro(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj, std::int32_t p,
            float xp, float yp, bool newpt, const SearchGrid& g, PointTree& pts,
            SegmentTree& segs) {
    // The keys use the coordinates passed in, but note_long reads those in SEGS.XY, so a new point
    // must be written there before this call.
    auto key = [&](float x, float y) { return cle(x, y, g.x0, g.y0, g.dmx, g.nx, g.dmy); };
    const std::int32_t kp = key(xp, yp);
    const std::int32_t kij = key((xi + xj) / 2, (yi + yj) / 2);
    const std::int32_t kip = key((xi + xp) / 2, (yi + yp) / 2);
    const std::int32_t kjp = key((xj + xp) / 2, (yj + yp) / 2);
    const std::int32_t ki = key(xi, yi);
    const std::int32_t kj = key(xj, yj);
    supseg(kij, i, j, segs);
    if (newpt) {
        inspnt(kp, p, 2, pts);
        insseg(kip, i, p, segs);
        insseg(kjp, p, j, segs);
        return;
    }
    suppnt(ki, i, 1, pts);
    suppnt(kj, j, 1, pts);
    // Each new side closes the front segment that runs it backwards, or opens the front.
    auto side = [&](std::int32_t key, std::int32_t from, std::int32_t to, std::int32_t e,
                    std::int32_t ke) {
        std::int32_t node = 0, parent = 0, item = 0, prev = 0;
        rchseg(key, to, from, segs, node, parent, item, prev);
        if (item == 0) {
            insseg(key, from, to, segs);
            inspnt(ke, e, 1, pts);
            inspnt(kp, p, 1, pts);
        } else {
            supseg(key, to, from, segs);
            suppnt(ke, e, 1, pts);
            suppnt(kp, p, 1, pts);
        }
    };
    side(kip, i, p, i, ki);
    side(kjp, p, j, j, kj);
}

} // namespace tri
