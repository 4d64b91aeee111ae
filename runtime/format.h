// Format texts: the parenthesised lists of edit descriptors in which every message, listing and
// written command file of the system is given, for output and for input.
//
// Descriptors: nX, '...' and nH literals, A and Aw, Iw and Iw.m, Fw.d, Ew.d, Ew.dEe, Dw.d,
// Gw.d, kP scale factors, Lw, Tc, TLc, TRc, /, :, BN and BZ, repeat counts and nested groups.
// When the values outrun the list, output goes on in a new record from the last top-level
// group (with its repeat count). A value too wide for its field is written as w asterisks.
// An A descriptor on an integer item writes or reads the 4 characters held in the word.
// Items and descriptors: I takes integers; F, E, D reals; L logicals and integer words
// (non-zero is true); A texts and integer words; G any item (integers as Iw, logicals as Lw,
// texts as Aw). An item that does not suit its descriptor is IO_BAD_VALUE.
// Output stops at the first data descriptor, or at ':', with no item left. X, TR, T and TL
// only move: a record is not lengthened by a move that nothing is written after. A text made
// of '/' only writes one empty record per '/': "(/)" is one empty line.
//
// Apostrophes inside a literal: a doubled apostrophe stands for one apostrophe. A single
// apostrophe ends the literal only when the next non-blank character is a comma, ')', '/',
// ':' or the end of the text; otherwise it is part of the literal. So texts such as
//   (' L'ADRESSE N'EXISTE PAS')
// can be written as they stand. Within a run of apostrophes, the closing one is found first:
// when the run is followed by one of those characters, its last apostrophe ends the literal
// and the others stand for themselves, each doubled pair as one apostrophe; so "(''',17A4,''')"
// writes a text between apostrophes and "(' DE 'POINTS'')" ends in "'POINTS'". An apostrophe
// that must be followed by one of those characters inside a text ends its literal, and the
// text goes on in a second one: "('MANQUE ''',')''')" writes "MANQUE ')'".
//
// A format text is parsed once and kept; parsing the same text again costs a table look-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io_items.h"
#include "runtime/units.h"

namespace rt {

class Format; // a parsed format text

// Parses (or finds already parsed) a format text. A text that does not parse is a fault of
// the program: the message is written on the standard error and the process aborts.
const Format& parse_format(std::string_view text);
// Parses without aborting: nullptr and the reason in err when the text is wrong.
const Format* try_parse_format(std::string_view text, std::string* err);

// Applies a format to values; each finished record goes to the sink. Returns a status
// (the sink's first non-zero status stops the writing).
int format_write(const Format& f, const OutList& items,
                 const std::function<int(std::string_view)>& sink);

// Reads values through a format; records come from the source, which returns a status.
// blank_zero: blanks in numeric fields count as zeros (BZ until BN says otherwise).
int format_read(const Format& f, const InList& items,
                const std::function<int(std::string&)>& source, bool blank_zero);

// ---- on units
int writef_list(int unit, std::string_view fmt, const OutList& items);
int readf_list(int unit, std::string_view fmt, const InList& items);

template <class... A> int writef(int unit, std::string_view fmt, const A&... a) {
    return writef_list(unit, fmt, out_list(a...));
}
template <class... A> int readf(int unit, std::string_view fmt, A&&... a) {
    return readf_list(unit, fmt, in_list(std::forward<A>(a)...));
}

// ---- internal files: a character variable is one record of its declared length
// Output is blank-padded to the length of buf; a second record or a record longer than buf is
// IO_RECORD_OVERFLOW.
int writei_list(Chars buf, std::string_view fmt, const OutList& items);
int readi_list(std::string_view buf, std::string_view fmt, const InList& items);
// An array of character variables is a file of records, one per element.
int writei_list(std::span<std::string> recs, std::string_view fmt, const OutList& items);

template <class... A> int writei(Chars buf, std::string_view fmt, const A&... a) {
    return writei_list(buf, fmt, out_list(a...));
}
// Into a std::string: its current size is the declared length.
template <class... A> int writei(std::string& buf, std::string_view fmt, const A&... a) {
    return writei_list(Chars{buf.data(), buf.size()}, fmt, out_list(a...));
}
template <class... A> int readi(std::string_view buf, std::string_view fmt, A&&... a) {
    return readi_list(buf, fmt, in_list(std::forward<A>(a)...));
}

// Formats values into the records they make, for callers that collect lines.
std::vector<std::string> format_lines(std::string_view fmt, const OutList& items);
template <class... A> std::vector<std::string> lines(std::string_view fmt, const A&... a) {
    return format_lines(fmt, out_list(a...));
}

} // namespace rt
