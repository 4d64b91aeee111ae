// Parsing of format texts into FormatNode trees, and the cache of parsed texts.
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "runtime/format.h"
#include "runtime/format_program.h"
#include "runtime/process.h"

namespace rt {

namespace {

// Bounds on the numbers of a format text, so that a wrong text cannot ask for absurd records.
constexpr int max_number = 100000;
// The outermost list counts as depth 1. Each nested group puts another parse_list() and
// parse_item() on the call stack, and any_data() recurses the same way, so this also bounds the
// stack that a text can use.
constexpr int max_depth = 40;

// A recursive descent over one text: parse_list() and parse_item() call each other for groups, and
// p_ only moves forward. The helpers return false once error() has stored a reason, and callers
// hand that false up until parse() turns it into the message. The text is only viewed, so it must
// outlive the parser; the nodes own copies of what they keep.
class Parser {
  public:
    explicit Parser(std::string_view t) : t_(t) {}

    bool parse(Format& f, std::string* err) {
        skip_blanks();
        if (!eat('(')) return fail("the text does not begin with '('", err);
        if (!parse_list(f.nodes, 1)) return fail(reason_, err);
        skip_blanks();
        if (p_ != t_.size()) return fail("text after the closing parenthesis", err);
        // The last match wins and only the outermost list is searched: in (I5,2(F8.2),(A4)) the
        // nodes are 0 to 2 and reversion becomes 2.
        for (std::size_t i = 0; i < f.nodes.size(); ++i)
            if (f.nodes[i].kind == FormatNode::Kind::Group) f.reversion = i;
        f.has_data = any_data(f.nodes);
        // An empty list does not count as slashes, hence the start value. A group counts as
        // something else, whatever it holds.
        f.only_slashes = !f.nodes.empty();
        for (const auto& n : f.nodes)
            if (n.kind != FormatNode::Kind::Slash) f.only_slashes = false;
        return true;
    }

  private:
    std::string_view t_;
    std::size_t p_ = 0;
    std::string reason_;

    // p_ is where parsing stopped, reported from 1. For (I) the missing width is noticed with p_
    // at 2, on the ')', so the message says character 3.
    bool fail(std::string_view why, std::string* err) {
        if (err) {
            *err = std::string(why);
            *err += " (at character " + std::to_string(std::min(p_, t_.size()) + 1) + ")";
        }
        return false;
    }
    // Keeps the first reason, and returns false so that a caller can return the call itself.
    bool error(std::string why) {
        if (reason_.empty()) reason_ = std::move(why);
        return false;
    }

    static bool any_data(const std::vector<FormatNode>& ns) {
        for (const auto& n : ns)
            if (n.is_data() || (n.kind == FormatNode::Kind::Group && any_data(n.kids))) return true;
        return false;
    }

