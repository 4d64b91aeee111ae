// The matching of the elements that touch glued points (vertices, edges, faces) and the element
// records of the glued mesh. Arrays are 1-based by their point numbers: word k of a vector is
// element k - 1.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ops {

// One listed edge or face: the position of its element record, its local number, its reference
// (-100 once it is to be set to 0), and its sort key.
struct GlueEntry {
    std::int32_t pos = 0, local = 0, ref = 0;
};

struct GlueState {
    std::int32_t ndim = 2, iopt = 0;
    std::int32_t ne1 = 0, np1 = 0, ne2 = 0, np2 = 0, npc = 0;
    std::span<const std::int32_t> n51, n52; // NOP5 of both meshes (their LNOP5 words)
    // ":RP1", ":RP2", "POC1", "POC2" in M: point references and coincidences.
    std::span<std::int32_t> poc1, poc2, rp1, rp2;
    std::vector<std::int32_t> ielr; // concerned elements: mesh 1, then mesh 2
    std::int32_t nbe1 = 0, nbe2 = 0;
    std::vector<GlueEntry> rep1, rep2, ref1, ref2; // edges, faces to set to 0
};

// The elements of each mesh that hold a glued point.
void renuel(GlueState& g);
// The matching in 2D and in 3D; NPC lowered by the points that stay apart.
void refco2(GlueState& g);
void refco3(GlueState& g);
// The records of the glued mesh into OUT (LNOP5 of mesh 1 + LNOP5 of mesh 2 words); POC2 then
// holds the number of each point of mesh 2 in the result.
void rec2t5(GlueState& g, std::span<std::int32_t> out);

} // namespace ops
