// The numbered settings table shown between two plots, its prompt and the items that change
// what the next picture shows.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/allocator.h"
#include "base/file_units.h"
#include "base/info.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/typed_answers.h"
#include "graphics/devices.h"
#include "graphics/dialogue.h"
#include "plot/driver.h"
#include "plot/mesh_questions.h"
#include "plot/state.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace plot {

namespace {

// Angles are kept in radians in the views and in degrees at the keyboard and in the table: 90
// typed is stored as about 1.5708 and multiplied back for display.
constexpr float RAD_TO_DEG = 180.0f / 3.1415925f;
constexpr float DEG_TO_RAD = 3.1415925f / 180.0f;

int imp() {
    return base::iinfo("I");
}
void line(std::string_view text) {
    rt::writef(imp(), "(A)", text);
}
void rule() {
    rt::writef(imp(), "(1X,78('-'))");
}
// The label of a row: its item number and its text, 44 characters.
std::string label(int item, std::string_view fr, std::string_view en) {
    // The columns add up to 3 + 2 + 3 + 26 + 1 + 9 = 44. The number is written into a string
    // already two characters long, with a leading zero if needed, so item 5 would show as 05.
    std::string num(2, ' ');
    rt::writei(num, "(I2.2)", item);
    return " | " + num + " | " + padded(tx(fr, en), 26) + "|" + std::string(9, ' ');
}
void row_text(int item, std::string_view fr, std::string_view en, std::string_view value) {
    rt::writef(imp(), "(A,A)", label(item, fr, en), padded(value, 44));
    rule();
}
// Names get 72 characters instead of 44, the width at which read_name reads them and
// displacement_file stores them.
void row_name(int item, std::string_view fr, std::string_view en, const std::string& value) {
    rt::writef(imp(), "(A,A)", label(item, fr, en), padded(value, 72));
    rule();
}
void row_int(int item, std::string_view fr, std::string_view en, std::int32_t value) {
    rt::writef(imp(), "(A,I6)", label(item, fr, en), value);
    rule();
}
void row_reals(int item, std::string_view fr, std::string_view en, float a) {
    rt::writef(imp(), "(A,G15.7)", label(item, fr, en), a);
    rule();
}
void row_reals(int item, std::string_view fr, std::string_view en, float a, float b, float c) {
    rt::writef(imp(), "(A,3G15.7)", label(item, fr, en), a, b, c);
    rule();
}

// The sign of the kind tells the two sorts of mesh apart: negative for a mesh in space, 0 or
// positive for a plane one.
bool three_d() {
    return ctrqno.kind(comtro.current()) < 0;
}

// The view the next picture uses.
int shown_view() {
    // A mesh never plotted has view 0 and uses view 1. Otherwise a pending change means that the
    // next picture moves on one view in the ring, so the table shows the values of that next view
    // and not those on the screen.
    const int v = comtrm.view(comtro.current());
    if (v == 0) return 1;
    return settings().pending == 0 ? v : next_view(v);
}

std::string_view items_text(std::int32_t items, bool in3d) {
    static constexpr std::string_view fr2[5] = {"PAS DE MAILLAGE", "TRIANGULATION",
                                                "CONTOUR GEOMETRIQUE", "FRONTIERE REFERENCEE",
                                                "MAILLAGE SHRINKE"};
    static constexpr std::string_view en2[5] = {"NO MESH", "TRIANGULATION", "GEOMETRIC BOUNDARY",
                                                "REFERENCED BOUNDARY", "SHRINKED MESH"};
    static constexpr std::string_view fr3[9] = {"PAS DE MAILLAGE",
                                                "ARETES DE LA PEAU (TOUTES)",
                                                "ARETES DE LA PEAU (VISIBLES)",
                                                "ARETES DE LA PEAU (CACHEES)",
                                                "PEAU SHRINKEE (TOUTES FACES)",
                                                "SHRINK DE LA PEAU (FACES VUES)",
                                                "SHRINK OUTER SURFACE (UNSEEN FACES)",
                                                "TOUS LES ELEMENTS",
                                                "TOUS LES ELEMENTS (SHRINK)"};
    static constexpr std::string_view en3[9] = {"NO MESH",
                                                "EDGES OF OUTER SURFACE (ALL)",
                                                "EDGES OF OUTER SURFACE (VISIBLE)",
                                                "EDGES OF OUTER SURFACE (INVISIBLE)",
                                                "SHRINKED OUTER SURFACE (ALL FACES)",
                                                "SHRINKED OUTER SURFACE (VIS. FACES)",
                                                "SHRINKED OUTER SURFACE (INV. FACES)",
                                                "ALL ELEMENTS",
                                                "ALL ELEMENTS (SHRINKED)"};
    // The sign carries the choice about coplanar edges and is dropped here, and larger values are
    // held to the last text: -2 in space gives the visible edges, 12 in the plane gives the shrunk
    // mesh. The index thus stays inside both tables.
    const std::size_t k = static_cast<std::size_t>(std::min(std::abs(items), in3d ? 8 : 4));
    return in3d ? tx(fr3[k], en3[k]) : tx(fr2[k], en2[k]);
}

// The values are those of the list for meshes in space; in the plane list, which stops at 4, only
// 4 applies.
bool shrink_items(std::int32_t items) {
    return items == 4 || items == 5 || items == 6 || items == 8;
}

// Rows appear only where they have a meaning for the current mesh: B file, ratio and load case
// with a deformation, observation and face rows in space. It mostly reads the settings, but the
// items word of a plane mesh is corrected on the way.
void print_table() {
    const DriverSettings& s = settings();
    const int c = comtro.current();
    const bool in3d = three_d();
    const bool deformed = ctrqno.deformed_items() != 0;
    rule();
    row_text(10, "TYPE DU DESSIN", "PLOT TYPE",
             deformed ? tx("MAILLAGE ET SA DEFORMEE", "MESH AND DEFORMATION")
                      : tx("MAILLAGE SEUL", "MESH ONLY"));
    row_int(11, "NUMERO DU PERIPHERIQUE", "DEVICE NUMBER", comtru.device());
    row_name(20, "MAILLAGE A DESSINER", "MESH TO PLOT", s.mesh_name);
    if (deformed) {
        row_name(21, "S.D. B UTILISEE", "S.D. B USED", s.b_name);
        row_reals(22, "RAPPORT DE DEFORMATION", "DEFORMATION RATIO", s.ratio);
        row_int(24, "CAS DE CHARGE", "LOAD CASE", s.load_case);
    }
    if (in3d) {
        const int e = view_entry(c, shown_view());
        // Mode 0 describes the view by two angles and an aperture, any other mode by two points.
        // Only the rows of the mode in force are printed, though the view holds both descriptions.
        const bool by_angles = comtrg.mode(e) == 0;
        row_text(
            15, "MODE D'OBSERVATION", "OBSERVATION MODE",
            by_angles
                ? tx("LONGITUDE / OX  LATITUDE  OUVERTURE", "LONGITUDE / OX  LATITUDE  APERTURE")
                : tx("POINT REGARDE   POINT OBSERVATEUR", "VIEWED POINT   VIEWING POINT"));
        if (by_angles) {
            row_reals(16, "LONGIT. LATIT.  OUVERTURE", "LONGIT. LATIT.  APERTURE",
                      comtrg.longitude(e) * RAD_TO_DEG, comtrg.latitude(e) * RAD_TO_DEG,
                      comtrg.aperture(e) * RAD_TO_DEG);
        } else {
            row_reals(17, "POINT REGARDE", "VIEWED POINT", comtrg.viewed(e, 0), comtrg.viewed(e, 1),
                      comtrg.viewed(e, 2));
            row_reals(18, "POINT D'OBSERVATION", "OBSERVATION POINT", comtrg.eye(e, 0),
                      comtrg.eye(e, 1), comtrg.eye(e, 2));
        }
    }
    row_text(31, "QUESTIONS SUR CE MAILLAGE", "QUESTIONS ABOUT THIS MESH", tx(" NON", " NO"));
    // Word 1 of comtrt is 0 for an automatic size and 1 for the size typed under item 30.
    if (comtrt[1] == 0)
        row_text(30, "TAILLE DU DESSIN", "PLOT SIZE", "AUTO");
    else
        row_reals(30, "TAILLE DU DESSIN", "PLOT SIZE", s.size);
    row_text(40, "TYPE DES CARACTERES", "CHARACTER TYPE",
             comtru.character_type() == 0 ? "HARD" : "SOFT");
    // A plane mesh has no coplanar edges and no kinds above 4, so a value left from a mesh in
    // space is brought into range and stored: -7 becomes 4. It must precede the row below, which
    // tests the value.
    if (!in3d) ctrqno.items() = std::min(std::abs(ctrqno.items()), 4);
    row_text(50, "ITEMS TRACES", "ITEMS TO BE PLOTTED", items_text(ctrqno.items(), in3d));
    if (in3d ? shrink_items(ctrqno.items()) : ctrqno.items() == 4)
        row_reals(23, "COEFFICIENT DE SHRINK", "SHRINK RATIO", s.shrink);
    if (!in3d && deformed)
        row_text(50, "ITEMS TRACES ( DEFORMEE )", "ITEMS PLOTTED (DEFORM)",
                 items_text(ctrqno.deformed_items(), false));
    if (in3d) {
        // A negative items word, for the initial or the deformed mesh, means that edges between
        // coplanar faces are drawn. One negative word is enough for the row to say so.
        const bool coplanar = ctrqno.items() < 0 || ctrqno.deformed_items() < 0;
        row_text(51, "ARETES COPLANAIRES", "COPLANAR EDGES",
                 coplanar ? tx("TRACEES", "DISPLAYED") : tx("ELIMINEES", "ELIMINATED"));
        row_reals(53, "CRITERE DE COPLANERITE", "COPLANARITY CRITERIUM", comeps);
        row_text(54, "REMPLISSAGE DES FACES", "COLOUR-IN FACES",
                 comlog[8] == 1 ? tx(" FACES COLOREES", " COLOURED-IN FACES")
                                : tx(" FACES COULEUR DU FOND", " FACES IN BACKGROUND COLOR"));
        // The selection applies to the drawings of visible or hidden edges only, kinds 2 and 3
        // with either sign; face_selection makes the same test before it asks.
        const int a = std::abs(ctrqno.items());
        if (a == 2 || a == 3)
            row_text(55, "SELECTION DES FACES", "SELECTION OF FACES",
                     s.faces[0] == 0 ? tx("NON", "NO") : tx("OUI", "YES"));
        row_text(56, "ORIENTATION DES FACES", "FACE ORIENTATION",
                 comlog[6] == 0 ? tx("ORIENTEES", "ORIENTED")
                                : tx("NON ORIENTEES", "NOT ORIENTED"));
        static constexpr std::string_view sfr[4] = {" NON", " ATTENUEE", " NORMALE", " ACCENTUEE"};
        static constexpr std::string_view sen[4] = {" NO", " LOW", " NORMAL", " HIGH"};
        // The level is clamped before it becomes an index, as are the number kind and the line
        // type below, so a stray value shows the nearest text instead of reading past the table.
        const std::size_t k = static_cast<std::size_t>(std::clamp(s.stereo, 0, 3));
        row_text(88, "STEREOSCOPIE", "STEREO VISION", tx(sfr[k], sen[k]));
    }
    row_text(60, "LEGENDE", "LEGEND", comtru.legend() == 1 ? tx("OUI", "YES") : tx("NON", "NO"));
    static constexpr std::string_view nfr[10] = {"AUCUN",
                                                 "ELEMENTS",
                                                 "POINTS",
                                                 "NOEUDS",
                                                 "SOUS-DOMAINES",
                                                 "TOUTES REFERENCES",
                                                 "REFERENCE DES POINTS",
                                                 "REFERENCE DES NOEUDS",
                                                 "REFERENCE DES ARETES",
                                                 "REFERENCE DES FACES"};
    static constexpr std::string_view nen[10] = {"NONE",
                                                 "ELEMENTS",
                                                 "POINTS",
                                                 "NODES",
                                                 "SUB-DOMAINS",
                                                 "ALL REFERENCES",
                                                 "POINT REFERENCES",
                                                 "NODE REFERENCES",
                                                 "EDGE REFERENCES",
                                                 "FACE REFERENCES"};
    const std::size_t nk = static_cast<std::size_t>(std::clamp(ctrqno.number_kind(), 0, 9));
    row_text(70, "NUMERO", "NUMBER", tx(nfr[nk], nen[nk]));
    static constexpr std::string_view lfr[4] = {"CONTINU", "POINTILLE", "TIRETE", "MIXTE"};
    static constexpr std::string_view len[4] = {"SOLID", "DOTTED", "DASHED", "MIXED"};
    // The line type is stored from 0 to 3, while the question of item 80 offers 1 to 4;
    // ask_line_type does the subtraction.
    const std::size_t lk = static_cast<std::size_t>(std::clamp(ctrqno.line_type(), 0, 3));
    row_text(80, "TYPE DES TRAITS", "LINE TYPE", tx(lfr[lk], len[lk]));
}

void prompt() {
    line(tx(" -- TRACE : 0 ,  ETAT ACTUEL : VOIR , FINIR : FIN ",
            " -- PLOT  : 0 , CURRENT STATUS : VIEW ,    END : END "));
    line(tx(" --         OU  NUMERO DE L'ITEM A MODIFIER ?",
            " --         OR NUMBER OF THE ITEM TO MODIFY  ?"));
}

using base::read_int;
using base::read_real;
std::string read_name() {
    std::string name(72, ' ');
    base::libcar(name);
    return name;
}

// The end asked by the user: the device is closed.
Choice end_now(std::int32_t& status) {
    // The end is reported twice, in the status and in the returned choice, and the device is
    // closed here, so a caller receiving Choice::End has no open device left from this dialogue.
    status = STATUS_END;
    gfx::enddev(std::abs(comtru.device()));
    return Choice::End;
}

// Item 20 and the question at start: a mesh chosen by name, asked again until one is read.
void mesh_by_name(base::SuperArray& M, std::string name) {
    // The name is taken by value because each refusal by choose_mesh replaces it with a newly
    // typed one. The loop is left only with a mesh that has been read.
    while (!choose_mesh(M, name)) {
        line(tx(" NOM DU FICHIER DE MAILLAGE       ?", " NAME OF FILE CONTAINING THE MESH ?"));
        name = read_name();
    }
}

// Item 21: the B file of the current mesh.
void displacement_file(base::SuperArray& M) {
    // Asks until a file opens or the name is blank. On success the slot holds the unit, the level
    // and the name of the file, which the restores of B in load_case and in the plot loops rely
    // on.
    DriverSettings& s = settings();
    const int c = comtro.current();
    for (;;) {
        line(tx(" FICHIER DES DEPLACEMENTS ?   ' '->QUITTER",
                " DISPLACEMENT FILE ?          ' '->QUIT"));
        std::string name = read_name();
        // The length is measured on a copy, so the name given to ouvrir keeps its full 72
        // characters whatever longg does to its argument.
        std::string trimmed = name;
        if (gfx::longg(trimmed) == 0) {
            line(" BLANK NAME: GO BACK TO MAIN CHOICE");
            // A blank name also takes back the 1 that item 10 sets before calling, so the plot
            // returns to the mesh alone.
            ctrqno.deformed_items() = 0;
            return;
        }
        // The earlier file is closed before a new unit is taken; 0 means that the slot has none.
        // If the new file does not open, the slot goes back to 0 and the question is put again,
        // the earlier file being already closed.
        if (ctrqno.b_unit(c) != 0) rt::close(ctrqno.b_unit(c));
        std::int32_t unit = 0;
        base::trunit(unit);
        ctrqno.b_unit(c) = unit;
        std::int32_t iostat = 0;
        base::ouvrir(unit, name, "OLD,UNFORMATTED", 0, iostat);
        if (iostat != 0) {
            rt::writef(imp(),
                       "('  %% ERREUR TRNOPW : MAUVAIS NOM DE FICHIER OU ','FICHIER ',I2,"
                       "' DEJA ATTACHE : ',A)",
                       unit, name);
            rt::close(unit);
            ctrqno.b_unit(c) = 0;
            continue;
        }
        ctrqsd.b_file(c) = padded(name, 72);
        s.b_name = ctrqsd.b_file(c);
        std::int32_t level = 0;
        // The level found for B is kept per slot, because each later sdrest of this structure has
        // to ask for it at the same level.
        base::nivlib(M, "B   ", level, 1);
        ctrqno.b_level(c) = level;
        std::array<std::int32_t, 16> table{};
        std::int32_t nomxtb = 0, iadxtb = 0;
        base::sdrest(M, "B   ", unit, level, table, 16, nomxtb, iadxtb);
        // The restore has moved the file forward. Rewinding lets load_case and the plot loops find
        // the structure from the beginning; load_case does the same after its own restore.
        rt::rewind(unit);
        // ND is the ninth word of the array whose address and length are words 8 and 9 of the
        // table. A shorter array counts as ND = 0, which stops the run with a message.
        const std::int32_t nd = table[9] >= 9 ? M[table[8] + 8] : 0;
        if (nd == 0) {
            line(tx(" ND = 0 : PLOTMX NE CONVIENT PAS", " ND = 0 : PLOTMX DOES NOT RUN "));
            stop_after_error(M);
        }
        // The deformed mesh starts as a triangulation in dotted lines: line type 1 is the second
        // entry of the table, so it stands out from an initial mesh in solid lines.
        ctrqno.deformed_items() = 1;
        ctrqno.deformed_line_type() = 1;
        s.pending = 1;
        return;
    }
}

// Item 24: the load case, among those of the B file of the current mesh.
void load_case(base::SuperArray& M) {
    DriverSettings& s = settings();
    const int c = comtro.current();
    const std::int32_t unit = ctrqno.b_unit(c);
    if (unit == 0) {
        line(tx(" %% ERREUR TRNOPW : PAS DE FICHIER DES DEPLACEMENTS (ITEM 21)",
                " %% ERROR TRNOPW : NO DISPLACEMENT FILE (ITEM 21)"));
        return;
    }
    std::array<std::int32_t, 16> table{};
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "B   ", unit, ctrqno.b_level(c), table, 16, nomxtb, iadxtb);
    rt::rewind(unit);
    // The number of cases is the third word of the same array, taken as 1 when it is absent or
    // below 1. The lower bound also keeps the clamp valid: with 5 cases an answer of 9 gives 5 and
    // an answer of 0 gives 1.
    const std::int32_t cases = table[9] >= 3 ? std::max(M[table[8] + 2], 1) : 1;
    if (langue == 1)
        rt::writef(imp(), "('  -- LOAD CASE TO PLOT ( FROM 1 TO ',I3,' )  ? ')", cases);
    else
        rt::writef(imp(), "('  -- CAS DE CHARGE A DESSINER ( ENTRE 1 ET ',I3,' ) ? ')", cases);
    s.load_case = std::clamp(read_int(), 1, cases);
    s.pending = 1;
}

