// grid3x run as a process on command files and answers that it must refuse: each ends with
// the system's own message and its stop, never with a sanitizer report (the test build runs
// under the address and undefined-behaviour sanitizers, which abort on the first fault).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/damaged_mesh.h"
#include "tests/support/mesh_checker.h"
#include "tests/support/program_run.h"
#include "tests/support/record_file.h"
#include "volume_mesh_fixture.h"

namespace {

// Runs grid3x as a separate process on command files, menu answers and altered mesh files, then
// compares its exit status and its listing with what is expected. A table row holds one command
// file with its status and message lines, and one loop runs the rows. The menu tests feed typed
// answers instead. The last two tests first have a good mesh file written by a run, change some of
// its numbers, and only then hand the file to grid3x. A listing is read after the run it is meant
// to show, since one directory object can run more than once.
struct Case {
    const char* name;
    // Owned text, because the NUME row builds its job by concatenation while the others are plain
    // literals. A job may stop early: the row for MANU before a POIN has neither element cards nor
    // FIN, as the refusal has to come as soon as MANU is read.
    std::string job; // the command file, title first
    // Either 1 or 134 in this table. The rows with 134 are the ones whose expected lines hold
    // ARRET ERRONE, CODE; a row with 1 expects the message of the routine that refused the input
    // and no such stop line. A change from one to the other therefore means that the run ended by
    // another path, even when the message stays the same.
    int status;
    // Pieces of text copied exactly, with the padding of the printed numbers: vertex 9 follows
    // SOMMET as six blanks and a digit, vertex -3 as five blanks and two characters, so both fill
    // seven columns. Changing a field width in a message breaks these rows. An entry need not be a
    // whole line; the NCOPNP row adds a line break at both ends to require that its message stands
    // alone on one line.
    std::vector<std::string> lines; // message lines that must appear, in this order
};

// Two rows sit just past a fixed limit. The pieces row gives TRAN cards numbered 1 to 100 where
// DEFFOW allows 99, and the rules row gives SDSD cards from 0 1 0 1 to 0 1 1000 1001, which is
// 1001 rules where REFCOW allows 1000. If a limit is raised, the row must grow with it and its
// message must change, or the job no longer reaches the refusal. The layer row uses 2147483647,
// the largest 32-bit signed integer, so a size computed from it must not wrap to something that
// seems to fit.
std::vector<Case> cases() {
    // Only the NUME row uses this job. It appends NUME, SAUV and FIN, so the text returned here
    // has to carry the title and a mesh and must not end the command file itself. NUME is given no
    // pairs for its result at level 2, and the SAUV of level 2 is what reveals that nothing was
    // stored there.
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
         "'X'\nOBJE 0 1 7 0\ntetraedre 3 1 2\nFINI\n",
         1,
         {" MODULE DTRI3D : X", " ** FIN NORMALE DU MODULE DTRI3D",
          " %% ERREUR APNOP3 : MOT CLE FINI INCONNU"}},
        {"RETR into no parts",
         "'X'\nOBJE 0 1 7 0\nRETR 0 1 2 0\nFIN\n",
         1,
         {" %% ERREUR RETRIN : PARAMETRE DE DECOUPE :      0"}},
        {"RETR into a negative number of parts",
         "'X'\nOBJE 0 1 7 0\nRETR 0 1 2 -1\nFIN\n",
         1,
         {" %% ERREUR RETRIN : PARAMETRE DE DECOUPE :     -1"}},
        {"a stack of more layers than the super-array holds",
         "'X'\nOBJE 0 1 4 0\nMA23\n0 1 2\nTRAN 2147483647 0. 0. 1.\nFIN\nGO\nFIN\n",
         134,
         {" **  LE SUPER TABLEAU EST PLEIN ", " ARRET ERRONE, CODE  86"}},
        {"MA23 of a volume mesh",
         "'X'\nOBJE 0 1 7 0\nMA23\n0 1 2\nTRAN 1 0. 0. 1.\nFIN\nGO\nFIN\n",
         1,
         {" %% ERREUR MA2D3E : L'ELEMENT         1 DE CODE      7 N'EST PAS UN ELEMENT 2D"}},
        {"MA23 onto its own level",
         "'X'\nOBJE 0 1 4 0\nMA23\n0 1 1\nTRAN 1 0. 0. 1.\nFIN\nGO\nFIN\n",
         1,
         {" %% ERREUR MA2D3E : NIVEAUX IDENTIQUES :      1 ET      1"}},
        {"MA23 of a level without a mesh",
         "'X'\nMA23\n0 4 2\nTRAN 1 0. 0. 1.\nFIN\nGO\nFIN\n",
         134,
         {" ARRET ERRONE, CODE  88"}},
        {"a rise function whose formulas leave a component undefined",
         "'X'\nOBJE 0 1 4 0\nMA23\n0 1 2\nXYZ2 1 1\n X01(N,X,Y)=\n       X;\n"
         " Y01(N,X,Y)=\n       Y;\n FIN\nFIN\nGO\nFIN\n",
         1,
         {" XYZ231: COURBE NUMERO ", "NON DEFINIE"}},
        {"a rise function by the user routine linked by default",
         "'X'\nOBJE 0 1 4 0\nMA23\n0 1 2\nXYZ2 1 0\nFIN\nGO\nFIN\n",
         134,
         {" ** ERREUR XYZ23: SUBROUTINE A PROGRAMMER PAR L'UTILISATEUR", " ARRET ERRONE, CODE "}},
        {"more pieces than the rise function holds",
         "'X'\nOBJE 0 1 4 0\nMA23\n0 1 2\nTRAN 1 0. 0. 1.\nTRAN 2 0. 0. 1.\nTRAN 3 0. 0. 1.\nTRAN "
         "4 0. 0. 1.\nTRAN 5 0. 0. 1.\nTRAN 6 0. 0. 1.\nTRAN 7 0. 0. 1.\nTRAN 8 0. 0. 1.\nTRAN 9 "
         "0. 0. 1.\nTRAN 10 0. 0. 1.\nTRAN 11 0. 0. 1.\nTRAN 12 0. 0. 1.\nTRAN 13 0. 0. 1.\nTRAN "
         "14 0. 0. 1.\nTRAN 15 0. 0. 1.\nTRAN 16 0. 0. 1.\nTRAN 17 0. 0. 1.\nTRAN 18 0. 0. "
         "1.\nTRAN 19 0. 0. 1.\nTRAN 20 0. 0. 1.\nTRAN 21 0. 0. 1.\nTRAN 22 0. 0. 1.\nTRAN 23 0. "
         "0. 1.\nTRAN 24 0. 0. 1.\nTRAN 25 0. 0. 1.\nTRAN 26 0. 0. 1.\nTRAN 27 0. 0. 1.\nTRAN 28 "
         "0. 0. 1.\nTRAN 29 0. 0. 1.\nTRAN 30 0. 0. 1.\nTRAN 31 0. 0. 1.\nTRAN 32 0. 0. 1.\nTRAN "
         "33 0. 0. 1.\nTRAN 34 0. 0. 1.\nTRAN 35 0. 0. 1.\nTRAN 36 0. 0. 1.\nTRAN 37 0. 0. "
         "1.\nTRAN 38 0. 0. 1.\nTRAN 39 0. 0. 1.\nTRAN 40 0. 0. 1.\nTRAN 41 0. 0. 1.\nTRAN 42 0. "
         "0. 1.\nTRAN 43 0. 0. 1.\nTRAN 44 0. 0. 1.\nTRAN 45 0. 0. 1.\nTRAN 46 0. 0. 1.\nTRAN 47 "
         "0. 0. 1.\nTRAN 48 0. 0. 1.\nTRAN 49 0. 0. 1.\nTRAN 50 0. 0. 1.\nTRAN 51 0. 0. 1.\nTRAN "
         "52 0. 0. 1.\nTRAN 53 0. 0. 1.\nTRAN 54 0. 0. 1.\nTRAN 55 0. 0. 1.\nTRAN 56 0. 0. "
         "1.\nTRAN 57 0. 0. 1.\nTRAN 58 0. 0. 1.\nTRAN 59 0. 0. 1.\nTRAN 60 0. 0. 1.\nTRAN 61 0. "
         "0. 1.\nTRAN 62 0. 0. 1.\nTRAN 63 0. 0. 1.\nTRAN 64 0. 0. 1.\nTRAN 65 0. 0. 1.\nTRAN 66 "
         "0. 0. 1.\nTRAN 67 0. 0. 1.\nTRAN 68 0. 0. 1.\nTRAN 69 0. 0. 1.\nTRAN 70 0. 0. 1.\nTRAN "
         "71 0. 0. 1.\nTRAN 72 0. 0. 1.\nTRAN 73 0. 0. 1.\nTRAN 74 0. 0. 1.\nTRAN 75 0. 0. "
         "1.\nTRAN 76 0. 0. 1.\nTRAN 77 0. 0. 1.\nTRAN 78 0. 0. 1.\nTRAN 79 0. 0. 1.\nTRAN 80 0. "
         "0. 1.\nTRAN 81 0. 0. 1.\nTRAN 82 0. 0. 1.\nTRAN 83 0. 0. 1.\nTRAN 84 0. 0. 1.\nTRAN 85 "
         "0. 0. 1.\nTRAN 86 0. 0. 1.\nTRAN 87 0. 0. 1.\nTRAN 88 0. 0. 1.\nTRAN 89 0. 0. 1.\nTRAN "
         "90 0. 0. 1.\nTRAN 91 0. 0. 1.\nTRAN 92 0. 0. 1.\nTRAN 93 0. 0. 1.\nTRAN 94 0. 0. "
         "1.\nTRAN 95 0. 0. 1.\nTRAN 96 0. 0. 1.\nTRAN 97 0. 0. 1.\nTRAN 98 0. 0. 1.\nTRAN 99 0. "
         "0. 1.\nTRAN 100 0. 0. 1.\nFIN\nGO\nFIN\n",
         1,
         {" %% ERREUR DEFFOW : PLUS DE  99 MORCEAUX DANS LA FONCTION DE MONTEE"}},
        {"more rules than the table holds",
         "'X'\nOBJE 0 1 4 0\nMA23\n0 1 2\nTRAN 1 0. 0. 1.\nFIN\nREF\nSDSD 0 1 0 1\nSDSD 0 1 1 "
         "2\nSDSD 0 1 2 3\nSDSD 0 1 3 4\nSDSD 0 1 4 5\nSDSD 0 1 5 6\nSDSD 0 1 6 7\nSDSD 0 1 7 "
         "8\nSDSD 0 1 8 9\nSDSD 0 1 9 10\nSDSD 0 1 10 11\nSDSD 0 1 11 12\nSDSD 0 1 12 13\nSDSD 0 1 "
         "13 14\nSDSD 0 1 14 15\nSDSD 0 1 15 16\nSDSD 0 1 16 17\nSDSD 0 1 17 18\nSDSD 0 1 18 "
         "19\nSDSD 0 1 19 20\nSDSD 0 1 20 21\nSDSD 0 1 21 22\nSDSD 0 1 22 23\nSDSD 0 1 23 24\nSDSD "
         "0 1 24 25\nSDSD 0 1 25 26\nSDSD 0 1 26 27\nSDSD 0 1 27 28\nSDSD 0 1 28 29\nSDSD 0 1 29 "
         "30\nSDSD 0 1 30 31\nSDSD 0 1 31 32\nSDSD 0 1 32 33\nSDSD 0 1 33 34\nSDSD 0 1 34 35\nSDSD "
         "0 1 35 36\nSDSD 0 1 36 37\nSDSD 0 1 37 38\nSDSD 0 1 38 39\nSDSD 0 1 39 40\nSDSD 0 1 40 "
         "41\nSDSD 0 1 41 42\nSDSD 0 1 42 43\nSDSD 0 1 43 44\nSDSD 0 1 44 45\nSDSD 0 1 45 46\nSDSD "
         "0 1 46 47\nSDSD 0 1 47 48\nSDSD 0 1 48 49\nSDSD 0 1 49 50\nSDSD 0 1 50 51\nSDSD 0 1 51 "
         "52\nSDSD 0 1 52 53\nSDSD 0 1 53 54\nSDSD 0 1 54 55\nSDSD 0 1 55 56\nSDSD 0 1 56 57\nSDSD "
         "0 1 57 58\nSDSD 0 1 58 59\nSDSD 0 1 59 60\nSDSD 0 1 60 61\nSDSD 0 1 61 62\nSDSD 0 1 62 "
         "63\nSDSD 0 1 63 64\nSDSD 0 1 64 65\nSDSD 0 1 65 66\nSDSD 0 1 66 67\nSDSD 0 1 67 68\nSDSD "
         "0 1 68 69\nSDSD 0 1 69 70\nSDSD 0 1 70 71\nSDSD 0 1 71 72\nSDSD 0 1 72 73\nSDSD 0 1 73 "
         "74\nSDSD 0 1 74 75\nSDSD 0 1 75 76\nSDSD 0 1 76 77\nSDSD 0 1 77 78\nSDSD 0 1 78 79\nSDSD "
         "0 1 79 80\nSDSD 0 1 80 81\nSDSD 0 1 81 82\nSDSD 0 1 82 83\nSDSD 0 1 83 84\nSDSD 0 1 84 "
         "85\nSDSD 0 1 85 86\nSDSD 0 1 86 87\nSDSD 0 1 87 88\nSDSD 0 1 88 89\nSDSD 0 1 89 90\nSDSD "
         "0 1 90 91\nSDSD 0 1 91 92\nSDSD 0 1 92 93\nSDSD 0 1 93 94\nSDSD 0 1 94 95\nSDSD 0 1 95 "
         "96\nSDSD 0 1 96 97\nSDSD 0 1 97 98\nSDSD 0 1 98 99\nSDSD 0 1 99 100\nSDSD 0 1 100 "
         "101\nSDSD 0 1 101 102\nSDSD 0 1 102 103\nSDSD 0 1 103 104\nSDSD 0 1 104 105\nSDSD 0 1 "
         "105 106\nSDSD 0 1 106 107\nSDSD 0 1 107 108\nSDSD 0 1 108 109\nSDSD 0 1 109 110\nSDSD 0 "
         "1 110 111\nSDSD 0 1 111 112\nSDSD 0 1 112 113\nSDSD 0 1 113 114\nSDSD 0 1 114 115\nSDSD "
         "0 1 115 116\nSDSD 0 1 116 117\nSDSD 0 1 117 118\nSDSD 0 1 118 119\nSDSD 0 1 119 "
         "120\nSDSD 0 1 120 121\nSDSD 0 1 121 122\nSDSD 0 1 122 123\nSDSD 0 1 123 124\nSDSD 0 1 "
         "124 125\nSDSD 0 1 125 126\nSDSD 0 1 126 127\nSDSD 0 1 127 128\nSDSD 0 1 128 129\nSDSD 0 "
         "1 129 130\nSDSD 0 1 130 131\nSDSD 0 1 131 132\nSDSD 0 1 132 133\nSDSD 0 1 133 134\nSDSD "
         "0 1 134 135\nSDSD 0 1 135 136\nSDSD 0 1 136 137\nSDSD 0 1 137 138\nSDSD 0 1 138 "
         "139\nSDSD 0 1 139 140\nSDSD 0 1 140 141\nSDSD 0 1 141 142\nSDSD 0 1 142 143\nSDSD 0 1 "
         "143 144\nSDSD 0 1 144 145\nSDSD 0 1 145 146\nSDSD 0 1 146 147\nSDSD 0 1 147 148\nSDSD 0 "
         "1 148 149\nSDSD 0 1 149 150\nSDSD 0 1 150 151\nSDSD 0 1 151 152\nSDSD 0 1 152 153\nSDSD "
         "0 1 153 154\nSDSD 0 1 154 155\nSDSD 0 1 155 156\nSDSD 0 1 156 157\nSDSD 0 1 157 "
         "158\nSDSD 0 1 158 159\nSDSD 0 1 159 160\nSDSD 0 1 160 161\nSDSD 0 1 161 162\nSDSD 0 1 "
         "162 163\nSDSD 0 1 163 164\nSDSD 0 1 164 165\nSDSD 0 1 165 166\nSDSD 0 1 166 167\nSDSD 0 "
         "1 167 168\nSDSD 0 1 168 169\nSDSD 0 1 169 170\nSDSD 0 1 170 171\nSDSD 0 1 171 172\nSDSD "
         "0 1 172 173\nSDSD 0 1 173 174\nSDSD 0 1 174 175\nSDSD 0 1 175 176\nSDSD 0 1 176 "
         "177\nSDSD 0 1 177 178\nSDSD 0 1 178 179\nSDSD 0 1 179 180\nSDSD 0 1 180 181\nSDSD 0 1 "
         "181 182\nSDSD 0 1 182 183\nSDSD 0 1 183 184\nSDSD 0 1 184 185\nSDSD 0 1 185 186\nSDSD 0 "
         "1 186 187\nSDSD 0 1 187 188\nSDSD 0 1 188 189\nSDSD 0 1 189 190\nSDSD 0 1 190 191\nSDSD "
         "0 1 191 192\nSDSD 0 1 192 193\nSDSD 0 1 193 194\nSDSD 0 1 194 195\nSDSD 0 1 195 "
         "196\nSDSD 0 1 196 197\nSDSD 0 1 197 198\nSDSD 0 1 198 199\nSDSD 0 1 199 200\nSDSD 0 1 "
         "200 201\nSDSD 0 1 201 202\nSDSD 0 1 202 203\nSDSD 0 1 203 204\nSDSD 0 1 204 205\nSDSD 0 "
         "1 205 206\nSDSD 0 1 206 207\nSDSD 0 1 207 208\nSDSD 0 1 208 209\nSDSD 0 1 209 210\nSDSD "
         "0 1 210 211\nSDSD 0 1 211 212\nSDSD 0 1 212 213\nSDSD 0 1 213 214\nSDSD 0 1 214 "
         "215\nSDSD 0 1 215 216\nSDSD 0 1 216 217\nSDSD 0 1 217 218\nSDSD 0 1 218 219\nSDSD 0 1 "
         "219 220\nSDSD 0 1 220 221\nSDSD 0 1 221 222\nSDSD 0 1 222 223\nSDSD 0 1 223 224\nSDSD 0 "
         "1 224 225\nSDSD 0 1 225 226\nSDSD 0 1 226 227\nSDSD 0 1 227 228\nSDSD 0 1 228 229\nSDSD "
         "0 1 229 230\nSDSD 0 1 230 231\nSDSD 0 1 231 232\nSDSD 0 1 232 233\nSDSD 0 1 233 "
         "234\nSDSD 0 1 234 235\nSDSD 0 1 235 236\nSDSD 0 1 236 237\nSDSD 0 1 237 238\nSDSD 0 1 "
         "238 239\nSDSD 0 1 239 240\nSDSD 0 1 240 241\nSDSD 0 1 241 242\nSDSD 0 1 242 243\nSDSD 0 "
         "1 243 244\nSDSD 0 1 244 245\nSDSD 0 1 245 246\nSDSD 0 1 246 247\nSDSD 0 1 247 248\nSDSD "
         "0 1 248 249\nSDSD 0 1 249 250\nSDSD 0 1 250 251\nSDSD 0 1 251 252\nSDSD 0 1 252 "
         "253\nSDSD 0 1 253 254\nSDSD 0 1 254 255\nSDSD 0 1 255 256\nSDSD 0 1 256 257\nSDSD 0 1 "
         "257 258\nSDSD 0 1 258 259\nSDSD 0 1 259 260\nSDSD 0 1 260 261\nSDSD 0 1 261 262\nSDSD 0 "
         "1 262 263\nSDSD 0 1 263 264\nSDSD 0 1 264 265\nSDSD 0 1 265 266\nSDSD 0 1 266 267\nSDSD "
         "0 1 267 268\nSDSD 0 1 268 269\nSDSD 0 1 269 270\nSDSD 0 1 270 271\nSDSD 0 1 271 "
         "272\nSDSD 0 1 272 273\nSDSD 0 1 273 274\nSDSD 0 1 274 275\nSDSD 0 1 275 276\nSDSD 0 1 "
         "276 277\nSDSD 0 1 277 278\nSDSD 0 1 278 279\nSDSD 0 1 279 280\nSDSD 0 1 280 281\nSDSD 0 "
         "1 281 282\nSDSD 0 1 282 283\nSDSD 0 1 283 284\nSDSD 0 1 284 285\nSDSD 0 1 285 286\nSDSD "
         "0 1 286 287\nSDSD 0 1 287 288\nSDSD 0 1 288 289\nSDSD 0 1 289 290\nSDSD 0 1 290 "
         "291\nSDSD 0 1 291 292\nSDSD 0 1 292 293\nSDSD 0 1 293 294\nSDSD 0 1 294 295\nSDSD 0 1 "
         "295 296\nSDSD 0 1 296 297\nSDSD 0 1 297 298\nSDSD 0 1 298 299\nSDSD 0 1 299 300\nSDSD 0 "
         "1 300 301\nSDSD 0 1 301 302\nSDSD 0 1 302 303\nSDSD 0 1 303 304\nSDSD 0 1 304 305\nSDSD "
         "0 1 305 306\nSDSD 0 1 306 307\nSDSD 0 1 307 308\nSDSD 0 1 308 309\nSDSD 0 1 309 "
         "310\nSDSD 0 1 310 311\nSDSD 0 1 311 312\nSDSD 0 1 312 313\nSDSD 0 1 313 314\nSDSD 0 1 "
         "314 315\nSDSD 0 1 315 316\nSDSD 0 1 316 317\nSDSD 0 1 317 318\nSDSD 0 1 318 319\nSDSD 0 "
         "1 319 320\nSDSD 0 1 320 321\nSDSD 0 1 321 322\nSDSD 0 1 322 323\nSDSD 0 1 323 324\nSDSD "
         "0 1 324 325\nSDSD 0 1 325 326\nSDSD 0 1 326 327\nSDSD 0 1 327 328\nSDSD 0 1 328 "
         "329\nSDSD 0 1 329 330\nSDSD 0 1 330 331\nSDSD 0 1 331 332\nSDSD 0 1 332 333\nSDSD 0 1 "
         "333 334\nSDSD 0 1 334 335\nSDSD 0 1 335 336\nSDSD 0 1 336 337\nSDSD 0 1 337 338\nSDSD 0 "
         "1 338 339\nSDSD 0 1 339 340\nSDSD 0 1 340 341\nSDSD 0 1 341 342\nSDSD 0 1 342 343\nSDSD "
         "0 1 343 344\nSDSD 0 1 344 345\nSDSD 0 1 345 346\nSDSD 0 1 346 347\nSDSD 0 1 347 "
         "348\nSDSD 0 1 348 349\nSDSD 0 1 349 350\nSDSD 0 1 350 351\nSDSD 0 1 351 352\nSDSD 0 1 "
         "352 353\nSDSD 0 1 353 354\nSDSD 0 1 354 355\nSDSD 0 1 355 356\nSDSD 0 1 356 357\nSDSD 0 "
         "1 357 358\nSDSD 0 1 358 359\nSDSD 0 1 359 360\nSDSD 0 1 360 361\nSDSD 0 1 361 362\nSDSD "
         "0 1 362 363\nSDSD 0 1 363 364\nSDSD 0 1 364 365\nSDSD 0 1 365 366\nSDSD 0 1 366 "
         "367\nSDSD 0 1 367 368\nSDSD 0 1 368 369\nSDSD 0 1 369 370\nSDSD 0 1 370 371\nSDSD 0 1 "
         "371 372\nSDSD 0 1 372 373\nSDSD 0 1 373 374\nSDSD 0 1 374 375\nSDSD 0 1 375 376\nSDSD 0 "
         "1 376 377\nSDSD 0 1 377 378\nSDSD 0 1 378 379\nSDSD 0 1 379 380\nSDSD 0 1 380 381\nSDSD "
         "0 1 381 382\nSDSD 0 1 382 383\nSDSD 0 1 383 384\nSDSD 0 1 384 385\nSDSD 0 1 385 "
         "386\nSDSD 0 1 386 387\nSDSD 0 1 387 388\nSDSD 0 1 388 389\nSDSD 0 1 389 390\nSDSD 0 1 "
         "390 391\nSDSD 0 1 391 392\nSDSD 0 1 392 393\nSDSD 0 1 393 394\nSDSD 0 1 394 395\nSDSD 0 "
         "1 395 396\nSDSD 0 1 396 397\nSDSD 0 1 397 398\nSDSD 0 1 398 399\nSDSD 0 1 399 400\nSDSD "
         "0 1 400 401\nSDSD 0 1 401 402\nSDSD 0 1 402 403\nSDSD 0 1 403 404\nSDSD 0 1 404 "
         "405\nSDSD 0 1 405 406\nSDSD 0 1 406 407\nSDSD 0 1 407 408\nSDSD 0 1 408 409\nSDSD 0 1 "
         "409 410\nSDSD 0 1 410 411\nSDSD 0 1 411 412\nSDSD 0 1 412 413\nSDSD 0 1 413 414\nSDSD 0 "
         "1 414 415\nSDSD 0 1 415 416\nSDSD 0 1 416 417\nSDSD 0 1 417 418\nSDSD 0 1 418 419\nSDSD "
         "0 1 419 420\nSDSD 0 1 420 421\nSDSD 0 1 421 422\nSDSD 0 1 422 423\nSDSD 0 1 423 "
         "424\nSDSD 0 1 424 425\nSDSD 0 1 425 426\nSDSD 0 1 426 427\nSDSD 0 1 427 428\nSDSD 0 1 "
         "428 429\nSDSD 0 1 429 430\nSDSD 0 1 430 431\nSDSD 0 1 431 432\nSDSD 0 1 432 433\nSDSD 0 "
         "1 433 434\nSDSD 0 1 434 435\nSDSD 0 1 435 436\nSDSD 0 1 436 437\nSDSD 0 1 437 438\nSDSD "
         "0 1 438 439\nSDSD 0 1 439 440\nSDSD 0 1 440 441\nSDSD 0 1 441 442\nSDSD 0 1 442 "
         "443\nSDSD 0 1 443 444\nSDSD 0 1 444 445\nSDSD 0 1 445 446\nSDSD 0 1 446 447\nSDSD 0 1 "
         "447 448\nSDSD 0 1 448 449\nSDSD 0 1 449 450\nSDSD 0 1 450 451\nSDSD 0 1 451 452\nSDSD 0 "
         "1 452 453\nSDSD 0 1 453 454\nSDSD 0 1 454 455\nSDSD 0 1 455 456\nSDSD 0 1 456 457\nSDSD "
         "0 1 457 458\nSDSD 0 1 458 459\nSDSD 0 1 459 460\nSDSD 0 1 460 461\nSDSD 0 1 461 "
         "462\nSDSD 0 1 462 463\nSDSD 0 1 463 464\nSDSD 0 1 464 465\nSDSD 0 1 465 466\nSDSD 0 1 "
         "466 467\nSDSD 0 1 467 468\nSDSD 0 1 468 469\nSDSD 0 1 469 470\nSDSD 0 1 470 471\nSDSD 0 "
         "1 471 472\nSDSD 0 1 472 473\nSDSD 0 1 473 474\nSDSD 0 1 474 475\nSDSD 0 1 475 476\nSDSD "
         "0 1 476 477\nSDSD 0 1 477 478\nSDSD 0 1 478 479\nSDSD 0 1 479 480\nSDSD 0 1 480 "
         "481\nSDSD 0 1 481 482\nSDSD 0 1 482 483\nSDSD 0 1 483 484\nSDSD 0 1 484 485\nSDSD 0 1 "
         "485 486\nSDSD 0 1 486 487\nSDSD 0 1 487 488\nSDSD 0 1 488 489\nSDSD 0 1 489 490\nSDSD 0 "
         "1 490 491\nSDSD 0 1 491 492\nSDSD 0 1 492 493\nSDSD 0 1 493 494\nSDSD 0 1 494 495\nSDSD "
         "0 1 495 496\nSDSD 0 1 496 497\nSDSD 0 1 497 498\nSDSD 0 1 498 499\nSDSD 0 1 499 "
         "500\nSDSD 0 1 500 501\nSDSD 0 1 501 502\nSDSD 0 1 502 503\nSDSD 0 1 503 504\nSDSD 0 1 "
         "504 505\nSDSD 0 1 505 506\nSDSD 0 1 506 507\nSDSD 0 1 507 508\nSDSD 0 1 508 509\nSDSD 0 "
         "1 509 510\nSDSD 0 1 510 511\nSDSD 0 1 511 512\nSDSD 0 1 512 513\nSDSD 0 1 513 514\nSDSD "
         "0 1 514 515\nSDSD 0 1 515 516\nSDSD 0 1 516 517\nSDSD 0 1 517 518\nSDSD 0 1 518 "
         "519\nSDSD 0 1 519 520\nSDSD 0 1 520 521\nSDSD 0 1 521 522\nSDSD 0 1 522 523\nSDSD 0 1 "
         "523 524\nSDSD 0 1 524 525\nSDSD 0 1 525 526\nSDSD 0 1 526 527\nSDSD 0 1 527 528\nSDSD 0 "
         "1 528 529\nSDSD 0 1 529 530\nSDSD 0 1 530 531\nSDSD 0 1 531 532\nSDSD 0 1 532 533\nSDSD "
         "0 1 533 534\nSDSD 0 1 534 535\nSDSD 0 1 535 536\nSDSD 0 1 536 537\nSDSD 0 1 537 "
         "538\nSDSD 0 1 538 539\nSDSD 0 1 539 540\nSDSD 0 1 540 541\nSDSD 0 1 541 542\nSDSD 0 1 "
         "542 543\nSDSD 0 1 543 544\nSDSD 0 1 544 545\nSDSD 0 1 545 546\nSDSD 0 1 546 547\nSDSD 0 "
         "1 547 548\nSDSD 0 1 548 549\nSDSD 0 1 549 550\nSDSD 0 1 550 551\nSDSD 0 1 551 552\nSDSD "
         "0 1 552 553\nSDSD 0 1 553 554\nSDSD 0 1 554 555\nSDSD 0 1 555 556\nSDSD 0 1 556 "
         "557\nSDSD 0 1 557 558\nSDSD 0 1 558 559\nSDSD 0 1 559 560\nSDSD 0 1 560 561\nSDSD 0 1 "
         "561 562\nSDSD 0 1 562 563\nSDSD 0 1 563 564\nSDSD 0 1 564 565\nSDSD 0 1 565 566\nSDSD 0 "
         "1 566 567\nSDSD 0 1 567 568\nSDSD 0 1 568 569\nSDSD 0 1 569 570\nSDSD 0 1 570 571\nSDSD "
         "0 1 571 572\nSDSD 0 1 572 573\nSDSD 0 1 573 574\nSDSD 0 1 574 575\nSDSD 0 1 575 "
         "576\nSDSD 0 1 576 577\nSDSD 0 1 577 578\nSDSD 0 1 578 579\nSDSD 0 1 579 580\nSDSD 0 1 "
         "580 581\nSDSD 0 1 581 582\nSDSD 0 1 582 583\nSDSD 0 1 583 584\nSDSD 0 1 584 585\nSDSD 0 "
         "1 585 586\nSDSD 0 1 586 587\nSDSD 0 1 587 588\nSDSD 0 1 588 589\nSDSD 0 1 589 590\nSDSD "
         "0 1 590 591\nSDSD 0 1 591 592\nSDSD 0 1 592 593\nSDSD 0 1 593 594\nSDSD 0 1 594 "
         "595\nSDSD 0 1 595 596\nSDSD 0 1 596 597\nSDSD 0 1 597 598\nSDSD 0 1 598 599\nSDSD 0 1 "
         "599 600\nSDSD 0 1 600 601\nSDSD 0 1 601 602\nSDSD 0 1 602 603\nSDSD 0 1 603 604\nSDSD 0 "
         "1 604 605\nSDSD 0 1 605 606\nSDSD 0 1 606 607\nSDSD 0 1 607 608\nSDSD 0 1 608 609\nSDSD "
         "0 1 609 610\nSDSD 0 1 610 611\nSDSD 0 1 611 612\nSDSD 0 1 612 613\nSDSD 0 1 613 "
         "614\nSDSD 0 1 614 615\nSDSD 0 1 615 616\nSDSD 0 1 616 617\nSDSD 0 1 617 618\nSDSD 0 1 "
         "618 619\nSDSD 0 1 619 620\nSDSD 0 1 620 621\nSDSD 0 1 621 622\nSDSD 0 1 622 623\nSDSD 0 "
         "1 623 624\nSDSD 0 1 624 625\nSDSD 0 1 625 626\nSDSD 0 1 626 627\nSDSD 0 1 627 628\nSDSD "
         "0 1 628 629\nSDSD 0 1 629 630\nSDSD 0 1 630 631\nSDSD 0 1 631 632\nSDSD 0 1 632 "
         "633\nSDSD 0 1 633 634\nSDSD 0 1 634 635\nSDSD 0 1 635 636\nSDSD 0 1 636 637\nSDSD 0 1 "
         "637 638\nSDSD 0 1 638 639\nSDSD 0 1 639 640\nSDSD 0 1 640 641\nSDSD 0 1 641 642\nSDSD 0 "
         "1 642 643\nSDSD 0 1 643 644\nSDSD 0 1 644 645\nSDSD 0 1 645 646\nSDSD 0 1 646 647\nSDSD "
         "0 1 647 648\nSDSD 0 1 648 649\nSDSD 0 1 649 650\nSDSD 0 1 650 651\nSDSD 0 1 651 "
         "652\nSDSD 0 1 652 653\nSDSD 0 1 653 654\nSDSD 0 1 654 655\nSDSD 0 1 655 656\nSDSD 0 1 "
         "656 657\nSDSD 0 1 657 658\nSDSD 0 1 658 659\nSDSD 0 1 659 660\nSDSD 0 1 660 661\nSDSD 0 "
         "1 661 662\nSDSD 0 1 662 663\nSDSD 0 1 663 664\nSDSD 0 1 664 665\nSDSD 0 1 665 666\nSDSD "
         "0 1 666 667\nSDSD 0 1 667 668\nSDSD 0 1 668 669\nSDSD 0 1 669 670\nSDSD 0 1 670 "
         "671\nSDSD 0 1 671 672\nSDSD 0 1 672 673\nSDSD 0 1 673 674\nSDSD 0 1 674 675\nSDSD 0 1 "
         "675 676\nSDSD 0 1 676 677\nSDSD 0 1 677 678\nSDSD 0 1 678 679\nSDSD 0 1 679 680\nSDSD 0 "
         "1 680 681\nSDSD 0 1 681 682\nSDSD 0 1 682 683\nSDSD 0 1 683 684\nSDSD 0 1 684 685\nSDSD "
         "0 1 685 686\nSDSD 0 1 686 687\nSDSD 0 1 687 688\nSDSD 0 1 688 689\nSDSD 0 1 689 "
         "690\nSDSD 0 1 690 691\nSDSD 0 1 691 692\nSDSD 0 1 692 693\nSDSD 0 1 693 694\nSDSD 0 1 "
         "694 695\nSDSD 0 1 695 696\nSDSD 0 1 696 697\nSDSD 0 1 697 698\nSDSD 0 1 698 699\nSDSD 0 "
         "1 699 700\nSDSD 0 1 700 701\nSDSD 0 1 701 702\nSDSD 0 1 702 703\nSDSD 0 1 703 704\nSDSD "
         "0 1 704 705\nSDSD 0 1 705 706\nSDSD 0 1 706 707\nSDSD 0 1 707 708\nSDSD 0 1 708 "
         "709\nSDSD 0 1 709 710\nSDSD 0 1 710 711\nSDSD 0 1 711 712\nSDSD 0 1 712 713\nSDSD 0 1 "
         "713 714\nSDSD 0 1 714 715\nSDSD 0 1 715 716\nSDSD 0 1 716 717\nSDSD 0 1 717 718\nSDSD 0 "
         "1 718 719\nSDSD 0 1 719 720\nSDSD 0 1 720 721\nSDSD 0 1 721 722\nSDSD 0 1 722 723\nSDSD "
         "0 1 723 724\nSDSD 0 1 724 725\nSDSD 0 1 725 726\nSDSD 0 1 726 727\nSDSD 0 1 727 "
         "728\nSDSD 0 1 728 729\nSDSD 0 1 729 730\nSDSD 0 1 730 731\nSDSD 0 1 731 732\nSDSD 0 1 "
         "732 733\nSDSD 0 1 733 734\nSDSD 0 1 734 735\nSDSD 0 1 735 736\nSDSD 0 1 736 737\nSDSD 0 "
         "1 737 738\nSDSD 0 1 738 739\nSDSD 0 1 739 740\nSDSD 0 1 740 741\nSDSD 0 1 741 742\nSDSD "
         "0 1 742 743\nSDSD 0 1 743 744\nSDSD 0 1 744 745\nSDSD 0 1 745 746\nSDSD 0 1 746 "
         "747\nSDSD 0 1 747 748\nSDSD 0 1 748 749\nSDSD 0 1 749 750\nSDSD 0 1 750 751\nSDSD 0 1 "
         "751 752\nSDSD 0 1 752 753\nSDSD 0 1 753 754\nSDSD 0 1 754 755\nSDSD 0 1 755 756\nSDSD 0 "
         "1 756 757\nSDSD 0 1 757 758\nSDSD 0 1 758 759\nSDSD 0 1 759 760\nSDSD 0 1 760 761\nSDSD "
         "0 1 761 762\nSDSD 0 1 762 763\nSDSD 0 1 763 764\nSDSD 0 1 764 765\nSDSD 0 1 765 "
         "766\nSDSD 0 1 766 767\nSDSD 0 1 767 768\nSDSD 0 1 768 769\nSDSD 0 1 769 770\nSDSD 0 1 "
         "770 771\nSDSD 0 1 771 772\nSDSD 0 1 772 773\nSDSD 0 1 773 774\nSDSD 0 1 774 775\nSDSD 0 "
         "1 775 776\nSDSD 0 1 776 777\nSDSD 0 1 777 778\nSDSD 0 1 778 779\nSDSD 0 1 779 780\nSDSD "
         "0 1 780 781\nSDSD 0 1 781 782\nSDSD 0 1 782 783\nSDSD 0 1 783 784\nSDSD 0 1 784 "
         "785\nSDSD 0 1 785 786\nSDSD 0 1 786 787\nSDSD 0 1 787 788\nSDSD 0 1 788 789\nSDSD 0 1 "
         "789 790\nSDSD 0 1 790 791\nSDSD 0 1 791 792\nSDSD 0 1 792 793\nSDSD 0 1 793 794\nSDSD 0 "
         "1 794 795\nSDSD 0 1 795 796\nSDSD 0 1 796 797\nSDSD 0 1 797 798\nSDSD 0 1 798 799\nSDSD "
         "0 1 799 800\nSDSD 0 1 800 801\nSDSD 0 1 801 802\nSDSD 0 1 802 803\nSDSD 0 1 803 "
         "804\nSDSD 0 1 804 805\nSDSD 0 1 805 806\nSDSD 0 1 806 807\nSDSD 0 1 807 808\nSDSD 0 1 "
         "808 809\nSDSD 0 1 809 810\nSDSD 0 1 810 811\nSDSD 0 1 811 812\nSDSD 0 1 812 813\nSDSD 0 "
         "1 813 814\nSDSD 0 1 814 815\nSDSD 0 1 815 816\nSDSD 0 1 816 817\nSDSD 0 1 817 818\nSDSD "
         "0 1 818 819\nSDSD 0 1 819 820\nSDSD 0 1 820 821\nSDSD 0 1 821 822\nSDSD 0 1 822 "
         "823\nSDSD 0 1 823 824\nSDSD 0 1 824 825\nSDSD 0 1 825 826\nSDSD 0 1 826 827\nSDSD 0 1 "
         "827 828\nSDSD 0 1 828 829\nSDSD 0 1 829 830\nSDSD 0 1 830 831\nSDSD 0 1 831 832\nSDSD 0 "
         "1 832 833\nSDSD 0 1 833 834\nSDSD 0 1 834 835\nSDSD 0 1 835 836\nSDSD 0 1 836 837\nSDSD "
         "0 1 837 838\nSDSD 0 1 838 839\nSDSD 0 1 839 840\nSDSD 0 1 840 841\nSDSD 0 1 841 "
         "842\nSDSD 0 1 842 843\nSDSD 0 1 843 844\nSDSD 0 1 844 845\nSDSD 0 1 845 846\nSDSD 0 1 "
         "846 847\nSDSD 0 1 847 848\nSDSD 0 1 848 849\nSDSD 0 1 849 850\nSDSD 0 1 850 851\nSDSD 0 "
         "1 851 852\nSDSD 0 1 852 853\nSDSD 0 1 853 854\nSDSD 0 1 854 855\nSDSD 0 1 855 856\nSDSD "
         "0 1 856 857\nSDSD 0 1 857 858\nSDSD 0 1 858 859\nSDSD 0 1 859 860\nSDSD 0 1 860 "
         "861\nSDSD 0 1 861 862\nSDSD 0 1 862 863\nSDSD 0 1 863 864\nSDSD 0 1 864 865\nSDSD 0 1 "
         "865 866\nSDSD 0 1 866 867\nSDSD 0 1 867 868\nSDSD 0 1 868 869\nSDSD 0 1 869 870\nSDSD 0 "
         "1 870 871\nSDSD 0 1 871 872\nSDSD 0 1 872 873\nSDSD 0 1 873 874\nSDSD 0 1 874 875\nSDSD "
         "0 1 875 876\nSDSD 0 1 876 877\nSDSD 0 1 877 878\nSDSD 0 1 878 879\nSDSD 0 1 879 "
         "880\nSDSD 0 1 880 881\nSDSD 0 1 881 882\nSDSD 0 1 882 883\nSDSD 0 1 883 884\nSDSD 0 1 "
         "884 885\nSDSD 0 1 885 886\nSDSD 0 1 886 887\nSDSD 0 1 887 888\nSDSD 0 1 888 889\nSDSD 0 "
         "1 889 890\nSDSD 0 1 890 891\nSDSD 0 1 891 892\nSDSD 0 1 892 893\nSDSD 0 1 893 894\nSDSD "
         "0 1 894 895\nSDSD 0 1 895 896\nSDSD 0 1 896 897\nSDSD 0 1 897 898\nSDSD 0 1 898 "
         "899\nSDSD 0 1 899 900\nSDSD 0 1 900 901\nSDSD 0 1 901 902\nSDSD 0 1 902 903\nSDSD 0 1 "
         "903 904\nSDSD 0 1 904 905\nSDSD 0 1 905 906\nSDSD 0 1 906 907\nSDSD 0 1 907 908\nSDSD 0 "
         "1 908 909\nSDSD 0 1 909 910\nSDSD 0 1 910 911\nSDSD 0 1 911 912\nSDSD 0 1 912 913\nSDSD "
         "0 1 913 914\nSDSD 0 1 914 915\nSDSD 0 1 915 916\nSDSD 0 1 916 917\nSDSD 0 1 917 "
         "918\nSDSD 0 1 918 919\nSDSD 0 1 919 920\nSDSD 0 1 920 921\nSDSD 0 1 921 922\nSDSD 0 1 "
         "922 923\nSDSD 0 1 923 924\nSDSD 0 1 924 925\nSDSD 0 1 925 926\nSDSD 0 1 926 927\nSDSD 0 "
         "1 927 928\nSDSD 0 1 928 929\nSDSD 0 1 929 930\nSDSD 0 1 930 931\nSDSD 0 1 931 932\nSDSD "
         "0 1 932 933\nSDSD 0 1 933 934\nSDSD 0 1 934 935\nSDSD 0 1 935 936\nSDSD 0 1 936 "
         "937\nSDSD 0 1 937 938\nSDSD 0 1 938 939\nSDSD 0 1 939 940\nSDSD 0 1 940 941\nSDSD 0 1 "
         "941 942\nSDSD 0 1 942 943\nSDSD 0 1 943 944\nSDSD 0 1 944 945\nSDSD 0 1 945 946\nSDSD 0 "
         "1 946 947\nSDSD 0 1 947 948\nSDSD 0 1 948 949\nSDSD 0 1 949 950\nSDSD 0 1 950 951\nSDSD "
         "0 1 951 952\nSDSD 0 1 952 953\nSDSD 0 1 953 954\nSDSD 0 1 954 955\nSDSD 0 1 955 "
         "956\nSDSD 0 1 956 957\nSDSD 0 1 957 958\nSDSD 0 1 958 959\nSDSD 0 1 959 960\nSDSD 0 1 "
         "960 961\nSDSD 0 1 961 962\nSDSD 0 1 962 963\nSDSD 0 1 963 964\nSDSD 0 1 964 965\nSDSD 0 "
         "1 965 966\nSDSD 0 1 966 967\nSDSD 0 1 967 968\nSDSD 0 1 968 969\nSDSD 0 1 969 970\nSDSD "
         "0 1 970 971\nSDSD 0 1 971 972\nSDSD 0 1 972 973\nSDSD 0 1 973 974\nSDSD 0 1 974 "
         "975\nSDSD 0 1 975 976\nSDSD 0 1 976 977\nSDSD 0 1 977 978\nSDSD 0 1 978 979\nSDSD 0 1 "
         "979 980\nSDSD 0 1 980 981\nSDSD 0 1 981 982\nSDSD 0 1 982 983\nSDSD 0 1 983 984\nSDSD 0 "
         "1 984 985\nSDSD 0 1 985 986\nSDSD 0 1 986 987\nSDSD 0 1 987 988\nSDSD 0 1 988 989\nSDSD "
         "0 1 989 990\nSDSD 0 1 990 991\nSDSD 0 1 991 992\nSDSD 0 1 992 993\nSDSD 0 1 993 "
         "994\nSDSD 0 1 994 995\nSDSD 0 1 995 996\nSDSD 0 1 996 997\nSDSD 0 1 997 998\nSDSD 0 1 "
         "998 999\nSDSD 0 1 999 1000\nSDSD 0 1 1000 1001\nFIN\nGO\nFIN\n",
         1,
         {" %% ERREUR REFCOW : PLUS DE   1000 TRANSFERTS DE NUMEROS"}},
        {"a plane mesh whose nodes are not its points, reported on one line",
         "'X'\nOBJE 0 1 4 0\nADPO 0 1 2 1 0 0 0 0 0 0\nMA23\n0 2 3\nTRAN 1 0. 0. 1.\nFIN\nGO\n"
         "FIN\n",
         1,
         {"\n %% ERREUR MA2D3E : NCOPNP  =      0 MAILLAGE NON TRAITABLE \n"}},
        {"a quadrangle with one collapsed column",
         "'X'\nOBJE 0 1 4 0\nMA23\n0 1 2\nROTA 1 30. 0. 0. 0. 0. 0. 1.\nFIN\nGO\nFIN\n",
         1,
         {" %% ERREUR MA23QU : QUADRANGLE MAL POSITIONNE PAR ",
          "RAPPORT A LA TRANSFORMATION : TILT      1"}},
        {"a triangle with a collapsed column",
         "'X'\nOBJE 0 1 3 0\nMA23\n0 1 2\nROTA 1 30. 0. 0. 0. 0. 0. 1.\nFIN\nGO\nFIN\n",
         1,
         {"DEGENERESENCE NON PROGRAMME RD = ",
          " %% ERREUR MA23EL : COLONNE DEGENEREE SUR UN TRIANGLE A LA COUCHE      1"}},
    };
}

