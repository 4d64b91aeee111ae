// The viewer's shared blocks: the state of a run that the driver sets once at start and that
// the plot loops, the views and the settings table read and change. Every block keeps its
// words numbered from 1 as the routines address them; words that hold reals are reached
// through r(i), which sees the same word as a one-word real.
//
// Per-mesh entries are indexed by the slot m (1..10); per-(mesh, view) entries by
// 10 (v - 1) + m for view v (1..5).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/blocks.h"

namespace plot {

inline constexpr int MAX_SLOTS = 10;
inline constexpr int NUM_VIEWS = 5;

// A block of N words seen as integers and as one-word reals.
template <int N> struct MixedBlock : base::WordBlock<N> {
    float& r(int i) { return *reinterpret_cast<float*>(&this->w[i]); }
    float r(int i) const { return *reinterpret_cast<const float*>(&this->w[i]); }
    std::span<std::int32_t> words(int first, int count) {
        return {&this->w[first], static_cast<std::size_t>(count)};
    }
    std::span<float> reals(int first, int count) {
        return {reinterpret_cast<float*>(&this->w[first]), static_cast<std::size_t>(count)};
    }
};

// The entry of mesh m in view v of a per-(mesh, view) group.
constexpr int view_entry(int m, int v) {
    return 10 * (v - 1) + m;
}
// The views form a ring of five.
constexpr int next_view(int v) {
    return v >= NUM_VIEWS ? 1 : v + 1;
}
constexpr int previous_view(int v) {
    return v <= 1 ? NUM_VIEWS : v - 1;
}

// comtro: 1 current slot, 2 slots in use, 2+m address of the coordinates as read (0 while no
// node of mesh m was moved), then the extrema of each mesh.
struct Comtro : MixedBlock<72> {
    std::int32_t& current() { return w[1]; }
    std::int32_t& slots() { return w[2]; }
    std::int32_t& saved_coordinates(int m) { return w[2 + m]; }
    float& xmin(int m) { return r(12 + m); }
    float& xmax(int m) { return r(22 + m); }
    float& ymin(int m) { return r(32 + m); }
    float& ymax(int m) { return r(42 + m); }
    float& zmin(int m) { return r(52 + m); }
    float& zmax(int m) { return r(62 + m); }
};

// ctrqno: 1 slot last plotted, 2 one, 2+m kind of mesh m (+level of a NOPO, -level of a GEOM),
// 32+m unit and 42+m level of its B file, 53 items, 54 deformed items, 55 number kind,
// 56 the given number, 57 and 58 line types of the mesh and of the deformed mesh.
struct Ctrqno : MixedBlock<61> {
    std::int32_t& kind(int m) { return w[2 + m]; }
    std::int32_t& b_unit(int m) { return w[32 + m]; }
    std::int32_t& b_level(int m) { return w[42 + m]; }
    std::int32_t& items() { return w[53]; }
    std::int32_t& deformed_items() { return w[54]; }
    std::int32_t& number_kind() { return w[55]; }
    std::int32_t& given_number() { return w[56]; }
    std::int32_t& line_type() { return w[57]; }
    std::int32_t& deformed_line_type() { return w[58]; }
    // The four arrays the loops receive: kinds, B units, B levels, drawing choices.
    std::span<std::int32_t> kinds() { return words(3, 10); }
    std::span<std::int32_t> b_units() { return words(33, 10); }
    std::span<std::int32_t> b_levels() { return words(43, 10); }
    std::span<std::int32_t> choices() { return words(53, 6); }
};

// ctrqsd: names of files, 72 characters each: 1-10 the mesh files, 11-20 their B files.
struct Ctrqsd {
    std::array<std::string, 31> e; // e[0] unused
    Ctrqsd() { e.fill(std::string(72, ' ')); }
    std::string& mesh(int m) { return e[static_cast<std::size_t>(m)]; }
    std::string& b_file(int m) { return e[static_cast<std::size_t>(10 + m)]; }
};

// comtru: 1 device number, 2-7 output and 8-11 input parameter vectors of the device,
// 12 legend flag, 13 character type (0 HARD, 1 SOFT), 14 dimension of the texts drawn.
struct Comtru : MixedBlock<14> {
    std::int32_t& device() { return w[1]; }
    std::span<std::int32_t> out_vector() { return words(2, 6); }
    std::span<std::int32_t> in_vector() { return words(8, 4); }
    std::int32_t& legend() { return w[12]; }
    std::int32_t& character_type() { return w[13]; }
    std::int32_t& text_dimension() { return w[14]; }
};

// comtrt: 1 a plot size was given (0 AUTO), 2-5 the limits of the drawing area in cm.
using Comtrt = MixedBlock<5>;

// comtrz: 1 drawing mode of the next 2D drawing, then the zoom window of each mesh.
struct Comtrz : MixedBlock<41> {
    std::int32_t& mode() { return w[1]; }
    float& xmin(int m) { return r(1 + m); }
    float& xmax(int m) { return r(11 + m); }
    float& ymin(int m) { return r(21 + m); }
    float& ymax(int m) { return r(31 + m); }
};

// comtrm: the displayed 2D window of each (mesh, view), 200+m the current view of mesh m,
// 211 the window refit flag.
struct Comtrm : MixedBlock<211> {
    float& xmin(int e) { return r(e); }
    float& xmax(int e) { return r(50 + e); }
    float& ymin(int e) { return r(100 + e); }
    float& ymax(int e) { return r(150 + e); }
    std::int32_t& view(int m) { return w[200 + m]; }
    std::int32_t& refit() { return w[211]; }
};

// comvra: the remembered zoom window of each (mesh, view), same groups as comtrm.
using Comvra = MixedBlock<200>;

// comtrg: the 3D observation of each (mesh, view), fourteen groups of fifty.
struct Comtrg : MixedBlock<700> {
    static constexpr int at(int group, int e) { return 50 * (group - 1) + e; }
    std::int32_t& mode(int e) { return w[at(1, e)]; }
    float& eye(int e, int axis) { return r(at(2 + axis, e)); }    // axis 0..2
    float& viewed(int e, int axis) { return r(at(5 + axis, e)); } // axis 0..2
    float& aperture(int e) { return r(at(8, e)); }
    float& aperture2(int e) { return r(at(9, e)); }
    float& longitude(int e) { return r(at(10, e)); }
    float& latitude(int e) { return r(at(11, e)); }
    std::int32_t& vertical(int e) { return w[at(12, e)]; }
    float& near_cut(int e) { return r(at(13, e)); }
    float& far_cut(int e) { return r(at(14, e)); }
};

// comtgz: 1 the action asked of the observation routine, 2-7 the box of the mesh, 8-12 the
// zoom pick.
using Comtgz = MixedBlock<12>;
// comtrf: six screen frames, left, right, lower and upper limits in groups of six.
using Comtrf = MixedBlock<24>;
// comlog: 4 first-3D-drawing flag, 6 face orientation, 8 colour-in of faces.
using Comlog = MixedBlock<19>;
// comvi1: 1 the address of the feature-edge array of the current 3D mesh.
using Comvi1 = MixedBlock<12>;
// comtra: the edge work arrays of each mesh, six groups of ten.
using Comtra = MixedBlock<60>;
// comsau: the plot state saved by a soft copy.
using Comsau = MixedBlock<80>;
// ctabco: device colour indices; ctabc3: their red, green and blue.
using Ctabco = MixedBlock<20>;
using Ctabc3 = MixedBlock<60>;

extern Comtro comtro;
extern Ctrqno ctrqno;
extern Ctrqsd ctrqsd;
extern Comtru comtru;
extern std::string comtrc; // the device name or option text, 72 characters
extern Comtrt comtrt;
extern Comtrz comtrz;
extern Comtrm comtrm;
extern Comvra comvra;
extern Comtrg comtrg;
extern Comtgz comtgz;
extern Comtrf comtrf;
extern Comlog comlog;
extern Comvi1 comvi1;
extern Comtra comtra;
extern Comsau comsau;
extern float comeps; // coplanarity tolerance of the feature edges
extern Ctabco ctabco;
extern Ctabc3 ctabc3;

// Every block back to zero, as at program start.
void clear_blocks();

} // namespace plot
