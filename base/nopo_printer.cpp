// The printer of the mesh structure NOPO.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_printers.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/sd_files.h"
#include "base/sd_print.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

// Prints nothing when fewer than 27 words are given, since words up to 27 are read without further
// tests. The numbers passed to w count from 1, as in the printed descriptions of NOP2.
void imnop2(std::span<const std::int32_t> nop2) {
    if (nop2.size() < 27) return;
    const int imp = iinfo("I");
    auto w = [&](int k) { return nop2[static_cast<std::size_t>(k - 1)]; };
    rt::writef(imp,
               "(/,' TABLEAU  N O P 2 ',/,1X,16('-'),/,' CARACTERISTIQUES DU MAILLAGE : ',/,/,"
               "' DIMENSION DE L''ESPACE                  (NDIM ) : ',I6,/,"
               "' MAXIMUM DES NUMEROS DE REFERENCE       (NDSR ) : ',I6,/,"
               "' MAXIMUM DES NUMEROS DE SOUS-DOMAINE    (NDSD ) : ',I6)",
               w(1), w(2), w(3));
    if (w(4) == 1)
        rt::writef(imp, "(' NOEUDS ET POINTS COINCIDENT PARTOUT   (NCOPNP) : ',I6)", w(4));
    else
        rt::writef(imp, "(' NOEUDS ET POINTS NE COINCIDENT PAS    (NCOPNP) : ',I6)", w(4));
    rt::writef(imp, "(' NOMBRE D''ELEMENTS DU MAILLAGE          (NE   ) : ',I6)", w(5));
    static constexpr std::string_view kinds[8] = {
        "(' NOMBRE DE POINTS                       (NEPO ) : ',I6)",
        "(' NOMBRE DE SEGMENTS                     (NSEG ) : ',I6)",
        "(' NOMBRE DE TRIANGLES                    (NTRI ) : ',I6)",
        "(' NOMBRE DE QUADRANGLES                  (NQUA ) : ',I6)",
        "(' NOMBRE DE TETRAEDRES                   (NTET ) : ',I6)",
        "(' NOMBRE DE PENTAEDRES                   (NPENT) : ',I6)",
        "(' NOMBRE DE HEXAEDRES                    (NHEX ) : ',I6)",
        "(' NOMBRE DE SUPER-ELEMENTS               (NSUP ) : ',I6)"};
    // Words 6 to 13 count the elements by kind, and a kind that is absent gets no line: a mesh of
    // triangles alone shows only word 8.
    for (int k = 0; k < 8; ++k)
        if (w(6 + k) != 0) rt::writef(imp, kinds[k], w(6 + k));
    rt::writef(imp,
               "(' NOMBRE D''ELEMENTS FRONTALIERS          (NEF  ) : ',I6,/,"
               "' NOMBRE DE NOEUDS                       (NOE  ) : ',I6,/,"
               "' NOMBRE DE NOEUDS PAR SEGMENT (HORS EXTREMITES) : ',I6)",
               w(14), w(15), w(16));
    static constexpr std::string_view internal[5] = {
        "(' A CHAQUE TRIANGLE                      (ISET ) : ',I6)",
        "(' A CHAQUE QUADRANGLE                    (ISEQ ) : ',I6)",
        "(' A CHAQUE TETRAEDRE                     (ISETE) : ',I6)",
        "(' A CHAQUE PENTAEDRE                     (ISEPE) : ',I6)",
        "(' A CHAQUE HEXAEDRE                      (ISEHE) : ',I6)"};
    // The heading for internal nodes is printed only if one of words 17 to 21 is not zero, so it
    // never stands without a line below it.
    bool any = false;
    for (int k = 17; k <= 21; ++k)
        any = any || w(k) != 0;
    if (any) {
        rt::writef(imp, "(' NOMBRE DE NOEUDS INTERNES    : ')");
        for (int k = 0; k < 5; ++k)
            if (w(17 + k) != 0) rt::writef(imp, internal[k], w(17 + k));
    }
    // The number of points is left out when it would merely repeat the number of nodes, that is
    // when word 4 is not 0 and words 15 and 22 agree.
    if (w(4) == 0 || w(15) != w(22))
        rt::writef(imp, "(' NOMBRE DE POINTS                        (NP  ) : ',I6)", w(22));
    // typcla turns the type number into two words of characters, which the 2A4 edit prints as a
    // name.
    std::int32_t t1 = 0, t2 = 0;
    typcla(w(23), t1, t2);
    rt::writef(imp, "(' TYPE DES VALEURS DES COORDONNEES      (NTYCOO) : ',2A4)", t1, t2);
    rt::writef(imp,
               "(' DIFFERENCE MAX + 1 ENTRE 2 NOEUDS D''UN ELEMENT : ',I6,/,"
               "' NOMBRE D''ELEMENTS GROSSIERS           (NBEGM ) : ',I6,/,"
               "' NOMBRE DE MOTS DU TABLEAU NOP5        (LNOP5 ) : ',I6)",
               w(24), w(25), w(26));
    // Values below 2, zero and negative ones included, are shown as X,Y,Z axes, and values above 2
    // as R,TETA,PHI.
    if (w(27) < 2)
        rt::writef(imp, "(' AXES DE REFERENCE X,Y,Z               (NTACOO) : ',I6)", w(27));
    else if (w(27) == 2)
        rt::writef(imp, "(' AXES DE REFERENCE R,TETA,Z            (NTACOO) : ',I6)", w(27));
    else
        rt::writef(imp, "(' AXES DE REFERENCE R,TETA,PHI          (NTACOO) : ',I6)", w(27));
}

