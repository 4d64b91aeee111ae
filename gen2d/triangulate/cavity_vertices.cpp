// Vertex lists with which an insertion checks that its cavity has no vertex inside it.
#include "base/nopo_unpack.h"
#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/listio.h"

namespace tri {

namespace {

// Sorts a[0..n) and removes repeated values; returns the count left.
std::int32_t sort_unique(std::span<std::int32_t> a, std::int32_t n) {
    // Sorting has to come first: the loop below compares each value only with the last one kept,
    // so equal values must be neighbours.
    base::trien1(a, n);
    // An empty list must leave here, since m starts at 1 and would report one value for n = 0.
    if (n <= 1) return n;
    std::int32_t m = 1;
    for (std::int32_t k = 1; k < n; ++k)
        if (a[k] != a[m - 1]) a[m++] = a[k];
    return m;
}

} // namespace

// Takes the two end vertices from each 4-word face record. Vertices shared by faces are written
// more than once before sorting, so vlist needs 2 * nf words even though nv comes out smaller.
void poiare(std::int32_t nf, std::span<const std::int32_t> faces, std::int32_t& nv,
            std::span<std::int32_t> vlist) {
    for (std::int32_t k = 0; k < nf; ++k) {
        vlist[2 * k] = faces[4 * k];
        vlist[2 * k + 1] = faces[4 * k + 1];
    }
    nv = sort_unique(vlist, 2 * nf);
}

// Compares the sorted vertices of the cavity triangles with vlist, which must be increasing and
// free of repeats, as poiare leaves it. w is scratch of 3 * ncav words.
void poitra(std::int32_t ncav, std::span<const std::int32_t> list,
            std::span<const std::int32_t> geo, std::int32_t& iv, std::span<std::int32_t> w,
            std::int32_t /*lw*/, std::span<const std::int32_t> vlist, std::int32_t nv) {
    for (std::int32_t k = 0; k < ncav; ++k) {
        const std::size_t t = std::size_t(list[k]);
        w[3 * k] = geo[3 * t - 3];
        w[3 * k + 1] = geo[3 * t - 2];
        w[3 * k + 2] = geo[3 * t - 1];
    }
    const std::int32_t mw = sort_unique(w, 3 * ncav);
    std::int32_t i = 0, j = 0;
    // With w = 2 5 7 9 and vlist = 2 5 9 the walk stops at 7, which is returned in iv as a vertex
    // off the boundary.
    while (i < mw && j < nv && w[i] == vlist[j])
        ++i, ++j;
    if (i < mw) {
        iv = w[i];
        return;
    }
    // Here a boundary vertex belongs to no cavity triangle, so the two lists contradict each
    // other.
    if (j < nv) {
        rt::writel(6, " %% POITRA : ERREUR 1 ", i + 1, mw);
        base::tilt();
    }
    iv = 0;
}

void seled3(std::span<const std::int32_t> geo, std::span<const std::int32_t> /*voi*/,
            std::int32_t ncav, std::span<const std::int32_t> list, std::int32_t nseed,
            std::span<const std::int32_t> seeds, std::int32_t iv, std::int32_t& trem,
            std::int32_t /*ip*/, std::int32_t& istat) {
    // Stays 8, with trem untouched, when each cavity triangle holding iv is a seed.
    istat = 8;
    for (std::int32_t k = 0; k < ncav; ++k) {
        const std::int32_t t = list[k];
        const std::size_t b = 3 * std::size_t(t) - 3;
        if (geo[b] != iv && geo[b + 1] != iv && geo[b + 2] != iv) continue;
        bool seed = false;
        for (std::int32_t s = 0; s < nseed; ++s)
            seed = seed || seeds[s] == t;
        if (seed) continue;
        trem = t;
        istat = 0;
        return;
    }
}

} // namespace tri