// The list of item 50 under its title; the answer as an items word.
std::int32_t ask_items(std::string_view fr, std::string_view en, bool in3d) {
    rt::writef(imp(), "(A,A,A)", "  -- ", padded(tx(fr, en), 44), " : ");
    if (!in3d) {
        line(tx("     RIEN                    : 0", "     NOTHING                 : 0"));
        line("     TRIANGULATION           : 1");
        line(tx("     CONTOUR GEOMETRIQUE     : 2", "     GEOMETRIC BOUNDARY      : 2"));
        line(tx("     FRONTIERE REFERENCEE    : 3", "     REFERENCED BOUNDARY     : 3"));
        line("     SHRINK                  : 4  ?");
    } else {
        line(tx("     RIEN (TEST SEUL)          : 0", "     NOTHING (CHECK ONLY)      : 0"));
        line(tx("  ** ARETES PEAU (TOUTES)      : 1", "  ** OUTER SURFACE EDGES (ALL) : 1"));
        line(tx("     ARETES PEAU (VISIBLES)    : 2", "     OUTER SURFACE EDGES (VIS.): 2"));
        line(tx("     ARETES PEAU (INVISIBLES)  : 3", "     SURFACE EDGES (INVIS.)    : 3"));
        line(tx("     SHRINK PEAU (TOUTES FACES): 4", "     SHRINKED SURFACE (ALL F.) : 4"));
        line(tx("     SHRINK PEAU (FACES VUES)  : 5", "     SHRINKED SURFACE (SEEN F.): 5"));
        line(tx("     SHRINK PEAU (F. NON VUES) : 6", "     SHRINKED SURFACE(HIDDEN F.): 6"));
        line(tx("  ** TOUS LES ELEMENTS         : 7", "  ** ALL ELEMENTS              : 7"));
        line(tx("     TOUS LES ELEMENTS SHRINKES: 8 ?", "     ALL SHRINKED ELEMENTS     : 8 ?"));
    }
    const std::int32_t k = read_int();
    // The absolute value is taken in 64 bits because the most negative 32-bit integer has no
    // positive counterpart in 32 bits. The result is a plain kind without sign: -3 gives 3, and 12
    // gives 8 in space or 4 in the plane.
    const std::int64_t a = std::abs(static_cast<std::int64_t>(k));
    return static_cast<std::int32_t>(std::min<std::int64_t>(a, in3d ? 8 : 4));
}

