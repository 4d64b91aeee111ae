/*
 * Colours the elements of a stored mesh greedily, then rewrites its element records in colour
 * order. coule1 drives the run: it restores the mesh, creates cleared work arrays in M and hands
 * them to coule2, which leaves the record addresses in IAN5 and the new numbers in COR. renum
 * reads both to lay the records out again, so it has to come after coule2, while IAN5 still
 * describes the old NOP5. The colour table is then attached to the mesh, the work arrays are
 * destroyed and the result is saved.
 */
#include "gen2d/operators/coule.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/gibbs.h"
#include "runtime/format.h"

namespace ops {

namespace {

// Creates NAME with N integer words (at least one), cleared.
std::span<std::int32_t> cleared(base::SuperArray& M, std::string_view name, std::int32_t n,
                                std::int32_t& addr) {
    std::int32_t iexist = 0;
    // At least one word is requested, so a mesh with no elements or no nodes still gets an array
    // with an address and a span.
    base::readre(1, name, addr, std::max(n, 1), M, iexist);
    const auto s = M.ints(addr, std::max(n, 1));
    std::ranges::fill(s, 0);
    return s;
}

} // namespace

// First-fit method: the lowest uncoloured element opens a colour, and one forward pass over the
// later elements adds those that touch no node of the colour so far and match the opener in code,
// sub-domain and flag. COL and COU must come in cleared: 0 in COL means not yet coloured, and
// COU[0] is not written here although it is the start of the first colour.
void coule2(base::SuperArray& M, std::int32_t ne, std::int32_t noe, std::int32_t lvect,
            std::span<std::int32_t> mark, std::span<std::int32_t> col, std::span<std::int32_t> ian5,
            std::span<std::int32_t> cor, std::span<std::int32_t> cou, std::int32_t& nc,
            std::int32_t anop5, std::int32_t lnop5, std::span<const std::int32_t> list,
            std::int32_t nlc, std::int32_t ndim, std::int32_t ncopnp) {
    // A mesh without elements has no records, and perhaps no array for them.
    const auto n5 = lnop5 > 0 ? M.ints(anop5, lnop5) : std::span<std::int32_t>{};
    std::vector<RecordView> recs;
    walk_nop5(n5, ne, lnop5, ncopnp, "COULE2", [&](std::int32_t e, const RecordView& r) {
        // r.at counts from 1 inside NOP5, hence the -1 to get an address in M: with ANOP5 = 1000,
        // a record at 15 starts at 1014.
        ian5[static_cast<std::size_t>(e - 1)] = anop5 + r.at - 1;
        for (std::int32_t k = 0; k < r.nno; ++k) {
            const std::int32_t v = n5[static_cast<std::size_t>(r.at + 3 + k)];
            // The node numbers index MARK as v - 1 further down, so the range is checked before
            // the colouring starts.
            if (v < 1 || v > noe) record_fault("COULE2", r.at, "NUMERO DE NOEUD HORS DE 1 A NOE");
        }
        recs.push_back(r);
    });
    // The address just past the last record closes IAN5; renum takes a record's length as the
    // difference of two neighbouring addresses, and the last record needs this one.
    if (ne >= 0 && static_cast<std::size_t>(ne) < ian5.size())
        ian5[static_cast<std::size_t>(ne)] = anop5 + (ne > 0 ? recs.back().next - 1 : 0);
    const auto refs = list.first(static_cast<std::size_t>(
        std::clamp<std::int64_t>(nlc, 0, static_cast<std::int64_t>(list.size()))));
    // The reference flag: one of the edge (2D) or face (3D) references of the record is listed.
    auto flag = [&](const RecordView& r) {
        if (r.nref <= 0 || refs.empty()) return 0;
        std::int32_t n = 0;
        // With another pairing of dimension and reference kind N stays 0, and the element gets
        // flag 0.
        if (ndim == 2 && r.kind == 2)
            n = base::nbaret(r.code);
        else if (ndim == 3 && r.kind == 1)
            n = base::nbface(r.code);
        // NREF counts the kind word too, so no more than NREF - 1 references follow it.
        n = std::min(n, r.nref - 1);
        for (std::int32_t j = 1; j <= n; ++j)
            if (std::ranges::find(refs, n5[static_cast<std::size_t>(r.iref + j - 1)]) != refs.end())
                return 1;
        return 0;
    };
    auto nodes = [&](const RecordView& r) {
        return n5.subspan(static_cast<std::size_t>(r.at + 3), static_cast<std::size_t>(r.nno));
    };
    nc = 0;
    std::int32_t placed = 0;
    std::vector<std::int32_t> flags(recs.size());
    for (std::size_t e = 0; e < recs.size(); ++e)
        flags[e] = flag(recs[e]);
    for (std::int32_t e = 1; e <= ne; ++e) {
        const auto ue = static_cast<std::size_t>(e - 1);
        if (col[ue] != 0) continue;
        ++nc;
        // The negative value both records the colour and takes the element out of the later
        // passes, which skip a nonzero COL.
        col[ue] = -nc;
        cor[ue] = ++placed;
        std::int32_t size = 1;
        const RecordView& re = recs[ue];
        // A node may occur in several colours but once within a colour, so the marks start again
        // from 0 for each new colour.
        std::ranges::fill(mark.first(static_cast<std::size_t>(noe)), 0);
        for (std::int32_t v : nodes(re))
            mark[static_cast<std::size_t>(v - 1)] = 1;
        for (std::int32_t c = e + 1; c <= ne; ++c) {
            const auto uc = static_cast<std::size_t>(c - 1);
            if (col[uc] != 0) continue;
            const RecordView& rc = recs[uc];
            const auto nc_nodes = nodes(rc);
            if (std::ranges::any_of(nc_nodes, [&](std::int32_t v) {
                    return mark[static_cast<std::size_t>(v - 1)] != 0;
                }))
                continue;
            // The comparison is with the element that opened the colour, which is enough to keep
            // code, sub-domain and flag uniform over the whole colour.
            if (rc.code != re.code || rc.sd != re.sd || flags[uc] != flags[ue]) continue;
            col[uc] = -nc;
            if (placed >= ne) {
                rt::writef(printer(),
                           "(' ERREUR COULE2 : ELEMENT EN COURS',2I6,' ELEMENTS COLORIES ',I6,"
                           "' ELEMENTS DANS LE MAILLAGE')",
                           c, placed, ne);
                base::stop_error();
            }
            cor[uc] = ++placed;
            ++size;
            for (std::int32_t v : nc_nodes)
                mark[static_cast<std::size_t>(v - 1)] = 1;
            // SIZE is at least 2 here, so an LVECT of 1 or less never matches and sets no limit.
            // With LVECT = 64 the colour closes at its 64th element, and the remaining candidates
            // wait for a later colour.
            if (size == lvect) break;
        }
        cou[static_cast<std::size_t>(nc)] = placed;
    }
    rt::writef(printer(), "(' NOMBRE DE COULEURS UTILISEES = ',I6)", nc);
    if (cou[static_cast<std::size_t>(nc)] != ne) {
        rt::writef(printer(),
                   "(' ERREUR COULE2 - ELEMENTS NON COLORIES :',' NC - NE - COU(NC+1) = ',3I6)", nc,
                   ne, cou[static_cast<std::size_t>(nc)]);
        base::stop_error();
    }
    for (std::int32_t e = 1; e <= ne; ++e) {
        const std::int32_t c = col[static_cast<std::size_t>(e - 1)];
        if (c > 0) {
            rt::writef(printer(), "(' ERREUR COULE2 : ELEMENT',I6,'NON COLORIE')", e);
            base::stop_error();
        }
        if (c < -nc) {
            rt::writef(printer(), "(' ERREUR COULE2 : ELEMENT',I6,'MAL COLORIE')", e);
            base::stop_error();
        }
    }
}

void renum(base::SuperArray& M, std::span<const std::int32_t> cor, std::span<std::int32_t> per,
           std::int32_t lnop5, std::int32_t ne, std::int32_t name5,
           std::span<const std::int32_t> ian5, std::int32_t& anop5) {
    // PER is the inverse of COR: COR = 3, 1, 2 gives PER = 2, 3, 1. It is filled even when there
    // are no records to move.
    shell(cor, ne, per);
    if (lnop5 <= 0) return;
    std::int32_t aren = 0, iexist = 0;
    base::readre(1, ":REN", aren, lnop5, M, iexist);
    std::int32_t w = aren;
    for (std::int32_t k = 1; k <= ne; ++k) {
        const std::int32_t e = per[static_cast<std::size_t>(k - 1)];
        const std::int32_t from = ian5[static_cast<std::size_t>(e - 1)];
        const std::int32_t to = ian5[static_cast<std::size_t>(e)];
        // The records differ in length, so W advances by the length of the one just copied, and
        // the copies end up without gaps in the new order.
        base::trtata(M, from, w, to - from);
        w += to - from;
    }
    std::int32_t len = 0;
    // The old NOP5 is destroyed first so that its name is free for :REN; the renaming then hands
    // the new address back through ANOP5.
    base::tuer(base::char4(name5), M);
    gen2d::renomm(":REN", base::char4(name5), anop5, len, M);
}

void coule1(base::SuperArray& M, std::int32_t nf1, std::int32_t niv1, std::int32_t nf2,
            std::int32_t niv2, std::int32_t lvect, std::string_view nomcou,
            std::span<const std::int32_t> list, std::int32_t nlc) {
    const int imp = base::iinfo("I");
    const std::int32_t bavard = base::iinfo("BAVARD");
    if (bavard != 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE COULE1 : ',A,/)", base::kinfo("TITRE"));
    base::Alnopo& table = base::alnopo;
    restore_nopo(M, nf1, niv1, table);
    Nop2 in2 = nopo_nop2(M, table, "COULE1");
    const std::int32_t ndim = in2(1), ncopnp = in2(4), ne = in2(5), noe = in2(15);
    if (ne < 0 || noe < 0) record_fault("COULE1", 0, "NOMBRE D'ELEMENTS OU DE NOEUDS NEGATIF");
    // Names in M have four characters, so a shorter one is padded with blanks; this is why the
    // test below compares with "COL " and not "COL".
    const std::string name = (std::string(nomcou) + "    ").substr(0, 4);
    // The colour table may not take the name of a work array (those of this module, those of
    // the other modules, which begin with ':') nor of an array of a mesh structure.
    const bool nopo_name =
        name[0] == 'N' && name[1] == 'O' && (name[3] == '%' || (name[3] >= '0' && name[3] <= '5'));
    if (name[0] == ':' || nopo_name || name == "MARK" || name == "COL " || name == "IAN5" ||
        name == "NBIS" || name == "    ") {
        rt::writef(imp, "(' %% ERREUR COULE1 : LE NOM ',A4,' EST RESERVE A UN TABLEAU DE TRAVAIL')",
                   name);
        base::stop_error();
    }
    std::int32_t amark = 0, acol = 0, aian5 = 0, acou = 0, acor = 0, aper = 0;
    const auto mark = cleared(M, "MARK", noe, amark);
    const auto col = cleared(M, "COL", ne, acol);
    const auto ian5 = cleared(M, "IAN5", ne + 1, aian5);
    const auto cou = cleared(M, name, ne + 1, acou);
    const auto cor = cleared(M, ":COR", ne, acor);
    const auto per = cleared(M, ":PER", ne, aper);
    // With two different levels the mesh is copied before the renumbering, as renum replaces the
    // NOP5 that TABLE describes.
    if (niv2 != niv1) copy_nopo(M, 6, niv1, niv2, table);
    if (bavard > 2) rt::writef(imp, "(' COLORATION DES ELEMENTS',/,1X,27('-'))");
    // The length is read through TABLE again, since the copy above may have changed the arrays it
    // describes.
    const std::int32_t lnop5 = nopo_nop2(M, table, "COULE1")(26);
    if (lnop5 < 0 || lnop5 > table.len(5))
        record_fault("COULE1", lnop5, "LONGUEUR DE NOP5 INCORRECTE");
    std::int32_t nc = ne;
    coule2(M, ne, noe, lvect, mark, col, ian5, cor, cou, nc, table.addr(5), lnop5, list, nlc, ndim,
           ncopnp);
    if (bavard > 0) rt::writef(imp, "(' RENUMEROTATION DES ELEMENTS',/,1X,27('-'))");
    if (bavard > 5 && ne > 0) {
        rt::writef(imp, "(' TABLEAU DE CORRESPONDANCE : ANCIEN NUMERO',' --> NOUVEAU NUMERO DE "
                        "L''ELEMENT ,COULEUR:',/,2X,75('-'),/)");
        // Verbosity 6 to 8 prints the first 30 elements at most, a higher one prints them all. The
        // third number of a triple comes from COL and is therefore minus the colour.
        const std::int32_t n = bavard >= 6 && bavard <= 8 ? std::min(ne, 30) : ne;
        std::vector<std::int32_t> triples;
        for (std::int32_t e = 1; e <= n; ++e) {
            triples.push_back(e);
            triples.push_back(cor[static_cast<std::size_t>(e - 1)]);
            triples.push_back(col[static_cast<std::size_t>(e - 1)]);
        }
        rt::writef(imp, "(5(' *',3I6),' *')", triples);
    }
    renum(M, cor, per, lnop5, ne, table.name(5), ian5, table.addr(5));

    // The colour table attached to the mesh, after the entries it has already.
    const auto nop0 = nopo_array(M, table, 0, "COULE1");
    const std::int32_t nass = nop0.size() >= 32 ? std::max(nop0[31], 0) : 0;
    // The new entry follows the NASS entries the descriptor counts.
    const std::int32_t len1 = std::min(std::max(table.len(1), 0), 22 * nass);
    std::int32_t anbis = 0, iexist = 0;
    base::readre(1, "NBIS", anbis, 22 * nass + 22, M, iexist);
    std::ranges::fill(M.ints(anbis, 22 * nass + 22), 0);
    base::trtata(M, table.addr(1), anbis, len1);
    const auto entry = M.ints(anbis + 22 * nass, 22);
    entry[0] = base::ichar4(name);
    entry[1] = acou;
    // COU was allocated for NE + 1 words, but the entry declares the NC + 1 that carry totals.
    entry[2] = nc + 1;
    entry[3] = 1;
    gen2d::trchta(name + "(I+1):CONTIENT LE NOMBRE D ELEMENTS DEJA COLORIES,COULEURS 1 A I",
                  entry.subspan(4, 18), 18);
    if (nop0.size() >= 32) nop0[31] = nass + 1;
    base::tuer(base::char4(table.name(1)), M);
    gen2d::renomm("NBIS", base::char4(table.name(1)), table.addr(1), table.len(1), M);

    // The colour table is absent from this list because the entry just added refers to it; it has
    // to exist when the mesh is saved.
    for (const char* w : {"MARK", "COL", "IAN5", ":COR", ":PER"})
        base::tuer(w, M);
    save_nopo(M, nf2, niv2, table);
    if (bavard > 0) rt::writef(imp, "(' FIN DU MODULE COULE1 ',/,1X,78('&'))");
}

} // namespace ops
