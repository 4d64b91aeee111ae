// Heap sorts of integer keys carrying companion words.
#include <utility>

#include "gen2d/triangulate/heap_sort.h"
#include "gen2d/triangulate/kernel.h"

namespace tri {

void trire5(std::span<std::int32_t> keys, std::span<std::int32_t> pairs, std::int32_t n) {
    std::int32_t* k = keys.data();
    std::int32_t* p = pairs.data();
    heap_sort(
        n, [k](std::int32_t i, std::int32_t j) { return k[i - 1] < k[j - 1]; },
        [k, p](std::int32_t i, std::int32_t j) {
            std::swap(k[i - 1], k[j - 1]);
            std::swap(p[2 * i - 2], p[2 * j - 2]);
            std::swap(p[2 * i - 1], p[2 * j - 1]);
        });
}

// Same sort with one companion word per key. Heap sort is not stable, so equal keys may change
// their relative order.
void trien2(std::span<std::int32_t> keys, std::span<std::int32_t> comp, std::int32_t n) {
    std::int32_t* k = keys.data();
    std::int32_t* c = comp.data();
    heap_sort(
        n, [k](std::int32_t i, std::int32_t j) { return k[i - 1] < k[j - 1]; },
        [k, c](std::int32_t i, std::int32_t j) {
            std::swap(k[i - 1], k[j - 1]);
            std::swap(c[i - 1], c[j - 1]);
        });
}

} // namespace tri
