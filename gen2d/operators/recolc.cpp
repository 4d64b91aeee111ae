/*
 * Joins two meshes into one by making their coincident points common. recolc restores both inputs,
 * runs its checks, then lets rcpnts fill POC2, which gives for a point of mesh 2 its partner in
 * mesh 1, or 0. The GlueState carries this table, the counts and the references through the gluing
 * steps up to rec2t5, which fills the joined NOP5. The output level is destroyed and rebuilt once
 * the gluing is known, because the number of glued points fixes the size of its coordinate array.
 */
#include "gen2d/operators/recolc.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/nopo_unpack.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/mesh/nopo_codec.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/gluing.h"
#include "runtime/format.h"

namespace ops {

namespace {

[[noreturn]] void equal_levels(const char* which) {
    rt::writef(printer(), "(' %% ERREUR RECOLC : NIVEAUX EGAUX POUR LES S.D. ',A)", which);
    base::stop_error();
}

// The coordinates of a mesh as NDIM single-precision values a point.
std::vector<float> coordinates(std::span<const std::int32_t> n4, std::int32_t ndim, std::int32_t np,
                               std::int32_t ntycoo) {
    std::vector<float> x(static_cast<std::size_t>(ndim) * np);
    for (std::size_t k = 0; k < x.size(); ++k) {
        // Type 2 holds one word per value, other types two, so value K of a double array comes
        // from words 2K and 2K + 1. These floats serve the search for coincident points; the
        // result copies the original words of NOP4 and so keeps their precision.
        if (ntycoo == 2) {
            std::memcpy(&x[k], &n4[k], 4);
        } else {
            double d;
            std::memcpy(&d, &n4[2 * k], 8);
            x[k] = static_cast<float>(d);
        }
    }
    return x;
}

// The point reference that the last element holding each point gives it.
void point_references(std::span<const std::int32_t> n5, std::int32_t ne,
                      std::span<std::int32_t> rp) {
    std::ranges::fill(rp, 0);
    walk_nop5(n5, ne, static_cast<std::int32_t>(n5.size()), 1, "POICO1",
              [&](std::int32_t, const RecordView& r) {
                  std::int32_t ia = r.at, ncge = 0, ips = 0, ipa = 0, ipf = 0, npo = 0;
                  std::vector<std::int32_t> pts(static_cast<std::size_t>(r.nno) + 1);
                  base::clnoia(1, n5, ia, ncge, ips, ipa, ipf, npo, pts);
                  for (std::int32_t k = 0; k < npo; ++k) {
                      const std::int32_t n = pts[static_cast<std::size_t>(k)];
                      if (n < 1 || static_cast<std::size_t>(n) > rp.size())
                          record_fault("POICO1", r.at, "NUMERO DE NOEUD HORS DU MAILLAGE");
                      // A reference is read if its place still lies inside the record; otherwise
                      // the point gets 0, which also overwrites what an earlier element gave it.
                      // The order of the elements therefore decides.
                      const bool has = ips > 0 && ips + k <= r.next - 1;
                      rp[static_cast<std::size_t>(n - 1)] =
                          has ? n5[static_cast<std::size_t>(ips + k - 1)] : 0;
                  }
              });
}

// Merges the attached-array lists of both meshes under NAME (entries of list 2 named like an
// entry of list 1 are left out); address, length and entry count.
void ajass(base::SuperArray& M, std::span<const std::int32_t> l1, std::span<const std::int32_t> l2,
           std::int32_t name, std::int32_t& iadr, std::int32_t& len, std::int32_t& count) {
    std::vector<std::int32_t> merged(l1.begin(), l1.end());
    // Entries are 22 words with the name first. Two lists of 44 words sharing one name give 66
    // words and a count of 3. Entries of list 2 are compared with list 1, not with one another.
    for (std::size_t e = 0; e + 22 <= l2.size(); e += 22) {
        bool twin = false;
        for (std::size_t f = 0; f + 22 <= l1.size(); f += 22)
            twin = twin || l1[f] == l2[e];
        if (!twin)
            merged.insert(merged.end(), l2.begin() + static_cast<std::ptrdiff_t>(e),
                          l2.begin() + static_cast<std::ptrdiff_t>(e + 22));
    }
    len = static_cast<std::int32_t>(merged.size());
    count = len / 22;
    // An empty merged list allocates nothing and returns address 0.
    iadr = 0;
    if (len <= 0) return;
    std::int32_t iexist = 0;
    base::readre(1, base::char4(name), iadr, len, M, iexist);
    std::ranges::copy(merged, M.ints(iadr, len).begin());
}

} // namespace

void recolc(base::SuperArray& M, float eps, std::int32_t nf1, std::int32_t niv1, std::int32_t nf2,
            std::int32_t niv2, std::int32_t iopt, std::int32_t nfs, std::int32_t nivs) {
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    const std::string title = base::kinfo("TITRE");
    if (bavard > 0) rt::writef(imp, "(1X,78('&'),/,' MODULE RECOLC : ',A,/,1X,78('&'))", title);
    if (bavard > 2)
        rt::writef(imp,
                   "(/,' MAILLAGE NUMERO 1         ( NFNOP1 NINOP1 ) : ',2I6,/,"
                   "' MAILLAGE NUMERO 2         ( NFNOP2 NINOP2 ) : ',2I6,/,"
                   "' MAILLAGE RESULTAT         ( NFNOPS NINOPS ) : ',2I6)",
                   nf1, niv1, nf2, niv2, nfs, nivs);
    base::Alnopo t1, t2;
    restore_nopo(M, nf1, niv1, base::alnopo);
    // restore_nopo fills the one global table, so the first mesh's table is copied before the
    // second call overwrites it.
    t1 = base::alnopo;
    if (niv2 == niv1) equal_levels("NOPO 1 ET NOPO 2 ");
    restore_nopo(M, nf2, niv2, base::alnopo);
    t2 = base::alnopo;
    if (nivs == niv1) equal_levels("NOPO 1 ET NOPO S ");
    if (nivs == niv2) equal_levels("NOPO 2 ET NOPO S ");

    // Every check of the two meshes comes before the result level is touched.
    Nop2 a = nopo_nop2(M, t1, "RECOLC"), b = nopo_nop2(M, t2, "RECOLC");
    if (a(4) != 1 || b(4) != 1) {
        rt::writef(imp, "(A)",
                   " %% ERREUR RECOLC : CAS NOEUDS ET POINTS NE COINCIDANT PAS PARTOUT NON "
                   "AUTORISE ");
        base::arret(88);
    }
    if (a(1) != b(1)) {
        rt::writef(imp, "(' %% ERREUR RECOLC : DIMENSION ESPACE NON EGALE : ',2I6)", a(1), b(1));
        base::stop_error();
    }
    const std::int32_t ndim = a(1);
    (void)iegal("TYPE DES AXES DE COOR.", a(27), b(27));
    const std::int32_t ntycoo = iegal("TYPE DES VALEURS COOR.", a(23), b(23));
    if (ndim < 1 || ndim > 3) {
        rt::writef(imp, "(' %% ERREUR RCPNTS : DIMENSION DE L''ESPACE <1 OU >3 ')");
        base::arret(200);
    }
    const std::int32_t np1 = a(22), np2 = b(22), ne1 = a(5), ne2 = b(5);
    const std::int32_t w = ntycoo == 2 ? 1 : 2;
    // Later steps cut and read the arrays by the counts in NOP2, so these must not be negative and
    // must fit the stored lengths. The product is formed in 64 bits; 1000 points in 3 dimensions
    // with doubles need 6000 words.
    for (auto* t : {&t1, &t2}) {
        Nop2 n = nopo_nop2(M, *t, "RECOLC");
        if (n(22) < 0 || static_cast<std::int64_t>(n(22)) * ndim * w > t->len(4) || n(26) < 0 ||
            n(26) > t->len(5) || n(25) < 0 || n(25) > std::max(t->len(3), 0))
            record_fault("RECOLC", 0, "NOP2 ET LES TABLEAUX DU MAILLAGE INCOMPATIBLES");
    }
    // The counts of the result are the sums of those of the two meshes: a sum beyond the
    // integers can only come from a damaged mesh.
    auto beyond = [](std::int64_t sum) {
        return sum > std::numeric_limits<std::int32_t>::max() ||
               sum < std::numeric_limits<std::int32_t>::min();
    };
    // These are the words that the result adds as plain 32-bit integers further down; words 1 to
    // 4, 22 to 24 and 27 are obtained otherwise.
    for (const int k : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25, 26}) {
        if (beyond(static_cast<std::int64_t>(a(k)) + b(k))) {
            rt::writef(imp,
                       "(' %% ERREUR RECOLC : MOT',I3,' DE NOP2 : LA SOMME DE',I12,' ET',I12,"
                       "' DEPASSE LES ENTIERS')",
                       k, a(k), b(k));
            base::stop_error();
        }
    }
    // A word of the result from a sum whose terms passed the check above, but that the glued
    // points or the shifted addresses of NOP3 could still carry beyond the integers.
    auto sum_of = [&](int k, std::int64_t sum) {
        if (beyond(sum)) {
            rt::writef(imp,
                       "(' %% ERREUR RECOLC : MOT',I3,' DE NOP2 OU ADRESSE DE NOP3 ',"
                       "'HORS DES ENTIERS')",
                       k);
            base::stop_error();
        }
        return static_cast<std::int32_t>(sum);
    };
    const auto n51 = nopo_array(M, t1, 5, "RECOLC").first(static_cast<std::size_t>(a(26)));
    const auto n52 = nopo_array(M, t2, 5, "RECOLC").first(static_cast<std::size_t>(b(26)));
    // Every record lies in its NOP5 and every node names a point of its mesh.
    for (int mesh = 1; mesh <= 2; ++mesh) {
        const auto n5 = mesh == 1 ? n51 : n52;
        const std::int32_t np = mesh == 1 ? a(22) : b(22);
        walk_nop5(n5, mesh == 1 ? a(5) : b(5), static_cast<std::int32_t>(n5.size()), 1, "RECOLC",
                  [&](std::int32_t, const RecordView& r) {
                      for (std::int32_t k = 0; k < r.nno; ++k) {
                          // Node numbers begin at the fifth word of a record: for r.at = 1 the
                          // first is n5[4]. Word 4 of NOP2 was required to be 1, so a node number
                          // is also a point number and must lie in 1..np.
                          const std::int32_t v = n5[static_cast<std::size_t>(r.at + 3 + k)];
                          if (v < 1 || v > np)
                              record_fault("RECOLC", r.at, "NUMERO DE NOEUD HORS DU MAILLAGE");
                      }
                  });
    }