// The reference axes choose the heading before the dimension does, and the heading fixes cols, the
// number of values shown per point. Two points share a printed line, except in the last heading
// case, which prints one value per line and returns early. NP is trusted here: imnopo compares it
// with the length of NOP4 before calling.
void imcoo1(SuperArray& M, std::int32_t iadr, std::int32_t np, std::int32_t ndim,
            std::int32_t ntycoo, std::int32_t ntacoo) {
    const int imp = iinfo("I");
    int cols = 0;
    if (ntacoo == 2 && ndim == 3) {
        cols = 3;
        rt::writef(imp,
                   "(2(6X,58('*')),/,2(6X,'* ',A6,' *',3(15X,'*')),/,2(6X,'*',3X,'DU',3X,'*   "
                   "          R *           TETA* ','            Z *'),/,2(6X,'*  POINT *',3(15X,"
                   "'*')),/,2(6X,58('*')))",
                   "NUMERO", "NUMERO");
    } else if (ntacoo == 2) {
        // Axes 2 with a dimension other than 3 show R and TETA only.
        cols = 2;
        rt::writef(imp,
                   "(2(8X,42('*')),/,2(8X,'* ',A6,' *',2(15X,'*')),/,2(8X,'*',3X,'DU',3X,'*',' "
                   "            R *           TETA*'),/,2(8X,'*  POINT ','*',2(15X,'*')),/,2(8X,"
                   "42('*')))",
                   "NUMERO", "NUMERO");
    } else if (ntacoo == 3) {
        // Three columns are used whatever the dimension is; with ndim = 2 the PHI column is filled
        // with 0 by the value lambda below.
        cols = 3;
        rt::writef(imp,
                   "(2(6X,58('*')),/,2(6X,'* ',A6,' *',3(15X,'*')),/,2(6X,'*',3X,'DU',3X,'*   "
                   "          R *           TETA* ','           PHI*'),/,2(6X,'*  POINT *',3(15X,"
                   "'*')),/,2(6X,58('*')))",
                   "NUMERO", "NUMERO");
    } else if (ndim == 2) {
        cols = 2;
        rt::writef(imp, "(1X,79('-'),/,2(1X,'| POINT |',5X,'X ',6X,' |',5X,'Y ',5X,' |  '),/,1X,"
                        "79('-'))");
    } else if (ndim == 3) {
        cols = 3;
        rt::writef(imp, "(1X,107('-'),/,2(1X,'| POINT |',5X,'X ',6X,' |',5X,'Y ',5X,' |',5X,'Z "
                        "',5X,' |  '),/,1X,107('-'))");
    } else {
        rt::writef(imp, "(1X,9('-'),/,1X,'| POINT |',/,1X,9('-'))");
        // Only the first coordinate of each point is printed here, and none when ndim is below 1.
        // Two-word values lie twice as far apart: with ndim = 1 and type 5, point 3 is read at
        // iadr + 4. One-word values are widened so that both kinds give the same argument type.
        for (std::int32_t k = 1; k <= np && ndim >= 1; ++k)
            rt::writef(imp, "(1X,E15.8)",
                       ntycoo == 5 ? M.d(iadr + 2 * static_cast<std::int64_t>(ndim) * (k - 1))
                                   : static_cast<double>(
                                         M.r(iadr + static_cast<std::int64_t>(ndim) * (k - 1))));
        return;
    }
    const bool dble = ntycoo == 5;
    std::string_view row;
    if (dble)
        row = cols == 2 ? "(2(8X,'*',1X,I6,1X,'*',2(1X,D13.7,' *')))"
                        : "(2(6X,'*',1X,I6,1X,'*',3(1X,D13.7,' *')))";
    else
        row = cols == 2 ? "(1X,'|',I6,' | ',2(1X,G12.6,'|'),3X,'|',I6,' | ',2(1X,G12.6,'|'))"
                        : "(1X,'|',I6,' | ',3(1X,G12.6,'|'),3X,'|',I6,' | ',3(1X,G12.6,'|'))";
    // Coordinate j (from 0) of point k; a heading wider than the dimension shows 0.
    auto value = [&](std::int32_t k, int j, rt::OutList& l) {
        // The index counts values, not words of M, hence the doubling for two-word reals. For
        // point 2, j = 1 and ndim = 3 it is 4, read at iadr + 4 or at iadr + 8. The product is
        // formed in 64 bits.
        const std::int64_t word = static_cast<std::int64_t>(ndim) * (k - 1) + j;
        if (dble)
            rt::add_out(l, j < ndim ? M.d(iadr + 2 * word) : 0.0);
        else
            rt::add_out(l, j < ndim ? M.r(iadr + word) : 0.0f);
    };
    for (std::int32_t k = 1; k <= np; k += 2) {
        rt::OutList l;
        for (std::int32_t q = k; q <= std::min(k + 1, np); ++q) {
            rt::add_out(l, q);
            for (int j = 0; j < cols; ++j)
                value(q, j, l);
        }
        rt::writef_list(imp, row, l);
    }
    rt::writef(imp, cols == 2 ? "(2(1X,39('-')),/,/)" : "(2(1X,53('-')),/,/)");
}

