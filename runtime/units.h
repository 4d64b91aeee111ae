// Numbered input/output units 1..99.
//
// Unit 5 is the standard input and unit 6 the standard output; both are connected when the
// program starts. Any other unit used before it is opened is connected to the file "fort.N"
// of the current directory. Every operation returns a status: 0 for success, a negative value
// for the end of the file, a positive value for an error; the text of the last non-zero status
// is kept and returned by iomsg().
//
// Details of this implementation:
// - A unit is connected implicitly by the first record read or written on it (formatted or
//   unformatted, as the operation is), sequential, status UNKNOWN; rewind, backspace, endfile
//   and direct access do not connect a unit (IO_NOT_OPEN).
// - A file can be connected to one unit only: opening it on a second unit is
//   IO_ALREADY_CONNECTED; opening it again on its own unit changes the blank handling only.
//   Opening another file on a connected unit closes the first one.
// - A scratch file is made in $TMPDIR (or /tmp) and removed from its directory at once, so it
//   disappears with the process in every case; it takes no file name (IO_BAD_SPECIFIER).
// - A file that may only be read is opened for reading; writing to it is IO_SYSTEM.
// - A sequential write always ends the file with the record written: after a read, a
//   backspace or a rewind, what follows the position is cut off.
// - After a read met the end of the file, backspace goes back over the end only, so that the
//   next write comes after the last record.
// - The standard input and output are streams: they cannot be positioned (IO_SYSTEM); so is
//   a terminal, a pipe or a device opened on a unit (which cannot have direct access).
//   Output to unit 6 is buffered (written line by line when it is a terminal) and flushed
//   before every read of unit 5, before system(), at exit_process/abort_process and at the
//   normal end of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr int MAX_UNIT = 99;

// Status values. Negative: end of file. Positive: errors.
enum IoStatus : int {
    IO_OK = 0,
    IO_END = -1,               // end of file
    IO_BAD_UNIT = 1,           // unit number outside 1..99
    IO_BAD_SPECIFIER = 2,      // an open/close specifier value that is not allowed
    IO_NO_FILE = 3,            // STATUS='OLD' and the file does not exist
    IO_FILE_EXISTS = 4,        // STATUS='NEW' and the file exists
    IO_SYSTEM = 5,             // the system refused the operation (open, read, write, seek)
    IO_WRONG_FORM = 6,         // formatted operation on an unformatted unit, or the reverse
    IO_WRONG_ACCESS = 7,       // sequential operation on a direct unit, or the reverse
    IO_BAD_RECORD = 8,         // broken record marker in an unformatted file
    IO_SHORT_RECORD = 9,       // a record shorter than what is read from it, or cut by the file end
    IO_NO_RECORD = 10,         // a direct-access record that was never written
    IO_BAD_VALUE = 11,         // an input field that does not convert to its item
    IO_BAD_FORMAT = 12,        // a format text that does not parse
    IO_RECORD_OVERFLOW = 13,   // output longer than a fixed record (internal file, direct record)
    IO_NOT_OPEN = 14,          // rewinding, backspacing... a unit that is not connected
    IO_ALREADY_CONNECTED = 15, // opening a file that is connected to another unit
};

struct OpenSpec {
    std::string file;                  // empty: "fort.N" (SCRATCH: a temporary file)
    std::string status = "UNKNOWN";    // OLD, NEW, SCRATCH, UNKNOWN, REPLACE
    std::string access = "SEQUENTIAL"; // SEQUENTIAL or DIRECT
    std::string form;                  // FORMATTED or UNFORMATTED; empty: FORMATTED for
                                       // sequential access, UNFORMATTED for direct access
    std::string blank = "NULL";        // NULL or ZERO: blanks in numeric input fields
    int recl = 0;                      // record length in bytes (required for DIRECT)
};

// Specifier values are compared without regard to case or trailing blanks.
int open(int unit, const OpenSpec& spec);
// status: KEEP or DELETE; empty means KEEP, except for SCRATCH files which are always deleted.
// Closing a unit that is not open is not an error.
int close(int unit, std::string_view status = {});

