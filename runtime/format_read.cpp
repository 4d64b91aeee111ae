// Formatted input: values taken from records through a format; the internal-file form.
#include <cstring>
#include <limits>

#include "runtime/format.h"
#include "runtime/format_numbers.h"
#include "runtime/format_program.h"
#include "runtime/format_walk.h"

namespace rt {

namespace {

// The state of one read: the next item, the current record and column, the scale factor and the
// meaning of blanks. control() changes that state and data() uses it for the fields that follow.
// items_ and source_ are references, so both must outlive the reader.
class Reader {
  public:
    Reader(const InList& items, const std::function<int(std::string&)>& source, bool blank_zero)
        : items_(items), source_(source), blank_zero_(blank_zero) {}

    std::size_t items_left() const { return items_.size() - next_; }

    // Only the record and the column start afresh; the scale factor and the blank mode carry over
    // to the next record. A status other than IO_OK comes straight from the source.
    int next_record() {
        rec_.clear();
        pos_ = 0;
        return source_(rec_);
    }

    int control(const FormatNode& n) {
        using K = FormatNode::Kind;
        if (move_or_scale(n, pos_, scale_)) return IO_OK;
        switch (n.kind) {
        case K::Literal:
            // The record's characters are not compared with the literal. pos_ may move past the
            // end of the record, which field() allows for.
            pos_ += n.text.size();
            break; // a literal passes over its columns
        case K::BlankNull:
            blank_zero_ = false;
            break;
        case K::BlankZero:
            blank_zero_ = true;
            break;
        default:
            break;
        }
        return IO_OK;
    }

    int data(const FormatNode& n) {
        using K = FormatNode::Kind;
        using IK = InItem::Kind;
        // There is no bounds check, so items_left() must be above 0 before the call. The item is
        // used up even when its type does not suit the descriptor.
        const InItem& it = items_[next_++];
        switch (n.kind) {
        case K::A:
            return text(n.w, it);
        case K::I:
            if (it.kind != IK::Int) return IO_BAD_VALUE;
            return integer(field(n.w), it);
        case K::L:
            // An integer item is accepted too, since a logical is stored as a 32-bit 1 or 0.
            if (it.kind != IK::Log && it.kind != IK::Int) return IO_BAD_VALUE;
            return logical(field(n.w), it);
        case K::F:
        case K::E:
        case K::D:
        case K::G:
            if (it.kind == IK::Real || it.kind == IK::Dble) return real(field(n.w), n.d, it);
            if (n.kind != K::G) return IO_BAD_VALUE;
            // The general descriptor takes integers as Iw, logicals as Lw, texts as Aw.
            if (it.kind == IK::Int) return integer(field(n.w), it);
            if (it.kind == IK::Log) return logical(field(n.w), it);
            return text(n.w, it);
        default:
            return IO_BAD_VALUE;
        }
    }

  private:
    const InList& items_;
    const std::function<int(std::string&)>& source_;
    bool blank_zero_;
    std::size_t next_ = 0;
    std::string rec_;
    std::size_t pos_ = 0;
    int scale_ = 0;
    std::string pad_; // a field that reaches past the end of the record, blank-padded

    // The next w columns; a record shorter than that reads as padded with blanks.
    std::string_view field(int w) {
        // The view points into rec_ or pad_ and holds only until the next call or record. With the
        // record 12345, pos_ at 3 and w = 4, the field is 45 and two blanks: the value 45 when
        // blanks are ignored, 4500 when they count as zeros.
        const std::size_t n = static_cast<std::size_t>(w);
        const std::size_t at = pos_;
        pos_ += n;
        if (at + n <= rec_.size()) return std::string_view(rec_).substr(at, n);
        pad_.assign(n, ' ');
        if (at < rec_.size()) rec_.copy(pad_.data(), rec_.size() - at, at);
        return pad_;
    }

    static int integer(std::string_view f, const InItem& it, bool bz) {
        std::int64_t v = 0;
        if (int st = fmtnum::read_int(f, bz, v); st != IO_OK) return st;
        // read_int() accepts the whole 64-bit range, so the limits of the 32-bit item are checked
        // before anything is stored.
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return IO_BAD_VALUE;
        *static_cast<std::int32_t*>(it.p) = static_cast<std::int32_t>(v);
        return IO_OK;
    }
    int integer(std::string_view f, const InItem& it) const { return integer(f, it, blank_zero_); }

    static int logical(std::string_view f, const InItem& it) {
        std::int32_t v = 0;
        if (int st = fmtnum::read_logical(f, v); st != IO_OK) return st;
        *static_cast<std::int32_t*>(it.p) = v;
        return IO_OK;
    }

    int real(std::string_view f, int d, const InItem& it) const {
        const bool single = it.kind == InItem::Kind::Real;
        double v = 0;
        // For a single item read_real() has already rounded to float, so the cast below loses
        // nothing more.
        if (int st = fmtnum::read_real(f, d, scale_, blank_zero_, single, v); st != IO_OK)
            return st;
        if (single)
            *static_cast<float*>(it.p) = static_cast<float>(v);
        else
            *static_cast<double*>(it.p) = v;
        return IO_OK;
    }

    // Aw and A into a text of declared length n, or into the 4 characters of an integer word:
    // a wider field gives its rightmost n characters, a narrower one is padded with blanks.
    int text(int w, const InItem& it) {
        char* p = nullptr;
        std::size_t n = 0;
        if (it.kind == InItem::Kind::Text) {
            p = static_cast<char*>(it.p);
            n = it.n;
        } else if (it.kind == InItem::Kind::Int) {
            p = static_cast<char*>(it.p);
            n = sizeof(std::int32_t);
        } else {
            return IO_BAD_VALUE;
        }
        // Without a width the field is as long as the item. For n = 4, A6 on ABCDEF stores CDEF,
        // and A2 on AB stores AB and two blanks.
        const std::size_t width = w < 0 ? n : static_cast<std::size_t>(w);
        const std::string_view f = field(static_cast<int>(width));
        if (width >= n) {
            // An item of length 0 stores nothing, but field() has still moved past its columns.
            if (n > 0) std::memcpy(p, f.data() + (width - n), n);
        } else {
            std::memcpy(p, f.data(), width);
            std::memset(p + width, ' ', n - width);
        }
        return IO_OK;
    }
};

} // namespace

int format_read(const Format& f, const InList& items,
                const std::function<int(std::string&)>& source, bool blank_zero) {
    Reader r(items, source, blank_zero);
    // A read statement takes at least one record.
    if (int st = r.next_record(); st != IO_OK) return st;
    FormatWalk<Reader> walk(f, r);
    return walk.run();
}

// The buffer is the only record: a format that asks for a second one, through a slash or by
// starting over, gets IO_END. Blanks in numbers are ignored until a BZ. A wrong format text ends
// the process in parse_format().
int readi_list(std::string_view buf, std::string_view fmt, const InList& items) {
    bool first = true;
    return format_read(
        parse_format(fmt), items,
        [&](std::string& rec) {
            if (!first) return static_cast<int>(IO_END);
            first = false;
            rec.assign(buf);
            return static_cast<int>(IO_OK);
        },
        false);
}

} // namespace rt
