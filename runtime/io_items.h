// The values that formatted and list-directed statements write and the places they read into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fstring.h"

namespace rt {

// A logical value as it stands in a word: 0 false, anything else true.
struct Logical {
    std::int32_t v;
};
// A logical word to read into (1 true, 0 false).
struct LogicalRef {
    std::int32_t* p;
};

// One value written. Integers are 32-bit words (an A descriptor writes the 4 characters that
// the word holds, in memory order); Real is a one-word real, Dble a two-word real.
struct OutItem {
    enum class Kind { Int, Real, Dble, Log, Text };
    Kind kind;
    std::int64_t i = 0;
    double d = 0;
    std::string_view s;
};

// One place read into.
struct InItem {
    enum class Kind { Int, Real, Dble, Log, Text };
    Kind kind;
    void* p;           // int32_t*, float*, double*, int32_t* (logical) or char*
    std::size_t n = 0; // declared length of a text item
};

using OutList = std::vector<OutItem>;
using InList = std::vector<InItem>;

// ---- building the lists from the arguments of writef/readf and friends
inline void add_out(OutList& l, int v) { l.push_back({OutItem::Kind::Int, v, 0, {}}); }
inline void add_out(OutList& l, long v) { l.push_back({OutItem::Kind::Int, v, 0, {}}); }
inline void add_out(OutList& l, long long v) { l.push_back({OutItem::Kind::Int, v, 0, {}}); }
inline void add_out(OutList& l, unsigned v) { l.push_back({OutItem::Kind::Int, v, 0, {}}); }
inline void add_out(OutList& l, float v) { l.push_back({OutItem::Kind::Real, 0, v, {}}); }
inline void add_out(OutList& l, double v) { l.push_back({OutItem::Kind::Dble, 0, v, {}}); }
inline void add_out(OutList& l, bool v) { l.push_back({OutItem::Kind::Log, v ? 1 : 0, 0, {}}); }
inline void add_out(OutList& l, Logical v) { l.push_back({OutItem::Kind::Log, v.v != 0, 0, {}}); }
inline void add_out(OutList& l, std::string_view v) { l.push_back({OutItem::Kind::Text, 0, 0, v}); }
inline void add_out(OutList& l, const char* v) { add_out(l, std::string_view(v)); }
inline void add_out(OutList& l, const std::string& v) { add_out(l, std::string_view(v)); }
inline void add_out(OutList& l, Chars v) { add_out(l, v.view()); }
template <class T> void add_out(OutList& l, std::span<T> vs) {
    for (const auto& v : vs) add_out(l, v);
}
template <class T> void add_out(OutList& l, const std::vector<T>& vs) {
    for (const auto& v : vs) add_out(l, v);
}
inline void add_out(OutList& l, std::span<const Logical> vs) {
    for (auto v : vs) add_out(l, v);
}

inline void add_in(InList& l, std::int32_t& v) { l.push_back({InItem::Kind::Int, &v}); }
inline void add_in(InList& l, float& v) { l.push_back({InItem::Kind::Real, &v}); }
inline void add_in(InList& l, double& v) { l.push_back({InItem::Kind::Dble, &v}); }
inline void add_in(InList& l, LogicalRef v) { l.push_back({InItem::Kind::Log, v.p}); }
inline void add_in(InList& l, Chars v) { l.push_back({InItem::Kind::Text, v.p, v.n}); }
// A std::string is read as a character variable whose declared length is its current size.
inline void add_in(InList& l, std::string& v) {
    l.push_back({InItem::Kind::Text, v.data(), v.size()});
}
inline void add_in(InList& l, std::span<std::int32_t> vs) {
    for (auto& v : vs) add_in(l, v);
}
inline void add_in(InList& l, std::span<float> vs) {
    for (auto& v : vs) add_in(l, v);
}
inline void add_in(InList& l, std::span<double> vs) {
    for (auto& v : vs) add_in(l, v);
}

template <class... A> OutList out_list(const A&... a) {
    OutList l;
    l.reserve(sizeof...(A));
    (add_out(l, a), ...);
    return l;
}
template <class... A> InList in_list(A&&... a) {
    InList l;
    l.reserve(sizeof...(A));
    (add_in(l, std::forward<A>(a)), ...);
    return l;
}

} // namespace rt
