// The printer of the topology structure GEOM.
#include <algorithm>
#include <cstdlib>

#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_print.h"
#include "base/sd_types.h"
#include "runtime/format.h"

namespace base {

namespace {

// Up to eight values end a row, enough for the six faces of a hexahedron or the four edges of a
// quadrangle.
constexpr std::string_view ROW = "(' | ',I7,' | ',I8,' | ',I7,' | ',I4,' |',8(1X,I5))";

// first counts from 0, unlike the index of word. Both bounds are clamped, so a negative count or a
// start past the end gives an empty span, and a record cut short gives the words that remain.
std::span<const std::int32_t> part(std::span<const std::int32_t> s, std::int64_t first,
                                   std::int64_t count) {
    first = std::clamp<std::int64_t>(first, 0, static_cast<std::int64_t>(s.size()));
    count = std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(s.size()) - first);
    return s.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

// i counts from 1, as in the numbering of the tables. An index outside the span reads as 0, so the
// printer can follow an empty or truncated array without a test at each use.
std::int32_t word(std::span<const std::int32_t> s, std::int64_t i) {
    return i >= 1 && i <= static_cast<std::int64_t>(s.size()) ? s[static_cast<std::size_t>(i - 1)]
                                                              : 0;
}

} // namespace

// The size of impre sets the detail: nothing at 0 or 1, the GEO2 summary from 2, and the tables of
// volumes, faces, edges and vertices from 5, with more rows as the level rises to 10.
void imgeo2(std::span<const std::int32_t> geo2, std::span<const std::int32_t> geo3,
            std::int32_t nbvol, std::span<const std::int32_t> geo4, std::int32_t nbfac,
            std::span<const std::int32_t> geo5, std::int32_t nbaret, std::span<const float> geo6,
            std::span<const std::int32_t> geo7, std::int32_t ndim, std::int32_t nbsom,
            std::int32_t impre) {
    const std::int32_t l = std::min(std::abs(impre), 10);
    const int imp = iinfo("I");
    auto g2 = [&](int k) { return word(geo2, k); };
    if (l > 1) {
        rt::writef(imp,
                   "(/,' TABLEAU  G E O 2 ',/,1X,16('-'),/,'  CARACTERISTIQUES DU MAILLAGE',/,/,"
                   "' DIMENSION DE L''ESPACE                    (NDIM) : ',I6,/,"
                   "' NOMBRE DE SOMMETS                       (NBSOM) : ',I6,/,"
                   "' NOMBRE D''ARETES                        (NBARET) : ',I6,/,"
                   "' NOMBRE DE FACES                         (NBFAC) : ',I6,/,"
                   "' NOMBRE D'' ELEMENTS                         (NE) : ',I6)",
                   g2(1), g2(2), g2(3), g2(4), g2(5));
        static constexpr std::string_view kinds[5] = {
            "('   NOMBRE DE TRIANGLES                    (NTRI) : ',I6)",
            "('   NOMBRE DE QUADRANGLES                  (NQUA) : ',I6)",
            "('   NOMBRE DE TETRAEDRES                  (NTETR) : ',I6)",
            "('   NOMBRE DE PENTAEDRES                  (NPENT) : ',I6)",
            "('   NOMBRE D''HEXAEDRES                     (NHEX) : ',I6)"};
        // Words 6 to 10 of geo2 match the five formats in order, and kinds with a zero count are
        // left out.
        for (int k = 0; k < 5; ++k)
            if (g2(6 + k) != 0) rt::writef(imp, kinds[k], g2(6 + k));
        // Vertices - edges + faces - volumes, less the connected components. A single tetrahedron
        // gives 4 - 6 + 4 - 1 - 1 = 0. The sum is done in 64 bits so that large counts cannot
        // overflow.
        const std::int64_t euler =
            static_cast<std::int64_t>(g2(2)) - g2(3) + g2(4) - g2(8) - g2(9) - g2(10) - g2(14);
        // The same sum on the boundary, less twice its components: the surface of a tetrahedron
        // gives 4 - 6 + 4 - 2 = 0.
        const std::int64_t euler_b = static_cast<std::int64_t>(g2(11)) - g2(12) + g2(13) -
                                     2 * static_cast<std::int64_t>(g2(15));
        rt::writef(imp,
                   "(' NOMBRE DE SOMMETS FRONTALIERS            (NBSF) : ',I6,/,"
                   "' NOMBRE D''ARETES FRONTALIERES             (NBAF) : ',I6,/,"
                   "' NOMBRE DE FACES FRONTALIERES             (NBFF) : ',I6,/,"
                   "' ** INFORMATIONS DE CONTROLE :  ',/,"
                   "'    NOMBRE DE COMPOSANTES CONNEXES DE L''OUVERT     : ',I6,/,"
                   "'    NOMBRE DE COMPOSANTES CONNEXES DE LA FRONTIERE : ',I6,/,"
                   "'    NOMBRE D''EULER DE LA TRIANGULATION             : ',I6,/,"
                   "'    NOMBRE D''EULER DE LA FRONTIERE                 : ',I6,/,"
                   "' %% SI CES 2 NOMBRES SONT NON NULS ,',"
                   "' L''OUVERT N''EST PAS SIMPLEMENT CONNEXE ',/)",
                   g2(11), g2(12), g2(13), g2(14), g2(15), static_cast<long long>(euler),
                   static_cast<long long>(euler_b));
    }
    if (l <= 4) return;
    // Rows to print out of k: a sixth at level 5, all of them at level 10. At level 7, 100 faces
    // give 100 * 3 / 6 = 50. The division rounds down, so 4 volumes at level 5 print a heading and
    // no row.
    auto share = [&](std::int32_t k) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(k) * (l - 4) / 6);
    };

    if (nbvol != 0) {
        rt::writef(imp, "(/,' TABLEAU  G E O 3 ',/,1X,16('-'),/,' DESCRIPTION DES VOLUMES',/,/,"
                        "1X,63('-'),/,' | ELEMENT | POINTEUR | NB FACE | S-D  |  ','FACES DE "
                        "L''ELEMENT   |',/,1X,63('-'))");
        // Records vary in length, so p walks from one to the next and is also printed as the
        // pointer. The test on p ends the table when geo3 is shorter than the count suggests.
        std::int64_t p = 1;
        for (std::int32_t e = 1; e <= share(nbvol) && p <= static_cast<std::int64_t>(geo3.size());
             ++e) {
            const std::int32_t nf = word(geo3, p);
            // Position p counted from 0 is the word just after nf. With p = 1 and nf = 4, the
            // faces are words 2 to 5, the sub-domain is word 6 and the next record starts at word
            // 7.
            rt::writef(imp, ROW, e, static_cast<std::int32_t>(p), nf, word(geo3, p + nf + 1),
                       part(geo3, p, nf));
            // The floor at 0 keeps p moving forward even if nf is negative.
            p += std::max(nf, 0) + 2;
        }
        rt::writef(imp, "(1X,63('-'),/,/)");
    }
    if (nbfac != 0) {
        rt::writef(imp, "(/,' TABLEAU  G E O 4 ',/,1X,16('-'),/,'  DESCRIPTION DES FACES',/,/,1X,"
                        "63('-'),/,' |  FACE   | POINTEUR | NB ARET | NREF |  ',' ARETES DE LA "
                        "FACE   |',/,1X,63('-'))");
        std::int64_t p = 1;
        for (std::int32_t f = 1; f <= share(nbfac) && p <= static_cast<std::int64_t>(geo4.size());
             ++f) {
            // The edge count may be negative: its sign is printed, while its size m gives the
            // layout. With p = 1 and n = -3, the edges are words 3 to 5, the reference is word 6
            // and the next face starts at word 7.
            const std::int32_t n = word(geo4, p + 1), m = std::abs(n);
            rt::writef(imp, ROW, word(geo4, p), static_cast<std::int32_t>(p), n,
                       word(geo4, p + 2 + m), part(geo4, p + 1, m));
            p += m + 3;
        }
        rt::writef(imp, "(1X,63('-'),/,/)");
    }
    if (nbaret != 0) {
        rt::OutList edges;
        // Each edge takes three words, so the count is also limited by the complete triples in
        // geo5.
        const std::int32_t count = std::min<std::int64_t>(share(nbaret), geo5.size() / 3);
        for (std::int32_t e = 1; e <= count; ++e) {
            rt::add_out(edges, e);
            // Edge e occupies words 3e - 2 to 3e, the two vertices and then the reference; edge 2
            // reads words 4, 5 and 6.
            for (int k = 2; k >= 0; --k)
                rt::add_out(edges, word(geo5, 3 * static_cast<std::int64_t>(e) - k));
        }
        // All the edges go out in one call because the format sets two of them on each line.
        rt::writef_list(imp,
                        "(/,' TABLEAU G E O 5 ',/,1X,16('-'),/,' DESCRIPTION DES ARETES ',/,/,1X,"
                        "77('-'),/,2(' | ARETE   | SOMMETS  1  ET  2 | NREF |'),/,1X,77('-'),/,2("
                        "' | ',I7,' | ',I8,1X,I8,' | ',I4,' |'))",
                        edges);
        rt::writef(imp, "(1X,77('-'),/,/)");
    }
    if (nbsom != 0) {
        // At least ten vertices are shown, or all of them if there are fewer: at level 5, 30
        // vertices give 10 rows and 6 give 6.
        const std::int32_t count = std::min(std::max(share(nbsom), 10), nbsom);
        rt::writef(imp, "(/,' TABLEAUX  G E O 6  ET  G E O 7 ',/,1X,30('-'),/,' DESCRIPTION DES "
                        "SOMMETS ',/,/,1X,74('-'),/,' | SOMMET | REFERENCE | COORDONNEES    ',/,"
                        "1X,74('-'))");
        for (std::int32_t v = 1; v <= count; ++v) {
            rt::OutList row;
            rt::add_out(row, v);
            rt::add_out(row, word(geo7, v));
            for (std::int32_t d = 0; d < ndim; ++d) {
                // Coordinates are stored vertex by vertex and k counts from 0. With ndim = 3,
                // vertex 2 uses entries 3 to 5; an entry past the end prints as 0.
                const std::int64_t k = static_cast<std::int64_t>(ndim) * (v - 1) + d;
                rt::add_out(row, k < static_cast<std::int64_t>(geo6.size())
                                     ? geo6[static_cast<std::size_t>(k)]
                                     : 0.0f);
            }
            rt::writef_list(imp, "(' | ',I6,' |  ',I6,'   | ',3(E15.7,' |'))", row);
        }
        rt::writef(imp, "(1X,74('-'),/)");
    }
}

