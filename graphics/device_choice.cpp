// Device choice and opening: the list of devices, the question, the driver's own dialogue or
// defaults, the opening that puts the library into its initial state, the input side, the
// closing, and the soft-copy pair.
#include <cstdlib>
#include <string>

#include "base/startup.h"
#include "base/transforms.h"
#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/dialogue.h"
#include "graphics/output.h"
#include "graphics/windows.h"
#include "runtime/fstring.h"

namespace gfx {

namespace {

// Drivers expect a name of 72 characters, so a shorter one is padded in place. The result points
// into the string itself and is valid only until the string is resized or destroyed.
rt::Chars chars72(std::string& name) {
    if (name.size() < 72) name.resize(72, ' ');
    return rt::Chars{name.data(), name.size()};
}

void send(std::int32_t code, std::int32_t i1, Ints status, std::string& name) {
    Scratch s;
    // The driver gets a local copy, so an answer written into this argument does not reach the
    // caller.
    std::int32_t dev = i1;
    perfgn(code, s.r1(), s.r2(), s.r3(), one(dev), s.i2(), s.i3(), status, chars72(name));
}

// The drawing surface in cm, as the device reports it, into four words.
void surface(std::span<float> dest) {
    Scratch s;
    // The present values go in and come back out, so a driver that answers nothing leaves dest as
    // it was.
    float r[4] = {dest[0], dest[1], dest[2], dest[3]};
    perfgn(OP_SZSCRN, Reals(r, 4), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
    for (std::size_t k = 0; k < 4; ++k)
        dest[k] = r[k];
}

} // namespace

void device(std::int32_t n, Ints ivout, std::string& name) {
    if (n == 0) {
        // With no current device the dispatcher itself answers the count.
        zeb6 = 0;
        Scratch s;
        std::int32_t count = 0;
        perfgn(OP_COUNT, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), one(count), s.text());
        for (std::int32_t k = 1; k <= count; ++k) {
            // Operations are routed by zeb6, so it must name each driver in turn before that
            // driver can describe itself. After the list it is left at the last number.
            zeb6 = k;
            Scratch t;
            send(OP_DESCRIBE, k, t.status(), name);
        }
        wchari(0, " DANS CE CAS ON QUITTE LE JOB ");
        answer(ivout, 0, count);
        return;
    }
    // Must come before the first operation below, which would otherwise go to the previous device.
    zeb6 = std::abs(n);
    zeb2.level = 0;
    for (int k = 1; k <= 8; ++k)
        zeb4[k] = 0;
    zeb4[4] = 1; // previous point (0, 0, 0, 1)
    zeb4[8] = 1; // w of the new point
    zeb4[9] = zeb4[10] = zeb4[11] = 0;
    zeb13[5] = zeb13[6] = 0;
    // The defaults are put into ivout before OP_DEVICE opens the device with them.
    if (n < 0) send(OP_DEFAULTS, n, ivout, name);
    zeb5[13] = 1e-16f;
    zeb5[14] = 1e16f;
    for (int k = 9; k <= 12; ++k)
        zeb5[k] = 1.7f;
    zeb3[2] = 0;
    zeb8 = 0;
    zebstr.mode = 0;
    zeb14 = 0.1f;
    send(OP_DEVICE, zeb6, ivout, name);
    // The size is asked only after opening, when the current driver can answer for this device;
    // each of the four places that keep it is filled by its own query.
    surface(zeb13.words(1, 4));
    surface(zeb5.words(5, 4));
    surface(zeb1.words(33, 4));
    surface(zeb5.words(1, 4));
    base::matuni(std::span<float, 16>(&zeb1.w[37], 16));
    clip(1);
    clip3(1, 1);
    thick(0.1f);
    drw3tx(0.35f, 0, 0);
    draw3(0);
    // The drawing colour contrasts with the background, colour 0.
    std::int32_t ncol = 0;
    inbcol(ncol);
    if (ncol == 2) {
        ligh3(-1, -1, 1);
    } else {
        ligh3(-1, -1, 0);
        float r = 0, g = 0, b = 0;
        inqcol(r, g, b);
        // The complement of the background: white on black, black on white.
        setcol(1 - r, 1 - g, 1 - b);
    }
}

void devici(std::int32_t n, Ints ivin) {
    zeb10.device = n;
    Scratch s;
    if (n < 0) {
        // The sign only asks for defaults; the positive number must be in place before itrctg,
        // which routes on it.
        zeb10.device = -n;
        // This routine has no device name to pass, so any text the driver writes with the defaults
        // is dropped.
        std::string scratch(72, ' ');
        itrctg(IN_DEFAULTS, s.r1(), s.r2(), s.r3(), s.i1(), ivin, s.i3(),
               rt::Chars{scratch.data(), scratch.size()});
    }
    itrctg(IN_DEVICI, s.r1(), s.r2(), s.r3(), one(zeb10.device), ivin, s.i3(), s.text());
    itrctg(IN_SZSCRI, zeb10.w.words(6, 4), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.text());
    for (int k = 0; k < 4; ++k)
        zeb10.w[2 + k] = zeb10.w[6 + k];
}

void defdev(std::int32_t& n, Ints ivout, Ints ivin, std::string& name) {
    base::zizavo("DEFDEV");
    // k keeps the sign, which decides between questions and defaults; a nonzero n is left as the
    // caller gave it.
    std::int32_t k = n;
    if (n == 0) {
        const std::string rule(62, '%');
        wchars(rule);
        wchars("%%%%%%%   ZEB:   CHOIX DU TERMINAL DE SORTIE GRAPHIQUE  %%%%%%");
        wchars(rule);
        std::int32_t list[10] = {};
        std::string blank(72, ' ');
        device(0, Ints(list, 10), blank);
        const std::int32_t c = list[0];
        wchars("**** POUR ZEB, CHOISISSEZ LE NUMERO DE VOTRE TERMINAL DE SORTIE");
        // The null device, c + 1, is accepted with or without its sign, like the others.
        k = -1;
        // The list puts the count of real drivers in c. With c = 2 the answer may be -3 to 3, 3
        // being the null device, and an empty line keeps -1: device 1 without questions.
        rintg("SI VOUS ENTREZ LE NUMERO_TERMINAL PRECEDE PAR LE SIGNE MOINS (-) ON NE VOUS "
              "POSERA PAS D'AUTRES QUESTIONS",
              k, -(c + 1), c + 1);
        if (k == 0) stop_run("DEFDEV: ARRET DU PROGRAMME DEMANDE", 0);
        n = std::abs(k);
    }
    const std::int32_t dev = std::abs(k);
    wchari(dev, " EST LE NUMERO DU DEVICE QUE VOUS AVEZ CHOISI");
    // Both routes are set before the dialogue, because the output and input questions are put by
    // the drivers of the chosen device.
    zeb6 = dev;
    zeb10.device = dev;
    send(k >= 0 ? OP_DIALOGUE : OP_DEFAULTS, k, ivout, name);
    std::int32_t cursor = 0;
    inqcur(cursor);
    // The input parameters are settled before the output device opens, and only for a terminal
    // that reports a cursor.
    if (cursor != 0) {
        Scratch s;
        std::int32_t num = k;
        itrctg(k >= 0 ? IN_DIALOGUE : IN_DEFAULTS, s.r1(), s.r2(), s.r3(), one(num), ivin, s.i3(),
               chars72(name));
    }
    // dev is positive, so device and devici do not ask for defaults again and overwrite the
    // answers just given.
    device(dev, ivout, name);
    if (cursor != 0) {
        wchars("**** VOTRE TERMINAL A DES ENTREES ASSOCIEES. ON LES ACTIVE AUTOMATIQUEMENT!");
        devici(dev, ivin);
    }
}

void enddev(std::int32_t n) {
    Scratch s;
    perfgn(OP_ENDDEV, s.r1(), s.r2(), s.r3(), one(n), s.i2(), s.i3(), s.status(), s.text());
}

void debsft(std::int32_t& n, Ints ivout, Ints ivin, std::string& name) {
    // Everything is saved before defdev refills the caller's vectors and name. There is one save
    // area, so a second soft copy begun before finsft replaces the first.
    sftcp[1] = n;
    for (std::size_t k = 0; k < 10; ++k) {
        // Elements 2 to 11 hold the output vector and 12 to 21 the input vector; a vector shorter
        // than 10 words is saved with zeros.
        sftcp[2 + static_cast<int>(k)] = arg(ivout, k);
        sftcp[12 + static_cast<int>(k)] = arg(ivin, k);
    }
    csftcp = rt::pad(name, 72);
    enddev(-std::abs(n));
    // Zero makes defdev ask for the soft-copy device.
    n = 0;
    defdev(n, ivout, ivin, name);
}

void finsft(std::int32_t& n, Ints ivout, Ints ivin, std::string& name) {
    // Must come first, while zeb6 still names the soft-copy device.
    enddev(std::abs(n));
    n = sftcp[1];
    for (std::size_t k = 0; k < 10; ++k) {
        answer(ivout, k, sftcp[2 + static_cast<int>(k)]);
        answer(ivin, k, sftcp[12 + static_cast<int>(k)]);
    }
    name = csftcp;
    // The saved device comes back with its defaults, without questions.
    std::int32_t again = -std::abs(n);
    defdev(again, ivout, ivin, name);
}

} // namespace gfx
