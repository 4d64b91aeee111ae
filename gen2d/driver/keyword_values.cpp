/*
 * Thin wrappers turn the typed free-format readers into functions that return one integer, real or
 * 4-character word. read_values picks the reader from a type code and packs what it gets into
 * 4-byte words, so one integer span can carry integers, reals, logicals, text or doubles. The
 * calls must follow the order of the values in the input.
 */
#include "gen2d/driver/keyword_values.h"

#include <cstring>
#include <string>

#include "base/info.h"
#include "base/reader.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "runtime/listio.h"

namespace gen2d {

namespace {

constexpr std::size_t text_length = 256;

bool read_logical() {
    std::int32_t i = 0;
    float r = 0;
    double d = 0;
    bool l = false;
    char none = ' ';
    // liblec has one output per kind; the others are dummies here, and the text gets no room at
    // all.
    base::liblec(base::READ_LOGICAL, i, r, d, l, rt::Chars{&none, 0});
    return l;
}

double read_double() {
    std::int32_t i = 0;
    float r = 0;
    double d = 0;
    bool l = false;
    char none = ' ';
    base::liblec(base::READ_DOUBLE, i, r, d, l, rt::Chars{&none, 0});
    return d;
}

// Copies the bits, not the value: 1.0f becomes 1065353216, not 1.
std::int32_t float_word(float f) {
    std::int32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

} // namespace

std::int32_t read_int() {
    std::int32_t i = 0;
    base::libent(i);
    return i;
}

float read_real() {
    float r = 0;
    base::librsp(r);
    return r;
}

std::int32_t read_word() {
    std::string buffer(4, ' ');
    std::int32_t n = 0;
    base::libcal(buffer, n);
    return base::ichar4(buffer);
}

void read_values(std::int32_t code, std::span<std::int32_t> words) {
    const auto n = static_cast<std::int64_t>(words.size());
    switch (code) {
    case 1:
        for (auto& w : words)
            w = read_int();
        return;
    case 2:
        for (auto& w : words)
            w = float_word(read_real());
        return;
    case 3:
        for (auto& w : words)
            w = read_logical() ? 1 : 0;
        return;
    case 4: {
        std::string buffer(text_length, ' ');
        std::int32_t len = 0;
        base::libcal(buffer, len);
        // An empty text leaves the words as the caller set them.
        if (len <= 0) return;
        for (std::int64_t k = 0; k < n; ++k) {
            const std::size_t at = static_cast<std::size_t>(4 * k);
            // Word k takes characters 4k to 4k+3; word 64 would start at character 256, past the
            // buffer, so it is blank.
            words[static_cast<std::size_t>(k)] =
                at < text_length ? base::ichar4(std::string_view(buffer).substr(at, 4))
                                 : base::ichar4("    ");
        }
        return;
    }
    case 5:
    case 6:
        // Two words per value; an odd count keeps the first word of the last value only.
        for (std::int64_t k = 0; k < (n + 1) / 2; ++k) {
            std::int32_t pair[2];
            if (code == 5) {
                const double d = read_double();
                std::memcpy(pair, &d, 8);
            } else {
                pair[0] = float_word(read_real());
                pair[1] = float_word(read_real());
            }
            // With n = 3 the second pair is read whole, but only its first half is stored, as word
            // 2.
            for (std::int64_t j = 0; j < 2 && 2 * k + j < n; ++j)
                words[static_cast<std::size_t>(2 * k + j)] = pair[j];
        }
        return;
    case 7:
        if (n > 0) base::arret(99);
        return;
    default:
        rt::writel(base::iinfo("I"), "=> TYPE ERRONE =", code);
        base::arret(100);
    }
}

} // namespace gen2d
