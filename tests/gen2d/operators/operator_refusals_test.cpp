// Meshes the operators refuse, through grid2x: each refusal writes its message and stops the
// run (exit status 1, or the abort of an error stop with its code; AIGU returns and the run goes
// on with the next keyword), never reads or writes
// outside an array, and leaves the output level as it stood. The allocation trace, switched on
// just before the refused keyword, shows every array released: none of the output level's.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "operator_runs_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/record_file.h"

namespace {

using namespace opstest;

// Frames a body as a whole command file, with the title line first and FIN last. BODY must end
// with its own newline, otherwise FIN would be joined to the last keyword line.
std::string file(const std::string& body) {
    return "'REFUS'\n" + body + "FIN\n";
}

// Two triangles whose nodes are not their points (NCOPNP 0): nodes (4, 3, 2) and (4, 2, 1) on
// the points (1, 2, 3) and (1, 3, 4) of the unit square, sides referenced 1, point 1 referenced 7.
const Words not_points_nop2 = {2, 7, 1, 0, 2, 0, 0, 2, 0, 0, 0, 0,  0, 2,
                               4, 0, 0, 0, 0, 0, 0, 4, 2, 4, 0, 36, 1};
// Two records of 18 words. After the node count 3 and the nodes 4, 3, 2 come a point count 3 and
// the points 1, 2, 3, which a mesh whose nodes are its points leaves out. Then 2, the side
// references 1, 1, 0 and the point references 7, 0, 0. The total, 36, is word 26 of
// not_points_nop2 and has to follow any change here.
const Words not_points_nop5 = {3, 7, 1, 3, 4, 3, 2, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0,
                               3, 7, 1, 3, 4, 2, 1, 3, 1, 3, 4, 2, 0, 1, 1, 7, 0, 0};
// Pairs x, y in point order: 1 at (0, 0), 2 at (1, 0), 3 at (1, 1), 4 at (0, 1). Both the refused
// meshes and the expected result of the extraction rest on this order.
const std::vector<float> square_xy = {0, 0, 1, 0, 1, 1, 0, 1};

// A plane mesh of two triangles of NOPO layout, with NOP2 words changed by CHANGES (word, value).
std::string mesh_file(const std::vector<std::pair<int, std::int32_t>>& changes,
                      Words nop5 = {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0,
                                    3, 7, 1, 3, 1, 3, 4, 2, 0, 1, 1, 7, 0, 0},
                      const Words& nop3 = {}) {
    // Consistent values for the default NOP5: word 4 (NCOPNP) is 1, word 5 announces 2 elements,
    // word 8 gives 2 triangles, words 15 and 22 give 4 nodes and 4 points, and word 26 is the
    // length 28 of NOP5, two records of 14 words.
    Words nop2 = {2, 7, 1, 1, 2, 0, 0, 2, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, 0, 0, 4, 2, 4, 0, 28, 1};
    // The numbers in CHANGES count from 1, hence the k - 1; they must lie in 1 to 27, as the index
    // is not checked. Nothing is recomputed from NOP5: a caller passing records of another length
    // gives word 26 too, as {26, 20} does for a triangle of 14 words followed by a segment of 6.
    for (const auto& [k, v] : changes)
        nop2[static_cast<std::size_t>(k - 1)] = v;
    // NOP3 goes out as given, whatever word 25 says. The Q4T case on coarse elements uses this:
    // word 25 set to 2 with a NOP3 of one word brings the message that NBEGM and LNOP3 disagree.
    return nopo_file_bytes(nop2, square_xy, nop5, nop3);
}

// One run that must be refused. The text, the mesh files and the expected outcome stand together,
// so a new case is one more row in refusals() and needs no code in the test.
struct Refusal {
    const char* name;
    std::string text;                          // the command file
    // Keyed by the name quoted after INTR in the text, so the two must agree. One entry can be
    // read twice: the RECO cases load g.nopo at levels 3 and 4.
    std::map<std::string, std::string> inputs; // mesh files it reads
    // 1 for a stop with a message, 134 for an error stop (128 plus 6, the number of the abort
    // signal), 0 when AIGU hands back to the next keyword. An AIGU row still expects 1 when INTR
    // refuses the file first, or when AIGUNO finds an incoherent record.
    int status;
    // Joined into one block, so they must follow each other in the listing without a gap. An empty
    // string, or a newline at the head of a string, stands for a blank line that the program
    // writes as part of the message.
    std::vector<std::string> lines; // the message lines, in order
};

// Builds the table of cases. Most rows read level 3 and name level 2 as output, so that a refusal
// coming too late would show as an event on the arrays of level 2.
std::vector<Refusal> refusals() {
    // Goes right before the refused keyword, after the set-up. Placed earlier, it would also trace
    // the TRAN that creates level 2, and the check on that level would fail for a run that behaves
    // well.
    const std::string traced = "!ADRESSAGE\n";
    // A mesh at level 2 that a refused keyword must leave alone.
    const std::string keep2 = quac_square + "TRAN 0 1 2 0 0 1. 1.\n";
    // A single element of code 9, put at level 3 so that it can follow keep2 without disturbing
    // levels 1 and 2. TRAN refuses it as an incompatible element, while EXTR counts it among the
    // super-elements.
    const std::string hinge = "POIN 0 3\n1 0 0. 0.\n2 0 1. 0.\n3 0 0. 1.\n"
                              "MANU 0 3 1\n9 1 1 2 3 5 6\n";
    // A triangle, then a segment on nodes 1 and 3. The order matters: the Q4T case expects element
    // 2 to be named in the message.
    const std::string with_segment = two_triangles + "MANU 0 3 2\n3 1 1 2 3 0 0 0\n2 1 1 3\n";
    // Some rows look alike but reach different checks. REGU of with_segment is refused as a mesh
    // that is not all 2D, whereas g.nopo still counts 2 triangles in word 8 although its second
    // record has code 2, so the message names element 2. In the rows with references cut short,
    // the second record announces 3 words of references (2, 1, 0) where the first has 7; it starts
    // after 14 words, hence IA = 15.
    return {
        {"Q4T of a mesh with a segment",
         file(keep2 + with_segment + traced + "Q4T 0 3 2\n"),
         {},
         1,
         {" %% ERREUR QUA4TR : L'ELEMENT      2 N'EST NI UN TRIANGLE, NI UN QUADRANGLE"}},
        {"TRAN of a hinge element",
         file(keep2 + hinge + traced + "TRAN 0 3 2 0 0 1. 1.\n"),
         {},
         1,
         {"  %% ERREUR NOUNOP : ELEMENT INCOMPATIBLE", ""}},
        {"SYMD without a line",
         file(keep2 + traced + "SYMD 0 1 2 0 0 0. 0. 5.\n"),
         {},
         1,
         {" %% ERREUR MATNOP : TRANSFORMATION   1 : SYMETRIE SANS DROITE NI PLAN (A = B = C = 0)"}},
        {"TRAN of nodes that are not points",
         file(keep2 + "INTR 0 3 'np.nopo'\n" + traced + "TRAN 0 3 2 0 0 1. 1.\n"),
         {{"np.nopo", nopo_file_bytes(not_points_nop2, square_xy, not_points_nop5)}},
         1,
         {"  %% ERREUR NOUNOP : IL Y A DES NOEUDS NON POINTS"}},
        {"NUME of nodes that are not points",
         file(keep2 + "INTR 0 3 'np.nopo'\n" + traced + "NUME 0 3 2 1 0 1 2\n"),
         {{"np.nopo", nopo_file_bytes(not_points_nop2, square_xy, not_points_nop5)}},
         1,
         {"  %% ERREUR NOUNOP : IL Y A DES NOEUDS NON POINTS"}},
        {"Q4T of nodes that are not points",
         file(keep2 + "INTR 0 3 'np.nopo'\n" + traced + "Q4T 0 3 2\n"),
         {{"np.nopo", nopo_file_bytes(not_points_nop2, square_xy, not_points_nop5)}},
         1,
         {" %% ERREUR QUA4TR : POINTS ET NOEUDS NE COINCIDENT PAS."}},
        {"REGU of a mesh with a segment",
         file(keep2 + with_segment + traced + "REGU 0 3 2\n"),
         {},
         1,
         {" %% ERREUR REGMA2 : LES ELEMENTS DOIVENT ETRE 2D"}},
        {"REGU of nodes that are not points",
         file(keep2 + "INTR 0 3 'np.nopo'\n" + traced + "REGU 0 3 2\n"),
         {{"np.nopo", nopo_file_bytes(not_points_nop2, square_xy, not_points_nop5)}},
         1,
         {" %% ERREUR REGMA2 : NOEUDS ET POINTS NE COINCIDENT PAS PARTOUT"}},
        {"REGU of polar coordinates",
         file(keep2 + "INTR 0 3 'p.nopo'\n" + traced + "REGU 0 3 2\n"),
         {{"p.nopo", mesh_file({{27, 2}})}},
         1,
         {" %% ERREUR REGMA2 : LES COORDONNEES DOIVENT ETRE CARTESIENNES"}},
        {"REGU of a segment counted as a triangle",
         file(keep2 + "INTR 0 3 'g.nopo'\n" + traced + "REGU 0 3 2\n"),
         {{"g.nopo",
           mesh_file({{26, 20}}, {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0, 2, 0, 1, 2, 1, 3})}},
         1,
         {" %% ERREUR REGMA2 : L'ELEMENT      2 N'EST NI UN TRIANGLE, NI UN QUADRANGLE"}},
        // Files whose records name nodes beyond the mesh or run past NOP5 are refused as
        // they are read: the operator after INTR never runs, and the output level stays.
        {"REGU of a point beyond NOP4",
         file(keep2 + "INTR 0 3 'b.nopo'\n" + traced + "REGU 0 3 2\n"),
         {{"b.nopo", mesh_file({}, {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0,
                                    3, 7, 1, 3, 1, 3, 9, 2, 0, 1, 1, 7, 0, 0})}},
         1,
         {"\n %% ERREUR INTRNO : S.D. NOPO DEFECTUEUSE, L'ELEMENT         2 A LE NOEUD           9 "
          "HORS DE 1 A         4"}},
        {"Q4T with coarse elements NOP3 does not hold",
         file(keep2 + "INTR 0 3 'c.nopo'\n" + traced + "Q4T 0 3 2\n"),
         {{"c.nopo", mesh_file({{25, 2}}, {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0,
                                           3, 7, 1, 3, 1, 3, 4, 2, 0, 1, 1, 7, 0, 0},
                               {1})}},
         1,
         {" %% ERREUR QUA4TR : NBEGM ET LNOP3 NE COINCIDENT PAS."}},
        {"TRAN of a record beyond NOP5",
         file(keep2 + "INTR 0 3 'd.nopo'\n" + traced + "TRAN 0 3 2 0 0 1. 1.\n"),
         {{"d.nopo", mesh_file({{5, 3}})}},
         1,
         {"\n %% ERREUR INTRNO : S.D. NOPO DEFECTUEUSE, L'ELEMENT         3 DEBORDE DU TABLEAU "
          "NOP5 "
          "OU A DES NOMBRES NEGATIFS"}},
        {"Q4T of a record whose node count runs past NOP5",
         file(keep2 + "INTR 0 3 'd.nopo'\n" + traced + "Q4T 0 3 2\n"),
         {{"d.nopo", mesh_file({}, {3, 0, 1, 3, 1, 2, 3, 3, 0, 1, 1000, 1, 3, 4,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0})}},
         1,
         {"\n %% ERREUR INTRNO : S.D. NOPO DEFECTUEUSE, L'ELEMENT         2 DEBORDE DU TABLEAU "
          "NOP5 "
          "OU A DES NOMBRES NEGATIFS"}},
        {"EXTR of a record whose references are cut short",
         file(keep2 + "INTR 0 3 'd.nopo'\n" + traced + "EXTR 3 4 1 1\n"),
         {{"d.nopo", mesh_file({{26, 26}}, {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0,
                                            0, 3, 3, 1, 3, 1, 3, 4, 2, 1, 0, 0, 0})}},
         1,
         {" %% ERREUR TRCOAC :", " ENREGISTREMENT INCOHERENT DE NOP5",
          " IA =        15 : REFERENCES INCOMPLETES"}},
        {"RENC of a node beyond the nodes",
         file(keep2 + "INTR 0 3 'n.nopo'\n" + traced + "RENC 0 3 2\n"),
         {{"n.nopo", mesh_file({}, {3, 7, 1, 3, 1, 2, 9, 2, 1, 1, 0, 7, 0, 0,
                                    3, 7, 1, 3, 1, 3, 4, 2, 0, 1, 1, 7, 0, 0})}},
         1,
         {"\n %% ERREUR INTRNO : S.D. NOPO DEFECTUEUSE, L'ELEMENT         1 A LE NOEUD           9 "
          "HORS DE 1 A         4"}},
        {"COUL into the name of a work array",
         file(keep2 + traced + "COUL 0 1 2 0 0 ':COO'\n"),
         {},
         1,
         {" %% ERREUR COULE1 : LE NOM :COO EST RESERVE A UN TABLEAU DE TRAVAIL"}},
        {"EXTR into its own level",
         file(keep2 + traced + "EXTR 1 1 1 11\n"),
         {},
         134,
         {" ERREUR TRCOAC: NIVEAUX D'ENTREE ET DE SORTIE IDENTIQUES :  1  1",
          " ARRET ERRONE, CODE  88"}},
        {"EXTR of a line mesh",
         file(keep2 + "INTR 0 3 'l.nopo'\n" + traced + "EXTR 3 2 1 1\n"),
         {{"l.nopo", mesh_file({{1, 1}})}},
         134,
         {" ERREUR TRCOAC: DIMENSION  1  NON TRAITEE", " ARRET ERRONE, CODE  88"}},
        {"EXTR of super-elements",
         file(keep2 + "INTR 0 3 's.nopo'\n" + traced + "EXTR 3 2 1 1\n"),
         {{"s.nopo", mesh_file({{13, 1}})}},
         134,
         {" ERREUR TRCOAC: ON NE TRAITE PAS LES SUPER ELEMENTS",
          "                ON NE TRAITE PAS LES ELEMENTS GROSSIERS", " ARRET ERRONE, CODE  881"}},
        {"EXTR of a hinge, counted among the super-elements",
         file(keep2 + hinge + traced + "EXTR 3 2 1 5\n"),
         {},
         134,
         {" ERREUR TRCOAC: ON NE TRAITE PAS LES SUPER ELEMENTS"}},
        {"EXTR of a tetrahedron in a plane mesh",
         file(keep2 + "INTR 0 3 't.nopo'\n" + traced + "EXTR 3 2 1 1\n"),
         {{"t.nopo", mesh_file({{5, 1}, {8, 0}, {10, 1}, {14, 1}, {26, 19}},
                               {5, 11, 1, 4, 1, 2, 3, 4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})}},
         134,
         {" ERREUR TRCOA2: ELEMENT DE CODE  5  NON PREVU", " ARRET ERRONE, CODE  88"}},
        {"AFFL of a mesh whose count of triangles reaches the largest integer",
         file(keep2 + "INTR 0 3 'g.nopo'\n" + traced + "AFFL 0 3 2 0 1 1\n"),
         {{"g.nopo", mesh_file({{8, 2147483647}})}},
         1,
         {" %% ERREUR AFFNOP : MOT  8 DE NOP2 HORS DES ENTIERS :  2147483647"}},
        {"RENC of a mesh whose count of nodes is the largest integer",
         file(keep2 + "INTR 0 3 'g.nopo'\n" + traced + "RENC 0 3 2\n"),
         {{"g.nopo", mesh_file({{15, 2147483647}})}},
         1,
         {" %% ERREUR TAVOIS :", " ENREGISTREMENT INCOHERENT DE NOP5",
          " IA =         0 : NOMBRE DE NOEUDS TROP GRAND"}},
        // AIGU refuses with its message and goes on with the next keyword.
        {"AIGU of quadrangles",
         file(keep2 + traced + "AIGU 0 1 2\n"),
         {},
         0,
         {"", " ** ERREUR AIGUNO : NTRI ET NE DIFFERENTS "}},
        {"AIGU of a mesh with a segment",
         file(keep2 + with_segment + traced + "AIGU 0 3 2\n"),
         {},
         0,
         {"", " ** ERREUR AIGUNO : NTRI ET NE DIFFERENTS "}},
        {"AIGU of nodes that are not points",
         file(keep2 + "INTR 0 3 'np.nopo'\n" + traced + "AIGU 0 3 2\n"),
         {{"np.nopo", nopo_file_bytes(not_points_nop2, square_xy, not_points_nop5)}},
         0,
         {"", " ** ERREUR AIGUNO : NCOPNP NUL "}},
        {"AIGU of polar coordinates",
         file(keep2 + "INTR 0 3 'p.nopo'\n" + traced + "AIGU 0 3 2\n"),
         {{"p.nopo", mesh_file({{27, 2}})}},
         0,
         {"", " ** ERREUR AIGUNO : LES COORDONNEES DOIVENT ETRE CARTESIENNES"}},
        {"AIGU of a mesh in space",
         file(keep2 + "INTR 0 3 'p.nopo'\n" + traced + "AIGU 0 3 2\n"),
         {{"p.nopo", mesh_file({{1, 3}})}},
         0,
         {"", " ** ERREUR AIGUNO : DIMENSION     3 NON TRAITEE"}},
        {"AIGU of more points than NOP4 holds",
         file(keep2 + "INTR 0 3 'p.nopo'\n" + traced + "AIGU 0 3 2\n"),
         {{"p.nopo", mesh_file({{22, 5}})}},
         0,
         {"", " ** ERREUR AIGUNO : LE TABLEAU NOP4 NE CONTIENT PAS TOUS LES POINTS"}},
        {"AIGU of a point beyond NOP4",
         file(keep2 + "INTR 0 3 'b.nopo'\n" + traced + "AIGU 0 3 2\n"),
         {{"b.nopo", mesh_file({}, {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0,
                                    3, 7, 1, 3, 1, 3, 9, 2, 0, 1, 1, 7, 0, 0})}},
         1,
         {"\n %% ERREUR INTRNO : S.D. NOPO DEFECTUEUSE, L'ELEMENT         2 A LE NOEUD           9 "
          "HORS DE 1 A         4"}},
        {"AIGU of a segment counted as a triangle",
         file(keep2 + "INTR 0 3 'g.nopo'\n" + traced + "AIGU 0 3 2\n"),
         {{"g.nopo",
           mesh_file({{26, 20}}, {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0, 2, 0, 1, 2, 1, 3})}},
         0,
         {"", " ** ERREUR AIGUNO : L'ELEMENT      2 N'EST PAS UN TRIANGLE"}},
        {"AIGU of a record whose references are cut short",
         file(keep2 + "INTR 0 3 'd.nopo'\n" + traced + "AIGU 0 3 2\n"),
         {{"d.nopo", mesh_file({{26, 26}}, {3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0,
                                            0, 3, 3, 1, 3, 1, 3, 4, 2, 1, 0, 0, 0})}},
         1,
         {" %% ERREUR AIGUNO :", " ENREGISTREMENT INCOHERENT DE NOP5",
          " IA =        15 : REFERENCES INCOMPLETES"}},
        // The counts of the glued mesh are the sums of those of its two meshes.
        {"RECO of two meshes whose counts sum beyond the integers",
         file(keep2 + "INTR 0 3 'g.nopo'\nINTR 0 4 'g.nopo'\n" + traced +
              "RECO 0 3 4 2 0.001 0 0 0\n"),
         {{"g.nopo", mesh_file({{20, 2143289344}})}},
         1,
         {" %% ERREUR RECOLC : MOT 20 DE NOP2 : LA SOMME DE  2143289344 ET  2143289344 "
          "DEPASSE LES ENTIERS"}},
        {"RECO of two meshes whose element counts sum beyond the integers",
         file(keep2 + "INTR 0 3 'g.nopo'\nINTR 0 4 'g.nopo'\n" + traced +
              "RECO 0 3 4 2 0.001 0 0 0\n"),
         {{"g.nopo", mesh_file({{8, 2147483647}})}},
         1,
         {" %% ERREUR RECOLC : MOT  8 DE NOP2 : LA SOMME DE  2147483647 ET  2147483647 "
          "DEPASSE LES ENTIERS"}},
    };
}

// Runs the whole table in one test. The checks are EXPECTs, so a failing case does not hide the
// following ones, and the trace gives its name.
TEST(OperatorRefusals, MessageStopAndOutputLevelKept) {
    for (const auto& c : refusals()) {
        SCOPED_TRACE(c.name);
        // No saved file is asked for: most of these runs stop at the refusal, and what matters is
        // read from the status and the listing.
        const auto r = run_operators(c.text, {}, c.inputs);
        EXPECT_EQ(r.status, c.status) << r.listing;
        std::string block;
        // For the EXTR of a line mesh this gives the TRCOAC line, then the line with code 88, each
        // with its newline. Searching for the whole block checks the order and the adjacency as
        // well as the wording.
        for (const auto& l : c.lines)
            block += l + "\n";
        EXPECT_NE(r.listing.find(block), std::string::npos) << r.listing;
        // These two are the words printed by the undefined behaviour and address sanitizers, so
        // they have something to find when the program is built with them. A run can give the
        // right message and status and still fail here.
        EXPECT_EQ(r.listing.find("runtime error"), std::string::npos) << r.listing;
        EXPECT_EQ(r.listing.find("AddressSanitizer"), std::string::npos) << r.listing;
        // No array of level 2 (NO20 .. NO25, its saved table NO2%) is released, resized or
        // created: the trace names every such event; only look-ups (TROUVE) may name them.
        static const std::regex level2(R"(^ (LIBERE|READRE|ADRESS|ALLOUE|ALLMAX):.*NO2[0-5%])");
        std::istringstream lines(r.listing);
        // The listing is taken line by line because the pattern is anchored at the start of a line
        // by its ^.
        for (std::string l; std::getline(lines, l);)
            EXPECT_FALSE(std::regex_search(l, level2)) << l;
    }
}

// Unlike the other operators tried on this mesh, EXTR accepts nodes that are not points. The four
// sides referenced 1 come out as segments; the diagonal between points 1 and 3, referenced 0 in
// both triangles, does not.
TEST(OperatorRefusals, ExtractionOfNodesThatAreNotPoints) {
    // Nodes and points are renumbered apart, each in order of first use; the coordinates are
    // those of the points.
    const auto r =
        run_operators(file("INTR 0 1 'np.nopo'\nEXTR 1 2 1 1\n" + sauv(2, "s.nopo")), {"s.nopo"},
                      {{"np.nopo", nopo_file_bytes(not_points_nop2, square_xy, not_points_nop5)}});
    // Fatal on purpose: after a failed run the saved file may be missing, and the look-up by name
    // below would throw instead of showing the listing.
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("s.nopo");
    // The first side had nodes 4, 3 on points 1, 2. Order of first use turns old nodes 4, 3, 2, 1
    // into 1, 2, 3, 4, while the points keep their numbers. So each segment has equal node and
    // point lists, yet both are written. Reference 7 follows point 1, first in the first segment
    // and second in the last.
    EXPECT_EQ(m.nop5, (Words{2, 3, 1, 2, 1, 2, 2, 1, 2, 3, 7, 0, //
                             2, 0, 1, 2, 2, 3, 2, 2, 3,          //
                             2, 0, 1, 2, 3, 4, 2, 3, 4,          //
                             2, 3, 1, 2, 4, 1, 2, 4, 1, 3, 0, 7}));
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[14], 4); // NOE
    EXPECT_EQ(m.nop2[21], 4); // NP
    EXPECT_EQ(m.nop2[23], 4); // spread
    // The length of NOP5: 12 words for each of the two segments with point references and 9 for
    // each of the two without, 12 + 9 + 9 + 12 = 42.
    EXPECT_EQ(m.nop2[25], 42);
    ASSERT_EQ(m.tables.size(), 1u);
    // Relates new nodes to old ones: new node 1 was 4, and new node 4 was 1. Being a plain
    // reversal, the table reads the same in both directions.
    EXPECT_EQ(m.tables[0], (Words{4, 3, 2, 1}));
    // The points are met in the order 1, 2, 3, 4, so their coordinates come out as they went in.
    // Had they followed the nodes, they would be reversed.
    EXPECT_EQ(m.coordinates, square_xy);
}

} // namespace

