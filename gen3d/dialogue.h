// The dialogue that writes a command file of grid3x by question and answer: the keyword loop
// with its checks and its utility keywords, the keyword menu and the advice pages, and the
// sub-dialogues of the points, of the elements given by hand and of the transformations.
// Questions go to the printer unit; every answer is read through the command reader. Nothing
// is computed: the file is executed later from the menu.
#pragma once

#include <cstdint>
#include <string>

#include "base/super_array.h"

namespace gen3d {

// The dialogue. NAME is the 72-character buffer of file names (also used for those of SAUV,
// INTR and LIRE). The title must already be stored. Returns after FIN or F, the file closed.
void cnvap3(base::SuperArray& M, std::string& name);

// Prints the keyword menu; with DETAILS not 0 also the section headings, the descriptions and
// two questions that can end the listing.
void immen3(base::SuperArray& M, std::int32_t details);
// Prints the advice pages.
void cnvma4(base::SuperArray& M);

// The sub-dialogues. UNIT is the command file; NLINES the lines of the paragraph so far
// (keyword line included), raised by every line written: on return 0 when the paragraph
// stays, otherwise the number of lines that the caller removes.
// POIN: NPOINT (out) the number of points (negative: given by SPDPTS at execution); a point
// given a negative reference turns CONTROLES off.
void cnva3p(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t& npoint,
            std::int32_t& controles, std::int32_t& nlines);
// MANU: with CONTROLES on, the vertices must be points 1 .. |NPOINT| of the POIN given.
void cnva3c(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t npoint,
            std::int32_t controles, std::int32_t& nlines);
// The transformations (TABLE 2, ENTRY 1 TRAN, 2 ROTA, 3 SYMD, 4 SYMP, 5 DILA, 6 RECO) and NUME
// (TABLE 3); every line written stays (NLINES counts them for the cancel question).
void cnva3g(base::SuperArray& M, std::int32_t unit, std::int32_t details, std::int32_t table,
            std::int32_t entry, std::int32_t controles, std::int32_t& nlines);

} // namespace gen3d