void items_to_draw() {
    const bool in3d = three_d();
    // The earlier words are kept because their sign must survive the question: ask_items returns
    // no sign.
    const std::int32_t before = ctrqno.items(), before_def = ctrqno.deformed_items();
    ctrqno.items() = ask_items("MAILLAGE INITIAL", "INITIAL MESH", in3d);
    if (before_def != 0)
        ctrqno.deformed_items() = ask_items(" MAILLAGE DEFORME", " DEFORMED MESH", in3d);
    if (in3d) {
        // Puts the coplanar choice back on the new kind: -1 before and 7 typed gives -7. An
        // earlier 0 has no sign to keep and is treated like a negative one, so coplanar edges are
        // drawn until item 51 turns them off.
        if (before <= 0) ctrqno.items() = -ctrqno.items();
        if (before_def <= 0) ctrqno.deformed_items() = -ctrqno.deformed_items();
        if (ctrqno.number_kind() == 3 && ctrqno.items() != 1 && ctrqno.items() != 7) {
            ctrqno.number_kind() = 2;
            line(tx(" ATTENTION ON NE PEUT PAS VISUALISER LES NOEUDS",
                    "WARNING WE COULD NOT VISUALISE THE NODES"));
        }
    }
}

void numbers() {
    const bool in3d = three_d();
    // Node numbers are offered for any plane mesh, but in space only when the nodes are available
    // and the drawing shows all surface edges or all elements. The same flag decides below whether
    // an answer of 3 is accepted.
    const bool nodes =
        !in3d || (settings().nodes_available == 1 && (ctrqno.items() == 1 || ctrqno.items() == 7));
    line(tx(" PAS DE NUMERO : 0", " NO NUMBER     : 0"));
    if (nodes)
        line(tx(" ELEMENT : 1 - POINT : 2 - NOEUD : 3", " ELEMENT : 1 - POINT : 2 - NODE  : 3"));
    else
        line(" ELEMENT : 1 - POINT : 2");
    line(tx(" SOUS-DOMAINE       : 4", " SUB-DOMAIN         : 4"));
    line(tx(" REFERENCE (TOUTES) : 5", " REFERENCE (ALL)    : 5"));
    if (in3d)
        line(" REFERENCE POINTS   : 6");
    else
        line(tx(" REFERENCE POINTS   : 6 - NOEUDS : 7", " REFERENCE POINTS   : 6 - NODES  : 7"));
    if (in3d)
        line(tx(" REFERENCE ARETES   : 8 - FACES  : 9", " REFERENCE EDGES    : 8 - FACES  : 9"));
    else
        line(tx(" REFERENCE ARETES   : 8", " REFERENCE EDGES    : 8"));
    const std::int32_t answer = read_int();
    std::int32_t k = answer;
    // In space an answer that was not offered falls back to points: 7, references of nodes,
    // becomes 6, and 3, nodes, becomes 2 unless they are available.
    if (in3d) {
        if (k == 7) k = 6;
        if (k == 3 && !nodes) k = 2;
    }
    // A negative answer gives no numbers rather than a kind no view knows.
    ctrqno.number_kind() = std::clamp(k, 0, in3d ? 9 : 8);
    // The test uses the number as typed, not the corrected kind. Sub-domains and references can be
    // limited to one given number, with 0 standing for all; elements, points and nodes skip this
    // question.
    if (answer > 3) {
        rt::writef(imp(), "(A,A,A)", "  --  ",
                   padded(answer == 4 ? tx(" SOUS-DOMAINE", " SUB-DOMAIN") : " REFERENCE", 44),
                   " :");
        line(tx("  POUR TOUS NUMEROS  :  0", "  FOR ALL NUMBERS    :  0"));
        line(tx("  DE NUMERO N DONNE  :  N ?", "  OF GIVEN NUMBER N  :  N ?"));
        ctrqno.given_number() = read_int();
    }
}

