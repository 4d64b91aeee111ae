// The PostScript driver: options and file at opening, lazy attributes (colour, thickness, line
// type and font are written only when they change), segments, texts and markers, facets,
// pages, clipping and comments, and the trailer and the printing at the end.
#include "graphics/postscript/ps_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/info.h"
#include "graphics/dialogue.h"
#include "graphics/file_naming.h"
#include "graphics/postscript/options.h"
#include "graphics/postscript/prolog.h"
#include "graphics/postscript/ps_numbers.h"
#include "graphics/postscript/ps_text.h"
#include "runtime/format.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace gfx {

// unit doubles as the open flag: 0 means that no file is open. open_file sets it once the file
// exists, and close_file clears it.
Zeblas zeblas;

namespace {

// 4096 is 16 x 16 x 16, one entry for each combination of sixteen levels of red, green and blue.
// The grey table uses the same size.
constexpr int NCOL = 4096;
constexpr int MAXPTS = 200;
// This is 1/64, well below the step of 1/15 between two levels of the colour table, so
// neighbouring colours are not mistaken for grey.
constexpr float EPSC = 0.015625f;
constexpr double PI = 3.14159265358979;

// Several attributes come in pairs, the value asked for and the value last written to the file:
// type1 and type, epais1 and epais, coltrt and colold, jeux and oldjeu, taille and oltail, sens
// and oldsen. A line that uses the attribute compares the two and writes the change. Code that
// writes an attribute some other way must keep the pair in step.
struct PsState {
    PsOptions o;
    std::string namfil;
    // Red, green and blue of each colour index, from 0 to 1. In the three tables that build_table
    // makes, index 0 is white and nbcolo - 1 is black, which apply_colours and select_rgb depend
    // on.
    std::vector<float> r = std::vector<float>(NCOL), v = std::vector<float>(NCOL),
                       b = std::vector<float>(NCOL);
    std::int32_t nbcolo = 2;
    std::int32_t coltrt = 1, colfac = 0, colold = -1;
    std::int32_t type = 0, type1 = 0;
    float epais = -1, epais1 = 0.1f;
    std::int32_t jeux = 0, oldjeu = 0;
    float taille = 0.3f, oltail = 0.3f;
    double sens = 0, oldsen = 0;
    float deltax = 0, deltay = 0;
    bool fac = false;
    // Points offered to the facet, which can exceed MAXPTS, the number that xf and yf hold.
    std::int32_t indx = 0;
    std::array<float, MAXPTS> xf{}, yf{};
    // True once a segment or text has been asked for on the current page. OP_CLEAN and close_file
    // use it to avoid putting out an empty page.
    bool parien = false;
    std::int32_t nudess = 1;
    bool clipped = false; // "hdc" in force, else "inc"
    std::string line;     // the line being built, its storage kept from one line to the next
};

PsState& st() {
    static PsState s;
    return s;
}

void put(std::string_view line) {
    rt::write_record(zeblas.unit, line);
}

// The line of the segments, facets and colours, emptied.
std::string& new_line() {
    // The callers share one buffer, so a line must be written with put before another is started.
    // colour_line uses it too and must not be called while a segment or facet line is half built.
    std::string& line = st().line;
    line.clear();
    return line;
}

// Appends a real and its blank.
void num(std::string& line, float x) {
    put_real(line, x);
    line += ' ';
}

std::string i2(std::int32_t v) {
    std::string s;
    put_int(s, v, 2);
    return s;
}

std::string i8(std::int32_t v) {
    std::string s;
    put_int(s, v, 8);
    return s;
}

// The font that follows the line thickness.
std::int32_t font_of(float epais) {
    // The numbers index the array police of the prolog: 0 is Courier, 4 Courier-Bold and 25
    // Helvetica-Bold, so text gets heavier along with the lines.
    return epais < 0.35f ? 0 : epais < 0.7f ? 4 : 25;
}

void colour_line(std::int32_t c) {
    PsState& s = st();
    // An index outside the table is brought to its nearest end, so the reads below stay within it.
    const auto k = static_cast<std::size_t>(std::clamp(c, 0, s.nbcolo - 1));
    std::string& line = new_line();
    // Three nearly equal components are written as one grey level with stg, others as three with
    // stc. A colour of levels 15, 15, 14 differs by 0.067 and stays a colour.
    if (std::fabs(s.r[k] - s.b[k]) > EPSC || std::fabs(s.r[k] - s.v[k]) > EPSC) {
        num(line, s.r[k]);
        num(line, s.v[k]);
        num(line, s.b[k]);
        line += "stc ";
    } else {
        num(line, s.r[k]);
        line += "stg ";
    }
    put(line);
}

// Writes the font without comparing it with the old one. open_file calls it after setting both
// halves of the font pairs to the same values, so the first text does not repeat it.
void font_line() {
    PsState& s = st();
    std::string line = i2(s.jeux) + " ";
    // sens is kept in radians for the offsets in text_op, while ldf expects degrees.
    num(line, static_cast<float>(s.sens * 180 / PI));
    num(line, s.taille);
    line += "ldf";
    put(line);
}

void page_comment() {
    put("%  Dessin : " + i8(st().nudess));
}

// The colour of lines and facets after a selection; the line colour is written when changed.
void apply_colours() {
    PsState& s = st();
    // Without the grey option for lines or facets, an index other than 0 collapses to the last
    // one, black. Index 0 stays white, so erasing still works.
    const std::int32_t black = s.nbcolo - 1;
    if (!s.o.grist && s.coltrt != 0) s.coltrt = black;
    if (!s.o.grisf && s.colfac != 0) s.colfac = black;
    // Only the line colour is compared and written. A facet carries its own colour in the operands
    // of fc, which puts the line colour back afterwards.
    if (s.coltrt == s.colold) return;
    s.colold = s.coltrt;
    colour_line(s.coltrt);
}

std::int32_t nint(double v) {
    return static_cast<std::int32_t>(std::lround(v));
}

// Only chooses the indices for lines and facets. The caller runs apply_colours next to apply the
// options and write the colour.
void select_rgb(float r, float g, float b) {
    PsState& s = st();
    if (s.o.fcolor) {
        auto level = [](float c) {
            if (!std::isfinite(c)) return 0;
            return static_cast<int>(std::clamp<long>(std::lround(15.0 * c), 0, 15));
        };
        // The levels are counted down from 15 so that white is 0 and black 4095. Pure red gives 0
        // * 256 + 15 * 16 + 15 = 255, the entry that build_table fills with (1, 0, 0).
        s.coltrt = s.colfac = (15 - level(r)) * 256 + (15 - level(g)) * 16 + (15 - level(b));
        return;
    }
    auto unit = [](float c) { return std::isfinite(c) ? std::clamp(c, 0.0f, 1.0f) : 0.0f; };
    const float rr = unit(r), vv = unit(g), bb = unit(b);
    const std::int32_t top = s.nbcolo - 1;
    const bool white = rr + vv + bb == 3.0f;
    // Facets take their grey from the largest component and lines from a weighted brightness. Pure
    // green gives facet index 0, white, but line index 4095 - 2416 = 1679, a grey of about 0.59.
    // Without the grey option, exact white gives 0 and anything else black.
    s.colfac = s.o.grisf ? top - nint(top * static_cast<double>(std::max({rr, vv, bb})))
                         : (white ? 0 : top);
    s.coltrt = s.o.grist ? top - nint(top * (0.3 * rr + 0.59 * vv + 0.11 * bb)) : (white ? 0 : top);
}

void build_table() {
    PsState& s = st();
    if (s.o.fcolor) {
        for (int ir = 0; ir < 16; ++ir)
            for (int iv = 0; iv < 16; ++iv)
                for (int ib = 0; ib < 16; ++ib) {
                    // This must stay the same formula as in select_rgb, which computes the index
                    // without searching the table.
                    const auto k =
                        static_cast<std::size_t>((15 - ir) * 256 + (15 - iv) * 16 + (15 - ib));
                    s.r[k] = static_cast<float>(ir) / 15;
                    s.v[k] = static_cast<float>(iv) / 15;
                    s.b[k] = static_cast<float>(ib) / 15;
                }
        s.nbcolo = NCOL;
        rt::writel(6, "table de couleur en couleur nbcolo=", s.nbcolo);
    } else if (!s.o.grisf && !s.o.grist) {
        s.r[0] = s.v[0] = s.b[0] = 1;
        s.r[1] = s.v[1] = s.b[1] = 0;
        s.nbcolo = 2;
        rt::writel(6, "table de couleur en bw nbcolo=", s.nbcolo);
    } else {
        // An even ramp from 1 at index 0 down to 0 at index 4095.
        for (int k = 0; k < NCOL; ++k)
            s.r[static_cast<std::size_t>(k)] = s.v[static_cast<std::size_t>(k)] =
                s.b[static_cast<std::size_t>(k)] = static_cast<float>(NCOL - 1 - k) / (NCOL - 1);
        s.nbcolo = NCOL;
        rt::writel(6, "table de couleur en gris nbcolo=", s.nbcolo);
    }
}

// The last page, the trailer, and the file closed. The closed unit is forgotten: a second end
// or a later drawing writes nothing and prints nothing.
void close_file() {
    PsState& s = st();
    // The last page is put out only if something was drawn since the previous page change.
    if (s.parien) put("newdessin");
    put("%%Trailer");
    put("%%Pages: " + i8(s.nudess));
    // finzeb undoes the gsave of initzeb, and "end" closes the dictionary opened at the top of the
    // prolog.
    put("finzeb end");
    rt::close(zeblas.unit);
    zeblas.unit = 0;
    s.parien = false;
}

void open_file(Ints status, rt::Chars text) {
    PsState& s = st();
    if (zeblas.unit != 0) close_file(); // opened again without an end: that file is ended
    // The length comes from the caller and is held between 0 and the size of text.
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(arg(status, 0), 0, text.n));
    const std::string strng(text.p, n);
    // The options come first because the rest depends on them: the drawing size, the kind of
    // colour table, the file name and the switches of the prolog.
    psopts(1, strng, s.o, NCOL);
    zeblas.hx = s.o.hx;
    zeblas.hy = s.o.hy;
    build_table();
    std::int32_t unit = 0;
    s.namfil = s.o.namfil;
    getunf(unit, s.namfil, ".ps");
    if (unit == 0) return; // reported by the file naming; the device stays closed
    zeblas.unit = unit;
    s.namfil = std::string(rt::trim(s.namfil));
    rt::writel(6, "Generation sur fichier \"" + s.namfil + "\"", "    etiq=", unit);
    inprfd(unit, s.o.kadre, s.o.logo, s.o.hx, s.o.hy, s.o.horiz ? 90.0f : 0.0f, s.o.xpapier,
           s.o.ypapier);
    // No real thickness is -1, so the first segment finds a difference and writes its dte.
    s.epais = -1;
    s.type1 = s.type = 0;
    s.coltrt = s.nbcolo - 1;
    s.epais1 = 0.1f;
    // colour_line below does not update colold, so the first colour selection after opening is
    // written even if it is the same black.
    s.colold = -1;
    s.colfac = 0;
    s.fac = false;
    s.indx = 0;
    s.nudess = 1;
    s.clipped = false;
    s.parien = false;
    s.jeux = 0;
    s.sens = 0;
    s.taille = s.oltail = 0.3f;
    s.oldsen = 0;
    s.oldjeu = 0;
    s.deltax = s.deltay = 0;
    page_comment();
    font_line();
    colour_line(s.coltrt);
    put("0.01 0 dte");
}