using testsupport::expect_clean_run;

// A failed status does not end the loop, since its check is an EXPECT and not an ASSERT. Some rows
// must report more than the first fault: with 4 points, the element 1 2 9 -3 has to name vertex 9
// and then vertex -3; with 3 points declared but cards for 1, 0 and 3, card 2 is named for its
// point 0, and then point 2 as not given. A stop at the first fault would fail these rows.
TEST(Grid3xBadInput, EndsWithItsMessageAndItsStop) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so no row is handed a directory object that has already run
        // another job. The INTR row depends on absent.nopo not being there.
        testsupport::RunDirectory run("grid3x");
        // The pair is a file name and its text, and the call returns the exit status. The lower
        // case row still ends with 1 although tetraedre is accepted and DTRI3D finishes normally:
        // FINI already has four characters, so it is not cut down to FIN.
        EXPECT_EQ(run.run({{"job.cmd", c.job}}), c.status);
        // Entries must appear in order, so the lower case row proves a sequence: DTRI3D announces
        // itself, ends normally, and only then is FINI refused. In the MA23 rows the last two
        // numbers of the card after the keyword are the source and result levels, so 0 4 2 fails
        // for want of a mesh at level 4, and 0 1 1 because both levels are 1.
        expect_clean_run(run.listing(), c.lines);
    }
}

