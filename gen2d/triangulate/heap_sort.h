// The heap sort of the kernel's sorts: positions 1 to N, a max-heap built from position N/2
// down, then the largest moved to the end repeatedly. LESS(i, j) compares positions i and j,
// EXCHANGE(i, j) swaps their keys and whatever travels with them.
#pragma once

#include <cstdint>

namespace tri {

template <class Less, class Exchange> void heap_sort(std::int32_t n, Less less, Exchange exchange) {
    if (n <= 1) return;
    auto sift = [&](std::int32_t root, std::int32_t last) {
        while (2 * root <= last) {
            std::int32_t child = 2 * root;
            if (child < last && less(child, child + 1)) ++child;
            if (!less(root, child)) return;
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

} // namespace tri
