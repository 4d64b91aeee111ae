// Formatted output: records built from a format and a list of values, handed to a sink; the
// internal-file and line-collecting forms.
#include <algorithm>
#include <cstring>

#include "runtime/format.h"
#include "runtime/format_numbers.h"
#include "runtime/format_program.h"
#include "runtime/format_walk.h"

namespace rt {

namespace {

class Writer {
  public:
    Writer(const OutList& items, const std::function<int(std::string_view)>& sink)
        : items_(items), sink_(sink) {}

    std::size_t items_left() const { return items_.size() - next_; }

    int next_record() {
        const int st = sink_(rec_);
        rec_.clear();
        pos_ = 0;
        return st;
    }

    int control(const FormatNode& n) {
        using K = FormatNode::Kind;
        if (move_or_scale(n, pos_, scale_)) return IO_OK;
        switch (n.kind) {
        case K::Literal:
            put(n.text);
            break;
        default:
            break; // BN and BZ only matter on input
        }
        return IO_OK;
    }

    int data(const FormatNode& n) {
        using K = FormatNode::Kind;
        using IK = OutItem::Kind;
        const OutItem& it = items_[next_++];
        field_.clear();
        const bool real = it.kind == IK::Real || it.kind == IK::Dble;
        // A one-word real is written from its own value, not from a wider one.
        const double v = it.kind == IK::Real ? static_cast<double>(static_cast<float>(it.d)) : it.d;
        switch (n.kind) {
        case K::A:
            return text(n.w, it);
        case K::I:
            if (it.kind != IK::Int) return IO_BAD_VALUE;
            fmtnum::edit_int(field_, it.i, n.w, n.d);
            break;
        case K::L:
            if (it.kind != IK::Log && it.kind != IK::Int) return IO_BAD_VALUE;
            fmtnum::edit_logical(field_, it.i != 0, n.w);
            break;
        case K::F:
            if (!real) return IO_BAD_VALUE;
            fmtnum::edit_fixed(field_, v, n.w, n.d, scale_);
            break;
        case K::E:
        case K::D:
            if (!real) return IO_BAD_VALUE;
            fmtnum::edit_exp(field_, v, n.w, n.d, n.e, scale_, n.kind == K::D ? 'D' : 'E');
            break;
        case K::G:
            // The general descriptor takes any value: integers as Iw, logicals as Lw, texts
            // as Aw.
            if (real)
                fmtnum::edit_general(field_, v, n.w, n.d, n.e, scale_);
            else if (it.kind == IK::Int)
                fmtnum::edit_int(field_, it.i, n.w, -1);
            else if (it.kind == IK::Log)
                fmtnum::edit_logical(field_, it.i != 0, n.w);
            else
                return text(n.w, it);
            break;
        default:
            return IO_BAD_VALUE;
        }
        put(field_);
        return IO_OK;
    }

    // The last record of the statement.
    int finish(const Format& f) {
        // A text made of '/' only writes one empty record per '/'.
        if (f.only_slashes) return IO_OK;
        return next_record();
    }
    bool pending() const { return !rec_.empty(); }

  private:
    const OutList& items_;
    const std::function<int(std::string_view)>& sink_;
    std::size_t next_ = 0;
    std::string rec_;     // the record being built
    std::size_t pos_ = 0; // the column (0-based) where the next character goes
    int scale_ = 0;
    std::string field_; // scratch for one field

    // Writes at the current column; columns passed over and never written become blanks.
    void put(std::string_view s) {
        if (pos_ + s.size() > rec_.size()) rec_.resize(pos_ + s.size(), ' ');
        std::copy(s.begin(), s.end(), rec_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ += s.size();
    }

    // Aw and A: a text, or the 4 characters of an integer word in memory order.
    int text(int w, const OutItem& it) {
        std::string_view s;
        char word[4];
        if (it.kind == OutItem::Kind::Text) {
            s = it.s;
        } else if (it.kind == OutItem::Kind::Int) {
            const auto v = static_cast<std::int32_t>(it.i);
            std::memcpy(word, &v, sizeof word);
            s = std::string_view(word, sizeof word);
        } else {
            return IO_BAD_VALUE;
        }
        if (w < 0) {
            put(s);
        } else if (s.size() >= static_cast<std::size_t>(w)) {
            put(s.substr(0, static_cast<std::size_t>(w)));
        } else {
            field_.assign(static_cast<std::size_t>(w) - s.size(), ' ');
            field_ += s;
            put(field_);
        }
        return IO_OK;
    }
};

} // namespace

int format_write(const Format& f, const OutList& items,
                 const std::function<int(std::string_view)>& sink) {
    Writer w(items, sink);
    FormatWalk<Writer> walk(f, w);
    const int st = walk.run();
    if (st != IO_OK) {
        // Keep what was built before the fault, so that the message is not lost.
        if (w.pending()) w.next_record();
        return st;
    }
    return w.finish(f);
}

std::vector<std::string> format_lines(std::string_view fmt, const OutList& items) {
    std::vector<std::string> out;
    format_write(parse_format(fmt), items, [&out](std::string_view r) {
        out.emplace_back(r);
        return IO_OK;
    });
    return out;
}

namespace {

// Copies a record into a fixed-length character variable, blank-padded; a longer record is
// cut and reported.
int store_record(char* p, std::size_t n, std::string_view r) {
    const std::size_t k = std::min(n, r.size());
    std::memcpy(p, r.data(), k);
    std::memset(p + k, ' ', n - k);
    return r.size() > n ? IO_RECORD_OVERFLOW : IO_OK;
}

} // namespace

int writei_list(Chars buf, std::string_view fmt, const OutList& items) {
    bool first = true;
    return format_write(parse_format(fmt), items, [&](std::string_view r) {
        if (!first) return static_cast<int>(IO_RECORD_OVERFLOW);
        first = false;
        return store_record(buf.p, buf.n, r);
    });
}

int writei_list(std::span<std::string> recs, std::string_view fmt, const OutList& items) {
    std::size_t k = 0;
    return format_write(parse_format(fmt), items, [&](std::string_view r) {
        if (k >= recs.size()) return static_cast<int>(IO_RECORD_OVERFLOW);
        std::string& dst = recs[k++];
        return store_record(dst.data(), dst.size(), r);
    });
}

} // namespace rt
