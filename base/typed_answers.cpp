// Typed answers and the yes/no routines.
#include "base/typed_answers.h"

#include <array>

#include "base/info.h"
#include "base/reader_blocks.h"
#include "runtime/format.h"

namespace base {

namespace {

// Gives typed access to the command reader and interprets yes/no answers. Numbers go through
// liblec, whose type code says which result is wanted while the other arguments are dummies;
// characters go through libcal, which also reports the length read. repons judges an answer the
// caller has already read, whereas repont asks, reads through libmaj and repeats; both rely on the
// same word lists.
rt::Chars no_chars() {
    return rt::Chars{nullptr, 0};
}

// 1 for a yes word, 0 for a no word, -1 for anything else (4 characters compared).
int yes_or_no(std::string_view rep4) {
    // The words carry their padding because the comparison includes the length: "OUI" without its
    // blank would not match.
    constexpr std::array<std::string_view, 6> yes{"O   ", "OUI ", "1   ", "YES ", "Y   ", "SI  "};
    constexpr std::array<std::string_view, 4> no{"N   ", "0   ", "NO  ", "NON "};
    for (auto w : yes)
        if (rep4 == w) return 1;
    for (auto w : no)
        if (rep4 == w) return 0;
    return -1;
}

} // namespace

void libent(std::int32_t& i) {
    float r = 0;
    double d = 0;
    bool l = false;
    liblec(READ_INTEGER, i, r, d, l, no_chars());
}

void librsp(float& r) {
    std::int32_t i = 0;
    double d = 0;
    bool l = false;
    liblec(READ_REAL, i, r, d, l, no_chars());
}

void libcar(rt::Chars ch) {
    std::int32_t n = 0;
    libcal(ch, n);
}

void libcar(std::string& ch) {
    libcar(rt::Chars{ch.data(), ch.size()});
}

void libmaj(rt::Chars ch) {
    std::int32_t n = 0;
    libcal(ch, n);
    if (lib001.idem() != 0) return;
    // The length read may exceed the buffer, so both limits are needed: 7 characters read into a
    // buffer of 4 convert only 4.
    for (std::int32_t j = 0; j < n && static_cast<std::size_t>(j) < ch.n; ++j)
        ch.p[j] = majusc(ch.p[j]);
}

void libmaj(std::string& ch) {
    libmaj(rt::Chars{ch.data(), ch.size()});
}

void repons(rt::Chars rep, std::int32_t& ioui, std::int32_t& ierr) {
    correc(rep);
    const std::string rep4 = rt::pad(rep.view(), 4);
    const int answer = yes_or_no(rep4);
    if (answer >= 0) {
        ioui = answer;
        ierr = 0;
        return;
    }
    ierr = 1;
    if (iinfo("LANGUE") == 1)
        rt::writef(iinfo("IMPRIMANTE"), "(' %% ERROR REPONS : NOT AVAILABLE ANSWER : ',A)",
                   rep.view());
    else
        rt::writef(iinfo("IMPRIMANTE"), "(' %% ERREUR REPONS : REPONSE NON CONFORME : ',A)",
                   rep.view());
}

void repont(SuperArray& M, std::int32_t& ioui, std::string_view question) {
    (void)M;
    // There is no limit on the number of attempts, and ioui is set only once an answer is
    // accepted.
    for (;;) {
        std::string line(41, ' ');
        rt::writei(line, "(A30,'(OUI-NON) ?')", rt::pad(question, 30));
        rt::writef(iinfo("I"), "(A41)", line);
        // A new blank answer for each turn, so that nothing of a rejected one is carried over.
        std::string rep(4, ' ');
        libmaj(rep);
        const int answer = yes_or_no(rep);
        if (answer >= 0) {
            ioui = answer;
            return;
        }
        rt::writef(iinfo("I"), "(' %% ERREUR REPONT : REPONSE NON CONFORME : ',A)", rep);
    }
}

std::int32_t read_int() {
    std::int32_t i = 0;
    libent(i);
    return i;
}

float read_real() {
    float r = 0;
    librsp(r);
    return r;
}

} // namespace base
