// COUL: the elements of a mesh split into colours (no two elements of a colour share a node;
// one code, one sub-domain and one reference flag per colour; at most LVECT elements when it is
// above 1), renumbered colour after colour, with the attached table NOMCOU of the colour ends.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace ops {

// Colours the mesh of (NF1, NIV1) into (NF2, NIV2). LIST holds the NLC references of the
// edges (2D) or faces (3D) that set the reference flag of an element.
void coule1(base::SuperArray& M, std::int32_t nf1, std::int32_t niv1, std::int32_t nf2,
            std::int32_t niv2, std::int32_t lvect, std::string_view nomcou,
            std::span<const std::int32_t> list, std::int32_t nlc);

// Fills IAN5 (NE + 1 addresses in M of the records), COL (minus the colour of each element),
// COR (the new number of each element) and the colour table COU (NE + 1 words); NC the number
// of colours.
void coule2(base::SuperArray& M, std::int32_t ne, std::int32_t noe, std::int32_t lvect,
            std::span<std::int32_t> mark, std::span<std::int32_t> col, std::span<std::int32_t> ian5,
            std::span<std::int32_t> cor, std::span<std::int32_t> cou, std::int32_t& nc,
            std::int32_t anop5, std::int32_t lnop5, std::span<const std::int32_t> list,
            std::int32_t nlc, std::int32_t ndim, std::int32_t ncopnp);

// Reorders the records of NOP5 (at ANOP5, LNOP5 words, named NAME5) by the new numbers COR:
// PER (out) the old number of the element at each new place; ANOP5 the address of the new NOP5.
void renum(base::SuperArray& M, std::span<const std::int32_t> cor, std::span<std::int32_t> per,
           std::int32_t lnop5, std::int32_t ne, std::int32_t name5,
           std::span<const std::int32_t> ian5, std::int32_t& anop5);

} // namespace ops
