// Routing of output and input operations to the drivers by device number.
#include "graphics/dispatch.h"

#include <map>
#include <utility>

#include "graphics/blocks.h"
#include "graphics/null_device.h"
#include "graphics/postscript/ps_driver.h"
#include "graphics/x11/x11_driver.h"

namespace gfx {

namespace {

std::map<std::int32_t, OutputDriver>& output_drivers() {
    // Created on first use, so a driver can be registered even while other static objects are
    // being initialised.
    static std::map<std::int32_t, OutputDriver> table;
    return table;
}
std::map<std::int32_t, InputDriver>& input_drivers() {
    static std::map<std::int32_t, InputDriver> table;
    return table;
}

} // namespace

void register_output_driver(std::int32_t device, OutputDriver driver) {
    // Zero means that no device is open, and perfgn answers it before looking in the table.
    if (device == 0) return;
    if (driver)
        output_drivers()[device] = std::move(driver);
    else
        output_drivers().erase(device);
}

void register_input_driver(std::int32_t device, InputDriver driver) {
    if (driver)
        input_drivers()[device] = std::move(driver);
    else
        input_drivers().erase(device);
}

void perfgn(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3, Ints status,
            rt::Chars text) {
    // Read afresh on each call, so changing zeb6 redirects the very next operation.
    const std::int32_t dev = zeb6;
    if (dev == 0) {
        // No device yet: only the number of real drivers is answered.
        answer(status, 0, 2);
        return;
    }
    auto& table = output_drivers();
    // The table is searched before the built-in numbers, so a driver registered for 1 or 2 takes
    // the place of the real one.
    if (auto it = table.find(dev); it != table.end()) {
        // The driver may unregister itself: call a copy.
        OutputDriver d = it->second;
        d(code, r1, r2, r3, i1, i2, i3, status, text);
        return;
    }
    // Whatever is neither 1 nor 2, negative numbers included, ends at the null device.
    if (dev == 1)
        perifx11(code, r1, r2, r3, i1, i2, i3, status, text);
    else if (dev == 2)
        perifd(code, r1, r2, r3, i1, i2, i3, status, text);
    else
        perifx(code, r1, r2, r3, i1, i2, i3, status, text);
}

void itrctg(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
            rt::Chars text) {
    // Input has its own current device, independent of zeb6.
    const std::int32_t dev = zeb10.device;
    auto& table = input_drivers();
    if (auto it = table.find(dev); it != table.end()) {
        // Copied for the same reason as in perfgn: erasing the entry during the call would destroy
        // the function being run.
        InputDriver d = it->second;
        d(code, r1, r2, r3, i1, i2, i3, text);
        return;
    }
    // Device 2 has no input side of its own, so it falls to the null input device.
    if (dev == 1)
        itrctx11(code, r1, r2, r3, i1, i2, i3, text);
    else
        itrctx(code, r1, r2, r3, i1, i2, i3, text);
}

} // namespace gfx
