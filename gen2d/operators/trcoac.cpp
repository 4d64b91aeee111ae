/*
 * Extracts the element sides whose reference is in a given list, edges in 2D and faces in 3D, and
 * makes a mesh of them at another level. One walk over the input has trcoa2 append a record for a
 * chosen side to the work array :EXT, counting in a copy of NOP2. trcoa3 then lists the nodes, and
 * the points where they differ, and trcoa4 brings over the coordinates from that list. :EXT
 * becomes NOP5 by a change of name. The work arrays are created with all the free memory, so one
 * must be cut to size before the next is made.
 */
#include "gen2d/operators/trcoac.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/frame.h"
#include "runtime/format.h"

namespace ops {

namespace {

// The French or the English text by the information key LANGUE.
const char* say(const char* fr, const char* en) {
    return base::iinfo("LANGUE") != 0 ? en : fr;
}

void rule72() {
    rt::writef(printer(), "(1X,72('&'))");
}

// Creates NAME with all the free memory; its address and length.
void largest(base::SuperArray& M, const std::string& name, std::int32_t& iadr, std::int32_t& len) {
    std::int32_t ifree = 0, iexist = 0;
    base::maxtam(M, ifree, len);
    // What nbmcha counts for the name is left out of the free space, and the length is at least 1.
    // Until the caller shortens the array by a second readre, little or no room is left for
    // another.
    len = std::max(len - base::nbmcha(name), 1);
    base::readre(1, name, iadr, len, M, iexist);
}

} // namespace

void trcoac(base::SuperArray& M, std::span<const std::int32_t> noref, std::int32_t nbref,
            std::int32_t nfe, std::int32_t ninope, std::int32_t nfs, std::int32_t ninops) {
    const int imp = printer();
    const std::int32_t bavard = base::iinfo("BAVARD");
    if (bavard != 0) {
        rule72();
        rt::writef(imp, "(A,A)", say(" APPEL DE TRCOAC:", " START OF TRCOAC:"),
                   base::kinfo("TITRE").substr(0, 72));
        rule72();
    }
    // The output level may not be the input one: the new arrays would take the places of the
    // input's own while it is being read.
    if (ninops == ninope) {
        rt::writef(imp,
                   say("(' ERREUR TRCOAC: NIVEAUX D''ENTREE ET DE SORTIE IDENTIQUES :',2I3)",
                       "(' ERROR TRCOAC: SAME INPUT AND OUTPUT LEVELS :',2I3)"),
                   ninope, ninops);
        base::arret(88);
    }
    // At most 100 references are used, and no more than NOREF holds; a negative NBREF gives an
    // empty list, which selects nothing.
    const std::span<const std::int32_t> refs =
        noref.first(static_cast<std::size_t>(std::clamp<std::int64_t>(
            std::min<std::int64_t>(nbref, 100), 0, static_cast<std::int64_t>(noref.size()))));

    base::Alnopo& table = base::alnopo;
    restore_nopo(M, nfe, ninope, table);
    Nop2 in2 = nopo_nop2(M, table, "TRCOAC");
    const std::int32_t ndim = in2(1), ncopnp = in2(4), ne = in2(5), nsup = in2(13);
    const std::int32_t w16 = in2(16), w17 = in2(17), w18 = in2(18), npin = in2(22),
                       ntycoo = in2(23), lnop5in = in2(26);
    if (ndim != 2 && ndim != 3) {
        rt::writef(imp,
                   say("(' ERREUR TRCOAC: DIMENSION',I3,'  NON TRAITEE')",
                       "(' ERROR TRCOAC: DIMENSION',I3,'  FORBIDDEN')"),
                   ndim);
        base::arret(88);
    }
    if (nsup > 0) {
        rt::writef(imp, say("(' ERREUR TRCOAC: ON NE TRAITE PAS LES SUPER ELEMENTS',/,16X,"
                            "'ON NE TRAITE PAS LES ELEMENTS GROSSIERS')",
                            "(' ERROR TRCOAC: NO SUPER ELEMENT NOR COARSE ELEMENT')"));
        base::arret(881);
    }
    // NOP4 must be long enough for the points announced: 10 points in space with two words per
    // coordinate need 60 words. The product is formed in 64 bits.
    if (w16 < 0 || w17 < 0 || w18 < 0 || npin < 0 ||
        static_cast<std::int64_t>(ndim) * npin * (ntycoo == 2 ? 1 : 2) > table.len(4))
        record_fault("TRCOAC", 0, "NOP2 ET NOP4 INCOMPATIBLES");

    // The longest record one new element can need.
    const std::int64_t np0 = ncopnp == 0;
    std::int64_t lmax = 0;
    if (ndim == 2) {
        lmax = static_cast<std::int64_t>(w16) + 9 + 3 * np0;
    } else {
        // Word 11 appears in both tests because a pentahedron has triangular and quadrangular
        // faces; the longer record wins. With w16 = 1, w17 = 0, w18 = 1 and points equal to nodes,
        // the two lengths are 17 and 22.
        if (in2(10) > 0 || in2(11) > 0) lmax = 3LL * w16 + w17 + 14 + 4 * np0;
        if (in2(11) > 0 || in2(12) > 0)
            lmax = std::max<std::int64_t>(lmax, 4LL * w16 + w18 + 17 + 5 * np0);
    }

    // The new NOP2 and the new records are built aside: the output level stays as it was until
    // the whole input has been read.
    std::array<std::int32_t, 27> out2{};
    std::ranges::copy(in2.words(), out2.begin());
    // Words 5 and 26 must start from zero, since trcoa2 counts the new elements and their words
    // there. The words not listed keep the input's values, among them the dimension and the
    // coordinate type.
    for (int k : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 26})
        out2[static_cast<std::size_t>(k - 1)] = 0;
    const auto n5in = nopo_array(M, table, 5, "TRCOAC");
    const auto n4in = nopo_array(M, table, 4, "TRCOAC");
    std::int32_t asup = 0, lsup = 0;
    largest(M, ":EXT", asup, lsup);
    const auto super = M.ints(asup, lsup);
    std::int32_t iw = 1;
    walk_nop5(n5in, ne, lnop5in, ncopnp, "TRCOAC", [&](std::int32_t, const RecordView& r) {
        if (r.nref <= 0) return;
        const bool plane = ndim == 2;
        // Only records that carry references of the sides sought can match: kind 2 has them for
        // edges, kind 1 for faces.
        if ((plane && r.kind != 2) || (!plane && r.kind != 1)) return;
        const std::int32_t n = plane ? base::nbaret(r.code) : base::nbface(r.code);
        const std::int32_t nf = plane ? 0 : std::max(base::nbface(r.code), 0);
        // The reference part holds its kind, then faces, edges and possibly vertices. A triangle
        // in the plane needs at least 1 + 0 + 3 = 4 words, a hexahedron 1 + 6 + 12 = 19.
        if (n > 0 && r.nref < 1 + nf + base::nbaret(r.code))
            record_fault("TRCOAC", r.at, "REFERENCES INCOMPLETES");
        const auto rec = n5in.subspan(static_cast<std::size_t>(r.at - 1),
                                      static_cast<std::size_t>(r.next - r.at));
        for (std::int32_t j = 1; j <= n; ++j) {
            // r.iref - r.at is the index of the kind word within REC, so adding j reaches the
            // reference of side j.
            const std::int32_t ref = rec[static_cast<std::size_t>(r.iref - r.at + j)];
            if (std::ranges::find(refs, ref) == refs.end()) continue;
            // IW is the next free position counted from 1, so IW - 1 words are in use. The room is
            // tested against the longest record before trcoa2 writes.
            if (lsup - (iw - 1) < lmax) {
                rt::writef(imp, "(A)",
                           say(" ERREUR TRCOAC: DEPASSEMENT DANS LE SUPER TABLEAU",
                               " ERROR TRCOAC: SUPER TABLE TOO SMALL"));
                base::arret(882);
            }
            std::int32_t lw = 0;
            trcoa2(out2, rec, j, super, iw, lw);
            // The nodes and points written must be those of the input.
            const std::int32_t nno = super[static_cast<std::size_t>(iw + 2)];
            for (std::int32_t k = 0; k < nno; ++k) {
                const std::int32_t v = super[static_cast<std::size_t>(iw + 3 + k)];
                if (v < 1 || v > in2(15) || (ncopnp == 1 && v > npin))
                    record_fault("TRCOAC", r.at, "NUMERO DE NOEUD HORS DU MAILLAGE");
            }
            if (ncopnp == 0) {
                // The point count comes right after the nodes, then the points, which later select
                // coordinates in NOP4.
                const std::int32_t npo = super[static_cast<std::size_t>(iw + 3 + nno)];
                for (std::int32_t k = 0; k < npo; ++k) {
                    const std::int32_t v = super[static_cast<std::size_t>(iw + 4 + nno + k)];
                    if (v < 1 || v > npin)
                        record_fault("TRCOAC", r.at, "NUMERO DE POINT HORS DU MAILLAGE");
                }
            }
            iw += lw;
        }
    });
    // O2 is a view of OUT2: the counts set through it below reach the output when OUT2 is copied
    // into the new NOP2.
    Nop2 o2(out2);
    const std::int32_t lnop5 = o2(26), nenew = o2(5);
    const std::string noname = std::string("/NO") + base::numalp(ninops);
    const std::string title = say("NUMEROS INITIAUX DES NOEUDS", "INITIAL NUMBERS OF NODES");