void segment(Reals r1, Reals r2) {
    PsState& s = st();
    s.parien = true;
    // Inside a facet the segments are not drawn but collected. The first gives both its ends and
    // each later one only its second, so they must follow one another: A-B, B-C, C-A stores A, B,
    // C, A.
    if (s.fac) {
        auto store = [&](float x, float y) {
            // The count goes on past MAXPTS while the storing stops, which lets end_facet report
            // the truncation.
            ++s.indx;
            if (s.indx <= MAXPTS) {
                s.xf[static_cast<std::size_t>(s.indx - 1)] = x;
                s.yf[static_cast<std::size_t>(s.indx - 1)] = y;
            }
        };
        if (s.indx == 0) store(arg(r1, 0), arg(r1, 1));
        store(arg(r2, 0), arg(r2, 1));
        return;
    }
    std::string& line = new_line();
    if (s.type1 != s.type || s.epais1 != s.epais) {
        s.type = s.type1;
        s.epais = s.epais1;
        num(line, s.epais);
        line += i2(s.type) + " dte ";
    }
    num(line, arg(r1, 0));
    num(line, arg(r1, 1));
    num(line, arg(r2, 0));
    num(line, arg(r2, 1));
    // sge first draws a solid white segment below, so that what lies under the gaps of a dashed
    // line is erased. Type 0 has no gaps and uses sgm.
    line += s.type < 1 ? "sgm" : "sge";
    put(line);
}