std::int32_t ask_line_type(std::string_view fr, std::string_view en) {
    rt::writef(imp(), "(A,A,A)", " ", padded(tx(fr, en), 44), " : ");
    line(tx(" CONTINU  : 1  --   POINTILLE : 2", " SOLID    : 1  --   DOTTED    : 2"));
    line(tx(" TIRETE   : 3  --   MIXTE     : 4 ?", " DASHED   : 3  --   MIXED     : 4 ?"));
    std::int32_t t = read_int();
    // An answer outside 1 to 4 means a solid line. The value returned is one less than the one
    // typed, so 3 (dashed) is stored as 2.
    if (t > 4 || t < 1) t = 1;
    return t - 1;
}

void line_types() {
    // Each mesh is asked about only if it is drawn; an items word of 0 leaves its line type
    // unchanged.
    if (ctrqno.items() != 0)
        ctrqno.line_type() = ask_line_type(" MAILLAGE INITIAL", " INITIAL MESH");
    if (ctrqno.deformed_items() != 0)
        ctrqno.deformed_line_type() = ask_line_type(" MAILLAGE DEFORME", " DEFORMED MESH");
}

void stereo_level() {
    // This word is set to 1 when item 20 loads a mesh, and while it stays so the level cannot be
    // chosen.
    if (comlog[4] == 1) {
        line(tx(" PREMIER PASSAGE : IMPOSSIBLE", " FIRST TIME      : IMPOSSIBLE"));
        return;
    }
    line(tx(" NON            ----- 0", " NO             ----- 0"));
    line(tx(" ATTENUEE       ----- 1", " LOW            ----- 1"));
    line(tx(" NORMALE        ----- 2", " NORMAL         ----- 2"));
    line(tx(" ACCENTUE       ----- 3", " HIGH           ----- 3"));
    std::int32_t k = read_int();
    // An answer out of range switches stereo off; it is not moved to the nearest level, so 7 gives
    // 0 and not 3.
    if (k < 0 || k > 3) k = 0;
    settings().stereo = k;
}

