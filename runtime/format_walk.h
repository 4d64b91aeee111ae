// The control flow that output and input through a format share: repeat counts, groups, ':',
// '/', the stop at a data descriptor when no item is left, and reversion to the last group of
// the outermost list when the items outrun the list.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/format_program.h"
#include "runtime/units.h"

namespace rt {

// The column moves and the scale factor, alike on output and input: nX, TLc and Tc move the
// position (columns from 0), kP sets the scale. False for any other descriptor.
inline bool move_or_scale(const FormatNode& n, std::size_t& pos, int& scale) {
    using K = FormatNode::Kind;
    const auto c = static_cast<std::size_t>(n.n);
    switch (n.kind) {
    case K::Skip:
        pos += c;
        return true;
    case K::TabLeft:
        pos = pos > c ? pos - c : 0;
        return true;
    case K::Tab:
        pos = static_cast<std::size_t>(n.n - 1);
        return true;
    case K::Scale:
        scale = n.n;
        return true;
    default:
        return false;
    }
}

// Engine: std::size_t items_left() const;
//         int data(const FormatNode&);    one data descriptor on the next item
//         int control(const FormatNode&); literal, positioning, BN, BZ, kP
//         int next_record();
// Each returns 0 or the status that ends the statement.
template <class Engine> class FormatWalk {
  public:
    FormatWalk(const Format& f, Engine& e) : f_(f), e_(e) {}

    // Runs the whole statement; 0 or the status that ended it. The engine finishes the last
    // record itself.
    int run() {
        int r = list(f_.nodes, 0);
        while (r == on) {
            if (e_.items_left() == 0) return IO_OK;
            if (!f_.has_data) return IO_BAD_FORMAT; // items left and nothing to take them
            const std::size_t before = e_.items_left();
            if (int st = e_.next_record(); st != IO_OK) return st;
            r = list(f_.nodes, f_.reversion);
            if (r == on && e_.items_left() == before) return IO_BAD_FORMAT; // no progress
        }
        return r == stop ? IO_OK : r;
    }

  private:
    static constexpr int on = -1000;   // go on with the next descriptor
    static constexpr int stop = -1001; // no item left: the statement ends normally

    const Format& f_;
    Engine& e_;

    int list(const std::vector<FormatNode>& nodes, std::size_t from) {
        using K = FormatNode::Kind;
        for (std::size_t i = from; i < nodes.size(); ++i) {
            const FormatNode& n = nodes[i];
            if (n.kind == K::Group) {
                for (int r = 0; r < n.rep; ++r)
                    if (int st = list(n.kids, 0); st != on) return st;
            } else if (n.is_data()) {
                for (int r = 0; r < n.rep; ++r) {
                    if (e_.items_left() == 0) return stop;
                    if (int st = e_.data(n); st != IO_OK) return st;
                }
            } else if (n.kind == K::Colon) {
                if (e_.items_left() == 0) return stop;
            } else if (n.kind == K::Slash) {
                for (int r = 0; r < n.rep; ++r)
                    if (int st = e_.next_record(); st != IO_OK) return st;
            } else {
                if (int st = e_.control(n); st != IO_OK) return st;
            }
        }
        return on;
    }
};

} // namespace rt
