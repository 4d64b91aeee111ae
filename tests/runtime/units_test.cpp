// Connection, closing and inquiry of units.
#include <cerrno>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "io_fixture.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace {

using rt_test::file_exists;
using rt_test::file_text;
using rt_test::write_file;

// The tests name files relative to the working directory and count on it being dir_: InquireByFile
// connects "present" and finds it again as dir_ + "/present".
class Units : public rt_test::TempDirTest {};

// One row of the opening table: the state before, the call, and the state it must leave.
// text_after is not looked at when exists_after is false.
struct OpenCase {
    const char* what;
    bool existing; // the file "data" exists before the open, holding "old\n"
    int unit;
    rt::OpenSpec spec;
    int status;
    bool exists_after;
    const char* text_after; // content of "data" afterwards, when it exists
};

// The defaults describe a sequential file. An empty form leaves the choice to the runtime, which
// takes FORMATTED for sequential and UNFORMATTED for direct access, as InquireByUnit checks. A
// recl of 0 stands for no record length, hence the refusal of DIRECT without one.
rt::OpenSpec spec(const char* file, const char* status, const char* access = "SEQUENTIAL",
                  const char* form = "", const char* blank = "NULL", int recl = 0) {
    return rt::OpenSpec{file, status, access, form, blank, recl};
}

