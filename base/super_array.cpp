#include "base/super_array.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/process.h"

namespace base {

SuperArray::SuperArray(std::int32_t ntot) : ntot_(ntot < 0 ? 0 : ntot) {
    std::size_t words = static_cast<std::size_t>(ntot_) + 4; // room for a 16-byte round-up
    // calloc hands a large block over as fresh pages that the system has already zeroed, so the
    // words cost nothing until they are first used; a block it does not align on 16 bytes is
    // replaced by an aligned one cleared here.
    void* p = std::calloc(words, 4);
    if (p && reinterpret_cast<std::uintptr_t>(p) % 16 != 0) {
        std::free(p);
        p = std::aligned_alloc(16, ((words * 4 + 15) / 16) * 16);
        if (p) std::memset(p, 0, words * 4);
    }
    if (!p) throw std::bad_alloc();
    rt::prefer_large_pages(p, words * 4);
    w_.reset(static_cast<std::int32_t*>(p));
}

void SuperArray::Free::operator()(std::int32_t* p) const {
    std::free(p);
}

void super_array_fault(std::int64_t addr, std::int64_t count, std::int64_t ntot) {
    rt::writef(6,
               "(' %% ERREUR M : ADRESSE ',I12,' LONGUEUR ',I12,' HORS DU SUPER TABLEAU DE ',"
               "I12,' MOTS')",
               static_cast<long long>(addr), static_cast<long long>(count),
               static_cast<long long>(ntot));
    tilt();
}

} // namespace base
