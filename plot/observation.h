// The observation of a 3D mesh: the ring of five views of each mesh, moved one slot forward
// before every new picture and filled by the action the 3D loop asks for (zoom, section, turn,
// closer, further, keep) or from the settings (by angles or by points); the zoom by two picks.
#pragma once

#include <cstdint>
#include <span>

namespace plot {

// Actions of the observation routine (comtgz word 1).
inline constexpr std::int32_t ACT_NONE = 0, ACT_ZOOM = 1, ACT_SECTION = 2, ACT_RIGHT = 3,
                              ACT_LEFT = 4, ACT_UP = 5, ACT_DOWN = 6, ACT_CLOSER = 7,
                              ACT_FURTHER = 8, ACT_KEEP = 10;

// r = u x w.
void provec(const float u[3], const float w[3], float r[3]);
// Three unit vectors (f1 along P2 - P1, f3 along f1 x (P3 - P1), f2 = f3 x f1) from three
// points; a null vector stops the run.
void p3axe3(const float p[9], float f[9]);
// Stores E, T and the aperture A into the current view of the current mesh; A2 = A.
void defvis(const float e[3], const float t[3], float a, float& a2);
// The observer placed by longitude L, latitude B and aperture A (0.2 when |A| <= 0.001) so that
// the box (xmin, xmax, ymin, ymax, zmin, zmax) fits the aperture.
void deobpv(const float box[6], float l, float b, float& a, float& a2);
// The observer E seen from the viewed point T: longitude L in [0, 2 pi), latitude B across
// -pi/2 .. pi/2 (the side beyond a pole turns the longitude by pi), and their distance D.
void spherical_observer(const float e[3], const float t[3], float& l, float& b, float& d);
// Moves the current view of the current mesh one slot forward and fills it (see above).
void trnom3(std::span<const std::int32_t> settings, float step_lr, float step_ud);
// The section distances typed for the next view of the current mesh, smaller one first.
void section_into_next_view(float d1, float d2);
// Reads one key of the 3D loop with the picture frame mapped to the tangent plane of the view;
// after a first '5' reads a second pick and computes the zoom: new viewed point T, aperture A,
// distance D from the observer. X, Y the first pick.
void msqcla(const float e[3], float t[3], std::int32_t axis, float& a, float& d, float& x, float& y,
            char& key);

} // namespace plot
