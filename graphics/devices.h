// Device choice, opening and closing, and the soft copy that sends a drawing to a second
// device while the first is set aside.
//
// The caller owns one device description: its number (0 ask, 1 X11, 2 PostScript, any other
// positive number the null device, a negative number that device with its defaults and no
// questions), an output and an input parameter vector of 10 words each, filled by the
// drivers, and a device name of 72 characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/dispatch.h"

namespace gfx {

struct DeviceDescription {
    std::int32_t number = 0;
    std::array<std::int32_t, 10> out{};
    std::array<std::int32_t, 10> in{};
    std::string name = std::string(72, ' ');
};

// Chooses (n = 0) and opens a device; n receives the absolute value of the number chosen.
void defdev(std::int32_t& n, Ints ivout, Ints ivin, std::string& name);
// n = 0: lists the devices, their count in ivout word 1; otherwise opens device |n| (with its
// defaults first when n is negative) and puts the library into its initial state.
void device(std::int32_t n, Ints ivout, std::string& name);
// Opens the input side of device |n| (with its defaults first when n is negative).
void devici(std::int32_t n, Ints ivin);
// Closes the current device; n below 0 marks the close as temporary.
void enddev(std::int32_t n);
// Begins a soft copy: the current device is saved and closed, the soft-copy device is chosen.
void debsft(std::int32_t& n, Ints ivout, Ints ivin, std::string& name);
// Ends a soft copy: its device is closed and the saved one opened again with its defaults.
void finsft(std::int32_t& n, Ints ivout, Ints ivin, std::string& name);

// The same on a device description.
inline void defdev(DeviceDescription& d) {
    defdev(d.number, d.out, d.in, d.name);
}
inline void debsft(DeviceDescription& d) {
    debsft(d.number, d.out, d.in, d.name);
}
inline void finsft(DeviceDescription& d) {
    finsft(d.number, d.out, d.in, d.name);
}

} // namespace gfx
