#include "gen2d/mesh/keyword_values.h"

#include <algorithm>
#include <vector>

#include "base/typed_answers.h"
#include "gen2d/mesh/typed_readers.h"

namespace gen2d {

std::int32_t read_word() {
    std::int32_t w = 0;
    libhol(w);
    return w;
}

void read_values(std::int32_t code, std::span<std::int32_t> words) {
    const auto n = static_cast<std::int32_t>(words.size());
    if ((code == 5 || code == 6) && n % 2 != 0) {
        // The last value's second word has no room: it is read into a spare word.
        std::vector<std::int32_t> room(words.begin(), words.end());
        room.push_back(0);
        lectut(code, room, n);
        std::copy_n(room.begin(), n, words.begin());
        return;
    }
    lectut(code, words, n);
}

} // namespace gen2d
