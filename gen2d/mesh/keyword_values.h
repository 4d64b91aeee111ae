// The value reads of the command-file interpreter and of the attached-table reader, on the
// typed readers: by type code of named arrays (1 integer, 2 one-word real, 3 logical, 4 text
// in 4-character words, 5 two-word real, 6 one-word complex, 7 two-word complex: stops with
// code 99). Each value is one read of the command reader.
#pragma once

#include <cstdint>
#include <span>

#include "base/typed_answers.h"

namespace gen2d {

// One integer, one real, one 4-character word (longer answers cut, shorter blank-padded).
using base::read_int;
using base::read_real;
std::int32_t read_word();

// Reads an array of type CODE into WORDS (its size counts words, not values): one value per
// word for codes 1 to 3; one text of up to 256 characters packed four characters per word for
// code 4 (an empty answer leaves WORDS as they were; the answer is read even for no word);
// for codes 5 and 6 two words per value, (n + 1) / 2 values, of which only the words that fit
// are kept (an odd count never writes past WORDS); code 7 stops. Another code writes
// "=> TYPE ERRONE =" and stops with code 100.
void read_values(std::int32_t code, std::span<std::int32_t> words);

} // namespace gen2d
