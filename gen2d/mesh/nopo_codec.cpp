/*
 * Packs mesh elements into variable-length records laid end to end in one word array, and reads,
 * skips or shortens such records. No index of the records is kept: a reader starts at a known
 * position and gets the next one from the lengths stored in the record. Decoding, skipping and
 * shortening share one bounds computation, which checks the whole record before its words are
 * used. The encoder writes no point count, so its records must be read with ncopnp equal to 1.
 */
#include "gen2d/mesh/nopo_codec.h"

#include <algorithm>
#include <string_view>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/nopo_unpack.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen2d {

namespace {

using base::iinfo;

// Word i (from 1) of an array, checked.
std::int32_t get(std::span<const std::int32_t> a, std::int64_t i, std::string_view routine) {
    // The read that follows relies on base::nop5_fault not returning.
    if (i < 1 || i > static_cast<std::int64_t>(a.size()))
        base::nop5_fault(routine, i, "LECTURE AU-DELA DU TABLEAU");
    return a[static_cast<std::size_t>(i - 1)];
}

// A count of zero or less gives false without reading a word, so an element that lacks a part
// needs no special case.
bool any_nonzero(std::span<const std::int32_t> a, std::int64_t first, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k)
        if (get(a, first + k, "CONOP5") != 0) return true;
    return false;
}

// The length of the record starting at word i of n5, and the position of its kind word.
struct Extent {
    // kind_pos counts from 1 within the record; when the record has no references it is length +
    // 1, one past the end, and must not be read. npoints equals the node count when ncopnp is 1.
    std::int64_t length, kind_pos, npoints;
};
// Adds up the stored counts. With n = 3, r = 4 and ncopnp = 1, the kind word is word 8 and the
// length 11; with ncopnp = 0 and 6 points they become 15 and 18.
Extent extent(std::span<const std::int32_t> n5, std::int64_t i, std::int32_t ncopnp,
              std::string_view routine) {
    const std::int32_t r = get(n5, i + 1, routine);
    const std::int32_t n = get(n5, i + 3, routine);
    if (n < 0 || r < 0)
        base::nop5_fault(routine, i, "NOMBRE DE NOEUDS OU DE MOTS ASSOCIES NEGATIF");
    std::int64_t len = 4 + static_cast<std::int64_t>(n);
    std::int64_t np = n;
    if (ncopnp != 1) {
        np = get(n5, i + 4 + n, routine);
        if (np < 0) base::nop5_fault(routine, i, "NOMBRE DE POINTS NEGATIF");
        len += 1 + np;
    }
    const std::int64_t kind_pos = len + 1;
    len += r;
    // Once this holds, callers can index words inside the record directly instead of going through
    // get.
    if (i - 1 + len > static_cast<std::int64_t>(n5.size()))
        base::nop5_fault(routine, i, "ENREGISTREMENT AU-DELA DU TABLEAU");
    return {len, kind_pos, np};
}

} // namespace

