// The rise-function language of MA23: pieces over ranges of sections (matrices, user routines,
// formulas, table heights, interpolations), the base height and the height table, ended by
// FIN; read from a command file or asked and written into the command file being prepared.
#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/lexer.h"
#include "formula/tables.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/operators/modnop.h"
#include "gen3d/formula_slots.h"
#include "gen3d/layer_stacking.h"
#include "gen3d/layer_words.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen3d {

namespace {

// Builds the rise function as a row of adjoining pieces over the sections, together with the base
// height and an optional height table. deffow runs the keyword loop with p as the next free piece;
// deff2w closes piece p at its upper section and starts piece p + 1 there, and ma2din takes the
// formulas of a piece. Transformations are accumulated in the matrix of their piece, with scalee
// supplying the dilation. In write mode the answers are prompted for and echoed to unit, while
// lines counts the records; otherwise the values are read without prompts. FIN fixes the number of
// pieces and of layers.
int printer() {
    return base::iinfo("I");
}
void say(bool write, std::string_view text) {
    if (write) rt::writef(printer(), "(A)", text);
}
// Reads a value in both modes, so callers must keep their calls in the order of the values in the
// command file.
float ask_real(bool write, std::string_view prompt) {
    say(write, prompt);
    return gen2d::read_real();
}

} // namespace

// Combines a scaling into mat. The scaling matrix is built in the shared storage zebdum.r, whose
// previous content is lost, so mat must not lie there.
void scalee(float sx, float sy, float sz, base::Mat4 mat) {
    base::Mat4 s(base::zebdum.r);
    base::matuni(s);
    // Entries 0, 5 and 10 are the first three diagonal terms of the 4 by 4 matrix, whichever way
    // it is stored; the last one stays 1 from matuni.
    s[0] = sx;
    s[5] = sy;
    s[10] = sz;
    base::prdmat(s, mat);
}

// Needs pieces[p].lower already set and an entry p + 1 to write to, which room ensures in deffow.
void deff2w(RiseFunction& rise, std::int32_t p, std::int32_t unit, std::int32_t write,
            std::int32_t& lines) {
    RisePiece& piece = rise.pieces[static_cast<std::size_t>(p)];
    std::int32_t u = 0;
    for (;;) {
        if (write != 0)
            rt::writef(printer(), "(' DE LA SECTION ',I5,' A QUELLE SECTION     (I) SECTION ')",
                       piece.lower);
        u = gen2d::read_int();
        // An upper section equal to the lower one is accepted. A smaller one is asked for again,
        // and without write the next integer is read with no message.
        if (u >= piece.lower) break;
        if (write != 0)
            rt::writef(printer(), "(A,/,A)", " %% ERREUR DEFF2W : LA SECTION SUPERIEURE DOIT ETRE",
                       "    SUPERIEURE A LA SECTION DE BASE");
    }
    // Marks a matrix piece. Callers making another kind must set the type after this call, or it
    // would be overwritten here.
    piece.type = -1;
    piece.upper = u;
    // Keeps the pieces adjoining: if piece 1 starts at 0 and the answer is 4, piece 2 starts at 4.
    rise.pieces[static_cast<std::size_t>(p + 1)].lower = u;
    if (write != 0) {
        rt::writef(unit, "(I6,T51,'$ SECTION SUPERIEUR')", u);
        ++lines;
    }
}