    std::int32_t ano = 0, lno = 0, apoi = 0, lpoi = 0, iexist = 0;
    if (lnop5 == 0) {
        rt::writef(imp,
                   say("(' AUCUNE ARETE EN 2 D',' OU AUCUNE FACE EN 3 D A LA REFERENCE ',(I6))",
                       "(' NO EDGE IN 2 D ',' OR NO FACE IN 3 D WITH THE REFERENCE ',(I6))"),
                   refs);
        // An empty mesh: no node, no point, no element.
        o2(15) = o2(22) = o2(24) = o2(25) = 0;
        // One zero word is kept so that :EXT still exists when it is renamed to NOP5.
        base::readre(1, ":EXT", asup, 1, M, iexist);
        M[asup] = 0;
    } else {
        base::readre(1, ":EXT", asup, lnop5, M, iexist);
        const auto n5 = M.ints(asup, lnop5);
        // :EXT has just been cut to its used length, which gives back the memory this list takes.
        // The list is in turn cut to COUNT before :POI is made.
        largest(M, noname, ano, lno);
        std::int32_t count = 0, spread = 0;
        trcoa3(1, lno, ncopnp, nenew, n5, count, M.ints(ano, lno), spread);
        base::readre(1, noname, ano, count, M, iexist);
        lno = count;
        o2(15) = count;
        o2(24) = spread;
        o2(25) = 0;
        if (ncopnp == 0) {
            largest(M, ":POI", apoi, lpoi);
            std::int32_t npts = 0, sp = 0;
            trcoa3(2, lpoi, ncopnp, nenew, n5, npts, M.ints(apoi, lpoi), sp);
            base::readre(1, ":POI", apoi, npts, M, iexist);
            lpoi = npts;
            o2(22) = npts;
        } else {
            // Points and nodes coincide here, so one count serves for both and no point list is
            // built.
            o2(22) = count;
        }
    }

