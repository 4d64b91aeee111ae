// grid3x run as a process on command files and answers that it must refuse: each ends with
// the system's own message and its stop, never with a sanitizer report (the test build runs
// under the address and undefined-behaviour sanitizers, which abort on the first fault).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "volume_mesh_fixture.h"

namespace {

struct Case {
    const char* name;
    std::string job; // the command file, title first
    int status;
    std::vector<std::string> lines; // message lines that must appear, in this order
};

std::vector<Case> cases() {
    const std::string cube = gen3dtest::unit_cube_job("");
    return {
        {"an unknown keyword",
         "'X'\nOBJE 1 1 7 0\nFINI\n",
         1,
         {" %% ERREUR APNOP3 : MOT CLE FINI INCONNU"}},
        {"MANU vertex numbers beyond the points",
         "'X'\nPOIN 1 4\n1 0 0. 0. 0.\n2 0 1. 0. 0.\n3 0 0. 1. 0.\n4 0 0. 0. 1.\n"
         "MANU 1 1 1\n5 1 1 2 9 -3\n0 0 0 0 0 0\n0 0 0 0\nFIN\n",
         1,
         {" %% ERREUR APNOP3 : ELEMENT      1 PB. SOMMET      9",
          " %% ERREUR APNOP3 : ELEMENT      1 PB. SOMMET     -3"}},
        {"MANU before a POIN",
         "'X'\nMANU 1 1 1\n",
         1,
         {" %% ERREUR APNOP3 : TRAITEMENT DE MANU AVANT POIN"}},
        {"MANU with a code that is no element",
         "'X'\nPOIN 1 1\n1 0 0. 0. 0.\nMANU 1 1 1\n11 1 1\nFIN\n",
         1,
         {" %% ERREUR APNOP3 : ELEMENT      1 CODE     11 INCORRECT"}},
        {"POIN cards out of range and a point never given",
         "'X'\nPOIN 1 3\n1 0 0. 0. 0.\n0 0 1. 1. 1.\n3 0 2. 2. 2.\nFIN\n",
         1,
         {" %% ERREUR APNOP3 : CARTE POINT      2 PB. POINT      0",
          " %% ERREUR APNOP3 : POINT     2 NON DONNE"}},
        {"POIN by the user routine linked by default",
         "'X'\nPOIN 1 -4\nFIN\n",
         134,
         {" ** ERREUR SPDPTS: SUBROUTINE A PROGRAMMER PAR L'UTILISATEUR", " ARRET ERRONE, CODE "}},
        {"SAUV of a level without a mesh",
         "'X'\nSAUV 1 3 0 'rien.nopo'\nFIN\n",
         1,
         {" %% ERREUR SAUVER : LA S.D. NOPO DE NIVEAU      3 N'EXISTE PAS "}},
        {"SAUV with a negative count of tables",
         "'X'\nOBJE 1 1 7 0\nSAUV 1 1 -1 'x.nopo'\nFIN\n",
         1,
         {" %% ERREUR APNOP3 : NOMBRE DE TABLEAUX A ASSOCIER NEGATIF ( NTNOPO ) :    -1"}},
        {"INTR of a file that does not exist",
         "'X'\nINTR 1 1 'absent.nopo'\nFIN\n",
         134,
         {" ARRET ERRONE, CODE "}},
        {"NUME without pairs leaves no mesh to save",
         cube + "NUME 1 1 2 0 0\nSAUV 1 2 0 'nume.nopo'\nFIN\n",
         1,
         {" %% ERREUR SAUVER : LA S.D. NOPO DE NIVEAU      2 N'EXISTE PAS "}},
        {"Q4T of a hexahedron",
         "'X'\nOBJE 1 1 7 0\nQ4T 1 1 2\nFIN\n",
         1,
         {" %% ERREUR QUA4TR : L'ELEMENT      1 N'EST NI UN TRIANGLE, NI UN QUADRANGLE"}},
        {"SYMP about a plane of no normal",
         "'X'\nOBJE 1 1 7 0\nSYMP 1 1 2 0 0 0. 0. 0. 1.\nFIN\n",
         1,
         {" %% ERREUR MATNOP : TRANSFORMATION   1 : SYMETRIE SANS DROITE NI PLAN"}},
        {"TRAN of a level without a mesh",
         "'X'\nTRAN 1 7 8 0 0 1. 1. 1.\nFIN\n",
         134,
         {" ARRET ERRONE, CODE  88"}},
        {"a keyword in lower case and longer than four characters",
         "'X'\nOBJE 1 1 7 0\ntetraedre 1 1 2\nFIN\n",
         1,
         {" %% ERREUR APNOP3 : MOT CLE TETR NON DISPONIBLE DANS CETTE VERSION"}},
        {"the layer stacking",
         "'X'\nMA23\n",
         1,
         {" %% ERREUR APNOP3 : MOT CLE MA23 NON DISPONIBLE DANS CETTE VERSION"}},
        {"the surface mapping",
         "'X'\nOBJE 1 1 4 0\nSU23 1 1 2 0\nFIN\n",
         1,
         {" %% ERREUR APNOP3 : MOT CLE SU23 NON DISPONIBLE DANS CETTE VERSION"}},
    };
}

using testsupport::expect_clean_run;

TEST(Grid3xBadInput, EndsWithItsMessageAndItsStop) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        testsupport::RunDirectory run("grid3x");
        EXPECT_EQ(run.run({{"job.cmd", c.job}}), c.status);
        expect_clean_run(run.listing(), c.lines);
    }
}

TEST(Grid3xMenu, AnswersOtherThanItsEntriesAreRefusedAndEndFinishes) {
    testsupport::RunDirectory run("grid3x");
    EXPECT_EQ(run.run_answers("X\nENDE\n"), 0) << run.listing();
    expect_clean_run(run.listing(),
                     {" APPEL DE APNOP3 : ( MAILLAGE 3D ) ", " -- CREATION DU DATA  =-=",
                      " %% ERREUR APNO3W : REPONSE INCORRECTE ", " -- CREATION DU DATA  =-="});
}

TEST(Grid3xMenu, ACommandFileThatCannotBeOpenedIsAskedForAgain) {
    testsupport::RunDirectory run("grid3x");
    const std::string job = "'X'\nOBJE 1 1 7 0\nFIN\n";
    std::ofstream(run.path() + "/job.cmd") << job;
    EXPECT_EQ(run.run_answers("E\nabsent.cmd\njob.cmd\nF\n"), 0) << run.listing();
    expect_clean_run(run.listing(), {" -- NOM DU FICHIER DE COMMANDES ? ",
                                     " -- NOM DU FICHIER DE COMMANDES ? ", " -- CREATION DU DATA"});
}

TEST(Grid3xMenu, TheDialogueStopsAsNotAvailable) {
    testsupport::RunDirectory run("grid3x");
    EXPECT_EQ(run.run_answers("C\nESSAI\n"), 1) << run.listing();
    expect_clean_run(run.listing(),
                     {" -- TITRE DU TRAVAIL ( 20 CARACTERES AU PLUS ) ? ",
                      " %% ERREUR APNO3W : CREATION DU DATA NON DISPONIBLE DANS CETTE VERSION"});
}

} // namespace