// X is no entry of the menu and is refused, and the menu is put again. ENDE ends the run with
// status 0, as the single letter F does in the two tests below. It must not be taken for E, the
// answer that leads to the command file question in the next test.
TEST(Grid3xMenu, AnswersOtherThanItsEntriesAreRefusedAndEndFinishes) {
    testsupport::RunDirectory run("grid3x");
    // The replies are given one per line and in place of a command file. No answer follows ENDE,
    // so status 0 means that the program took it as the end.
    EXPECT_EQ(run.run_answers("X\nENDE\n"), 0) << run.listing();
    // The menu heading is listed twice on purpose. Its second entry has to match after the APNO3W
    // message, which shows that the menu was printed again after the wrong answer; without the
    // repeat, a run that stops asking after the error would also match.
    expect_clean_run(run.listing(),
                     {" APPEL DE APNOP3 : ( MAILLAGE 3D ) ", " -- CREATION DU DATA  =-=",
                      " %% ERREUR APNO3W : REPONSE INCORRECTE ", " -- CREATION DU DATA  =-="});
}

// The first file name cannot be opened and the second can, so the program has to come back to the
// name question. If it went back to the menu instead, job.cmd would be read as a menu answer.
TEST(Grid3xMenu, ACommandFileThatCannotBeOpenedIsAskedForAgain) {
    testsupport::RunDirectory run("grid3x");
    const std::string job = "'X'\nOBJE 1 1 7 0\nFIN\n";
    // Written here because run_answers takes only the answers, unlike run, which is given its
    // files. The stream is a temporary, closed at the end of this statement, so the text has left
    // its buffer before the program opens the file.
    std::ofstream(run.path() + "/job.cmd") << job;
    // E leads to the question for a command file, absent.cmd fails to open, job.cmd is run, and F
    // answers the menu that comes back after the job.
    EXPECT_EQ(run.run_answers("E\nabsent.cmd\njob.cmd\nF\n"), 0) << run.listing();
    // The same question twice in a row requires two separate prompts, one for each name; the menu
    // heading after them shows that control returned to the menu once job.cmd had been taken.
    expect_clean_run(run.listing(), {" -- NOM DU FICHIER DE COMMANDES ? ",
                                     " -- NOM DU FICHIER DE COMMANDES ? ", " -- CREATION DU DATA"});
}