void text_op(Reals r1, Ints i1, rt::Chars text) {
    PsState& s = st();
    if (s.type < 0) return;
    s.parien = true;
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(arg(i1, 0), 0, text.n));
    const float x = arg(r1, 0), y = arg(r1, 1);
    // A single character from the table is drawn as a centred symbol by a procedure instead of
    // being set in a font, so it needs no ldf and ignores deltax and deltay. Another single
    // character, such as "A", goes on as ordinary text.
    if (n == 1) {
        struct Marker {
            char c;
            float size;
            const char* proc;
        };
        static const Marker markers[] = {
            {'+', 0.125f, " croixplus"}, {'*', 0.125f, " croixetoile"}, {'O', 0.25f, " rond"},
            {'o', 0.125f, " rond"},      {'0', 0.25f, " rond"},         {'x', 0.125f, " croixx"},
            {'X', 0.25f, " croixx"},     {'.', 0.1f, " rondfill"},
        };
        for (const auto& m : markers)
            if (text.p[0] == m.c) {
                std::string line;
                num(line, x);
                num(line, y);
                // The last operand is a radius in cm that grows with the text size: "+" at taille
                // 0.3 gives 0.0375.
                num(line, m.size * s.taille);
                line += m.proc + 1; // after the blank that follows the size
                put(line);
                return;
            }
    }
    std::string line;
    // When the font changes, its ldf goes at the start of the same record as the position. These
    // lines have their own buffer and do not use new_line.
    if (s.sens != s.oldsen || s.taille != s.oltail || s.jeux != s.oldjeu) {
        s.oldsen = s.sens;
        s.oltail = s.taille;
        s.oldjeu = s.jeux;
        line = i2(s.jeux) + " ";
        num(line, static_cast<float>(s.sens * 180 / PI));
        num(line, s.taille);
        line += "ldf ";
    }
    const float nx = static_cast<float>(-std::sin(s.sens) * s.deltay * s.taille);
    // For horizontal text nx is 0 and the text is lowered by deltay * taille / 1.8: deltay = 0.9
    // and taille = 0.3 give 0.15 cm.
    const float ny = static_cast<float>(std::cos(s.sens) * s.deltay * s.taille / 1.8);
    num(line, x - nx);
    num(line, y - ny);
    // deltax is the alpha of dwrstring, the share of the text's width that lies left of the point.
    // The three numbers wait on the PostScript stack for the string in the next record.
    num(line, s.deltax);
    put(line);
    std::int32_t k = 0;
    put("(" + spstg(std::string_view(text.p, n), k) + ") dwrstring");
}

