// The parsed form of a format text, shared by the parser and the interpreters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// One edit descriptor, or a parenthesised group of them.
struct FormatNode {
    enum class Kind : std::uint8_t {
        Group,   // kids, repeated rep times
        Literal, // text ('...' or nH)
        Skip,    // nX and TRn: move right by n
        TabLeft, // TLn: move left by n
        Tab,     // Tc: move to column c
        Slash,   // end of record (rep times)
        Colon,   // stop when no item is left
        BlankNull,
        BlankZero,
        Scale, // kP: the factor is in n
        A,
        I,
        F,
        E,
        D,
        G,
        L,
    };
    FormatNode(Kind k) : kind(k) {} // NOLINT: a node is made from its kind

    Kind kind;
    int rep = 1;      // repeat count (data descriptors, groups, '/')
    int n = 0;        // column or count of positioning descriptors; k of kP
    int w = -1;       // field width (-1: not given, for A)
    int d = -1;       // digits after the point (F, E, D, G), or m of Iw.m (-1: not given)
    int e = -1;       // exponent digits of Ew.dEe and Gw.dEe (-1: not given)
    std::string text; // literal text
    std::vector<FormatNode> kids;

    bool is_data() const { return kind >= Kind::A; }
};

class Format {
  public:
    std::vector<FormatNode> nodes; // the outermost list
    // Where output and input go on when the items outrun the list: the last group of the
    // outermost list (0 when it has none).
    std::size_t reversion = 0;
    bool has_data = false;     // at least one data descriptor somewhere
    bool only_slashes = false; // the text holds '/' and nothing else
};

} // namespace rt