void conop5(std::span<std::int32_t> n5, std::int32_t lmax, std::int32_t ne,
            std::span<const std::int32_t> ndes, std::span<const std::int32_t> nrsom,
            std::span<const std::int32_t> nrare, std::span<const std::int32_t> nrfac,
            std::int32_t& lnop5, std::int32_t& ndsr, std::int32_t& ndsd, std::int32_t& nepo,
            std::int32_t& nseg, std::int32_t& ntri, std::int32_t& nqua, std::int32_t& ntet,
            std::int32_t& npent, std::int32_t& nhex, std::int32_t& nsup, std::int32_t& nef) {
    // The put below does not check its position, so lmax must not exceed the real size of n5.
    lmax = static_cast<std::int32_t>(std::min<std::int64_t>(lmax, n5.size()));
    // w is the next free word of n5; k, a, b and c are the current element's first words in ndes,
    // nrsom, nrare and nrfac.
    std::int64_t k = 1, a = 1, b = 1, c = 1, w = 1;
    auto put = [&](std::int64_t pos, std::int32_t v) { n5[static_cast<std::size_t>(pos - 1)] = v; };
    for (std::int32_t e = 1; e <= ne; ++e) {
        // Asks for a fixed margin, not the size of the coming record: lmax = 100 stops at the
        // first element however short it is.
        if (w + 100 > lmax) {
            const int imp = iinfo("IMPRIMANTE");
            if (iinfo("LANGUE") != 0) {
                rt::writel(imp, " %%  ERROR CONOP5 : NOT ENOUGH MEMORY");
                rt::writel(imp, " WE ARE AT ELEMENT ", e - 1, " INSTEAD OF ", ne);
            } else {
                rt::writel(imp, " %%  ERREUR CONOP5 : TAILLE INSUFFISANTE");
                rt::writel(imp, " ON EN EST A L'ELEMENT ", e - 1, " SUR ", ne);
            }
            base::tilt();
        }
        const std::int32_t code = get(ndes, k, "CONOP5");
        const std::int32_t sd = get(ndes, k + 1, "CONOP5");
        ndsd = std::max(ndsd, sd);
        const std::int32_t ns = base::nbsome(code);
        const std::int32_t na = base::nbaret(code);
        const std::int32_t nf = base::nbface(code);
        if (ns < 0) {
            rt::writef(iinfo("I"), "(' ** ERREUR CONOP5: CODE ELEMENT NON TRAITE , NCGE =',I6)",
                       code);
            base::arret(10);
        }
        put(w, code);
        put(w + 2, sd);
        put(w + 3, ns);
        for (std::int32_t v = 0; v < ns; ++v)
            put(w + 4 + v, get(ndes, k + 2 + v, "CONOP5"));

        // The reference kind: the first part, from the faces down, that holds a non-zero
        // reference decides; faces count only for volumes and edges only for plane elements.
        std::int32_t kind = 0;
        // Once a part is chosen, the parts after it are stored even if they are all zero, because
        // a reader locates them by position. Edge references 0 0 0 with vertex references 5 0 0
        // give kind 3, provided the faces did not decide.
        if (nf > 3 && any_nonzero(nrfac, c, nf))
            kind = 1;
        else if (na > 2 && any_nonzero(nrare, b, na))
            kind = 2;
        else if (any_nonzero(nrsom, a, ns))
            kind = 3;
        // Word w + 4 + ns is left for the kind, so the references start one word further.
        std::int64_t s = w + 5 + ns;
        auto copy = [&](std::span<const std::int32_t> from, std::int64_t first,
                        std::int32_t count) {
            for (std::int32_t q = 0; q < count; ++q) {
                const std::int32_t ref = get(from, first + q, "CONOP5");
                ndsr = std::max(ndsr, ref);
                put(s++, ref);
            }
        };
        if (kind == 1) copy(nrfac, c, nf);
        if (kind == 1 || kind == 2) copy(nrare, b, na);
        if (kind != 0) copy(nrsom, a, ns);
        if (kind != 0) {
            // The stored count includes the kind word. For 3 vertices and 3 edges with kind 2, t
            // is 6, the count is 7 and the next record starts at w + 14.
            const std::int64_t t = s - (w + 5 + ns);
            put(w + 1, static_cast<std::int32_t>(t + 1));
            put(w + 4 + ns, kind);
            ++nef;
            w = s;
        } else {
            put(w + 1, 0);
            w = w + 4 + ns;
        }
        // The cursors also move past parts that were not stored, so nrare and nrfac must keep room
        // for each element's edges and faces, even when those never decide the kind.
        k += ns + 2;
        a += ns;
        b += na;
        c += nf;
        if (code <= 1)
            ++nepo;
        else if (code == 2)
            ++nseg;
        else if (code == 3)
            ++ntri;
        else if (code == 4)
            ++nqua;
        else if (code == 5)
            ++ntet;
        else if (code == 6)
            ++npent;
        else if (code == 7)
            ++nhex;
        else
            ++nsup;
    }
    // w is one past the last word written, so no elements gives 0.
    lnop5 = static_cast<std::int32_t>(w - 1);
}

void clnop5(std::int32_t ndim, std::int32_t ncopnp, std::span<const std::int32_t> n5,
            std::int32_t& i, std::int32_t& ncge, std::int32_t& nsd, std::int32_t& nbn,
            std::span<std::int32_t> noeuds, std::int32_t& nbp, std::span<std::int32_t> points,
            std::span<const float> coor, std::span<float> coorel, std::span<std::int32_t> refs) {
    const std::int64_t start = i;
    const Extent x = extent(n5, start, ncopnp, "CLNOP5");
    ncge = get(n5, start, "CLNOP5");
    const std::int32_t r = get(n5, start + 1, "CLNOP5");
    nsd = get(n5, start + 2, "CLNOP5");
    nbn = get(n5, start + 3, "CLNOP5");
    // Checked before anything is copied, since the caller's arrays are filled without further
    // tests.
    if (nbn > static_cast<std::int64_t>(noeuds.size()) ||
        x.npoints > static_cast<std::int64_t>(points.size()))
        base::nop5_fault("CLNOP5", start, "NOMBRE DE NOEUDS OU DE POINTS TROP GRAND");
    for (std::int32_t k = 0; k < nbn; ++k)
        noeuds[static_cast<std::size_t>(k)] = n5[static_cast<std::size_t>(start + 3 + k)];
    nbp = static_cast<std::int32_t>(x.npoints);
    if (ncopnp == 1)
        std::copy_n(noeuds.begin(), nbn, points.begin());
    else
        for (std::int32_t k = 0; k < nbp; ++k)
            points[static_cast<std::size_t>(k)] = n5[static_cast<std::size_t>(start + 4 + nbn + k)];

    if (ndim < 0 ||
        static_cast<std::int64_t>(nbp) * ndim > static_cast<std::int64_t>(coorel.size()))
        base::nop5_fault("CLNOP5", start, "DIMENSION OU NOMBRE DE POINTS INCORRECT");
    std::size_t c = 0;
    for (std::int32_t k = 0; k < nbp; ++k) {
        const std::int64_t pt = points[static_cast<std::size_t>(k)];
        // Point numbers start at 1: with ndim = 2, point 3 takes coor[4] and coor[5].
        const std::int64_t first = (pt - 1) * ndim;
        if (pt < 1 || first + ndim > static_cast<std::int64_t>(coor.size()))
            base::nop5_fault("CLNOP5", start, "NUMERO DE POINT HORS DE NOP4");
        for (std::int32_t d = 0; d < ndim; ++d)
            coorel[c++] = coor[static_cast<std::size_t>(first + d)];
    }

    const std::int32_t ns = base::nbsome(ncge), na = base::nbaret(ncge), nf = base::nbface(ncge);
    const std::int64_t nall = std::max(0, ns + na + nf);
    if (nall > static_cast<std::int64_t>(refs.size()))
        base::nop5_fault("CLNOP5", start, "TABLEAU DES REFERENCES TROP COURT");
    // Clearing first makes the parts that the record leaves out read as 0.
    std::fill_n(refs.begin(), nall, 0);
    if (r > 0) {
        const std::int32_t kind = get(n5, start + x.kind_pos - 1, "CLNOP5");
        // Where the stored parts begin in REFS (faces, edges, vertices).
        const std::int64_t first = kind == 3 ? nf + na : kind == 2 ? nf : 0;
        // For 1 face, 3 edges and 3 vertices, kind 2 with r = 7 gives first = 1 and count = 6,
        // which fills refs[1] to refs[6].
        const std::int64_t count = r - 1;
        if (count < 0 || first + count > nall)
            base::nop5_fault("CLNOP5", start, "REFERENCES INCOMPATIBLES AVEC LE CODE");
        for (std::int64_t q = 0; q < count; ++q)
            refs[static_cast<std::size_t>(first + q)] =
                n5[static_cast<std::size_t>(start + x.kind_pos - 1 + q)];
    }
    // The caller's position moves only here, after the whole record has been decoded.
    i = static_cast<std::int32_t>(start + x.length);
}