struct Inquiry {
    bool exists = false;
    bool opened = false;
    int number = -1;    // the unit connected to the file, -1 when none
    std::string name;   // file name ("" for the standard streams)
    std::string access; // SEQUENTIAL, DIRECT, or UNDEFINED when not open
    std::string form;   // FORMATTED, UNFORMATTED, or UNDEFINED
    std::string blank;  // NULL, ZERO, or UNDEFINED
    int recl = 0;       // direct-access record length in bytes, 0 otherwise
    int nextrec = 0;    // direct access: the next record number
};
// By unit: exists is true for the unit numbers 1..99 (an inquiry about another number is no
// error; exists stays false). By file (trailing blanks ignored): exists says whether the file
// exists, and when it is connected the unit's properties are filled in. Both return IO_OK.
int inquire(int unit, Inquiry& out);
int inquire(std::string_view file, Inquiry& out);

int rewind(int unit);
// Moves back over one record. For a formatted file the next write then replaces that record
// and everything after it.
int backspace(int unit);
// Ends the file at the current position.
int endfile(int unit);
// Writes out whatever is buffered for the unit (or for all units).
void flush(int unit);
void flush_all();

// The text that goes with the last non-zero status.
const std::string& iomsg();
// Whether the unit treats blanks in numeric input fields as zeros (BLANK='ZERO').
bool blank_zero(int unit);
// Whether the unit is connected to a terminal (a pause that waits for an answer makes sense).
bool is_terminal(int unit);

// ---- formatted sequential records: one line each, without its end-of-line character
int read_record(int unit, std::string& rec);
// The same line, of which only the first keep characters are kept: the rest up to the end of
// the line is passed over, so memory stays bounded whatever the length of the line.
int read_record_columns(int unit, std::string& rec, std::size_t keep);
int write_record(int unit, std::string_view rec);

// ---- unformatted sequential records: a 4-byte little-endian byte count, the bytes, the same
// count again.
int write_unformatted(int unit, std::span<const std::byte> data);
// Reads the whole next record. A broken marker, a record cut short by the end of the file or a
// length beyond what the file still holds is an error status; rec is then left empty.
int read_unformatted(int unit, std::vector<std::byte>& rec);

// Builds one unformatted record from 4-byte words and other values, in order.
class RecordWriter {
  public:
    RecordWriter& put(std::int32_t w);
    RecordWriter& put(float r);
    RecordWriter& put(double d);
    RecordWriter& put(std::span<const std::int32_t> ws);
    RecordWriter& put_bytes(std::span<const std::byte> bs);
    std::span<const std::byte> bytes() const { return data_; }
    int write(int unit) const { return write_unformatted(unit, data_); }

  private:
    std::vector<std::byte> data_;
};

// Takes values from the front of one unformatted record; reading past its end is
// IO_SHORT_RECORD and leaves the item unchanged. What is not taken is skipped.
class RecordReader {
  public:
    explicit RecordReader(std::span<const std::byte> rec) : rec_(rec) {}
    int get(std::int32_t& w);
    int get(float& r);
    int get(double& d);
    int get(std::span<std::int32_t> ws);
    std::size_t remaining() const { return rec_.size() - pos_; }

  private:
    std::span<const std::byte> rec_;
    std::size_t pos_ = 0;
};

// ---- direct access: records of the unit's fixed length, numbered from 1
// A shorter data block is padded with zero bytes; a longer one is IO_RECORD_OVERFLOW.
int write_direct(int unit, int rec, std::span<const std::byte> data);
// Reads the first data.size() bytes of record rec (at most the record length). A record beyond
// the end of the file, or only partly inside it, is IO_NO_RECORD; a record inside the file that
// was never written (skipped by a write further on) reads as zero bytes. A record number
// below 1 is IO_BAD_SPECIFIER, in reading and writing.
int read_direct(int unit, int rec, std::span<std::byte> data);

} // namespace rt
