// RECO: two meshes glued into one. Every point of mesh 2 within a tolerance of a point of
// mesh 1 takes that point; where the meshes meet, the references of the shared vertices,
// edges (and faces in 3D) are compared: with IOPT 0 what coincides is glued and a reference
// that differs becomes 0 on both sides; with IOPT not 0 a point whose references differ stays
// apart, and entities whose references differ keep them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/super_array.h"

namespace ops {

// Glues the meshes of (NF1, NIV1) and (NF2, NIV2) into the mesh of (NFS, NIVS).
void recolc(base::SuperArray& M, float eps, std::int32_t nf1, std::int32_t niv1, std::int32_t nf2,
            std::int32_t niv2, std::int32_t iopt, std::int32_t nfs, std::int32_t nivs);

// A when A = B; otherwise the message naming TEXT and both values, and arret(100).
std::int32_t iegal(std::string_view text, std::int32_t a, std::int32_t b);

// ---- coincident points
// The points of the two meshes, NDIM single-precision coordinates each.
struct GluePoints {
    std::int32_t ndim = 0, np1 = 0, np2 = 0;
    std::vector<float> x1, x2;
};
// For each point j of mesh 2 its partner POC2(j) in mesh 1 (0: none), POC1(i) the last point
// of mesh 2 glued to i; NPC the points of mesh 2 with a partner. With RP1 and RP2 (IOPT not
// 0), a partner of the same point reference is preferred.
void rcpnts(const GluePoints& p, std::span<std::int32_t> poc1, std::span<std::int32_t> poc2,
            float eps, std::span<std::int32_t> hcd, std::int32_t& npc,
            std::span<const std::int32_t> rp1 = {}, std::span<const std::int32_t> rp2 = {});
// The cell key of a point and the probe keys (up to 2^NDIM) of a point; BOX holds (min, max)
// per axis, MARGIN the distance to a cell border, in cells, under which both cells are probed.
std::int64_t rcpnt1(std::int32_t ndim, std::span<const float> box, std::span<const float> x,
                    float invh);
std::int32_t rcpnt2(std::int32_t ndim, std::span<const float> box, std::span<const float> x,
                    float invh, float margin, std::span<std::int64_t, 8> keys);

// ---- sorts
// Sorts N keys increasingly (heap sort) moving the 3-word entry of each key with it.
void trire3(std::span<std::int64_t> keys, std::span<std::int32_t> entries, std::int32_t n);

} // namespace ops