// C starts the dialogue that creates a command file. The answers are a fixed list, so their order
// must follow the questions: the title, the name of the file to create, later a keyword. A
// question added to the dialogue or removed from it would shift the later answers to the wrong
// prompts.
TEST(Grid3xMenu, TheDialogueRunsAfterTheTitleAndComesBackToTheMenu) {
    testsupport::RunDirectory run("grid3x");
    // ESSAI is the title, within the limit of 20 characters, and job.cmd the file to create; NON
    // and OUI reply to prompts that the expected lines leave out. The last F is meant for the
    // menu, so the dialogue has to use up exactly the answers between C and F.
    EXPECT_EQ(run.run_answers("C\nESSAI\njob.cmd\nNON\nFIN\nOUI\nF\n"), 0) << run.listing();
    // The title question has to come before the banner of the dialogue, and the menu heading after
    // the keyword question. The heading is also printed when the menu first appears, so only its
    // place at the end of this list shows the return to the menu.
    expect_clean_run(run.listing(), {" -- TITRE DU TRAVAIL ( 20 CARACTERES AU PLUS ) ? ",
                                     " CREATION CONVERSATIONNELLE DES DONNEES DE APNOP3",
                                     " --  NOM DU FICHIER DE DONNEES A CREER (A) ? ",
                                     " --  MOT CLEF ? ", " -- CREATION DU DATA  =-="});
}

} // namespace

