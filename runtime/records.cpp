// Records on units: formatted lines, unformatted sequential records with their byte-count
// markers, and fixed-length direct-access records.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/unit_state.h"
#include "runtime/units.h"

namespace rt {

using namespace detail; // NOLINT: the unit layer's own internals

namespace {

// The unit for a sequential record of the given form, connected implicitly when needed.
Unit* sequential(int unit, Form form, int& st) {
    // A unit connected here gets the form asked for, so the form check below can fail only for a
    // unit that was connected before.
    Unit* u = detail::connected_unit(unit, form, st);
    if (!u) return nullptr;
    if (u->access != Access::Sequential) {
        st = fail(IO_WRONG_ACCESS, unit_text(unit) + ": sequential record on a direct-access unit");
        return nullptr;
    }
    if (u->form != form) {
        st = fail(IO_WRONG_FORM,
                  unit_text(unit) + (form == Form::Formatted
                                         ? ": formatted record on an unformatted unit"
                                         : ": unformatted record on a formatted unit"));
        return nullptr;
    }
    return u;
}

// The flag tells a following backspace that the position is already at the end of the data, so
// that it clears the flag and does not move.
int end_of_file(Unit& u, int unit) {
    u.after_end = true;
    return fail(IO_END, unit_text(unit) + ": end of file");
}

// Lowest byte first, whatever the byte order of the machine: 24 is written as 18 00 00 00 in
// hexadecimal.
void put_le32(std::string& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

std::uint32_t get_le32(const char* b) {
    std::uint32_t n = 0;
    // The cast to unsigned char matters: a byte of 0x80 or more could otherwise be extended with
    // its sign and overwrite the higher bits of n.
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | static_cast<unsigned char>(b[i]);
    return n;
}

} // namespace

int read_record(int unit, std::string& rec) {
    rec.clear();
    int st = IO_OK;
    Unit* u = sequential(unit, Form::Formatted, st);
    if (!u) return st;
    if ((st = detail::begin_read(*u, unit)) != IO_OK) return st;
    // Counts the bytes from u->pos already searched without finding an end of line; u->pos itself
    // stays put until the record is complete.
    std::size_t scanned = 0;
    for (;;) {
        // Ask for twice what was scanned, so a long line costs a few reads, not one per chunk.
        std::int64_t have = detail::fetch(*u, unit, scanned == 0 ? 1 : 2 * scanned);
        if (have < 0) return IO_SYSTEM;
        // Worked out anew on each pass, because fetch may reload or move the buffer.
        const char* p = u->rbuf.data() + (u->pos - u->rbuf_off);
        const auto n = static_cast<std::size_t>(have);
        const void* nl = n > scanned ? std::memchr(p + scanned, '\n', n - scanned) : nullptr;
        if (nl) {
            const auto len = static_cast<std::size_t>(static_cast<const char*>(nl) - p);
            rec.assign(p, len);
            // The end-of-line character is passed over but not stored: for "AB" and its end, rec
            // gets 2 bytes and the position moves by 3.
            u->pos += static_cast<std::int64_t>(len + 1);
            return IO_OK;
        }
        // More bytes were asked for and none came, so nothing follows what was scanned.
        if (n == scanned) {
            // The end of the file: a last line without its end-of-line character still counts.
            if (n == 0) return end_of_file(*u, unit);
            rec.assign(p, n);
            u->pos += have;
            return IO_OK;
        }
        scanned = n;
    }
}

// Stores at most the first keep bytes of the line but always passes over the whole of it, so the
// next read starts on the next line. With keep 0 it just skips a line.
int read_record_columns(int unit, std::string& rec, std::size_t keep) {
    rec.clear();
    int st = IO_OK;
    Unit* u = sequential(unit, Form::Formatted, st);
    if (!u) return st;
    if ((st = detail::begin_read(*u, unit)) != IO_OK) return st;
    // The line is taken a buffer at a time and each piece is passed over once scanned, so
    // neither the buffer nor the record grows with the length of the line.
    bool started = false;
    for (;;) {
        // One byte is enough to ask for: whatever the buffer holds is taken, and a reload brings
        // in a larger piece.
        const std::int64_t have = detail::fetch(*u, unit, 1);
        if (have < 0) return IO_SYSTEM;
        if (have == 0) {
            // The end of the file: a last line without its end-of-line character still counts.
            if (!started) return end_of_file(*u, unit);
            return IO_OK;
        }
        // Tells an unfinished last line from a true end of file: "ABC" without an end of line is
        // taken in the first pass, and the empty second pass returns IO_OK.
        started = true;
        const char* p = u->rbuf.data() + (u->pos - u->rbuf_off);
        const auto n = static_cast<std::size_t>(have);
        const void* nl = std::memchr(p, '\n', n);
        const std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - p) : n;
        // With keep 5, 3 bytes stored and a piece of 4, only 2 more are added.
        if (rec.size() < keep) rec.append(p, std::min(len, keep - rec.size()));
        u->pos += static_cast<std::int64_t>(nl ? len + 1 : len);
        if (nl) return IO_OK;
    }
}

// The text is not searched for '\n': one inside rec would be read back as the end of a record.
int write_record(int unit, std::string_view rec) {
    int st = IO_OK;
    Unit* u = sequential(unit, Form::Formatted, st);
    if (!u) return st;
    if ((st = detail::begin_write(*u, unit)) != IO_OK) return st;
    // The line and its end go into the unit's buffer one after the other, without a copy.
    if ((st = detail::append(*u, unit, rec)) != IO_OK) return st;
    return detail::append(*u, unit, "\n");
}

int write_unformatted(int unit, std::span<const std::byte> data) {
    int st = IO_OK;
    Unit* u = sequential(unit, Form::Unformatted, st);
    if (!u) return st;
    // Checked before begin_write, which may cut the file at the position, so a refused record
    // leaves the file as it was. The reader applies the same limit to the marker.
    if (data.size() > 0x7FFFFFFFu)
        return fail(IO_RECORD_OVERFLOW, unit_text(unit) + ": record longer than 2147483647 bytes");
    if ((st = detail::begin_write(*u, unit)) != IO_OK) return st;
    const auto n = static_cast<std::uint32_t>(data.size());
    std::string rec;
    rec.reserve(data.size() + 8);
    // The count goes on both sides: the leading one lets a reader find the end, the trailing one
    // lets backspace find the start. An empty record still takes 8 bytes.
    put_le32(rec, n);
    rec.append(reinterpret_cast<const char*>(data.data()), data.size());
    put_le32(rec, n);
    return detail::append(*u, unit, rec);
}

// The position and rec change only once every check has passed; after a failure rec is empty and
// the position is still at the start of the record.
int read_unformatted(int unit, std::vector<std::byte>& rec) {
    rec.clear();
    int st = IO_OK;
    Unit* u = sequential(unit, Form::Unformatted, st);
    if (!u) return st;
    if ((st = detail::begin_read(*u, unit)) != IO_OK) return st;
    // This read goes straight to the file, past the read buffer, so it needs the buffered writes
    // out (done by begin_read) and the current length.
    detail::refresh_size(*u);
    const std::int64_t left = u->size - u->pos;
    if (left <= 0) return end_of_file(*u, unit);
    // Even an empty record needs its two markers, 8 bytes.
    if (left < 8)
        return fail(IO_SHORT_RECORD, unit_text(unit) + ": record cut short by the end of the file");
    char head[4];
    if (!detail::read_at(*u, u->pos, head, 4))
        return fail(IO_SYSTEM, unit_text(unit) + ": read failed");
    const std::uint32_t n = get_le32(head);
    if (n > 0x7FFFFFFFu)
        return fail(IO_BAD_RECORD, unit_text(unit) + ": broken record marker " + std::to_string(n));
    // The count is checked against what the file still holds before anything is allocated.
    if (static_cast<std::int64_t>(n) > left - 8)
        return fail(IO_SHORT_RECORD, unit_text(unit) + ": record of " + std::to_string(n) +
                                         " bytes cut short by the end of the file");
    std::vector<std::byte> data(n);
    char tail[4];
    // For n = 24 at position 0 the data are bytes 4 to 31 less the last four, that is 4 to 27, the
    // trailing marker is 28 to 31, and the next record starts at 32.
    if ((n > 0 && !detail::read_at(*u, u->pos + 4, reinterpret_cast<char*>(data.data()), n)) ||
        !detail::read_at(*u, u->pos + 4 + n, tail, 4))
        return fail(IO_SHORT_RECORD, unit_text(unit) + ": record cut short by the end of the file");
    if (get_le32(tail) != n)
        return fail(IO_BAD_RECORD, unit_text(unit) + ": record markers " + std::to_string(n) +
                                       " and " + std::to_string(get_le32(tail)) + " differ");
    u->pos += static_cast<std::int64_t>(n) + 8;
    rec = std::move(data);
    return IO_OK;
}

// ---- building and taking apart unformatted records

namespace {
// Copies the bytes of the value as they lie in memory, in the machine's own order and without
// padding between values; T must be a type that can be copied bytewise.
template <class T> void put_value(std::vector<std::byte>& data, const T& v) {
    const auto* b = reinterpret_cast<const std::byte*>(&v);
    data.insert(data.end(), b, b + sizeof v);
}
} // namespace

RecordWriter& RecordWriter::put(std::int32_t w) {
    put_value(data_, w);
    return *this;
}
RecordWriter& RecordWriter::put(float r) {
    put_value(data_, r);
    return *this;
}
RecordWriter& RecordWriter::put(double d) {
    put_value(data_, d);
    return *this;
}
// The words go in without a count, so the reader has to know how many to ask for.
RecordWriter& RecordWriter::put(std::span<const std::int32_t> ws) {
    return put_bytes(std::as_bytes(ws));
}
RecordWriter& RecordWriter::put_bytes(std::span<const std::byte> bs) {
    data_.insert(data_.end(), bs.begin(), bs.end());
    return *this;
}

namespace {
int take(std::span<const std::byte> rec, std::size_t& pos, void* dst, std::size_t n) {
    // pos never passes rec.size(), so the subtraction cannot wrap. The test comes before the copy:
    // a failed get changes neither the target nor the position. After 16 of 24 bytes a double
    // still fits; anything further is refused.
    if (rec.size() - pos < n)
        return fail(IO_SHORT_RECORD, "record of " + std::to_string(rec.size()) +
                                         " bytes too short for what is read from it");
    // memcpy, because a value may start at any byte of the record; an empty request skips it, as
    // its pointer may be null.
    if (n > 0) std::memcpy(dst, rec.data() + pos, n);
    pos += n;
    return IO_OK;
}
} // namespace

int RecordReader::get(std::int32_t& w) {
    return take(rec_, pos_, &w, sizeof w);
}
int RecordReader::get(float& r) {
    return take(rec_, pos_, &r, sizeof r);
}
int RecordReader::get(double& d) {
    return take(rec_, pos_, &d, sizeof d);
}
// All or nothing: when the record is too short for the whole span, none of its elements is filled.
int RecordReader::get(std::span<std::int32_t> ws) {
    return take(rec_, pos_, ws.data(), ws.size_bytes());
}

// ---- direct access

namespace {
Unit* direct(int unit, int rec, int& st) {
    Unit* u = open_unit(unit, st);
    if (!u) return nullptr;
    if (u->access != Access::Direct) {
        st = fail(IO_WRONG_ACCESS, unit_text(unit) + ": direct-access record on a sequential unit");
        return nullptr;
    }
    // Records count from 1; a smaller number would give a negative offset.
    if (rec < 1) {
        st = fail(IO_BAD_SPECIFIER,
                  unit_text(unit) + ": record number " + std::to_string(rec) + " is not positive");
        return nullptr;
    }
    return u;
}
} // namespace

int write_direct(int unit, int rec, std::span<const std::byte> data) {
    int st = IO_OK;
    Unit* u = direct(unit, rec, st);
    if (!u) return st;
    const auto recl = static_cast<std::size_t>(u->recl);
    if (data.size() > recl)
        return fail(IO_RECORD_OVERFLOW, unit_text(unit) + ": " + std::to_string(data.size()) +
                                            " bytes do not fit in a record of " +
                                            std::to_string(recl));
    if (!u->writable)
        return fail(IO_SYSTEM, unit_text(unit) + ": the file is open for reading only");
    // The record is written at its full length, the rest filled with zero bytes: 10 bytes in a
    // record of 16 are followed by 6 zeros.
    std::vector<char> buf(recl, 0);
    if (!data.empty()) std::memcpy(buf.data(), data.data(), data.size());
    // Widened before multiplying, so that files beyond 2 GiB get the right offset. Record 3 of
    // length 16 starts at 32.
    const std::int64_t off = static_cast<std::int64_t>(rec - 1) * u->recl;
    if (!detail::write_at(*u, off, buf.data(), recl))
        return fail(IO_SYSTEM, unit_text(unit) + ": write of record " + std::to_string(rec) +
                                   " failed: " + std::strerror(errno));
    // Rewriting an earlier record must not shrink the known length: after record 3 it is 48, and
    // writing record 1 leaves it so.
    u->size = std::max(u->size, off + u->recl);
    u->nextrec = rec + 1;
    return IO_OK;
}

int read_direct(int unit, int rec, std::span<std::byte> data) {
    int st = IO_OK;
    Unit* u = direct(unit, rec, st);
    if (!u) return st;
    const std::int64_t off = static_cast<std::int64_t>(rec - 1) * u->recl;
    detail::refresh_size(*u);
    // The record must lie wholly inside the file. One that was skipped in writing but lies before
    // a later one passes this test.
    if (off + u->recl > u->size)
        return fail(IO_NO_RECORD,
                    unit_text(unit) + ": record " + std::to_string(rec) + " does not exist");
    // A shorter target gets the start of the record; in a longer one the bytes past the record
    // length stay untouched.
    const std::size_t n = std::min(data.size(), static_cast<std::size_t>(u->recl));
    if (n > 0 && !detail::read_at(*u, off, reinterpret_cast<char*>(data.data()), n))
        return fail(IO_SYSTEM,
                    unit_text(unit) + ": read of record " + std::to_string(rec) + " failed");
    u->nextrec = rec + 1;
    return IO_OK;
}

} // namespace rt