    // The coincident points.
    GlueState g;
    g.ndim = ndim;
    g.iopt = iopt;
    g.ne1 = ne1;
    g.np1 = np1;
    g.ne2 = ne2;
    g.np2 = np2;
    g.n51 = n51;
    g.n52 = n52;
    // The point arrays of the gluing, in M.
    auto work = [&](const char* name, std::int32_t n) {
        std::int32_t addr = 0, iexist = 0;
        base::readre(1, name, addr, std::max(n, 1), M, iexist);
        // At least one word is reserved, but the view has N words, so a mesh without points gets
        // an empty span. The zero fill makes 0 the starting state, read in POC2 as not glued.
        const auto w = M.ints(addr, std::max(n, 1)).first(static_cast<std::size_t>(std::max(n, 0)));
        std::ranges::fill(w, 0);
        return w;
    };
    g.rp1 = work(":RP1", np1);
    g.rp2 = work(":RP2", np2);
    g.poc2 = work("POC2", np2);
    g.poc1 = work("POC1", np1);
    GluePoints pts;
    pts.ndim = ndim;
    pts.np1 = np1;
    pts.np2 = np2;
    pts.x1 = coordinates(nopo_array(M, t1, 4, "RECOLC"), ndim, np1, ntycoo);
    pts.x2 = coordinates(nopo_array(M, t2, 4, "RECOLC"), ndim, np2, ntycoo);
    // With IOPT = 0 the references stay at zero and rcpnts receives empty spans in their place.
    if (iopt != 0) {
        point_references(n51, ne1, g.rp1);
        point_references(n52, ne2, g.rp2);
    }
    std::int32_t ahcd = 0, iexist = 0;
    const std::int32_t lhash = std::max(np1, 256);
    base::readre(1, ":HCD", ahcd, lhash, M, iexist);
    rcpnts(pts, g.poc1, g.poc2, eps, M.ints(ahcd, lhash), g.npc,
           iopt != 0 ? std::span<const std::int32_t>(g.rp1) : std::span<const std::int32_t>{},
           iopt != 0 ? std::span<const std::int32_t>(g.rp2) : std::span<const std::int32_t>{});
    base::tuer(":HCD", M);
    if (bavard > 1)
        rt::writef(imp, "(/,' NOMBRE DE SOMMETS CONFONDUS GEOMETRIQUEMENT : ',I6,/)", g.npc);
    if (g.npc != 0 && bavard > 2) {
        std::vector<std::int32_t> pairs;
        for (std::int32_t j = 1; j <= np2; ++j)
            if (const std::int32_t i = g.poc2[static_cast<std::size_t>(j - 1)]; i != 0) {
                // A pair is the point of mesh 1, then the point of mesh 2.
                pairs.push_back(i);
                pairs.push_back(j);
            }
        rt::writef(imp, iopt != 0 ? "(/,' ** LEUR LISTE ( SP. POICO1 ) : ')"
                                  : "(/,' ** LEUR LISTE ( SP. POICON ) : ')");
        rt::writef(imp, "(4(' |',I6,'   , ',I6))", pairs);
        rt::writef(imp, "()");
    }
    if (g.npc == 0) {
        rt::writef(imp, "(A)", " ** INFO RECOLC : PAS DE POINT COMMUN AUX 2 MAILLAGES");
    } else {
        renuel(g);
        // One-dimensional meshes also go through refco2.
        if (ndim == 3)
            refco3(g);
        else
            refco2(g);
    }

