// Encoding of array names into words: an 80-character buffer whose first character has the
// code L+32 (L the name's length, cut to 79) and whose characters 2 to 80 are the name,
// blank-padded, read as 4-character words.
#include <algorithm>
#include <cstring>

#include "base/allocator.h"

namespace base {

void chaint(std::string_view nom, std::span<std::int32_t> nomint, std::int32_t nmots,
            std::int32_t& nbmot) {
    const std::int64_t nm = std::clamp<std::int64_t>(nmots, 0, MAX_NAME_WORDS);
    const std::int64_t room = std::max<std::int64_t>(4 * nm - 1, 0);
    const std::int64_t l =
        std::min({static_cast<std::int64_t>(nom.size()), std::int64_t{MAX_NAME}, room});
    char buf[4 * MAX_NAME_WORDS];
    std::memset(buf, ' ', sizeof buf);
    buf[0] = static_cast<char>(l + 32);
    if (l > 0) std::memcpy(buf + 1, nom.data(), static_cast<std::size_t>(l));
    const std::size_t filled = std::min(static_cast<std::size_t>(nm), nomint.size());
    if (filled > 0) std::memcpy(nomint.data(), buf, 4 * filled);
    nbmot = static_cast<std::int32_t>(std::min<std::int64_t>((l + 4) / 4, filled));
}

void intcha(std::span<const std::int32_t> nomint, std::string& nom, std::int32_t& l) {
    std::fill(nom.begin(), nom.end(), ' ');
    l = 0;
    if (nomint.empty()) return;
    const char* chars = reinterpret_cast<const char*>(nomint.data());
    const std::int64_t avail =
        std::min<std::int64_t>(4 * static_cast<std::int64_t>(nomint.size()) - 1, MAX_NAME);
    const std::int64_t stored =
        std::clamp<std::int64_t>(static_cast<unsigned char>(chars[0]) - 32, 0, avail);
    const std::int64_t n = std::min<std::int64_t>(stored, static_cast<std::int64_t>(nom.size()));
    if (n > 0) std::memcpy(nom.data(), chars + 1, static_cast<std::size_t>(n));
    l = static_cast<std::int32_t>(n);
}

std::int32_t nbmcha(std::string_view nom) {
    const std::int64_t l = std::min<std::int64_t>(static_cast<std::int64_t>(nom.size()), MAX_NAME);
    return static_cast<std::int32_t>((l + 4) / 4);
}

} // namespace base
