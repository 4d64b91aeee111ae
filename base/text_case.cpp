// Letter case of single characters and the clean-up of short answers.
#include "base/reader.h"

namespace base {

char majusc(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char minusc(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void correc(rt::Chars str) {
    std::size_t first = 0;
    while (first < str.n && str.p[first] == ' ')
        ++first;
    if (first == str.n) return; // all blanks: left alone
    for (std::size_t j = 0; j < str.n; ++j)
        str.p[j] = j + first < str.n ? str.p[j + first] : ' ';
    for (std::size_t j = 0; j < str.n; ++j)
        str.p[j] = majusc(str.p[j]);
}

} // namespace base