// The square of QUAC saved, then read back with a count of NOP2 at the largest integer: the
// operators that add to it stay inside the integers, and end with their message or run through.
TEST(OperatorRefusals, CountsAtTheLargestIntegerStayInsideTheIntegers) {
    struct Case {
        const char* name;
        // Used unshifted as an index into the NOP2 record read from the file, unlike the word
        // numbers of mesh_file, from which 1 is taken away.
        int word;
        std::string op;
        int status;
        std::vector<std::string> lines;
    };
    // RETR must refuse, as its element count would leave the integers. ADPO and EXTR must run to
    // the end with status 0 despite the huge count.
    const std::vector<Case> cases = {
        {"RETR",
         8,
         "RETR 0 1 2 2\n",
         1,
         {" %% ERREUR KORT:COGEO1 : NOMBRE D'ELEMENTS HORS DES ENTIERS "}},
        {"ADPO", 12, "ADPO 0 1 2 1 0 1 1\n", 0, {}},
        {"EXTR", 16, "EXTR 1 2 1 1\n", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so that the altered q.nopo of one is not found by the
        // next.
        testsupport::RunDirectory dir;
        // A first run writes a genuine file, of which one word is then changed; everything else in
        // it stays consistent. If this run fails there is nothing to alter, and the test ends
        // here.
        ASSERT_EQ(dir.run({{"save.cmd", file(quac_square + sauv(1, "q.nopo"))}}), 0);
        auto recs = testsupport::read_records(dir.path() + "/q.nopo");
        // Checked before recs[2] is used, since a shorter file would make that index invalid.
        ASSERT_EQ(recs.size(), 5u); // header, descriptor, NOP2, NOP4, NOP5
        recs[2].at(static_cast<std::size_t>(c.word)) = 2147483647;
        // Overwrites the file in place: the second run works in the same directory and its INTR
        // reads q.nopo by that name.
        testsupport::write_records(dir.path() + "/q.nopo", recs);
        EXPECT_EQ(dir.run({{"job.cmd", file("INTR 0 1 'q.nopo'\n" + c.op)}}), c.status)
            << dir.listing();
        testsupport::expect_clean_run(dir.listing(), c.lines);
    }
}
