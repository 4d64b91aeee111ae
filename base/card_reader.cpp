// Cards: the records of the current level of the reader's unit stack, of which only columns
// 1 to 72 are read; their echo on the printer, their copy to the trace file, blank cards and
// "--" cards; the fatal ends of the reader.
#include <algorithm>
#include <string>

#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/reader_internal.h"
#include "base/startup.h"
#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace base {

Lib001 lib001;
Lib002 lib002;
Libint libint;
Libcha libcha;

namespace {
constexpr int card_columns = 72;
} // namespace

bool on_lower_level(std::int32_t unit) {
    for (int level = 1; level < lib001.depth(); ++level)
        if (lib001.level_unit(level) == unit) return true;
    return false;
}

std::int32_t printer() {
    return unites[2];
}

void say(std::string_view text) {
    rt::writef(printer(), "(A)", text);
}

std::string_view card_text() {
    const int e = std::clamp(lib001.card_end(), 0, Lib002::area);
    return lib002.text(Lib002::card + 1, e);
}

bool reading_initial_unit() {
    const int depth = std::clamp(lib001.depth(), 1, Lib001::max_depth);
    return lib001.level_unit(depth) == lib001.level_unit(1);
}

void reader_stop(std::string_view message) {
    // The stop message goes to the standard output, where the user of the terminal sees it.
    rt::writel(6, "STOP ", message);
    stop_error();
}

void command_fatal_end() {
    say(" FATAL ERROR LIBACT");
    libtbk(printer());
    reader_stop("FUNCTION LIBACT FATAL ERROR");
}

void end_of_input() {
    rt::writel(printer(), "FATAL ERROR :FIN DE FICHIER SUR SDT INPUT");
    reader_stop("SUBROUTINE LIBSCN");
}

void read_card() {
    Lib001& b = lib001;
    std::string rec;
    for (;;) {
        b.card_reads() += 1;
        b.scan() = 0;
        // The record of the top level; the end of a pushed file pops its level and reading
        // goes on one level down. A unit still read on a lower level (the initial reader
        // pushed again) is not closed.
        int level = 0;
        std::int32_t unit = 0;
        for (;;) {
            level = std::clamp(b.depth(), 1, Lib001::max_depth);
            unit = b.level_unit(level);
            const int status = rt::read_record_columns(unit, rec, card_columns);
            if (status == rt::IO_OK) break;
            if (level == 1) end_of_input();
            // A unit that cannot be read (not an input file) is left as it is.
            if (status < 0 && !on_lower_level(unit)) rt::close(unit);
            b.depth() = level - 1;
            unites[1] = b.level_unit(level - 1);
        }
        b.level_cards(level) += 1;

        // The input buffer holds the 72 columns as read.
        lib002.fill(Lib002::buffer + 1, Lib002::area, ' ');
        const int n = std::min<int>(static_cast<int>(rec.size()), card_columns);
        for (int j = 0; j < n; ++j)
            lib002(Lib002::buffer + 1 + j) = rec[j];
        int last = card_columns;
        while (last > 0 && lib002(Lib002::buffer + last) == ' ')
            --last;

        const bool traced = b.trace_unit() != 0 && unit == b.level_unit(1);
        lib002.fill(Lib002::card + 1, Lib002::area, ' ');
        if (last == 0) {
            if (b.empty_card_mode() != 1) {
                // A blank card is never a token; the trace keeps it as one blank.
                if (traced) rt::writef(b.trace_unit(), "(A)", " ");
                continue;
            }
            constexpr std::string_view idem = "!IDEM";
            for (std::size_t j = 0; j < idem.size(); ++j)
                lib002(Lib002::card + 1 + static_cast<int>(j)) = idem[j];
            last = static_cast<int>(idem.size());
        } else {
            for (int j = 1; j <= card_columns; ++j)
                lib002(Lib002::card + j) = lib002(Lib002::buffer + j);
        }
        b.card_end() = last + 1;

        if (traced) rt::writef(b.trace_unit(), "(A)", card_text());
        if (b.echo() != 0)
            rt::writef(printer(), "(1X,I2,',',I4,' :',A)", level, b.level_cards(level),
                       card_text());
        // A card beginning with "--" is a comment card.
        if (lib002.col(1) == '-' && lib002.col(2) == '-') continue;
        return;
    }
}

} // namespace base
