// Heap sorts of integer keys carrying companion words.
#include <utility>

#include "gen2d/triangulate/kernel.h"

namespace tri {

namespace {

// Sorts keys[0..n) increasingly; move(i, j) exchanges the companions of positions i and j
// (1-based). A max-heap is built from position n/2 down, then the largest key is moved to the
// end repeatedly.
template <class Swap> void heap_sort(std::int32_t* keys, std::int32_t n, Swap swap_comp) {
    if (n <= 1) return;
    auto key = [&](std::int32_t i) -> std::int32_t& { return keys[i - 1]; };
    auto exchange = [&](std::int32_t i, std::int32_t j) {
        std::swap(key(i), key(j));
        swap_comp(i, j);
    };
    auto sift = [&](std::int32_t root, std::int32_t last) {
        while (2 * root <= last) {
            std::int32_t child = 2 * root;
            if (child < last && key(child + 1) > key(child)) ++child;
            if (key(root) >= key(child)) return;
            exchange(root, child);
            root = child;
        }
    };
    for (std::int32_t i = n / 2; i >= 1; --i)
        sift(i, n);
    for (std::int32_t last = n; last > 1; --last) {
        exchange(1, last);
        sift(1, last - 1);
    }
}

} // namespace

void trire5(std::span<std::int32_t> keys, std::span<std::int32_t> pairs, std::int32_t n) {
    std::int32_t* p = pairs.data();
    heap_sort(keys.data(), n, [p](std::int32_t i, std::int32_t j) {
        std::swap(p[2 * i - 2], p[2 * j - 2]);
        std::swap(p[2 * i - 1], p[2 * j - 1]);
    });
}

void trien2(std::span<std::int32_t> keys, std::span<std::int32_t> comp, std::int32_t n) {
    std::int32_t* c = comp.data();
    heap_sort(keys.data(), n,
              [c](std::int32_t i, std::int32_t j) { std::swap(c[i - 1], c[j - 1]); });
}

} // namespace tri