void end_facet() {
    PsState& s = st();
    const bool write = s.fac && s.indx > 0;
    // Facet mode ends even when no point was collected; otherwise later segments would go on being
    // stored instead of drawn.
    s.fac = false;
    if (!write) return;
    if (s.indx > MAXPTS)
        rt::writel(6, "####zeb perifd: attention la facette a plus", " de ", MAXPTS,
                   " cotes. on la tronque");
    const std::int32_t n = std::min(s.indx, MAXPTS);
    std::string& line = new_line();
    line += "dc ";
    for (std::int32_t k = 0; k < n; ++k) {
        num(line, s.xf[static_cast<std::size_t>(k)]);
        num(line, s.yf[static_cast<std::size_t>(k)]);
        // Long facets are split over several records. PostScript leaves the coordinates on its
        // stack across line ends until fc counts them back to the mark set by dc, so a break may
        // fall after any pair.
        if (line.size() > 80) {
            line.pop_back();
            put(line);
            line.clear();
        }
    }
    const auto c = static_cast<std::size_t>(std::clamp(s.colfac, 0, s.nbcolo - 1));
    for (float comp : {s.r[c], s.v[c], s.b[c]}) {
        line += ' ';
        put_component(line, comp);
    }
    line += " fc";
    put(line);
}