// mode selects the work: 0 copies typed formulas to unit, 1 starts the formula slots and then
// reads, 2 only reads. It is passed by reference so that the change from 1 to 2 lasts over later
// pieces.
void ma2din(base::SuperArray& M, std::int32_t unit, std::int32_t kind, std::int32_t k,
            std::int32_t& mode, std::int32_t& lines) {
    const int imp = printer();
    if (mode == 0) {
        const char* letters = "XYZ";
        for (int c = 1; c <= 3; ++c) {
            const std::string_view routine = kind == 23 ? "XYZ23" : "XYZ33";
            rt::writef(imp,
                       "(' ** DONNER L''EXPRESSION DE ',A,' EN FINISSANT PAR ;',/,"
                       "'    POUR LA COMPOSANTE  : ',I6)",
                       routine, c);
            if (c == 1 && kind == 23)
                rt::writef(imp, "(A,/,A,/,A,/,A)",
                           "    X , Y : COORDONNEES SUR LA SECTION DE REFERENCE,",
                           "    N     : NUMERO DE LA SECTION.", " ** EXEMPLE :' X**2 + N*Y -1 ;'",
                           "        OU :   X**2+N*Y-1;");
            if (c == 1 && kind == 33)
                rt::writef(imp, "(A,/,A,/,A)",
                           "    X , Y , Z : COORDONNEES DU POINT SUR LA COUCHE PRECEDANTE",
                           " ** EXEMPLE :' X**2 + Y - Z + 1 ;'", "        OU :   X**2+Y-Z+1;");
            std::string text(64, ' ');
            formula::liblig(text);
            base::correc(rt::Chars{text.data(), text.size()});
            std::string header(1, letters[c - 1]);
            std::string number(2, ' ');
            rt::writei(number, "(I2)", k);
            // Pads the piece number to two digits: component 1 of piece 3 with kind 23 gives the
            // header X03(N,X,Y)=.
            if (number[0] == ' ') number[0] = '0';
            header += number + (kind == 23 ? "(N,X,Y)=" : "(X,Y,Z)=");
            rt::writel(unit, header);
            rt::writef(unit, "(7X,A)", text);
            // A header and a text for each of the three components, plus the closing FIN, add 7
            // lines per call.
            lines += 2;
        }
        rt::writef(unit, "(A)", " FIN");
        ++lines;
        return;
    }
    if (mode == 1) {
        start_formula_slots(M);
        mode = 2;
    }
    read_formula_slots(M, "MA2DIN");
}

