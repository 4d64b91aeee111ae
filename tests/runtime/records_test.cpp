// Unformatted sequential records and direct-access records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "io_fixture.h"
#include "runtime/units.h"

namespace {

using rt_test::file_text;
using rt_test::le32;
using rt_test::write_file;

class Records : public rt_test::TempDirTest {
  protected:
    void open_unf(int unit, const char* status) {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_EQ(rt::open(unit, rt::OpenSpec{"u", status, "SEQUENTIAL", "UNFORMATTED", "NULL", 0}),
                  rt::IO_OK);
    }
};

// Takes ints so that values above 0x7F and zero bytes can be listed plainly; a string literal
// would end at the first zero when turned into a std::string.
std::string bytes(std::initializer_list<int> bs) {
    std::string s;
    for (int b : bs)
        s.push_back(static_cast<char>(b));
    return s;
}

TEST_F(Records, BytesOnFileFollowTheLayout) {
    open_unf(10, "NEW");
    rt::RecordWriter w;
    // Values are packed without padding: 4 + 4 + 8 bytes here and 8 for the two words below make
    // the 24 expected.
    w.put(std::int32_t{1}).put(1.0f).put(2.0);
    const std::int32_t words[] = {-1, 0x01020304};
    w.put(std::span<const std::int32_t>(words));
    EXPECT_EQ(w.bytes().size(), 24u);
    ASSERT_EQ(w.write(10), rt::IO_OK);
    ASSERT_EQ(rt::RecordWriter().write(10), rt::IO_OK); // an empty record
    rt::close(10);
    // The byte count stands before and after the data, lowest byte first like the numbers
    // themselves. The empty record is therefore two zero counts, 8 bytes in all, and the file has
    // 32 + 8 = 40.
    const std::string expected = le32(24) + bytes({1, 0, 0, 0}) +     // 1
                                 bytes({0, 0, 0x80, 0x3F}) +          // 1.0f
                                 bytes({0, 0, 0, 0, 0, 0, 0, 0x40}) + // 2.0
                                 bytes({0xFF, 0xFF, 0xFF, 0xFF}) +    // -1
                                 bytes({4, 3, 2, 1}) + le32(24) +     // 0x01020304
                                 le32(0) + le32(0);
    EXPECT_EQ(file_text("u"), expected);
}

TEST_F(Records, ReadBackAndPrefixReads) {
    open_unf(10, "NEW");
    rt::RecordWriter a;
    a.put(std::int32_t{7}).put(std::int32_t{8}).put(3.5f);
    ASSERT_EQ(a.write(10), rt::IO_OK);
    rt::RecordWriter b;
    // Eight bytes and four: after the double is taken, room is left for one integer but not for
    // two.
    b.put(-2.25).put(std::int32_t{42});
    ASSERT_EQ(b.write(10), rt::IO_OK);
    ASSERT_EQ(rt::rewind(10), rt::IO_OK);

    std::vector<std::byte> rec;
    ASSERT_EQ(rt::read_unformatted(10, rec), rt::IO_OK);
    ASSERT_EQ(rec.size(), 12u);
    rt::RecordReader r(rec);
    std::int32_t i = 0;
    EXPECT_EQ(r.get(i), rt::IO_OK); // only a prefix is taken; the rest is skipped
    EXPECT_EQ(i, 7);
    EXPECT_EQ(r.remaining(), 8u);

    // Moves to the second record although 8 bytes of the first were never taken: how far a
    // RecordReader got has no effect on the unit.
    ASSERT_EQ(rt::read_unformatted(10, rec), rt::IO_OK);
    rt::RecordReader r2(rec);
    double d = 0;
    EXPECT_EQ(r2.get(d), rt::IO_OK);
    EXPECT_EQ(d, -2.25);
    std::int32_t two[2] = {11, 12};
    // The array needs 8 bytes and 4 remain. A get that does not fit takes nothing, neither into
    // its target nor off the record, which is why the next get still finds 42.
    EXPECT_EQ(r2.get(std::span<std::int32_t>(two)), rt::IO_SHORT_RECORD);
    EXPECT_EQ(two[0], 11); // left unchanged
    EXPECT_EQ(r2.get(i), rt::IO_OK);
    EXPECT_EQ(i, 42);
    float f = 9.0f;
    EXPECT_EQ(r2.get(f), rt::IO_SHORT_RECORD);
    EXPECT_EQ(f, 9.0f);
    EXPECT_EQ(r2.get(i), rt::IO_SHORT_RECORD);
    EXPECT_EQ(i, 42);

    // The end of the file also empties rec, so the second record does not linger in it.
    EXPECT_EQ(rt::read_unformatted(10, rec), rt::IO_END);
    EXPECT_TRUE(rec.empty());
}

struct BrokenCase {
    const char* what;
    std::string content;
    int first;  // status of the first read
    int second; // status of the second read
};

TEST_F(Records, BrokenFilesGiveStatuses) {
    // Bad and short are told apart by the markers. 0xFFFFFFF0 is no valid count and gives
    // IO_BAD_RECORD before the file's size matters; 0x7FFFFFF0 is a possible count that the file
    // cannot fill, so it gives IO_SHORT_RECORD. Where the first read fails, the second gives the
    // same status: a broken record is not stepped over.
    const BrokenCase cases[] = {
        {"empty file", "", rt::IO_END, rt::IO_END},
        {"markers differ", le32(4) + "abcd" + le32(5), rt::IO_BAD_RECORD, rt::IO_BAD_RECORD},
        {"data cut short", le32(8) + "abcd", rt::IO_SHORT_RECORD, rt::IO_SHORT_RECORD},
        {"trailing marker missing", le32(4) + "abcd", rt::IO_SHORT_RECORD, rt::IO_SHORT_RECORD},
        {"trailing marker cut", le32(4) + "abcd" + "\x04\x00", rt::IO_SHORT_RECORD,
         rt::IO_SHORT_RECORD},
        {"partial leading marker", "ab", rt::IO_SHORT_RECORD, rt::IO_SHORT_RECORD},
        {"huge count beyond 2**31", le32(0xFFFFFFF0u) + "abcd" + le32(0xFFFFFFF0u),
         rt::IO_BAD_RECORD, rt::IO_BAD_RECORD},
        {"huge count beyond the file", le32(0x7FFFFFF0u) + "abcdefgh" + le32(0x7FFFFFF0u),
         rt::IO_SHORT_RECORD, rt::IO_SHORT_RECORD},
        {"sound record then a cut one", le32(1) + "z" + le32(1) + le32(3) + "ab", rt::IO_OK,
         rt::IO_SHORT_RECORD},
        {"sound record then stray bytes", le32(1) + "z" + le32(1) + "xyz", rt::IO_OK,
         rt::IO_SHORT_RECORD},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("u", c.content);
        open_unf(10, "OLD");
        std::vector<std::byte> rec;
        EXPECT_EQ(rt::read_unformatted(10, rec), c.first);
        if (c.first != rt::IO_OK) {
            EXPECT_TRUE(rec.empty());
            EXPECT_FALSE(rt::iomsg().empty());
        }
        // None of the cases has a sound second record, so rec must be empty afterwards in each of
        // them, even where the first read had just put z into it.
        EXPECT_EQ(rt::read_unformatted(10, rec), c.second);
        EXPECT_TRUE(rec.empty());
        rt::close(10);
    }
}

TEST_F(Records, DirectAccess) {
    ASSERT_EQ(rt::open(30, rt::OpenSpec{"d", "NEW", "DIRECT", "", "NULL", 8}), rt::IO_OK);
    const std::string r1 = "ABCDEFGH";
    ASSERT_EQ(rt::write_direct(30, 1, std::as_bytes(std::span(r1))), rt::IO_OK);
    const std::string r3 = "XY";
    // Record 2 is left out on purpose: record 3 starts at byte (3 - 1) * 8 = 16, which leaves a
    // gap of 8 bytes. The two characters are filled up with zeros to the record length.
    ASSERT_EQ(rt::write_direct(30, 3, std::as_bytes(std::span(r3))), rt::IO_OK);
    rt::Inquiry q;
    rt::inquire(30, q);
    // One more than the record last written, not the number of writes.
    EXPECT_EQ(q.nextrec, 4);
    const std::string nine = "123456789";
    // Nine bytes do not fit in a record of 8. The refused write must leave nothing behind: record
    // 4 is still missing when it is read below.
    EXPECT_EQ(rt::write_direct(30, 4, std::as_bytes(std::span(nine))), rt::IO_RECORD_OVERFLOW);
    // Records are numbered from 1. Zero or a negative number is a bad specifier, while a number
    // past the end is a missing record.
    EXPECT_EQ(rt::write_direct(30, 0, std::as_bytes(std::span(r3))), rt::IO_BAD_SPECIFIER);

    std::byte buf[8];
    std::byte two[2];
    ASSERT_EQ(rt::read_direct(30, 1, two), rt::IO_OK); // a prefix of the record
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(two), 2), "AB");
    // A record inside the file that was never written reads as zeros.
    ASSERT_EQ(rt::read_direct(30, 2, buf), rt::IO_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf), 8), std::string(8, '\0'));
    EXPECT_EQ(rt::read_direct(30, 4, buf), rt::IO_NO_RECORD);
    EXPECT_EQ(rt::read_direct(30, 1000000, buf), rt::IO_NO_RECORD);
    EXPECT_EQ(rt::read_direct(30, -1, buf), rt::IO_BAD_SPECIFIER);
    // Asking for more than the record length gives the record length.
    std::byte big[12];
    // The filler shows which bytes the read touches: 0 to 7 take record 3, that is XY and six
    // zeros, and 8 to 11 keep 0x55.
    for (auto& b : big)
        b = std::byte{0x55};
    ASSERT_EQ(rt::read_direct(30, 3, big), rt::IO_OK);
    EXPECT_EQ(big[1], std::byte{'Y'});
    EXPECT_EQ(big[2], std::byte{0});
    EXPECT_EQ(big[8], std::byte{0x55});
    rt::close(30);
    EXPECT_EQ(file_text("d"), "ABCDEFGH" + std::string(8, '\0') + "XY" + std::string(6, '\0'));

    // Opened again: the records are still there; rewriting one leaves the others.
    ASSERT_EQ(rt::open(31, rt::OpenSpec{"d", "OLD", "DIRECT", "UNFORMATTED", "NULL", 8}),
              rt::IO_OK);
    // Falls into the former gap, bytes 8 to 15; the records on both sides must come through
    // unchanged.
    ASSERT_EQ(rt::write_direct(31, 2, std::as_bytes(std::span(r3))), rt::IO_OK);
    ASSERT_EQ(rt::read_direct(31, 3, buf), rt::IO_OK);
    EXPECT_EQ(buf[0], std::byte{'X'});
    rt::close(31);
    EXPECT_EQ(file_text("d"),
              "ABCDEFGH" + std::string("XY") + std::string(6, '\0') + "XY" + std::string(6, '\0'));
}

TEST_F(Records, DirectFileWithAPartialLastRecord) {
    write_file("d", "ABCDEFGHIJ"); // one record of 8 and two bytes
    ASSERT_EQ(rt::open(30, rt::OpenSpec{"d", "OLD", "DIRECT", "", "NULL", 8}), rt::IO_OK);
    std::byte buf[2];
    EXPECT_EQ(rt::read_direct(30, 1, buf), rt::IO_OK);
    // Record 2 would cover bytes 8 to 15 but the file ends after byte 9. The two bytes asked for
    // are there, yet an incomplete record counts as missing.
    EXPECT_EQ(rt::read_direct(30, 2, buf), rt::IO_NO_RECORD);
}

} // namespace