// Reads the record in the order it is stored: four leading words, the nodes, the points when
// NCOPNP is 0, then r words of references. It makes no bounds test of its own, so check_record
// must have accepted the same IP first. With ip = 0, three nodes, no separate points and r = 0, ip
// becomes 7 and the next record starts at word 8.
void imnop5(std::int32_t ncopnp, std::int32_t ie, SuperArray& M, std::int32_t& ip) {
    const int imp = iinfo("I");
    const std::int32_t ncge = M[ip + 1], r = M[ip + 2], n = M[ip + 4];
    std::int32_t n1 = 0, n2 = 0, n3 = 0;
    typgel(ncge, n1, n2, n3);
    rt::writef(imp,
               "(/,1X,'| ELEMENT : ',I6,' | ',3A4,' | S-D : ',I3,' | NOMBRE DE MOTS ASSOCIES : "
               "',I2,/)",
               ie, n1, n2, n3, M[ip + 3], r);
    std::int64_t p = ip + 5;
    // Prints count words from p and moves p past them, so the calls must follow the storage order.
    // A negative count is printed as it stands in the heading but reads no words and leaves p in
    // place.
    auto list = [&](std::string_view fmt, std::int32_t count, bool head) {
        rt::OutList l;
        if (head) {
            rt::add_out(l, " NOMBRE DE ");
            rt::add_out(l, count);
        }
        const auto words = M.ints(p, std::max(count, 0));
        for (std::int32_t v : words)
            rt::add_out(l, v);
        rt::writef_list(imp, fmt, l);
        p += std::max(count, 0);
    };
    list("(A11,' NOEUDS :',I3,' :',6(3X,I6),/,(25X,6(3X,I6)))", n, true);
    if (ncopnp == 0) {
        const std::int32_t np = M[p];
        ++p;
        list("(A11,' POINTS :',I3,' :',6(3X,I6),/,(25X,6(3X,I6)))", np, true);
    }
    if (r != 0) {
        const std::int32_t kind = M[p];
        // The end of the record is taken from r, counted from the kind word, before the lists move
        // p.
        const std::int64_t after = p + std::max(r, 0);
        ++p;
        // The kind tells which references are stored: 3 the vertices alone, 2 the edges then the
        // vertices, another value the faces, the edges and the vertices.
        if (kind != 2 && kind != 3)
            list("('  REFERENCE DES FACES   :',6(3X,I6),/,(25X,6(3X,I6)))", nbface(ncge), false);
        if (kind != 3)
            list("('  REFERENCE DES ARETES  :',6(3X,I6),/,(25X,6(3X,I6)))", nbaret(ncge), false);
        list("('  REFERENCE DES SOMMETS :',6(3X,I6),/,(25X,6(3X,I6)))", std::max(nbsome(ncge), 0),
             false);
        // The next record is found from r even if the catalogue counts differ from it. With the
        // kind word at 100, kind 2, 3 edges, 3 vertices and r = 7, the lists end at 107, which is
        // also after.
        p = after;
    }
    ip = static_cast<std::int32_t>(p - 1);
}