    // The result: the level destroyed (the attached arrays the inputs still list are kept),
    // then its six arrays built under the names of its table.
    destroy_output(M, nivs, true, t1, &t2);
    base::Alnopo ts;
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::inicsd(M, "NOPO", nivs, base::sd_table(ts), base::NTAB_NOPO, nomxtb, iadxtb);
    auto name = [&](int i) { return base::char4(ts.name(i)); };
    auto create = [&](int i, std::int32_t type, std::int32_t len) {
        // A length of 0 or less creates no array: the address is set to 0 and the returned span is
        // empty.
        ts.len(i) = len;
        if (len > 0)
            base::readre(type, name(i), ts.addr(i), len, M, iexist);
        else
            ts.addr(i) = 0;
        return len > 0 ? M.ints(ts.addr(i), len) : std::span<std::int32_t>{};
    };
    // NOP0.
    const auto nop0 = create(0, 1, 32);
    std::ranges::fill(nop0, 0);
    // Words 1 to 20 take the title, 21 and 22 the date, 23 to 28 the user, 29 the kind of
    // structure and 30 the level; word 32 receives the number of attached arrays once ajass has
    // counted them.
    gen2d::trchta(title, nop0.first(20), 20);
    const std::string date = base::kinfo("DATE");
    // The three pairs of characters are put in reverse order: abcdef becomes ef/cd/ab. The string
    // must have at least four characters, or substr throws.
    const std::string ddmmyy =
        date.substr(4, 2) + "/" + date.substr(2, 2) + "/" + date.substr(0, 2);
    gen2d::trchta(ddmmyy, nop0.subspan(20, 2), 2);
    gen2d::trchta(base::kinfo("UTILISATEUR").substr(0, 24), nop0.subspan(22, 6), 6);
    nop0[28] = base::ichar4("NOPO");
    nop0[29] = nivs;
    // NOP1.
    std::int32_t a1 = 0, l1 = 0, count = 0;
    ajass(M, nopo_array(M, t1, 1, "RECOLC"), nopo_array(M, t2, 1, "RECOLC"), ts.name(1), a1, l1,
          count);
    ts.addr(1) = a1;
    ts.len(1) = std::max(l1, 0);
    M[ts.addr(0) + 31] = count;
    // NOP2.
    const std::int32_t npr = np1 + np2 - g.npc;
    const auto out2 = create(2, 1, 27);
    Nop2 r(out2);
    a = nopo_nop2(M, t1, "RECOLC");
    b = nopo_nop2(M, t2, "RECOLC");
    r(1) = ndim;
    r(2) = std::max(a(2), b(2));
    r(3) = std::max(a(3), b(3));
    r(4) = 1;
    for (int k = 5; k <= 21; ++k)
        r(k) = a(k) + b(k);
    // The loop has put the plain sum in word 15; the glued points come off here, and word 22
    // copies the result.
    r(15) = sum_of(15, static_cast<std::int64_t>(a(15)) + b(15) - g.npc);
    r(22) = r(15);
    r(23) = ntycoo;
    // A provisional value, replaced once NOP5 is filled and lpgdn can read it.
    r(24) = -100;
    r(25) = a(25) + b(25);
    r(26) = a(26) + b(26);
    r(27) = a(27);
    // NOP3: the coarse elements of mesh 2 follow those of mesh 1.
    if (r(25) > 0) {
        const auto n3 = create(3, 1, r(25));
        const auto s1 = nopo_array(M, t1, 3, "RECOLC"), s2 = nopo_array(M, t2, 3, "RECOLC");
        for (std::int32_t k = 0; k < a(25); ++k)
            n3[static_cast<std::size_t>(k)] = s1[static_cast<std::size_t>(k)];
        // Addresses of mesh 2 are raised by the NOP5 length of mesh 1: with 500 there, 1 becomes
        // 501. sum_of stops the run if one leaves the integers.
        for (std::int32_t k = 0; k < b(25); ++k)
            n3[static_cast<std::size_t>(a(25) + k)] =
                sum_of(25, static_cast<std::int64_t>(s2[static_cast<std::size_t>(k)]) + t1.len(5));
    } else {
        ts.len(3) = 0;
        ts.addr(3) = 0;
    }
    // NOP4: the points of mesh 1, then those of mesh 2 that were not glued.
    {
        // PER is the number of words of a point, 6 for doubles in 3 dimensions. With 4 points in
        // mesh 1 and the second of 3 points glued in mesh 2, points 1 and 3 of mesh 2 take places
        // 5 and 6. The array is filled exactly when POC2 has as many non-zero words as g.npc.
        const std::int32_t per = ndim * w;
        const auto n4 = create(4, ntycoo == 2 ? 2 : 5, npr * per);
        const auto s1 = nopo_array(M, t1, 4, "RECOLC"), s2 = nopo_array(M, t2, 4, "RECOLC");
        std::size_t o = 0;
        for (std::int32_t k = 0; k < np1 * per; ++k)
            n4[o++] = s1[static_cast<std::size_t>(k)];
        for (std::int32_t j = 1; j <= np2; ++j)
            if (g.npc == 0 || g.poc2[static_cast<std::size_t>(j - 1)] == 0)
                for (std::int32_t k = 0; k < per; ++k)
                    n4[o++] = s2[static_cast<std::size_t>((j - 1) * per + k)];
    }
    // NOP5.
    const auto n5 = create(5, 1, r(26));
    if (g.npc == 0) g.ielr.clear();
    rec2t5(g, n5);
    Nop2 rr = nopo_nop2(M, ts, "RECOLC");
    // lpgdn reads the finished records, so this word is set last; without records it is 0.
    rr(24) = r(26) > 0 ? gen2d::lpgdn(n5, ne1 + ne2, 1) : 0;

    // save_nopo is given the global table, so the new one is put there first.
    base::alnopo = ts;
    save_nopo(M, nfs, nivs, base::alnopo);
    // The spans in g look into these arrays, so they are freed only after rec2t5 has run.
    for (const char* name : {":RP1", ":RP2", "POC2", "POC1"})
        base::tuer(name, M);
    if (bavard > 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE RECOLC',/,1X,78('&'))");
}

} // namespace ops