void print_file() {
    PsState& s = st();
    // namfil was trimmed at opening and remains set after the file is closed, which is why it can
    // still be used here.
    const std::string& name = s.namfil;
    if (!s.o.imp) {
        wchars("le PostScript est dans " + name);
        wchars(std::string(50, '-'));
        return;
    }
    wchars((s.o.dlf ? "Impression et destruction de " : "Impression sans destruction de ") + name);
    wchars(std::string(50, '-'));
    // The print program gets its options and the names as separate arguments: no shell
    // reads them, so a file or printer name is passed as it is and runs nothing.
    std::vector<std::string> args = {"prf_zeb"};
    // With colour, paper and deletion chosen and no printer named, the arguments are prf_zeb
    // -color -paper -nc -d and the file name.
    if (s.o.fcolor) {
        args.push_back("-color");
        if (!s.o.paper)
            args.push_back("-slide");
        else if (s.o.dlf)
            args.push_back("-paper");
        args.push_back("-nc");
    } else {
        args.push_back("-nc");
        args.push_back("-" + std::string(rt::trim(s.o.forma)));
    }
    args.push_back(s.o.dlf ? "-d" : "-nd");
    const std::string printer(rt::trim(s.o.printer_name));
    if (!printer.empty()) {
        args.push_back("-printer");
        args.push_back(printer);
    }
    args.push_back(name);
    (void)rt::run_program(args); // the print program's status is not examined
}

void end_device() {
    // The file has to be closed first, so that the print program finds it complete with its
    // trailer.
    close_file();
    print_file();
}

void comment(Ints i1, rt::Chars text) {
    std::int32_t kk = std::clamp<std::int32_t>(arg(i1, 0), 0, static_cast<std::int32_t>(text.n));
    // Trailing blanks are dropped so that they do not count in the centring; one character is left
    // of a text that is all blank.
    while (kk > 1 && text.p[kk - 1] == ' ')
        --kk;
    // Centres the text near column 50: 20 characters get 40 blanks in front. From 98 characters
    // on, the minimum of one blank applies.
    const std::int32_t j = std::max(1, 50 - kk / 2);
    put("%" + std::string(static_cast<std::size_t>(j), ' ') +
        comment_text(std::string_view(text.p, static_cast<std::size_t>(kk))));
}

