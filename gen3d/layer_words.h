// The words of the MA23 sub-languages: each is read as an upper-cased answer of a given length
// with its leading blanks removed.
#pragma once

#include <cstddef>
#include <string>

#include "base/reader.h"
#include "base/typed_answers.h"

namespace gen3d {

inline std::string read_word(std::size_t length) {
    std::string w(length, ' ');
    base::libmaj(w);
    base::correc(rt::Chars{w.data(), w.size()});
    return w;
}

} // namespace gen3d