namespace {

// A hexahedron of the catalogue saved, then read back with a count of volumes (NOP2 word 10
// the tetrahedra, 11 the pentahedra) at the largest integer: the modules that add it to the
// other volume counts stay inside the integers.
TEST(BadInputRuns, ACountOfVolumesAtTheLargestIntegerStaysInsideTheIntegers) {
    // The number is a position counted from zero in the NOP2 record, so 11 is its twelfth word.
    // TETR is paired with the count of pentahedra and ADPO with that of tetrahedra. Each operation
    // ends in a line break, since FIN is appended straight after it and must begin a new card.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"TETR 0 1 2\n", 11}, {"ADPO 0 1 2 1 0 0 0 0 0 1\n", 10}};
    for (const auto& [op, word] : cases) {
        SCOPED_TRACE(op);
        testsupport::RunDirectory dir("grid3x");
        // Lets the program write the file itself, so that apart from the one changed word the
        // records are as grid3x makes them. It is an ASSERT because nothing below makes sense
        // without h.nopo; a failure leaves the whole test, and the remaining pairs are not tried.
        ASSERT_EQ(dir.run({{"save.cmd", "'X'\nOBJE 0 1 7 0\nSAUV 0 1 0 'h.nopo'\nFIN\n"}}), 0);
        auto recs = testsupport::read_records(dir.path() + "/h.nopo");
        // Guards the index 2 used next and fixes which record it means: header and descriptor take
        // 0 and 1, so NOP2 is at 2. If the file layout changes, the test stops here and does not
        // alter a word of some other record.
        ASSERT_EQ(recs.size(), 5u); // header, descriptor, NOP2, NOP4, NOP5
        // From 2147483647, adding even one more element passes the 32-bit signed range, which is
        // undefined behaviour that the sanitizer reports. The checked access at() throws when the
        // record is too short for the position, so nothing is written outside it.
        recs[2].at(word) = 2147483647;
        testsupport::write_records(dir.path() + "/h.nopo", recs);
        // The exit status is not checked: grid3x may refuse the count or carry the job through,
        // and either is accepted as long as the listing passes the next check. INTR reads the mesh
        // into level 1, and the operation takes it from there to level 2.
        dir.run({{"job.cmd", "'X'\nINTR 0 1 'h.nopo'\n" + op + "FIN\n"}});
        // With no message lines required, what remains is the check that the run gave no sanitizer
        // report. The listing is taken after the job that reads the changed count, not after the
        // one that saved the mesh.
        testsupport::expect_clean_run(dir.listing(), {});
    }
}

// A mesh file whose element records name nodes outside the mesh or codes outside the
// catalogue is refused by INTR, naming the element: TETR and SAUV after it never see it.
TEST(BadInputRuns, DamagedElementRecordsAreRefusedAtIntr) {
    // Makes the good mesh once, in a directory of its own and with the constructor's default,
    // since no program is named here. It has to outlive the loop, because carre.nopo is read from
    // its path at every pass.
    testsupport::RunDirectory made;
    std::ifstream in(std::string(MESH_SOURCE_DIR) + "/examples/quac_carre.cmd");
    std::stringstream s;
    // Copies the example as it stands, line breaks included. If the file could not be opened,
    // nothing is inserted and s stays empty, and the run below would get an empty command file.
    s << in.rdbuf();
    // Stops the test when the good mesh was not made, since every pass below starts from
    // carre.nopo; the listing is added to the failure message to show why.
    ASSERT_EQ(made.run({{"quac_carre.cmd", s.str()}}), 0) << made.listing();
    // Shared by all the passes, unlike the directory of the table loop: abime.nopo and job.cmd are
    // given again each time, while a sortie.nopo, once written, could still be there at the next
    // pass.
    testsupport::RunDirectory dir("grid3x");
    // Each entry brings a label, a damage and the message that INTR must give for it. A further
    // kind of damage belongs in the support list together with its message, and this loop then
    // picks it up unchanged.
    for (const auto& d : testsupport::quac_square_damages()) {
        SCOPED_TRACE(d.what);
        // The source is carre.nopo each time and never the abime.nopo of the pass before, so the
        // damages do not pile up and each message can be put down to one entry.
        testsupport::write_damaged(made.path() + "/carre.nopo", dir.path() + "/abime.nopo", d);
        // TETR and SAUV stand after INTR on purpose: if the damaged file were let in, TETR would
        // work from level 1 into level 2 and SAUV would write the result out. Status 1 is also
        // what the table expects where a routine refuses its input with a message of its own.
        EXPECT_EQ(dir.run({{"job.cmd", "'X'\nINTR 0 1 'abime.nopo'\nTETR 0 1 2\n"
                                       "SAUV 0 2 0 'sortie.nopo'\nFIN\n"}}),
                  1);
        // The line breaks at both ends pin the message as one full line, so nothing may follow
        // d.message on it. For the same reason d.message has to begin with the text that comes
        // right after APNOP3, separator included.
        testsupport::expect_clean_run(dir.listing(), {"\n %% ERREUR APNOP3" + d.message + "\n"});
        // A stream that cannot open the file is not good(), so this holds only when SAUV left no
        // output. As the directory is shared, a file written in one pass could also fail the
        // passes after it; the first failure is the one to look at.
        EXPECT_FALSE(std::ifstream(dir.path() + "/sortie.nopo").good());
    }
}

} // namespace