    void skip_blanks() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t'))
            ++p_;
    }
    // The next significant character, upper-cased; 0 at the end of the text.
    char peek() {
        // The blanks are consumed, not just looked past, so after a nonzero result t_[p_] is the
        // character returned, before upper-casing. number() and the ++p_ steps of parse_item()
        // rely on this.
        skip_blanks();
        if (p_ >= t_.size()) return 0;
        char c = t_[p_];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    bool eat(char c) {
        if (peek() != c) return false;
        ++p_;
        return true;
    }
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // An unsigned number (blanks inside are not significant); -1 when there is none.
    bool number(int& v, bool& present) {
        // Finding no digit is not a failure: the result is true, with v at 0 and present false.
        // False means that the number passed max_number.
        present = false;
        v = 0;
        // Since peek() skips blanks, a blank does not end a number: I5 2X without a comma reads as
        // I52 followed by X.
        while (is_digit(peek())) {
            present = true;
            v = v * 10 + (t_[p_] - '0');
            ++p_;
            // Testing after each digit keeps v at 100000 or less before the next step, so v * 10 +
            // 9 is at most 1000009 and cannot overflow an int.
            if (v > max_number) return error("number too large");
        }
        return true;
    }
    bool required_number(int& v, int min, std::string_view what) {
        bool present = false;
        if (!number(v, present)) return false;
        if (!present) return error("missing " + std::string(what));
        if (v < min) return error(std::string(what) + " too small");
        return true;
    }

    // Items up to the matching ')'.
    bool parse_list(std::vector<FormatNode>& out, int depth) {
        if (depth > max_depth) return error("groups nested too deeply");
        if (eat(')')) return true; // an empty list
        for (;;) {
            if (!parse_item(out, depth)) return false;
            // Commas separate the items; they may be left out, as is usual around '/' and
            // ':', after a scale factor and after a literal.
            if (eat(')')) return true;
            if (eat(',')) {
                if (peek() == ')') return error("a comma before ')'");
                if (peek() == ',') return error("two commas in a row");
            }
            // With neither ')' nor a comma the loop simply reads the next item, which is how
            // 1PE12.4 becomes a scale node and an E node.
            if (peek() == 0) return error("missing ')'");
        }
    }

    bool parse_item(std::vector<FormatNode>& out, int depth) {
        using K = FormatNode::Kind;
        char c = peek();
        if (c == 0) return error("missing ')'");
        if (c == '\'') return literal(out);
        if (c == '/') {
            ++p_;
            out.push_back({K::Slash});
            return true;
        }
        if (c == ':') {
            ++p_;
            out.push_back({K::Colon});
            return true;
        }
        // A signed number can only be a scale factor.
        bool negative = false;
        if (c == '-' || c == '+') {
            negative = c == '-';
            ++p_;
            if (!is_digit(peek())) return error("a sign without a scale factor");
        }
        int count = 0;
        bool has_count = false;
        if (!number(count, has_count)) return false;
        c = peek();
        if (c == 0) return error("missing ')'");
        // P is settled before the check for a count of 0, because 0P is a valid scale factor. The
        // factor goes into n and rep stays 1: -2P gives n = -2.
        if (negative || (has_count && c == 'P')) {
            if (c != 'P') return error("a signed number that is not a scale factor");
            ++p_;
            FormatNode n{K::Scale};
            n.n = negative ? -count : count;
            out.push_back(std::move(n));
            return true;
        }
        if (has_count && count < 1) return error("a repeat count of 0");
        const int rep = has_count ? count : 1;
        if (c == '(') {
            ++p_;
            FormatNode n{K::Group};
            n.rep = rep;
            // The kids go into the local node first, so a group joins the outer list only once its
            // closing parenthesis has been found.
            if (!parse_list(n.kids, depth + 1)) return false;
            out.push_back(std::move(n));
            return true;
        }
        // The letter is consumed here, so each case starts just behind it.
        ++p_;
        switch (c) {
        case 'H':
            // 0 stands for a missing count, which hollerith() refuses; a written count is at least
            // 1 by now.
            return hollerith(out, has_count ? count : 0);
        case '/': {
            FormatNode n{K::Slash};
            n.rep = rep;
            out.push_back(std::move(n));
            return true;
        }
        case 'X': {
            FormatNode n{K::Skip};
            // The count is a distance, not a repetition: 5X is one node with n = 5 and rep = 1.
            n.n = rep;
            out.push_back(std::move(n));
            return true;
        }
        case 'T': {
            if (has_count) return error("a repeat count before T");
            FormatNode n{K::Tab};
            // TR shares its kind with X, since both move right by n; a plain T keeps Tab.
            if (eat('L'))
                n.kind = K::TabLeft;
            else if (eat('R'))
                n.kind = K::Skip;
            if (!required_number(n.n, 1, "column of T, TL or TR")) return false;
            out.push_back(std::move(n));
            return true;
        }
        case 'B': {
            if (has_count) return error("a repeat count before BN or BZ");
            if (eat('N'))
                out.push_back({K::BlankNull});
            else if (eat('Z'))
                out.push_back({K::BlankZero});
            else
                return error("B not followed by N or Z");
            return true;
        }
        case 'A': {
            FormatNode n{K::A};
            n.rep = rep;
            bool present = false;
            if (!number(n.w, present)) return false;
            if (!present)
                n.w = -1;
            else if (n.w < 1)
                return error("a width of 0");
            out.push_back(std::move(n));
            return true;
        }
        case 'L': {
            FormatNode n{K::L};
            n.rep = rep;
            if (!required_number(n.w, 1, "width")) return false;
            out.push_back(std::move(n));
            return true;
        }
        case 'I': {
            FormatNode n{K::I};
            n.rep = rep;
            if (!required_number(n.w, 1, "width")) return false;
            if (eat('.')) {
                // m is kept in d, where -1 means not written. 0 is allowed and differs from that:
                // edit_int() turns a zero into blanks for m = 0, but into the digit 0 for m = -1.
                if (!required_number(n.d, 0, "minimum digit count")) return false;
                if (n.d > n.w) return error("more digits than the width in Iw.m");
            }
            out.push_back(std::move(n));
            return true;
        }
        case 'F':
        case 'E':
        case 'D':
        case 'G': {
            FormatNode n{c == 'F' ? K::F : c == 'E' ? K::E : c == 'D' ? K::D : K::G};
            n.rep = rep;
            if (!required_number(n.w, 1, "width")) return false;
            if (!eat('.')) return error("missing '.d'");
            if (!required_number(n.d, 0, "digit count")) return false;
            // An E after the digit count is taken as the exponent width, even across blanks. Two E
            // descriptors therefore need their comma: E10.3E12.4 takes 12 as the exponent width
            // and then fails on the '.'.
            if ((c == 'E' || c == 'G') && peek() == 'E') {
                ++p_;
                if (!required_number(n.e, 1, "exponent width")) return false;
            }
            out.push_back(std::move(n));
            return true;
        }
        default:
            return error(std::string("unknown edit descriptor '") + c + "'");
        }
    }

    // Counts raw characters from just behind the H: blanks, apostrophes and parentheses in the
    // span are plain text, and case is kept. 3HA B gives the text A B. The length is checked first
    // because substr() would silently return a shorter literal.
    bool hollerith(std::vector<FormatNode>& out, int n) {
        if (n < 1) return error("nH without its count");
        if (p_ + static_cast<std::size_t>(n) > t_.size()) return error("nH runs past the text");
        FormatNode node{FormatNode::Kind::Literal};
        node.text = std::string(t_.substr(p_, n));
        p_ += n;
        out.push_back(std::move(node));
        return true;
    }

    // Whether the apostrophe at position q may end a literal: the next non-blank character is
    // a comma, ')', '/', ':' or the end of the text.
    bool closes(std::size_t q) const {
        std::size_t r = q + 1;
        while (r < t_.size() && (t_[r] == ' ' || t_[r] == '\t'))
            ++r;
        if (r >= t_.size()) return true;
        char c = t_[r];
        return c == ',' || c == ')' || c == '/' || c == ':';
    }

    // A literal between apostrophes. Inside it, a run of apostrophes followed by one of the
    // closing characters ends the literal with its last apostrophe; the others of the run, and
    // every other run, stand for themselves with each doubled pair taken as one apostrophe.
    bool literal(std::vector<FormatNode>& out) {
        ++p_; // the opening apostrophe
        FormatNode node{FormatNode::Kind::Literal};
        for (;;) {
            if (p_ >= t_.size()) return error("a literal without its closing apostrophe");
            if (t_[p_] != '\'') {
                node.text += t_[p_++];
                continue;
            }
            std::size_t run = 0;
            while (p_ + run < t_.size() && t_[p_ + run] == '\'')
                ++run;
            // Only the last apostrophe of a run can close the literal, so the whole run is
            // measured before closes() looks at what follows.
            const std::size_t last = p_ + run - 1;
            if (closes(last)) {
                // The closing apostrophe stays out of the text: a run of 3 leaves 3 / 2 = 1
                // apostrophe, a run of 1 leaves none.
                node.text.append(run / 2, '\'');
                p_ = last + 1;
                break;
            }
            // Rounding up lets a single apostrophe stand for itself: 'it''s' and 'it's' both give
            // it's, from runs of 2 and 1.
            node.text.append((run + 1) / 2, '\'');
            p_ += run;
        }
        out.push_back(std::move(node));
        return true;
    }
};

// is_transparent, together with std::equal_to<>, lets find() take a string_view without building a
// std::string. This works because equal characters hash alike in both types.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

using FormatCache =
    std::unordered_map<std::string, std::unique_ptr<Format>, TextHash, std::equal_to<>>;

FormatCache& cache() {
    static FormatCache c;
    return c;
}

} // namespace

// The pointer stays valid as long as the cache: no entry is removed, and each Format sits behind
// its own unique_ptr, so growth of the map does not move it. Null means a wrong text, with the
// reason in err if one was passed. A wrong text is not stored, so the next call parses it again.
const Format* try_parse_format(std::string_view text, std::string* err) {
    auto& c = cache();
    if (auto it = c.find(text); it != c.end()) return it->second.get();
    auto f = std::make_unique<Format>();
    if (!Parser(text).parse(*f, err)) return nullptr;
    // The key is a copy, so the entry does not depend on the caller's buffer.
    return c.emplace(std::string(text), std::move(f)).first->second.get();
}

// A wrong text ends the process here instead of reaching the caller. The final dereference relies
// on abort_process() not returning.
const Format& parse_format(std::string_view text) {
    std::string err;
    const Format* f = try_parse_format(text, &err);
    if (!f) {
        std::fprintf(stderr, " %%%% ERREUR FORMAT : %s\n %.*s\n", err.c_str(),
                     static_cast<int>(text.size()), text.data());
        std::fflush(stderr);
        abort_process();
    }
    return *f;
}

} // namespace rt