// Restores GEOM into algeom, replacing what that table held, then passes its arrays to imgeo2.
void imgeom(SuperArray& M, std::int32_t nf, std::int32_t niv, std::int32_t impre) {
    std::int32_t nomxtb = 0, iadxtb = 0;
    sdrest(M, "GEOM", nf, niv, sd_table(algeom), NTAB_GEOM, nomxtb, iadxtb);
    // A negative impre skips this heading table, yet imgeo2 still prints, as it takes the absolute
    // value.
    if (impre > 1) imta01(M, M.ints(algeom.addr(0), 32), std::span<const std::int32_t>{}, impre);
    // An array of length 0 becomes an empty span without its address being used, and word then
    // reads it as zeros.
    auto arr = [&](int i) -> std::span<const std::int32_t> {
        return algeom.len(i) > 0 ? M.ints(algeom.addr(i), algeom.len(i))
                                 : std::span<std::int32_t>{};
    };
    const auto geo2 = arr(2);
    auto g2 = [&](int k) { return word(geo2, k); };
    const std::span<const float> geo6 =
        algeom.len(6) > 0 ? M.reals(algeom.addr(6), algeom.len(6)) : std::span<float>{};
    // The counts come from geo2 itself: word 1 is the dimension, then vertices, edges, faces and
    // elements in words 2 to 5. If geo2 is empty they are all 0 and no table follows the summary.
    imgeo2(geo2, arr(3), g2(5), arr(4), g2(4), arr(5), g2(3), geo6, arr(7), g2(1), g2(2), impre);
}

} // namespace base