    // The output level: NOP0 to NOP2 copied, then the new arrays in place of the others.
    copy_nopo(M, 3, ninope, ninops, table);
    auto name = [&](int i) { return base::char4(table.name(i)); };
    // NOP1 describes one attached array, the initial node numbers: name, address, length and type
    // in 4 words, then 18 words of title.
    table.len(1) = 22;
    base::readre(1, name(1), table.addr(1), 22, M, iexist);
    const auto entry = M.ints(table.addr(1), 22);
    std::ranges::fill(entry, 0);
    entry[0] = base::ichar4(noname);
    entry[1] = lnop5 == 0 ? 0 : ano;
    entry[2] = lnop5 == 0 ? 0 : lno;
    entry[3] = 1;
    gen2d::trchta(title, entry.subspan(4, 18), 18);
    const auto nop0 = nopo_array(M, table, 0, "TRCOAC");
    if (nop0.size() >= 32) nop0[31] = 1;
    std::ranges::copy(out2, nopo_nop2(M, table, "TRCOAC").words().begin());

    base::tuer(name(3), M);
    table.addr(3) = table.len(3) = 0;
    const std::int32_t npnew = o2(22);
    const std::int32_t per = ntycoo == 2 ? 1 : 2;
    const std::int32_t len4 = ndim * npnew * per;
    // Double precision coordinates take two words: 50 points in space need 300 words against 150
    // in single precision. An empty mesh has no NOP4 at all.
    if (len4 > 0) {
        table.len(4) = len4;
        base::readre(ntycoo == 2 ? 2 : 5, name(4), table.addr(4), len4, M, iexist);
        // The list gives the initial number for a new one, so trcoa4 can find the coordinates in
        // the input's NOP4.
        const auto list = ncopnp == 0 ? M.ints(apoi, lpoi) : M.ints(ano, lno);
        // The input's arrays stay where they are while the output level is built.
        trcoa4(ntycoo, ndim, npnew, list, n4in, M.ints(table.addr(4), len4));
    } else {
        base::tuer(name(4), M);
        table.addr(4) = table.len(4) = 0;
    }
    // The records built aside become NOP5 without a copy. This must come before save_nopo, which
    // needs the address and length set here.
    gen2d::renomm(":EXT", name(5), table.addr(5), table.len(5), M);
    base::tuer(":POI", M);

    save_nopo(M, nfs, ninops, table);
    if (bavard != 0) {
        rule72();
        rt::writef(imp, "(A)", say(" FIN DE TRCOAC", " END OF TRCOAC"));
        rule72();
    }
}

} // namespace ops
