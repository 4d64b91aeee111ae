/*
 * Defines the one instance of each shared block and the routine that returns them to their initial
 * values.
 */
#include "plot/state.h"

namespace plot {

Comtro comtro;
Ctrqno ctrqno;
Ctrqsd ctrqsd;
Comtru comtru;
std::string comtrc(72, ' ');
Comtrt comtrt;
Comtrz comtrz;
Comtrm comtrm;
Comvra comvra;
Comtrg comtrg;
Comtgz comtgz;
Comtrf comtrf;
Comlog comlog;
Comvi1 comvi1;
Comtra comtra;
Comsau comsau;
float comeps = 0;
Ctabco ctabco;
Ctabc3 ctabc3;

void clear_blocks() {
    comtro = {};
    ctrqno = {};
    ctrqsd = {};
    comtru = {};
    // Assigned rather than emptied, since the device text keeps a length of 72 characters.
    comtrc.assign(72, ' ');
    comtrt = {};
    comtrz = {};
    comtrm = {};
    comvra = {};
    comtrg = {};
    comtgz = {};
    comtrf = {};
    comlog = {};
    comvi1 = {};
    comtra = {};
    comsau = {};
    comeps = 0;
    ctabco = {};
    ctabc3 = {};
}

} // namespace plot
