/*
 * Reads command-file values whose type is chosen by a code at run time and stores them as raw
 * words in the caller's storage. The single-value readers lectu2 to lectu5 chain down to lectu1,
 * which checks the code, warns for the two-word types and hands over to read_value. The array
 * reader lectut goes straight to read_value, so it prints no such warning. Each branch of
 * read_value checks the room before it consumes an answer, and a failed check or a wrong code ends
 * in base::arret.
 */
#include "gen2d/mesh/typed_readers.h"

#include <cstring>
#include <string>

#include "base/info.h"
#include "base/reader.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "gen2d/mesh/array_services.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen2d {

namespace {

[[noreturn]] void wrong_type(std::int32_t ityp) {
    rt::writel(base::iinfo("I"), "=> TYPE ERRONE =", ityp);
    base::arret(100);
}

// The words a value argument must hold, checked before anything is read.
void need(std::span<std::int32_t> v, std::size_t words) {
    if (v.size() < words) {
        rt::writel(base::iinfo("I"),
                   "=> TABLEAU TROP COURT POUR LA VALEUR LUE :", static_cast<int>(v.size()),
                   " MOTS");
        base::arret(100);
    }
}

// Reads one value of type 1 to 6 into the words of v (no warning).
void read_value(std::int32_t ityp, std::span<std::int32_t> v) {
    switch (ityp) {
    case 1:
        need(v, 1);
        base::libent(v[0]);
        return;
    case 2: {
        // The word is copied into a float and back because the storage is typed as integers. The
        // old content goes in first, so a reader that leaves its argument alone leaves the word as
        // it was.
        need(v, 1);
        float r;
        std::memcpy(&r, &v[0], 4);
        base::librsp(r);
        std::memcpy(&v[0], &r, 4);
        return;
    }
    case 3:
        need(v, 1);
        liblog(v[0]);
        return;
    case 4:
        need(v, 1);
        libhol(v[0]);
        return;
    case 5: {
        need(v, 2);
        double d;
        std::memcpy(&d, v.data(), 8);
        librdp(d);
        std::memcpy(v.data(), &d, 8);
        return;
    }
    case 6: {
        need(v, 2);
        float c[2];
        std::memcpy(c, v.data(), 8);
        libcsp(c);
        std::memcpy(v.data(), c, 8);
        return;
    }
    default:
        wrong_type(ityp);
    }
}

} // namespace

// liblec takes one argument per type; here only b carries the answer and the others are
// placeholders. b starts from the current value, so an answer that leaves it alone still
// normalises the word: 7 becomes 1.
void liblog(std::int32_t& l) {
    std::int32_t i = 0;
    float r = 0;
    double d = 0;
    bool b = l != 0;
    std::string ch(1, ' ');
    base::liblec(base::READ_LOGICAL, i, r, d, b, rt::Chars{ch.data(), ch.size()});
    l = b ? 1 : 0;
}

void librdp(double& d) {
    std::int32_t i = 0;
    float r = 0;
    bool b = false;
    std::string ch(1, ' ');
    base::liblec(base::READ_DOUBLE, i, r, d, b, rt::Chars{ch.data(), ch.size()});
}

void libcsp(std::span<float> c) {
    // Tested before the first librsp, so that a short span never leaves a real part read without
    // its imaginary part.
    if (c.size() < 2) {
        rt::writel(base::iinfo("I"),
                   "=> TABLEAU TROP COURT POUR LA VALEUR LUE :", static_cast<int>(c.size()),
                   " MOTS");
        base::arret(100);
    }
    base::librsp(c[0]);
    base::librsp(c[1]);
}

void libhol(std::int32_t& w) {
    std::string buf = base::char4(w); // kept as it was after an answer IDEM
    std::int32_t n = 0;
    base::libcal(buf, n);
    w = base::ichar4(buf);
}

void libcdp(std::span<std::int32_t>) {
    base::arret(99);
}

// The code is checked before the warning, so a wrong code gives only its own message. Code 7
// prints the warning, then stops in libcdp and never reaches read_value.
void lectu1(std::int32_t ityp, std::span<std::int32_t> val) {
    if (ityp < 1 || ityp > 7) wrong_type(ityp);
    if (ityp >= 5)
        rt::writef(base::iinfo("I"),
                   "(' => LECTU1 : LE PASSAGE DU 2E PARAMETRE RISQUE D''ETRE',' INCORRECT.',/,"
                   "' => UTILISER PLUTOT LIBRDP, LIBCSP, OU LIBCDP.')");
    if (ityp == 7) libcdp(val);
    read_value(ityp, val);
}

// The nested calls keep the answers in argument order. For codes 5 and 6 the warning comes once
// per value, not once per call.
void lectu2(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2) {
    lectu1(ityp, v1);
    lectu1(ityp, v2);
}
void lectu3(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2,
            std::span<std::int32_t> v3) {
    lectu2(ityp, v1, v2);
    lectu1(ityp, v3);
}
void lectu4(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2,
            std::span<std::int32_t> v3, std::span<std::int32_t> v4) {
    lectu3(ityp, v1, v2, v3);
    lectu1(ityp, v4);
}
void lectu5(std::int32_t ityp, std::span<std::int32_t> v1, std::span<std::int32_t> v2,
            std::span<std::int32_t> v3, std::span<std::int32_t> v4, std::span<std::int32_t> v5) {
    lectu4(ityp, v1, v2, v3, v4);
    lectu1(ityp, v5);
}

void lectut(std::int32_t ityp, std::span<std::int32_t> tab, std::int32_t n) {
    if (ityp < 1 || ityp > 7) wrong_type(ityp);
    if (ityp == 4) {
        // One answer, consumed whatever N is.
        std::string buf(256, ' ');
        std::int32_t len = 0;
        base::libcal(buf, len);
        if (len >= 1 && n > 0) {
            need(tab, static_cast<std::size_t>(n));
            trchta(buf, tab, n);
        }
        return;
    }
    // Comes after the type check, so a wrong code stops the run even for an empty array, while
    // code 7 with no words returns quietly.
    if (n <= 0) return;
    // n counts words, so two-word values are rounded up: with code 5 and n = 5, (5 + 1) / 2 = 3
    // values are read and tab must hold 6 words, one more than n.
    const std::int32_t per = ityp <= 3 ? 1 : ityp <= 6 ? 2 : 4;
    const std::int32_t values = ityp <= 3 ? n : ityp <= 6 ? (n + 1) / 2 : (n + 3) / 4;
    if (ityp == 7) libcdp(tab);
    need(tab, static_cast<std::size_t>(values) * static_cast<std::size_t>(per));
    for (std::int32_t k = 0; k < values; ++k)
        read_value(ityp,
                   tab.subspan(static_cast<std::size_t>(k) * per, static_cast<std::size_t>(per)));
}

} // namespace gen2d