void observation_mode() {
    const int c = comtro.current();
    if (comtrm.view(c) == 0) {
        line(tx(" PREMIER PASSAGE : VALEUR FIXE", " FIRST TIME      : FIXED VALUE"));
        return;
    }
    const int e = view_entry(c, comtrm.view(c));
    // Only the way of describing the view changes, between angles (0) and points (1); no value is
    // asked. A mesh not yet plotted has no view entry to change and is refused above.
    comtrg.mode(e) = comtrg.mode(e) == 0 ? 1 : 0;
}

void observation(int item) {
    DriverSettings& s = settings();
    const int c = comtro.current();
    // The counter shows how many observation items came in this cycle. The typed values go to the
    // next view, leaving the one on the screen as it is, and that next view must first be given a
    // full set of values.
    s.pending += 1;
    const int v = comtrm.view(c);
    const int target = view_entry(c, next_view(v));
    // For a mesh already plotted, the copy is made when the counter reaches 1 and not again. If 17
    // is followed by 18, the counter is 2 at the second, and the viewed point typed first is still
    // there when the eye is entered.
    if (s.pending == 1 || v == 0) {
        const int from = view_entry(c, v == 0 ? 1 : v);
        comtrg.mode(target) = comtrg.mode(from);
        comtrg.longitude(target) = comtrg.longitude(from);
        comtrg.latitude(target) = comtrg.latitude(from);
        comtrg.aperture(target) = comtrg.aperture(from);
        for (int k = 0; k < 3; ++k) {
            comtrg.eye(target, k) = comtrg.eye(from, k);
            comtrg.viewed(target, k) = comtrg.viewed(from, k);
        }
    }
    if (item == 16) {
        comtrg.mode(target) = 0;
        line(tx(" LONGIT. LATIT. OUVERTURE (DEGRE) ?", " LONGIT. LATIT.  APERTURE (DEGRE) ?"));
        // The three angles are kept in degrees in the settings and written to the view in radians,
        // as trnom3 and the table expect to find them there in one unit.
        s.longitude = read_real();
        s.latitude = read_real();
        s.aperture = read_real();
        comtrg.longitude(target) = s.longitude * DEG_TO_RAD;
        comtrg.latitude(target) = s.latitude * DEG_TO_RAD;
        comtrg.aperture(target) = s.aperture * DEG_TO_RAD;
    } else {
        // Items 17 and 18 both switch the view to points but replace just one of the two; the
        // other keeps the value copied from the view before.
        comtrg.mode(target) = 1;
        if (item == 17)
            line(tx(" POINT REGARDE        ( X Y Z )   ?", " VIEWED POINT         ( X Y Z )   ?"));
        else
            line(
                tx(" POINT D'OBSERVATION   ( X Y Z )   ?", " OBSERVATION POINT     ( X Y Z )   ?"));
        for (int k = 0; k < 3; ++k) {
            const float x = read_real();
            if (item == 17)
                comtrg.viewed(target, k) = x;
            else
                comtrg.eye(target, k) = x;
        }
    }
}

