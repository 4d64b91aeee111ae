/*
 * Reports the routine, index and size of a failed wd access and ends the run, since wd would
 * otherwise index the span.
 */
#include "gen2d/mesh/word_access.h"

#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace gen2d {

void word_fault(const char* routine, std::int64_t k, std::int64_t n) {
    rt::writef(base::iinfo("I"),
               "(' %% ERREUR ',A,' : INDICE',I12,' HORS DU TABLEAU DE',I12,' MOTS')", routine, k,
               n);
    base::tilt();
}

} // namespace gen2d