// The inquiries answer from the options and the colour table, which the opening sets up
// before it makes the file: they are answered also while no file is open, so that a device
// whose file could not be made still gives the library its drawing surface and colours, and
// the program goes on drawing into nothing.
bool inquiry(std::int32_t code) {
    switch (code) {
    case OP_SZSCRN:
    case OP_STEREO:
    case OP_INQCOL:
    case OP_INBCOL:
    case OP_SETTBC:
    case OP_INQTBC:
    case OP_INQFAC:
    case OP_INQMQT:
    case OP_INQSGM:
    case OP_INQNCO:
        return true;
    default:
        return false;
    }
}

} // namespace

// The meaning of the arguments depends on code: the same arrays carry input for some operations
// and answers for others. Attribute operations mostly just record values, which the next segment
// or text writes if they differ.
void perifd(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3, Ints status,
            rt::Chars text) {
    PsState& s = st();
    if (code == OP_INQCUR) {
        answer(i1, 0, 1);
        return;
    }
    // With no file open, operations above 1 end here unless they are inquiries, so put is not
    // reached with unit 0.
    if (code > 1 && zeblas.unit == 0 && !inquiry(code)) return;
    switch (code) {
    case OP_DEFAULTS:
        // The default device name is a single blank with length 1, in the same form in which
        // OP_DEVICE reads text and status.
        answer(status, 0, 1);
        if (text.n > 0) text.p[0] = ' ';
        return;
    case OP_DIALOGUE:
        for (;;) {
            std::string strng(255, ' ');
            std::int32_t n = 1;
            rchars("Options ( ? pour le help) ", strng, n);
            const std::string answer_text = strng.substr(0, static_cast<std::size_t>(n));
            // A question mark anywhere in the answer calls psopts with 0 instead of the 1 used at
            // opening, and the question is asked again. The final answer is only stored here;
            // open_file interprets it.
            if (answer_text.find('?') != std::string::npos) {
                psopts(0, answer_text, s.o, NCOL);
                continue;
            }
            // The answer is kept within the device name.
            const std::size_t keep = std::min(answer_text.size(), text.n);
            for (std::size_t k = 0; k < text.n; ++k)
                text.p[k] = k < keep ? answer_text[k] : ' ';
            answer(status, 0, static_cast<std::int32_t>(keep));
            return;
        }
    case OP_DESCRIBE:
        wchari(arg(i1, 0), "POSTSCRIPT    Version 3.04");
        return;
    case OP_DEVICE:
        open_file(status, text);
        return;
    case OP_LIGH3:
        if (arg(i3, 0) < 0 || i3.empty()) return;
        // Only the upper end needs limiting, since a negative index has already returned.
        s.coltrt = s.colfac = std::min(arg(i3, 0), s.nbcolo - 1);
        apply_colours();
        return;
    case OP_DRAW3:
        // The remainder matches the five dash patterns of typetrait in the prolog: 7 becomes 2. A
        // negative type is kept as it is, and dte then leaves the dash pattern unchanged.
        s.type1 = arg(i1, 0) >= 0 ? arg(i1, 0) % 5 : arg(i1, 0);
        if (arg(r1, 0) >= 0) {
            s.epais1 = std::min(arg(r1, 0), 99.0f);
            // A new thickness also changes the font, replacing one chosen earlier through
            // OP_DRW3TX.
            s.jeux = font_of(s.epais1);
        }
        return;
    case OP_LINSRN:
        segment(r1, r2);
        return;
    case OP_TXTSRN:
        text_op(r1, i1, text);
        return;
    case OP_DRW3TX:
        // 0 asks for the font that goes with the thickness. Other numbers are reduced to the 36
        // fonts: 40 gives 4, and -3 gives 3.
        s.jeux = arg(i1, 0) == 0 ? font_of(s.epais1) : std::abs(arg(i1, 0) % 36);
        if (arg(r1, 0) > 0) s.taille = arg(r1, 0) * 1.66f;
        // The direction arrives in quarter turns: 1 becomes pi / 2, written as 90 degrees.
        s.sens = static_cast<double>(arg(r2, 0)) * PI / 2;
        return;
    case OP_DEBFAC:
        s.fac = true;
        s.indx = 0;
        return;
    case OP_FINFAC:
        end_facet();
        return;
    case OP_CLEAN:
        // Clearing a page on which nothing was drawn writes nothing and keeps its number, so
        // repeated clears do not produce blank pages.
        if (s.parien) {
            ++s.nudess;
            page_comment();
            put("newdessin");
        }
        s.parien = false;
        return;
    case OP_DSPLAY:
        if (s.parien) put("showdessin {gsave copypage grestore} if");
        s.parien = false;
        return;
    case OP_DEBAS:
    case OP_FINAS:
    case OP_OPENG:
    case OP_CLOSEG:
    case OP_KILLG:
    case OP_REMOVG:
    case OP_INQEXS:
    case OP_INQNXS:
    case OP_UPDATE:
        return;
    case OP_SZSCRN:
        // The order is xmin, xmax, ymin, ymax.
        answer(r1, 0, 0);
        answer(r1, 1, zeblas.hx);
        answer(r1, 2, 0);
        answer(r1, 3, zeblas.hy);
        return;
    case OP_ENDDEV:
        end_device();
        return;
    case OP_STEREO:
        answer(i2, 0, -1);
        return;
    case OP_INQCOL: {
        const auto c = static_cast<std::size_t>(std::clamp(s.colfac, 0, s.nbcolo - 1));
        answer(r1, 0, s.r[c]);
        answer(r2, 0, s.v[c]);
        answer(r3, 0, s.b[c]);
        return;
    }
    case OP_SETCOL:
        select_rgb(arg(r1, 0), arg(r2, 0), arg(r3, 0));
        apply_colours();
        return;
    case OP_INBCOL:
        answer(i1, 0, s.nbcolo);
        return;
    case OP_SETTBC:
        answer(i3, 0, -1);
        return;
    case OP_INQTBC: {
        const std::int32_t lo = std::clamp(arg(i1, 0), 0, s.nbcolo - 1);
        const std::int32_t hi = std::clamp(arg(i2, 0), 0, s.nbcolo - 1);
        // Both ends of the range are included and the answers start at position 0. Bounds in
        // reverse order give no entries.
        for (std::int32_t k = lo; k <= hi; ++k) {
            const auto j = static_cast<std::size_t>(k - lo), e = static_cast<std::size_t>(k);
            answer(r1, j, s.r[e]);
            answer(r2, j, s.v[e]);
            answer(r3, j, s.b[e]);
        }
        return;
    }
    case OP_CLIPHD:
        // The four limits go out as xmin xmax ymin ymax, the order rec takes. A new rectangle
        // needs no "inc" before it, because hdc starts with one; turning clipping off writes "inc"
        // only if a rectangle is in force.
        if (arg(i1, 0) == 1) {
            std::string line;
            for (std::size_t k = 0; k < 4; ++k)
                num(line, arg(r1, k));
            line += "hdc";
            put(line);
            s.clipped = true;
        } else if (s.clipped) {
            put("inc");
            s.clipped = false;
        }
        return;
    case OP_INQFAC:
    case OP_INQMQT:
    case OP_INQSGM:
        answer(i1, 0, 0);
        return;
    case OP_CTRTXT:
        s.deltax = arg(r1, 0);
        s.deltay = arg(r1, 1);
        return;
    case OP_INQNCO:
        answer(i1, 0, s.colfac);
        return;
    case OP_HARDCP:
        wchars("pas de hard-copy pour perifd!");
        return;
    case OP_COMMEN:
        comment(i1, text);
        return;
    default:
        rt::writel(6, "ERREUR PERIFD LASER PRINTER. CODOP INCONNU", code);
        return;
    }
}

} // namespace gfx