void face_selection() {
    const int a = std::abs(ctrqno.items());
    if (!three_d() || (a != 2 && a != 3)) return;
    DriverSettings& s = settings();
    line(tx(" NOMBRE DE NUMERO SELECTIONNES", " REFERENCE NUMBER"));
    // Word 0 holds the count and the references follow from word 1, so ten fit in the eleven words
    // the 3D loop receives. A count of 0 means no selection, which the table shows as NO.
    s.faces[0] = std::clamp(read_int(), 0, 10);
    for (int k = 1; k <= s.faces[0]; ++k) {
        line(tx("  NUMERO DE LA REFERENCE", " REFERENCE NUMBER"));
        s.faces[static_cast<std::size_t>(k)] = read_int();
    }
}

// Step 5 of a cycle: the defaults of view 1 of a mesh never plotted.
void first_view() {
    DriverSettings& s = settings();
    const int c = comtro.current();
    // Setting pending to 1 keeps the defaults from being written again when the table is
    // reprinted, and the test on it protects an observation already typed for a mesh not yet
    // plotted.
    if (comtrm.view(c) == 0 && s.pending == 0) {
        first_view_defaults(c);
        s.pending = 1;
    }
    // slots() only grows. The list of files under item 20 and the freeing of work arrays at the
    // end of a plot loop both run up to it.
    comtro.slots() = std::max(comtro.slots(), c);
}

} // namespace

