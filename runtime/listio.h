// List-directed input and output.
//
// Output: each record begins with one blank; an integer is written as a blank followed by its
// digits; a text item follows the previous item without a separator; one-word and two-word
// reals are written in their standard widths; logicals as T or F. One statement makes one
// record.
//
// Every item that is not a text (integer, real, logical) is preceded by one blank. Reals are
// written right-aligned in a field of fixed width, so that columns of values line up:
//   one-word real: 8 significant digits in 14 columns; two-word real: 17 significant digits in
//   24 columns (enough to read the value back exactly);
//   0.1 <= |x| < 10**digits: fixed point, as many decimals as leave the significant digits
//   (1.0 -> "1.0000000", 0.1f -> "0.10000000", 12345678.0f -> "12345678.");
//   zero: "0.0000000" (one-word), "0.0000000000000000" (two-word), with a '-' for -0.0;
//   otherwise one digit, the point, the other digits and an exponent of at least two digits
//   (1.0e10f -> "1.0000000E+10", 1.0e100 -> "1.0000000000000000E+100");
//   not-a-number and infinities: "NaN", "Infinity", "-Infinity".
// So the real 1.0 in a record reads "      1.0000000" (a blank and 14 columns).
// A write without items gives a record of one blank.
//
// Input: values separated by blanks or a comma, quoted strings ('...' or "..."), r*value
// repetitions, r* and empty fields between commas leave their item unchanged, a '/' ends the
// read leaving the remaining items unchanged. Records are read until every item has a value.
// The end of the file is IO_END; a value that does not convert is IO_BAD_VALUE.
//
// Details of input: the end of a record counts as a blank, so ",," and ", ," give a null value
// but a comma at the start of a record after a value that ended the previous one is that
// value's separator. Blanks are spaces, tabs and carriage returns. A quoted string may go on
// over records (nothing is added at the record end); a quote must be followed by a separator.
// A text item also takes an unquoted run of characters up to the next separator; it is
// blank-padded or cut to its declared length. Integers: an optional sign and digits, within
// the 32-bit range. Reals: [sign] digits [. digits] [exponent], the exponent a letter E, D or
// Q (either case) and an optionally signed integer, or a signed integer alone (1.5+3),
// converted straight to the item's type; a real beyond the range of its type is IO_BAD_VALUE,
// one too small for it reads as zero. Logicals: an optional '.' and T or F in either case, the
// rest of the value ignored (.TRUE.). A repeat count r in r*value or
// r* is a positive integer; a repetition longer than the list is cut at the end of the list.
// A value that does not convert leaves its item unchanged (the items before it keep what they
// read). What is left of the last record read is skipped: the next read starts a new record.
// A read without items from a unit passes over one record (IO_END when there is none).
#pragma once

#include <string>
#include <string_view>

#include "runtime/io_items.h"

namespace rt {

// The text list-directed output gives for one item (without the separator before it).
std::string list_item_text(const OutItem& item);
// The record list-directed output gives for a list of items.
std::string list_record(const OutList& items);

int writel_list(int unit, const OutList& items);
int readl_list(int unit, const InList& items);
int readli_list(std::string_view buf, const InList& items);

template <class... A> int writel(int unit, const A&... a) {
    return writel_list(unit, out_list(a...));
}
template <class... A> int readl(int unit, A&&... a) {
    return readl_list(unit, in_list(std::forward<A>(a)...));
}
// List-directed read from a character variable.
template <class... A> int readli(std::string_view buf, A&&... a) {
    return readli_list(buf, in_list(std::forward<A>(a)...));
}

} // namespace rt
