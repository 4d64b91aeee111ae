// The state of one connected unit, shared by the files of the unit layer (units.cpp for
// connection and positioning, records.cpp for the records). Not for use outside runtime/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace rt::detail {

enum class Access { Sequential, Direct };
enum class Form { Formatted, Unformatted };

struct Unit {
    bool connected = false;
    int fd = -1;
    bool stream = false;  // standard input or output: taken in order, never positioned
    bool writable = true; // the file could be opened for writing
    bool readable = true; // false for the standard output
    bool scratch = false; // a temporary file, already removed from its directory
    std::string name;     // the name as given ("" for the standard streams and scratch files)
    dev_t dev = 0;        // identity of the file, to find it connected to another unit
    ino_t ino = 0;
    Access access = Access::Sequential;
    Form form = Form::Formatted;
    bool blank_zero = false;
    int recl = 0;
    int nextrec = 1;

    std::int64_t pos = 0;   // next byte read or written (for a stream: bytes taken so far)
    std::int64_t size = 0;  // length of the file, buffered writes included
    bool writing = false;   // the last operation was a sequential write
    bool after_end = false; // the last read met the end of the file

    std::vector<char> rbuf; // file bytes [rbuf_off, rbuf_off + rbuf.size())
    std::int64_t rbuf_off = 0;
    std::string wbuf; // bytes waiting to be written at wbuf_off
    std::int64_t wbuf_off = 0;
};

// "unit N", the start of every message about a unit.
std::string unit_text(int unit);
// Sets the text of iomsg() and returns st.
int fail(int st, std::string msg);
// Records success (leaves iomsg() as it is) and returns IO_OK.
inline int ok() {
    return 0;
}

// The slot of a unit number (connected or not); nullptr and IO_BAD_UNIT in st for a number
// outside 1..99.
Unit* slot(int unit, int& st);
// The unit when it is connected; nullptr and IO_NOT_OPEN otherwise (positioning and direct
// access do not connect a unit).
Unit* open_unit(int unit, int& st);
// The unit, connected implicitly to "fort.N" with the given form when it is not connected.
Unit* connected_unit(int unit, Form form, int& st);

// Writes out the buffered bytes of the unit.
int flush_unit(Unit& u, int unit);
// Takes the length of the file from the system again (files only, nothing buffered).
void refresh_size(Unit& u);
// Prepares a read at u.pos: buffered writes go out first.
int begin_read(Unit& u, int unit);
// Prepares a sequential write at u.pos: a sequential file ends with the record written, so
// what follows the position is cut off on the first write after a read or a positioning.
int begin_write(Unit& u, int unit);
// Makes at least want bytes from u.pos available in u.rbuf when the file holds them (for a
// stream: reads once when fewer are there); returns the number of bytes available from u.pos
// (fewer at the end of the file or when the stream had no more yet), -1 on a failure.
std::int64_t fetch(Unit& u, int unit, std::size_t want);
// Appends bytes at u.pos (after begin_write).
int append(Unit& u, int unit, std::string_view bytes);
// Reads exactly n bytes at the file offset off into dst; false on a failure or a short read.
bool read_at(const Unit& u, std::int64_t off, char* dst, std::size_t n);
// Writes n bytes at the file offset off.
bool write_at(const Unit& u, std::int64_t off, const char* src, std::size_t n);

} // namespace rt::detail