// Prints the table, then answers items until the user asks for a plot or for the end. After most
// items only the prompt returns; the table comes back when an item sets the flag, or on S or V.
// Most items set pending, which tells the next picture that something has changed.
Choice settings_dialogue(base::SuperArray& M, std::int32_t& status) {
    DriverSettings& s = settings();
    bool table = true;
    for (;;) {
        if (table) {
            first_view();
            print_table();
        }
        table = false;
        prompt();
        std::string rep(4, ' ');
        base::libmaj(rep);
        const char first = rep[0];
        // No item number starts with 0, so the first character alone is enough to ask for the
        // plot.
        if (first == '0') return Choice::Plot;
        if (first == 'S' || first == 'V') {
            table = true;
            continue;
        }
        if (first == 'E' || first == 'F') return end_now(status);
        // Two characters are compared with each item number written in two columns. 50 matches
        // item 50; a lone 5 reads as "5 " and matches none, which leaves item at 0 and leads to
        // the error message.
        const std::string two = rep.substr(0, 2);
        static constexpr int ITEMS[] = {10, 11, 20, 30, 40, 31, 50, 51, 56, 53, 54, 55,
                                        88, 60, 70, 80, 21, 22, 23, 24, 15, 16, 17, 18};
        int item = 0;
        for (int k : ITEMS) {
            std::string num(2, ' ');
            rt::writei(num, "(I2)", k);
            if (two == num) {
                item = k;
                break;
            }
        }
        const int c = comtro.current();
        switch (item) {
        case 10:
            // A switch: a deformation shown is dropped at once, while turning it on needs a file,
            // so displacement_file decides whether the 1 set here stays.
            if (ctrqno.deformed_items() != 0) {
                ctrqno.deformed_items() = 0;
                s.pending = 1;
                table = true;
            } else {
                ctrqno.deformed_items() = 1;
                displacement_file(M);
            }
            break;
        case 11:
            // The old device is closed with its number negated and the number is set to 0 before
            // defdev fills in the new one. The stale flag makes the next plot loop load the
            // colours again, which it otherwise does only on the first picture.
            gfx::enddev(-std::abs(comtru.device()));
            comtru.device() = 0;
            gfx::defdev(comtru.device(), comtru.out_vector(), comtru.in_vector(), comtrc);
            s.colours_stale = true;
            break;
        case 20: {
            for (int k = 1; k <= comtro.slots(); ++k)
                rt::writef(
                    imp(), "(A,A)",
                    padded(tx(" --  FICHIER DEJA TRAITE  :", " --  FILE ALREADY USED    :"), 37),
                    ctrqsd.mesh(k));
            line(tx(" NOM DU FICHIER DE MAILLAGE       ?", " NAME OF FILE CONTAINING THE MESH ?"));
            const std::string name = read_name();
            // The array NAF2 is freed and word 1 of comvi1 cleared before the new mesh is read, so
            // nothing tied to the earlier mesh is carried over. Item 53 clears the same word when
            // the coplanarity criterion changes.
            base::tuer("NAF2", M);
            comvi1[1] = 0;
            comlog[4] = 1;
            mesh_by_name(M, name);
            table = true;
            break;
        }
        case 21:
            displacement_file(M);
            break;
        case 22:
            line(tx(" RAPPORT DE DEFORMATION           ?", " DEFORMATION RATIO                ?"));
            s.ratio = read_real();
            s.pending = 1;
            break;
        case 23:
            if (shrink_items(ctrqno.items())) {
                line(tx(" COEFFICIENT DE SHRINK            ?",
                        " SHRINK RATIO                     ?"));
                const float r = read_real();
                // A value that is not a number differs from itself and would pass through clamp
                // unchanged, so it is replaced by 0.8 first. Other answers are held between 0.25
                // and 0.95: 1.2 gives 0.95.
                s.shrink = r != r ? 0.8f : std::clamp(r, 0.25f, 0.95f);
            }
            break;
        case 24:
            load_case(M);
            break;
        case 30:
            // A fixed size goes back to automatic without a question. Otherwise a size is asked,
            // and 0 leaves it automatic; 20 sets the limits 0 to 20 in both directions, in words 2
            // to 5.
            if (comtrt[1] == 1) {
                comtrt[1] = 0;
            } else {
                line(tx(" TAILLE EN CM. OU 0.              ?",
                        " SIZE IN CM. OR 0.                ?"));
                const float size = read_real();
                if (size != 0) {
                    s.size = size;
                    comtrt[1] = 1;
                    comtrt.r(2) = 0.0f;
                    comtrt.r(3) = size;
                    comtrt.r(4) = 0.0f;
                    comtrt.r(5) = size;
                }
            }
            s.pending = 1;
            break;
        case 31: {
            ask_questions(M, c);
            std::int32_t yes = 0;
            base::repont(M, yes, tx(" -- FINIR", " -- END THE JOB"));
            if (yes == 1) return end_now(status);
            break;
        }
        case 40:
            comtru.character_type() = comtru.character_type() == 0 ? 1 : 0;
            break;
        case 50:
            items_to_draw();
            s.pending = 1;
            break;
        case 51:
            // Changing the sign switches coplanar edges on or off and keeps the kind. A word of 0
            // has no sign and stays 0.
            ctrqno.items() = -ctrqno.items();
            ctrqno.deformed_items() = -ctrqno.deformed_items();
            s.pending = 1;
            break;
        case 53:
            for (;;) {
                line(tx(" CRITERE DE COPLANERITE           ?",
                        " COPLANARITY CRITERIUM            ?"));
                const float e = read_real();
                // Zero, negative values and anything that is not a number fail this test, so the
                // question is repeated and the stored criterion stays positive.
                if (e > 0) {
                    comeps = e;
                    break;
                }
            }
            comvi1[1] = 0;
            s.pending = 1;
            break;
        case 54:
            comlog[8] = comlog[8] == 1 ? 0 : 1;
            s.pending = 1;
            break;
        case 55:
            face_selection();
            s.pending = 1;
            break;
        case 56:
            comlog[6] = comlog[6] == 0 ? 1 : 0;
            s.pending = 1;
            break;
        case 60:
            comtru.legend() = comtru.legend() == 1 ? 0 : 1;
            s.pending = 1;
            break;
        case 70:
            numbers();
            s.pending = 1;
            break;
        case 80:
            line_types();
            s.pending = 1;
            break;
        case 88:
            stereo_level();
            s.pending = 1;
            break;
        case 15:
            observation_mode();
            s.pending = 1;
            break;
        case 16:
        case 17:
        case 18:
            // pending is not set here because observation counts it up itself; forcing it to 1
            // would make the next observation item wrongly count as the second of the cycle.
            observation(item);
            break;
        default:
            line(tx(" ERREUR DE CHOIX : RETAPER LE NUMERO", " SELECTION ERROR : RETYPE NUMBER"));
            break;
        }
    }
}

} // namespace plot
