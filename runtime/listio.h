// List-directed input and output.
//
// Output: each record begins with one blank; an integer is written as a blank followed by its
// digits; a text item follows the previous item without a separator; one-word and two-word
// reals are written in their standard widths; logicals as T or F. One statement makes one
// record.
//
// Input: values separated by blanks or a comma, quoted strings ('...' or "..."), r*value
// repetitions, r* and empty fields between commas leave their item unchanged, a '/' ends the
// read leaving the remaining items unchanged. Records are read until every item has a value.
// The end of the file is IO_END; a value that does not convert is IO_BAD_VALUE.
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
