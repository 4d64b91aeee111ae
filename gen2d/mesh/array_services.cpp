/*
 * Packs text into words and measures the node spread of element records; the two functions share
 * no state and work only on the spans passed to them.
 */
#include "gen2d/mesh/array_services.h"

#include <algorithm>

#include "gen2d/mesh/nopo_codec.h"

namespace gen2d {

void trchta(std::string_view str, std::span<std::int32_t> tab, std::int32_t n) {
    const std::int64_t len = static_cast<std::int64_t>(str.size());
    n = static_cast<std::int32_t>(std::min<std::int64_t>(n, tab.size()));
    for (std::int32_t k = 1; k <= n; ++k) {
        // j is the 1-based first character of word k. For ABCDEF and n = 3, word 2 takes EF from j
        // = 5; word 3 has j = 9, past the end, where substr would throw.
        const std::int64_t j = 4 * static_cast<std::int64_t>(k) - 3;
        const std::string_view part =
            j > len ? std::string_view{} : str.substr(static_cast<std::size_t>(j - 1), 4);
        tab[static_cast<std::size_t>(k - 1)] = base::chars_word(part);
    }
}

std::int32_t lpgdn(std::span<const std::int32_t> n5, std::int32_t ne, std::int32_t ncopnp) {
    std::int32_t spread = 0;
    std::int32_t p = 1;
    for (std::int32_t e = 0; e < ne; ++e) {
        const std::int32_t next = isnop5(n5, p, ncopnp); // checks the record's extent
        const std::int32_t n = n5[static_cast<std::size_t>(p + 2)];
        if (n > 0) {
            const auto nodes =
                n5.subspan(static_cast<std::size_t>(p + 3), static_cast<std::size_t>(n));
            const auto [lo, hi] = std::minmax_element(nodes.begin(), nodes.end());
            const std::int64_t d = static_cast<std::int64_t>(*hi) - *lo;
            // The lower bound makes this a running maximum, and the upper one leaves room for the
            // final + 1. Nodes 4, 9, 6 give 5, then 2, 3 leave 5, and the result is 6.
            spread = static_cast<std::int32_t>(std::clamp<std::int64_t>(d, spread, INT32_MAX - 1));
        }
        p = next;
    }
    return spread + 1;
}

} // namespace gen2d