namespace {

// A mesh read back from a damaged file may announce more than its arrays hold: the printer
// then stops with a message instead of reading the other arrays of M.
[[noreturn]] void short_array(int i) {
    rt::writef(iinfo("I"), "(/,' %% ERREUR IMNOPO : LE TABLEAU NOP',I1,' EST TROP COURT',/)", i);
    stop_error();
}

// The element record after word IP of M, as imnop5 reads it, lies inside NOP5 (LEN5 words
// from IA5).
void check_record(SuperArray& M, std::int32_t ncopnp, std::int32_t ia5, std::int32_t len5,
                  std::int32_t ip) {
    // Addresses are held in 64 bits so that a damaged count added to them cannot wrap round and
    // pass the comparison.
    const std::int64_t end = std::int64_t{ia5} + std::max(len5, 0); // first word after NOP5
    auto word = [&](std::int64_t at) {
        // The position reported counts from 1 at the start of NOP5, not from the start of M.
        if (at < ia5 || at >= end)
            nop5_fault("IMNOP5", at - ia5 + 1, "ENREGISTREMENT AU-DELA DU TABLEAU");
        return M[at];
    };
    const std::int32_t ncge = word(std::int64_t{ip} + 1), r = word(std::int64_t{ip} + 2),
                       n = word(std::int64_t{ip} + 4);
    // The nodes are stepped over without being read; the final comparison with end covers them.
    // Negative counts advance by nothing, as in imnop5.
    std::int64_t p = std::int64_t{ip} + 5 + std::max(n, 0);
    if (ncopnp == 0) p += std::int64_t{1} + std::max(word(p), 0);
    if (r != 0) {
        const std::int32_t kind = word(p);
        // These are the references imnop5 will read according to the catalogue, by the same rule
        // on the kind.
        std::int64_t refs = std::max(nbsome(ncge), 0);
        if (kind != 3) refs += std::max(nbaret(ncge), 0);
        if (kind != 2 && kind != 3) refs += std::max(nbface(ncge), 0);
        // The larger of the words read and the words declared by r must fit, plus the kind word.
        // With 6 references to read and r = 5, 7 words are still required.
        p += 1 + std::max<std::int64_t>(refs, std::max(r, 0) - 1);
    }
    // p is one past the record here, so a record that ends with the array has p equal to end.
    if (p > end) nop5_fault("IMNOP5", p - ia5 + 1, "ENREGISTREMENT AU-DELA DU TABLEAU");
}

} // namespace

