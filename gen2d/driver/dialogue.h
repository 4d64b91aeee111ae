// The dialogue that writes a command file of grid2x by question and answer: the main loop and
// its utility keywords, the keyword menu and the general help, the shared file routines, and
// the sub-dialogues of the description, mesher and operator keywords. Questions go to the
// printer unit; every answer is read through the command reader.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/super_array.h"

namespace gen2d {

// The dialogue. NAME is the 72-character buffer of file names; on return it holds the last
// one asked. The title must already be set.
void cnvapn(base::SuperArray& M, std::string& name);

// Prints the keyword menu; with DETAILS not 0 also the group headings and descriptions, and
// two questions that can stop the listing.
void immenu(base::SuperArray& M, std::int32_t details);
// Prints the general help of the dialogue.
void cnvma2(base::SuperArray& M);

// Prepares a newly opened command file: when it already holds data, asks whether to empty it.
// Returns true when the old lines are kept: the file then stands where its first end keyword
// (FIN or F) stood, so that the lines written next replace it and are executed.
bool savdat(std::int32_t unit, std::string_view name);
// Reads lines FIRST to LAST of the formatted file on UNIT into BUF (80 characters per line,
// 20 words), line FIRST first; prints lines LIGNE1 to LIGNE2 among them when IMPRE is above 0;
// then rewinds UNIT.
void lirfic(std::int32_t unit, std::int32_t impre, std::int32_t first, std::int32_t last,
            std::int32_t ligne1, std::int32_t ligne2, std::span<char> buf);
// Writes lines LIGNE1 to LIGNE2 of a buffer filled by lirfic (whose first line is line FIRST)
// to UNIT, 80 characters each; echoes each on the printer unit when IMPRE is above 0.
void ecrfic(std::int32_t unit, std::int32_t impre, std::int32_t first, std::int32_t ligne1,
            std::int32_t ligne2, std::span<const char> buf);
// Asks for the NTAB attached arrays of a data structure of type SDNAME and writes them to
// UNIT; adds to NLINES the lines left in the file.
void litab(base::SuperArray& M, std::int32_t ntab, std::int32_t unit, std::string_view sdname,
           std::int32_t& nlines);

// The description keywords. NLINES: on entry the lines of the keyword so far; on return 0 when
// the lines stay, otherwise the number of lines that the caller removes.
void cnvapp(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t& npoint,
            std::int32_t controles, std::int32_t& nlines);
void cnvapl(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t& ndlm, std::int32_t& controles, std::int32_t& nlines);
// COUR: its lines stay.
void funcin(base::SuperArray& M, std::int32_t details, std::int32_t unit);

// The meshers and operators. NLINES grows by the lines written (cnvapc: as cnvapp).
void cnvaph(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t nbreli, std::span<const std::int32_t> lco, std::int32_t ns1,
            std::int32_t controles, std::int32_t& nlines, char keyc);
void cnvapc(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t controles, std::int32_t& nlines);
void cnvapg(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::string_view key,
            std::int32_t& nlines);

} // namespace gen2d
