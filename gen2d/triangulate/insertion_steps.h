// Steps of the insertion that the kernel's own routines share and the drivers do not call.
#pragma once

#include <cstdint>
#include <span>

namespace tri {

// voitri for a cavity known to be connected (grown from its seeds and not cut since): every
// triangle gets the label of the first part and the boundary faces are listed.
void voitri_connected(std::int32_t ncav, std::span<const std::int32_t> list,
                      std::span<const std::int32_t> geo, std::span<const std::int32_t> voi,
                      std::int32_t itime, std::int32_t big, std::span<std::int32_t> stamp,
                      std::int32_t& nf, std::span<std::int32_t> facout);

} // namespace tri