// Reads only the counts, so neither the element code nor the reference kind is checked.
std::int32_t isnop5(std::span<const std::int32_t> n5, std::int32_t i, std::int32_t ncopnp) {
    return static_cast<std::int32_t>(i + extent(n5, i, ncopnp, "ISNOP5").length);
}

void comno5(std::span<const std::int32_t> n5in, std::int32_t ncopnp, std::span<std::int32_t> n5out,
            std::int32_t& long_) {
    const Extent x = extent(n5in, 1, ncopnp, "COMNO5");
    if (x.length > static_cast<std::int64_t>(n5out.size()))
        base::nop5_fault("COMNO5", 1, "PLACE INSUFFISANTE POUR LA COPIE");
    // Forward copy: correct when the copy lies at or before the original.
    for (std::int64_t k = 0; k < x.length; ++k)
        n5out[static_cast<std::size_t>(k)] = n5in[static_cast<std::size_t>(k)];
    // From here on the record is read through n5out, because an overlapping copy may have
    // overwritten n5in.
    std::int64_t len = x.length;
    long_ = static_cast<std::int32_t>(len);
    if (n5out[1] == 0) return;

    const std::int64_t q = x.kind_pos; // 1-based within the record
    const std::int32_t code = n5out[0];
    const std::int32_t counts[4] = {0, base::nbface(code), base::nbaret(code),
                                    static_cast<std::int32_t>(x.npoints)};
    base::nbsome(code); // an unknown code stops here
    auto out = [&](std::int64_t pos) -> std::int32_t& {
        return n5out[static_cast<std::size_t>(pos - 1)];
    };
    std::int32_t kind = out(q);
    // Removes cnt words after the kind word, moving the rest of the record down.
    auto drop = [&](std::int64_t cnt) {
        for (std::int64_t p = q + 1; p + cnt <= len; ++p)
            out(p) = out(p + cnt);
        len -= cnt;
    };
    // Only leading parts can go: the kind says where the stored parts begin, so a zero part after
    // a non-zero one stays. With 3 edges and 3 vertices, kind 2 and references 0 0 0 0 5 0, the
    // edges are dropped, the kind becomes 3 and the count falls from 7 to 4.
    while (kind >= 1 && kind <= 3) {
        const std::int32_t cnt = counts[kind];
        if (cnt < 0 || q + cnt > len) break; // the part is not all there: keep the record
        bool nonzero = false;
        for (std::int64_t p = q + 1; p <= q + cnt; ++p)
            nonzero = nonzero || out(p) != 0;
        if (nonzero) break;
        // The next part now follows the kind word directly, so the same position q serves the next
        // round.
        drop(cnt);
        if (kind == 3) {
            len -= 1; // the kind word goes too
            break;
        }
        ++kind;
    }
    // Counts from the kind word to the end; when that word was dropped too, len is q - 1 and the
    // result is 0.
    const std::int64_t r = len - q + 1;
    out(2) = r <= 1 ? 0 : static_cast<std::int32_t>(r);
    if (q <= static_cast<std::int64_t>(n5out.size())) out(q) = kind;
    long_ = static_cast<std::int32_t>(len);
}

} // namespace gen2d