TEST_F(Units, OpenStatusTable) {
    // A refused opening must leave the disk as it was: the failing rows on an existing file still
    // expect "old\n", and those on a missing file expect that none was created. Among the
    // successful rows only REPLACE loses the old content.
    const OpenCase cases[] = {
        {"OLD on a missing file", false, 10, spec("data", "OLD"), rt::IO_NO_FILE, false, ""},
        {"OLD on an existing file", true, 10, spec("data", "OLD"), rt::IO_OK, true, "old\n"},
        {"NEW on an existing file", true, 10, spec("data", "NEW"), rt::IO_FILE_EXISTS, true,
         "old\n"},
        {"NEW on a missing file", false, 10, spec("data", "NEW"), rt::IO_OK, true, ""},
        {"UNKNOWN on a missing file", false, 10, spec("data", "UNKNOWN"), rt::IO_OK, true, ""},
        {"UNKNOWN keeps an existing file", true, 10, spec("data", "UNKNOWN"), rt::IO_OK, true,
         "old\n"},
        {"REPLACE empties an existing file", true, 10, spec("data", "REPLACE"), rt::IO_OK, true,
         ""},
        {"lower case and trailing blanks", true, 10,
         spec("data", "old  ", "sequential ", "formatted", "zero"), rt::IO_OK, true, "old\n"},
        {"unknown status word", true, 10, spec("data", "FOO"), rt::IO_BAD_SPECIFIER, true, "old\n"},
        {"unknown access word", true, 10, spec("data", "OLD", "RANDOM"), rt::IO_BAD_SPECIFIER, true,
         "old\n"},
        {"unknown form word", true, 10, spec("data", "OLD", "SEQUENTIAL", "BINARY"),
         rt::IO_BAD_SPECIFIER, true, "old\n"},
        {"unknown blank word", true, 10, spec("data", "OLD", "SEQUENTIAL", "", "SOME"),
         rt::IO_BAD_SPECIFIER, true, "old\n"},
        {"direct access without RECL", true, 10, spec("data", "OLD", "DIRECT"),
         rt::IO_BAD_SPECIFIER, true, "old\n"},
        {"negative RECL", true, 10, spec("data", "OLD", "DIRECT", "", "NULL", -4),
         rt::IO_BAD_SPECIFIER, true, "old\n"},
        {"scratch file with a name", false, 10, spec("data", "SCRATCH"), rt::IO_BAD_SPECIFIER,
         false, ""},
        {"unit 0", true, 0, spec("data", "OLD"), rt::IO_BAD_UNIT, true, "old\n"},
        {"unit 100", true, 100, spec("data", "OLD"), rt::IO_BAD_UNIT, true, "old\n"},
        {"unit -1", true, -1, spec("data", "OLD"), rt::IO_BAD_UNIT, true, "old\n"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before may have left or created "data". Removing a missing file is no error, so
        // each row starts from its own stated condition.
        std::filesystem::remove("data");
        if (c.existing) write_file("data", "old\n");
        const int st = rt::open(c.unit, c.spec);
        EXPECT_EQ(st, c.status);
        if (st != rt::IO_OK) {
            EXPECT_FALSE(rt::iomsg().empty());
        }
        EXPECT_EQ(file_exists("data"), c.exists_after);
        if (c.exists_after) {
            EXPECT_EQ(file_text("data"), c.text_after);
        }
        rt::Inquiry q;
        // Unit 10 is asked about in every row, also in those that open unit 0, 100 or -1: a
        // refused number must not end up connecting another unit.
        rt::inquire(10, q);
        EXPECT_EQ(q.opened, st == rt::IO_OK && c.unit == 10);
        // This gives IO_OK after a failed opening too, since closing an unconnected unit is no
        // error. After a successful one it releases "data" before the next row removes it.
        EXPECT_EQ(rt::close(10), rt::IO_OK);
    }
}

TEST_F(Units, FailedOpeningLeavesTheSystemText) {
    EXPECT_EQ(rt::open(10, spec("missing", "OLD")), rt::IO_NO_FILE);
    EXPECT_EQ(rt::last_error_text(), "No such file or directory");
    write_file("present", "");
    EXPECT_EQ(rt::open(10, spec("present", "NEW")), rt::IO_FILE_EXISTS);
    EXPECT_EQ(rt::last_error_text(), "File exists");
    // The system text is the same as for the missing file above, but the status differs: UNKNOWN
    // may create the file, so what fails here is the missing directory, and that counts as a
    // system error.
    EXPECT_EQ(rt::open(10, spec("nodir/file", "UNKNOWN")), rt::IO_SYSTEM);
    EXPECT_EQ(rt::last_error_text(), "No such file or directory");
    EXPECT_NE(rt::iomsg().find("nodir/file"), std::string::npos);
}

// Sets TMPDIR for one test and puts the old value back afterwards.
struct TmpdirAs {
    explicit TmpdirAs(const std::string& dir) {
        // The value is copied into a string because the setenv that follows may invalidate the
        // pointer getenv returned.
        if (const char* v = std::getenv("TMPDIR")) old = v;
        ::setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TmpdirAs() {
        if (old)
            ::setenv("TMPDIR", old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // Empty when TMPDIR was not set, so that the destructor unsets it again instead of leaving it
    // set to an empty text.
    std::optional<std::string> old;
};

TEST_F(Units, ScratchFileLeavesNothingBehind) {
    // Scratch files are expected under TMPDIR, so pointing it at dir_ lets the is_empty checks
    // look where an entry would appear. The object needs a name: a temporary would put the old
    // value back at the end of this statement.
    const TmpdirAs tmp(dir_);
    ASSERT_EQ(rt::open(20, spec("", "SCRATCH", "SEQUENTIAL", "FORMATTED")), rt::IO_OK);
    ASSERT_EQ(rt::write_record(20, "LINE ONE"), rt::IO_OK);
    // After the write the unit stands behind its only record; without the rewind the read would
    // meet the end of the file.
    ASSERT_EQ(rt::rewind(20), rt::IO_OK);
    std::string rec;
    ASSERT_EQ(rt::read_record(20, rec), rt::IO_OK);
    EXPECT_EQ(rec, "LINE ONE");
    // The scratch file has no entry in its directory, while open or after.
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    // KEEP is accepted for a scratch file but has nothing to keep.
    EXPECT_EQ(rt::close(20, "KEEP"), rt::IO_OK);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    // The probe of a free unit: a scratch opening closed with DELETE.
    EXPECT_EQ(rt::open(21, spec("", "SCRATCH", "SEQUENTIAL", "UNFORMATTED")), rt::IO_OK);
    EXPECT_EQ(rt::close(21, "DELETE"), rt::IO_OK);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(Units, CloseKeepsOrDeletes) {
    ASSERT_EQ(rt::open(11, spec("kept", "NEW")), rt::IO_OK);
    ASSERT_EQ(rt::write_record(11, "K"), rt::IO_OK);
    EXPECT_EQ(rt::close(11), rt::IO_OK);
    // The file is looked at after the close, when everything written must have reached it. A
    // formatted record is its text plus one newline.
    EXPECT_EQ(file_text("kept"), "K\n");
    ASSERT_EQ(rt::open(11, spec("gone", "NEW")), rt::IO_OK);
    ASSERT_EQ(rt::write_record(11, "G"), rt::IO_OK);
    EXPECT_EQ(rt::close(11, "delete"), rt::IO_OK);
    EXPECT_FALSE(file_exists("gone"));
    // Closing a unit that is not open is no error; a bad word or unit number is.
    EXPECT_EQ(rt::close(11), rt::IO_OK);
    // Unit 11 is already closed here, so the word is checked even when there is nothing to close.
    EXPECT_EQ(rt::close(11, "ERASE"), rt::IO_BAD_SPECIFIER);
    EXPECT_EQ(rt::close(0), rt::IO_BAD_UNIT);
    EXPECT_EQ(rt::close(100), rt::IO_BAD_UNIT);
}

TEST_F(Units, UnopenedUnitConnectsToFortN) {
    // No opening comes first: the write itself connects the unit, as a formatted sequential one.
    ASSERT_EQ(rt::write_record(12, "HELLO"), rt::IO_OK);
    rt::Inquiry q;
    rt::inquire(12, q);
    EXPECT_TRUE(q.opened);
    EXPECT_EQ(q.name, "fort.12");
    EXPECT_EQ(q.form, "FORMATTED");
    rt::close(12);
    EXPECT_EQ(file_text("fort.12"), "HELLO\n");

    const std::byte rec[] = {std::byte{7}};
    ASSERT_EQ(rt::write_unformatted(13, rec), rt::IO_OK);
    rt::close(13);
    // An unformatted record is its bytes between two copies of their count, each a 4-byte
    // little-endian word. One byte of value 7 thus makes 9 bytes: 01 00 00 00, 07, 01 00 00 00.
    EXPECT_EQ(file_text("fort.13"), rt_test::le32(1) + "\x07" + rt_test::le32(1));

    // Reading an unopened unit whose file is missing: an empty file, so the end of file.
    std::string line;
    // The read connects the unit just as a write does, which creates the file; hence the check
    // that "fort.14" exists.
    EXPECT_EQ(rt::read_record(14, line), rt::IO_END);
    EXPECT_TRUE(file_exists("fort.14"));
    // An empty file name in an explicit opening is "fort.N" too.
    ASSERT_EQ(rt::open(15, spec("", "UNKNOWN")), rt::IO_OK);
    rt::inquire(15, q);
    EXPECT_EQ(q.name, "fort.15");
}

TEST_F(Units, FileConnectedToAnotherUnit) {
    ASSERT_EQ(rt::open(10, spec("shared", "NEW")), rt::IO_OK);
    // Cleared first, so that a non-zero value afterwards can only come from the refused opening.
    errno = 0;
    EXPECT_EQ(rt::open(11, spec("shared", "OLD")), rt::IO_ALREADY_CONNECTED);
    EXPECT_NE(errno, 0); // the system's text of the failure must not read "Success"
    // The same file under another spelling: connections are compared by the file meant, not by the
    // text of its name.
    EXPECT_EQ(rt::open(11, spec("./shared", "REPLACE")), rt::IO_ALREADY_CONNECTED);
    rt::Inquiry q;
    rt::inquire(11, q);
    EXPECT_FALSE(q.opened);
    // Opening the same file on the same unit again changes its blank handling only.
    EXPECT_FALSE(rt::blank_zero(10));
    EXPECT_EQ(rt::open(10, spec("shared", "OLD", "SEQUENTIAL", "", "ZERO")), rt::IO_OK);
    EXPECT_TRUE(rt::blank_zero(10));
    // The form of a connected file cannot be changed by opening it again. The refusal leaves the
    // connection in place, as the formatted write of "FIRST" below shows.
    EXPECT_EQ(rt::open(10, spec("shared", "OLD", "SEQUENTIAL", "UNFORMATTED")),
              rt::IO_BAD_SPECIFIER);
    // Opening another file on a connected unit closes the first one.
    ASSERT_EQ(rt::write_record(10, "FIRST"), rt::IO_OK);
    EXPECT_EQ(rt::open(10, spec("other", "NEW")), rt::IO_OK);
    EXPECT_EQ(file_text("shared"), "FIRST\n");
    // Unit 11 was refused this file at the start; it succeeds now because the opening of "other"
    // released it from unit 10.
    EXPECT_EQ(rt::open(11, spec("shared", "OLD")), rt::IO_OK);
}

TEST_F(Units, InquireByUnit) {
    rt::Inquiry q;
    // For a unit, exists tells whether the number is a valid one, not whether a file is there: 30
    // exists while unconnected, 0 and 100 do not. An invalid number is an answer here, not an
    // error, so the status stays IO_OK.
    EXPECT_EQ(rt::inquire(30, q), rt::IO_OK);
    EXPECT_TRUE(q.exists);
    EXPECT_FALSE(q.opened);
    EXPECT_EQ(q.access, "UNDEFINED");
    EXPECT_EQ(rt::inquire(0, q), rt::IO_OK);
    EXPECT_FALSE(q.exists);
    EXPECT_EQ(rt::inquire(100, q), rt::IO_OK);
    EXPECT_FALSE(q.exists);

    rt::inquire(6, q);
    EXPECT_TRUE(q.opened);
    // The preconnected units have no file name to report.
    EXPECT_EQ(q.name, "");
    EXPECT_EQ(q.access, "SEQUENTIAL");
    EXPECT_EQ(q.form, "FORMATTED");
    rt::inquire(5, q);
    EXPECT_TRUE(q.opened);

    ASSERT_EQ(rt::open(30, spec("pages", "NEW", "DIRECT", "", "NULL", 64)), rt::IO_OK);
    rt::inquire(30, q);
    EXPECT_TRUE(q.opened);
    EXPECT_EQ(q.number, 30);
    EXPECT_EQ(q.name, "pages");
    EXPECT_EQ(q.access, "DIRECT");
    EXPECT_EQ(q.form, "UNFORMATTED"); // the default form of direct access
    // Blank handling concerns formatted input only, so an unformatted connection has none to
    // report; the formatted unit 31 below reports ZERO.
    EXPECT_EQ(q.blank, "UNDEFINED");
    EXPECT_EQ(q.recl, 64);
    // The number of the record that would come next, counted from 1; nothing has been read or
    // written yet.
    EXPECT_EQ(q.nextrec, 1);

    ASSERT_EQ(rt::open(31, spec("text", "NEW", "SEQUENTIAL", "", "ZERO")), rt::IO_OK);
    rt::inquire(31, q);
    EXPECT_EQ(q.form, "FORMATTED");
    EXPECT_EQ(q.blank, "ZERO");
    EXPECT_EQ(q.recl, 0);
}

TEST_F(Units, InquireByFile) {
    rt::Inquiry q;
    EXPECT_EQ(rt::inquire("missing", q), rt::IO_OK);
    EXPECT_FALSE(q.exists);
    EXPECT_FALSE(q.opened);
    // The number reported when no unit is connected to the file.
    EXPECT_EQ(q.number, -1);
    write_file("present", "x\n");
    rt::inquire("present   ", q); // trailing blanks of a character variable
    EXPECT_TRUE(q.exists);
    EXPECT_FALSE(q.opened);
    EXPECT_EQ(q.name, "present");
    ASSERT_EQ(rt::open(40, spec("present", "OLD", "SEQUENTIAL", "UNFORMATTED")), rt::IO_OK);
    // The file was opened by its relative name and is asked for by its full path; the inquiry must
    // still find unit 40.
    rt::inquire(dir_ + "/present", q);
    EXPECT_TRUE(q.exists);
    EXPECT_TRUE(q.opened);
    EXPECT_EQ(q.number, 40);
    EXPECT_EQ(q.form, "UNFORMATTED");
    rt::close(40);
    rt::inquire("present", q);
    EXPECT_FALSE(q.opened);
}

TEST_F(Units, WrongFormAndAccess) {
    // Three connections are set up in turn: formatted sequential on 10, unformatted sequential on
    // 11 and direct on 12. Each is given the operations that do not suit it.
    ASSERT_EQ(rt::open(10, spec("f", "NEW")), rt::IO_OK);
    const std::byte b[] = {std::byte{1}};
    std::vector<std::byte> rec;
    EXPECT_EQ(rt::write_unformatted(10, b), rt::IO_WRONG_FORM);
    EXPECT_EQ(rt::read_unformatted(10, rec), rt::IO_WRONG_FORM);
    // Left without values because no read here gets as far as a transfer: unit 10 is sequential
    // and unit 50 is not connected.
    std::byte d[4];
    EXPECT_EQ(rt::read_direct(10, 1, d), rt::IO_WRONG_ACCESS);
    ASSERT_EQ(rt::open(11, spec("u", "NEW", "SEQUENTIAL", "UNFORMATTED")), rt::IO_OK);
    std::string line;
    EXPECT_EQ(rt::write_record(11, "X"), rt::IO_WRONG_FORM);
    EXPECT_EQ(rt::read_record(11, line), rt::IO_WRONG_FORM);
    ASSERT_EQ(rt::open(12, spec("d", "NEW", "DIRECT", "", "NULL", 8)), rt::IO_OK);
    // Unit 12 is unformatted by default, so the form agrees and it is the access that gets
    // refused.
    EXPECT_EQ(rt::write_unformatted(12, b), rt::IO_WRONG_ACCESS);
    EXPECT_EQ(rt::rewind(12), rt::IO_WRONG_ACCESS);
    EXPECT_EQ(rt::backspace(12), rt::IO_WRONG_ACCESS);
    // Positioning does not connect a unit; direct access needs an explicit opening.
    EXPECT_EQ(rt::rewind(50), rt::IO_NOT_OPEN);
    EXPECT_EQ(rt::backspace(50), rt::IO_NOT_OPEN);
    EXPECT_EQ(rt::endfile(50), rt::IO_NOT_OPEN);
    EXPECT_EQ(rt::read_direct(50, 1, d), rt::IO_NOT_OPEN);
    // Reads and writes can connect a unit by themselves, but a number outside 1 to 99 is refused
    // before that.
    EXPECT_EQ(rt::write_record(0, "X"), rt::IO_BAD_UNIT);
    EXPECT_EQ(rt::read_record(100, line), rt::IO_BAD_UNIT);
    // The standard output cannot be positioned or read, the standard input not written.
    EXPECT_NE(rt::rewind(6), rt::IO_OK);
    EXPECT_NE(rt::read_record(6, line), rt::IO_OK);
    EXPECT_NE(rt::write_record(5, "X"), rt::IO_OK);
}

TEST_F(Units, ReadOnlyFileOpensForReading) {
    // The super-user may write to a file of mode 0444, so the write expected to fail below would
    // succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the super-user";
    write_file("ro", "ONLY\n");
    ASSERT_EQ(::chmod("ro", 0444), 0);
    // The opening succeeds although writing is not permitted; the refusal comes only with the
    // first write, as IO_SYSTEM.
    ASSERT_EQ(rt::open(10, spec("ro", "OLD")), rt::IO_OK);
    std::string line;
    EXPECT_EQ(rt::read_record(10, line), rt::IO_OK);
    EXPECT_EQ(line, "ONLY");
    EXPECT_EQ(rt::write_record(10, "X"), rt::IO_SYSTEM);
    EXPECT_EQ(file_text("ro"), "ONLY\n");
}

TEST_F(Units, DeviceIsTakenInOrder) {
    // The null device swallows what is written and ends at once when read, so the record just
    // written is not found again. It has no positions to return to, which is why the rewind fails.
    ASSERT_EQ(rt::open(10, spec("/dev/null", "OLD")), rt::IO_OK);
    EXPECT_EQ(rt::write_record(10, "LOST"), rt::IO_OK);
    std::string line;
    EXPECT_EQ(rt::read_record(10, line), rt::IO_END);
    EXPECT_NE(rt::rewind(10), rt::IO_OK);
    EXPECT_EQ(rt::close(10), rt::IO_OK);
    // Direct access has to reach records by their position, which a device taken in order cannot
    // offer, so the opening itself is refused.
    EXPECT_EQ(rt::open(11, spec("/dev/null", "OLD", "DIRECT", "", "NULL", 4)), rt::IO_SYSTEM);
    EXPECT_TRUE(file_exists("/dev/null"));
}

TEST_F(Units, DirectoryIsNotAFile) {
    std::filesystem::create_directory("sub");
    // POSIX lets a directory be opened for reading alone, so the way in that serves read-only
    // files must not connect one.
    EXPECT_EQ(rt::open(10, spec("sub", "OLD")), rt::IO_SYSTEM);
    rt::Inquiry q;
    rt::inquire(10, q);
    EXPECT_FALSE(q.opened);
}

} // namespace