// On return nbcou is the upper section of the last piece. zinf changes only through BASE or a MANU
// range starting at 0, itabz stays -1 without a table, and section0 is 1 when a user function or
// formula makes section 0.
void deffow(base::SuperArray& M, std::int32_t& nbcou, std::int32_t unit, std::int32_t write,
            std::int32_t& itabz, float& zinf, std::int32_t& section0, std::int32_t& lines,
            RiseFunction& rise) {
    const bool w = write != 0;
    const int imp = printer();
    section0 = 0;
    // Index of the next free piece. Pieces count from 1, so p - 1 of them are complete.
    std::int32_t p = 1;
    rise.pieces[1].lower = 0;
    itabz = -1;
    std::int32_t size = 0;
    bool combine = false, base_given = false;
    // One variable serves all the pieces, so that ma2din starts the slots at the first formula
    // piece only.
    std::int32_t formula_mode = w ? 0 : 1;
    auto put = [&](std::string_view text) {
        if (!w) return;
        rt::writef(unit, "(A)", text);
        ++lines;
    };
    // A new piece needs its entry and the one after it.
    auto room = [&] {
        // The largest p let through is MAX_PIECES - 1, for which deff2w writes the lower section
        // of entry MAX_PIECES.
        if (p < MAX_PIECES) return;
        rt::writef(imp,
                   "(' %% ERREUR DEFFOW : PLUS DE ',I3,' MORCEAUX DANS LA FONCTION DE "
                   "MONTEE')",
                   MAX_PIECES - 1);
        base::stop_error();
    };
    // The formula flag of INTE, MINT, XYZ2 and XYZ3: formulas make the type positive.
    auto formula_flag = [&](std::int32_t kind, bool after_xyz2) {
        RisePiece& piece = rise.pieces[static_cast<std::size_t>(p)];
        bool formulas = false;
        if (w) {
            const std::string q = kind == 33
                                      ? " ON DONNE XYZ33 PAR FONCTION INTERPRETEE (OUI-NON) ? "
                                      : " ON DONNE XYZ23 PAR FONCTION INTERPRETEE (OUI-NON) ? ";
            // Asks again until repons recognises the answer as yes or no.
            for (;;) {
                rt::writef(imp, "(A)", q);
                std::string answer(4, ' ');
                base::libmaj(answer);
                std::int32_t yes = 0, err = 0;
                base::repons(rt::Chars{answer.data(), answer.size()}, yes, err);
                if (err == 0) {
                    formulas = yes == 1;
                    break;
                }
            }
            if (formulas) {
                rt::writef(unit,
                           after_xyz2 ? "(I6,T51,'$ VIA F. INTERPRETEE')"
                                      : "(I6,T41,'$ VIA F. INTERPRETEE')",
                           1);
            } else {
                if (kind == 23)
                    rt::writef(imp, "(A,/,A)",
                               " >> N'OUBLIEZ PAS D'ECRIRE, DE COMPILER, ET 'LIER' ",
                               "    LA FONCTION : 'XYZ23' AVEC CE MODULE");
                rt::writef(unit, "(I6,T41,'$ VIA SUBROUTINE')", 0);
            }
            ++lines;
        } else {
            formulas = gen2d::read_int() == 1;
        }
        if (!formulas) return;
        piece.type = -piece.type;
        ma2din(M, unit, kind, p, formula_mode, lines);
    };
    // Looks TABZ up by name at each use and gives an empty span when it is not found, which
    // callers must allow for.
    auto heights_table = [&]() -> std::span<float> {
        std::int32_t itype = 0, iadr = 0, len = 0, ierr = 0;
        base::trouve(itype, "TABZ", iadr, len, ierr, M);
        return iadr > 0 && len > 0 ? M.reals(iadr, len) : std::span<float>{};
    };

    if (w) rt::writef(imp, "(/,A,/)", " ** DEFINITION D'UNE FONCTION **");
    for (;;) {
        say(w, " MOT CLE ( OU HELP ) ? ");
        const std::string k = read_word(200);
        // Tests a prefix, so longer spellings are accepted: MTRAN matches MTRA and BASE matches
        // BAS.
        auto is = [&](std::string_view word) { return k.compare(0, word.size(), word) == 0; };
        if (is("TRAN") || is("ROTA") || is("DILA")) {
            const bool tran = is("TRAN"), rota = is("ROTA");
            // A combined transformation joins the previous piece, so it needs no new entry and no
            // upper section is asked for.
            if (!combine) room();
            put(tran ? " TRAN" : rota ? " ROTA" : " DILA");
            if (!combine) deff2w(rise, p, unit, write, lines);
            std::array<float, 7> v{};
            if (tran) {
                v[0] = ask_real(w, " PREMIERE COMPOSANTE DE LA TRANSLATION  (R) VX");
                v[1] = ask_real(w, " DEUXIEME COMPOSANTE                    (R) VY");
                v[2] = ask_real(w, " TROISIEME COMPOSANTE                   (R) VZ");
                say(w, " --  VX. VY. VZ. ?");
                if (w) rt::writef(unit, "(3E15.7,T51,'$ VECTEUR TRANSLATION')", v[0], v[1], v[2]);
                lines += w ? 1 : 0;
            } else if (rota) {
                v[0] = ask_real(w, " ANGLE DE ROTATION EN DEGRES              (R)  TETA ");
                v[1] = ask_real(w, " ABSCISSE D'UN POINT DE L'AXE DE ROTATION (R)  X");
                v[2] = ask_real(w, " SON ORDONNEE                             (R)  Y");
                v[3] = ask_real(w, " SA COTE                                  (R)  Z");
                v[4] = ask_real(w, " COMPOSANTE EN X DE L'AXE DE ROTATION     (R)  VX");
                v[5] = ask_real(w, " COMPOSANTE EN Y                          (R)  VY");
                v[6] = ask_real(w, " COMPOSANTE EN Z                          (R)  VZ");
                say(w, " --  TETA. X. Y. Z. VX. VY. VZ. ?");
                if (w) {
                    rt::writef(unit, "(E15.7,T51,'$ ANGLE DE ROTATION')", v[0]);
                    rt::writef(unit, "(3E15.7,T51,'$ UN POINT DE L''AXE')", v[1], v[2], v[3]);
                    rt::writef(unit, "(3E15.7,T51,'$ AXE DE ROTATION')", v[4], v[5], v[6]);
                    lines += 3;
                }
            } else {
                v[0] = ask_real(w, " COEFFICIENT DE DILATATION SELON X      (R)  DILX");
                v[1] = ask_real(w, "                           SELON Y      (R)  DILY");
                v[2] = ask_real(w, "                           SELON Z      (R)  DILZ");
                v[3] = ask_real(w, " ABSCISSE D'UN POINT INVARIANT          (R)  XINV");
                v[4] = ask_real(w, " SON ORDONNEE                           (R)  YINV");
                v[5] = ask_real(w, " SA COTE                                (R)  ZINV");
                say(w, " --  DILX DILY DILZ XINV YINV ZINV ?");
                if (w) {
                    rt::writef(unit, "(3E15.7,T51,'$ COEF DE DILATATION')", v[0], v[1], v[2]);
                    rt::writef(unit, "(3E15.7,T51,'$ LE POINT FIXE')", v[3], v[4], v[5]);
                    lines += 2;
                }
            }
            // While combining, p - 1 is the piece being extended: with p at 3, the matrix of piece
            // 2 is changed.
            const std::int32_t e = combine ? p - 1 : p;
            auto& mat = rise.matrix[static_cast<std::size_t>(e)];
            // Only a new piece starts from the identity; a combined one must keep the product
            // built so far.
            if (!combine) base::matuni(mat);
            if (tran) {
                base::trsll(v[0], v[1], v[2], mat);
            } else if (rota) {
                // rotaxx is given radians: 90 degrees become about 1.5708.
                const float angle = v[0] * 3.14159F / 180.0F;
                ops::rotaxx(v[1], v[2], v[3], v[4], v[5], v[6], angle, mat);
            } else {
                // Moves the fixed point to the origin, scales, and moves it back. With DILX 2 and
                // XINV 1, x = 3 goes to 2, 4 and then 5, while x = 1 stays at 1. Another order
                // would move the fixed point.
                base::trsll(-v[3], -v[4], -v[5], mat);
                scalee(v[0], v[1], v[2], mat);
                base::trsll(v[3], v[4], v[5], mat);
            }
            if (!combine) ++p;
            combine = false;
        } else if (is("MTRA") || is("INTE") || is("MINT")) {
            // These kinds have no matrix to multiply into. The request to combine stays pending
            // and applies to the next TRAN, ROTA or DILA.
            if (combine) {
                say(w, " >> PAS DE COMBINAISON POSSIBLE");
                continue;
            }
            room();
            const bool mtra = is("MTRA"), inte = is("INTE");
            put(mtra ? " MTRAN" : inte ? " INTERPOLE " : " MINTERPOLE ");
            deff2w(rise, p, unit, write, lines);
            // Replaces the -1 left by deff2w. formula_flag may then turn -5 or -6 positive, while
            // MTRA has no formulas and keeps -4.
            rise.pieces[static_cast<std::size_t>(p)].type = mtra ? -4 : inte ? -5 : -6;
            if (!mtra) formula_flag(23, false);
            if (!inte && w)
                rt::writef(imp, "(A,/,A)", " ** N'OUBLIEZ PAS DE DONNER MANUELLEMENT LES SECTIONS.",
                           "    FAIRE LE MOT-CLE 'MANU' POUR CELA ");
            ++p;
        } else if (is("BAS")) {
            zinf = ask_real(w, " COTE DE LA BASE INFERIEURE             (R) ZINF");
            // Only selects the default HELP topic: BINF before a base is known, FONCTION
            // afterwards.
            base_given = true;
            if (w) {
                rt::writef(unit, "(' BASE ',4X,E15.7,T51,'$ LA BASE')", zinf);
                ++lines;
            }
        } else if (is("TABL")) {
            if (w && itabz != -1)
                rt::writef(imp,
                           "(' ** UN TABLEAU DE DIMENSION ',I6,' A DEJA ETE ADRESSE ',/,A,/,A)",
                           size, " SI VOUS READRESSEZ UN TABLEAU LE PRECEDANT SERA DETRUIT",
                           " SI VOUS REGRETTEZ : TAPEZ 0");
            say(w, " NOMBRE DE COUCHES POUR TOUT LE DOMAINE (I) NBCOU");
            const std::int32_t count = gen2d::read_int();
            // Leaves before anything is released, so answering 0 keeps the table addressed
            // earlier.
            if (count < 1) {
                say(w, " >> NON AFFECTE. RETOUR.");
                continue;
            }
            // Heights run from index 0 to count, so 10 layers need 11 entries. The largest integer
            // is kept as it is, since adding 1 would overflow.
            size = count == INT32_MAX ? count : count + 1;
            std::int32_t iexist = 0;
            // The old table is released before the name is used again, and its heights go with it.
            base::tuer("TABZ", M);
            base::readre(2, "TABZ", itabz, size, M, iexist);
            if (w) {
                rt::writel(unit, "TABLEAU", count);
                ++lines;
                rt::writef(imp, "(' >> TABLEAU ADRESSE; INDICE VARIANT ENTRE 0 ET ',I6)", count);
            }
        } else if (is("MANU")) {
            if (itabz == -1) {
                say(w, " >> PAS DE TABLEAU ADRESSE. FAIRE LE MOT-CLE 'TABL'");
                continue;
            }
            std::int32_t i1 = 0, i2 = 0;
            for (;;) {
                say(w, " INDICE INFERIEUR    (I) INDIC1 ");
                i1 = gen2d::read_int();
                if (i1 >= 0 && i1 <= size - 1) break;
                if (w)
                    rt::writef(imp, "(' %% ERREUR : LES INDICES VARIENT ENTRE 0 ET ',I6)",
                               size - 1);
            }
            for (;;) {
                say(w, " INDICE SUPERIEUR    (I) INDIC2 ");
                i2 = gen2d::read_int();
                // Both ends are included, so equal indices set a single height.
                if (i2 >= 0 && i2 <= size - 1 && i2 >= i1) break;
                if (w && (i2 < 0 || i2 > size - 1))
                    rt::writef(imp, "(' %% ERREUR : LES INDICES VARIENT ENTRE 0 ET ',I6)",
                               size - 1);
                else if (w)
                    rt::writef(imp, "(' %% ERREUR : LE 2IEME INDICE DOIT ETRE >= ',I6)", i1);
            }
            if (w) {
                rt::writel(unit, "MANU", i1, i2, "   $ ADRESSAGE MANUEL DU TABLEAU ZINT");
                ++lines;
            }
            const auto tabz = heights_table();
            for (std::int32_t s = i1; s <= i2; ++s) {
                if (w) rt::writef(imp, "(' ZINT(',I6,') = ')", s);
                const float h = gen2d::read_real();
                // The height is read before this test, so a section outside the table still uses
                // up its value and the following ones stay aligned.
                if (static_cast<std::size_t>(s) < tabz.size())
                    tabz[static_cast<std::size_t>(s)] = h;
                if (w) {
                    rt::writel(unit, h);
                    ++lines;
                }
            }
            // Height 0 is also the base height and replaces one given by BASE. A later BASE
            // changes zinf but leaves the table as it is.
            if (i1 == 0 && !tabz.empty()) {
                zinf = tabz[0];
                if (w) rt::writef(imp, "(' ** LA COTE DE LA BASE INFERIEURE VAUDRA ',F15.5)", zinf);
            }
            say(w, " >> OK");
        } else if (is("XYZ2") || is("XYZ3")) {
            room();
            const bool two = is("XYZ2");
            put(two ? " XYZ23 " : " XYZ33 ");
            if (!two && w)
                rt::writef(imp, "(A,/,A)", " >> N'OUBLIEZ PAS D'ECRIRE, DE COMPILER, ET 'LIER' ",
                           "    LA FONCTION : 'XYZ33' AVEC CE MODULE");
            deff2w(rise, p, unit, write, lines);
            RisePiece& piece = rise.pieces[static_cast<std::size_t>(p)];
            // Set after deff2w, which writes -1, and before formula_flag, which negates it for
            // formulas.
            piece.type = two ? -2 : -3;
            if (two && piece.lower == 0) {
                // Section 0 is then made by this piece.
                section0 = 1;
                base_given = true;
            }
            formula_flag(two ? 23 : 33, two);
            ++p;
        } else if (is("FIN") || k[0] == 'F' || is("END")) {
            // An empty function is refused only in the dialogue. A command file may end without
            // pieces, which gives a count and nbcou of 0.
            if (p == 1 && w) {
                base::bip();
                rt::writef(imp, "(A)", " %% VOUS N'AVEZ PAS DEFINI DE FONCTION DE MONTEE");
                continue;
            }
            put(" FIN");
            rise.count = p - 1;
            // With pieces 0 to 4 and 4 to 9, p is 3 and nbcou becomes 9.
            nbcou = p > 1 ? rise.pieces[static_cast<std::size_t>(p - 1)].upper : 0;
            // The absolute value covers both forms of XYZ33, -3 for the routine and 3 for
            // formulas.
            if (p > 1 && std::abs(rise.pieces[1].type) == 3) {
                section0 = 1;
                say(w, " ** COTE EN Z DE LA BASE INFERIEURE DONNEE PAR XYZ23");
            }
            return;
        } else if (is("ANNULE_TOUT ")) {
            put(" ANNULE_TOUT ");
            // Going back to the first piece is enough: its lower section is still 0, since deff2w
            // only sets that of entry 2 and above.
            p = 1;
            section0 = 0;
            say(w, " >> ANNULATION DE TOUT !");
        } else if (is("ANNULE ")) {
            put(" ANNULE ");
            // The lower section of the cancelled piece was set by the one before it and is kept,
            // so the next piece starts at the same section. Cancelling with no piece leaves p at
            // 1.
            p = std::max(p - 1, 1);
            // Only piece 1 can start the function at section 0, so the flag goes when that piece
            // does.
            if (p == 1) section0 = 0;
            say(w, " >> DERNIERE FONCTION ANNULEE");
        } else if (is("COMB")) {
            put(" COMBINE ");
            if (p == 1) {
                say(w, " >> PAS DE COMBINAISON POSSIBLE");
            } else {
                // Takes effect at the next TRAN, ROTA or DILA, which clears it; ANNULE_COMBINE
                // withdraws it.
                combine = true;
                say(w, " >> ATTEND LA COMBINAISON AVEC LA PROCHAINE FONCTION");
            }
        } else if (is("ANNULE_COMBINE ")) {
            put(" ANNULE_COMBINE ");
            combine = false;
            say(w, " >> OK");
        } else if (is("HELP")) {
            const std::string rest = k.substr(4);
            const auto first = rest.find_first_not_of(' ');
            help("H", "LAYRMX",
                 first != std::string::npos ? rest.substr(first)
                 : base_given               ? std::string("FONCTION")
                                            : std::string("BINF"));
        } else {
            // Printed in both modes, unlike the prompts, and the loop goes on with the next word.
            rt::writef(imp, "(A)", " %% ERREUR DEFFOW : MAUVAIS CHOIX ");
        }
    }
}

} // namespace gen3d