// The restore fills the shared table alnopo, and all later steps find the arrays through it, so
// its former contents are lost. Each array is checked against its length in the table before its
// part is printed.
void imnopo(SuperArray& M, std::int32_t nf, std::int32_t niv, std::int32_t impre) {
    const std::int32_t l = std::abs(impre);
    // Level 0 returns before the restore and leaves alnopo untouched.
    if (l == 0) return;
    const int imp = iinfo("I");
    std::int32_t nomxtb = 0, iadxtb = 0;
    sdrest(M, "NOPO", nf, niv, sd_table(alnopo), NTAB_NOPO, nomxtb, iadxtb);
    if (l > 1)
        imta01(M, M.ints(alnopo.addr(0), 32),
               alnopo.len(1) > 0 && alnopo.addr(1) > 0 ? M.ints(alnopo.addr(1), alnopo.len(1))
                                                       : std::span<std::int32_t>{},
               l);
    // The 27 words are read both by imnop2 and directly below, so a short NOP2 stops the run here.
    if (alnopo.len(2) < 27) short_array(2);
    const auto nop2 = M.ints(alnopo.addr(2), 27);
    imnop2(nop2);
    const std::int32_t nbegm = nop2[24];
    if (nbegm != 0 && l > 2) {
        rt::writef(imp, "(/,'TABLEAU  N O P 3',/,1X,16('-'),/,/,' ADRESSE DANS NOP5 DU DEBUT DES "
                        "ELEMENTS GROSSIERS',/)");
        rt::writef(imp, "(1X,38('-'))");
        rt::writef(imp, "(1X,38('-'),/,' | ELEMENT GROSSIER | ADRESSE (NOP5) |',/,1X,38('-'))");
        // The rows are limited to the words NOP3 really has; when it does not exist its length is
        // 0 and the table stays empty.
        const std::int32_t n3 = std::max(0, std::min(nbegm, alnopo.len(3)));
        for (std::int32_t i = 1; i <= n3; ++i)
            rt::writef(imp, "(' |',4X,I6,4X,'|',4X,I6,4X,'|')", i, M[alnopo.addr(3) + i - 1]);
        rt::writef(imp, "(1X,38('-'))");
    }
    // Levels 3 and 4 print the same mesh tables and end here; coordinates and elements start at
    // level 5.
    if (l <= 4) return;
    rt::writef(imp, "(/,'TABLEAU  N O P 4',/,1X,16('-'),/,'  COORDONNEES DES ','POINTS',/,/)");
    std::int32_t np = nop2[21], ne = nop2[4];
    // The limit of 10 is applied before the length test, so that only the words to be printed must
    // be present: 10 points in 3 dimensions of two-word reals need 60 words.
    if (l <= 8) {
        np = std::min(np, 10);
        ne = std::min(ne, 10);
    }
    // The coordinates printed are NDIM values per point, of one or two words each.
    if (np > 0 && static_cast<std::int64_t>(np) * std::max(nop2[0], 0) * (nop2[22] == 5 ? 2 : 1) >
                      alnopo.len(4))
        short_array(4);
    imcoo1(M, alnopo.addr(4), np, nop2[0], nop2[22], nop2[26]);
    rt::writef(imp, "(/,'TABLEAU  N O P 5',/,1X,16('-'),/,'  DESCRIPTIF DES ','ELEMENTS',/)");
    // imnop5 wants the word before a record, hence the address less 1.
    std::int32_t ip = alnopo.addr(5) - 1;
    for (std::int32_t e = 1; e <= ne; ++e) {
        // The check comes before each print because imnop5 moves ip, so a record can be tested
        // only once the preceding one has been passed.
        check_record(M, nop2[3], alnopo.addr(5), alnopo.len(5), ip);
        imnop5(nop2[3], e, M, ip);
    }
}

} // namespace base
