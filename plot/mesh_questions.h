// Questions about a mesh of the run: its characteristics, elements, references, sub-domains,
// point coordinates, a full listing and the area check.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/super_array.h"

namespace plot {

// Sorts the first N numbers of LIST and removes repetitions, N becoming the number of
// distinct values; a list of one is left as it is.
void konkat(std::span<std::int32_t> list, std::int32_t& n);
void konkat(std::vector<std::int32_t>& list, std::int32_t& n);

// Decodes the element record at IA of N5 (IA moves to the next record): code, nodes, points
// and the positions in N5 of its vertex, edge and face references (0 when absent).
void clnoin(std::int32_t ncopnp, std::span<const std::int32_t> n5, std::int32_t& ia,
            std::int32_t& ncge, std::int32_t& nno, std::span<std::int32_t> nodes, std::int32_t& npo,
            std::span<std::int32_t> points, std::int32_t& ips, std::int32_t& ipa,
            std::int32_t& ipf);

// The dialogue: CODE the question (0 the end), N, X, Y its parameters.
void cnvoin(const std::string& file, std::string_view type, std::int32_t& code, std::int32_t& n,
            float& x, float& y);

// The answer for the plane mesh at LEVEL, with its arrays NOP2, NOP4 and NOP5.
void infono(base::SuperArray& M, std::int32_t code, std::int32_t level,
            std::span<const std::int32_t> nop2, std::int32_t anop4, std::int32_t lnop4,
            std::int32_t anop5, std::int32_t lnop5, std::int32_t n, float x, float y);

// Addresses and lengths of GEO0 .. GEO7.
struct GeomArrays {
    std::int32_t addr[8] = {};
    std::int32_t len[8] = {};
};
// The answer for the topology at LEVEL.
void infoge(base::SuperArray& M, std::int32_t code, std::int32_t level, const GeomArrays& g,
            std::int32_t n);

// The questions about the mesh of SLOT, until the user ends them.
void ask_questions(base::SuperArray& M, int slot);

} // namespace plot
