// The driver of the viewer: the device, the mesh files, the settings table between plots, the
// plot loops and the saving of changed meshes at the end of the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/super_array.h"

namespace plot {

// The settings the driver keeps itself and hands to the loops.
struct DriverSettings {
    float ratio = 100.0f;  // deformation ratio
    float shrink = 0.8f;   // shrink coefficient, 0.25..0.95
    std::int32_t flag = 1; // handed to the loops with the ratio
    std::int32_t load_case = 1;
    std::int32_t stereo = 0;              // 0..3
    std::array<std::int32_t, 11> faces{}; // count, then up to 10 references
    // Per slot: the node count and the address of the node coordinates of a 3D mesh whose
    // nodes are not its points; (0, 1) when there is none.
    std::array<std::int32_t, 11> node_count{};
    std::array<std::int32_t, 11> node_address{};
    std::int32_t pending = 0;         // changes since the last plot
    std::int32_t nodes_available = 1; // nodes can be numbered (3D)
    std::string mesh_name = std::string(72, ' ');
    std::string b_name = std::string(72, ' ');
    float size = 0;                                     // plot size as typed
    float longitude = 30, latitude = 30, aperture = 10; // degrees
    // The colours must be loaded into the device again (it was changed by item 11).
    bool colours_stale = false;
    DriverSettings() { node_address.fill(1); }
};

// The plot status shared with the loops.
enum PlotStatus : std::int32_t {
    STATUS_FIRST = 1,
    STATUS_SETTINGS = 2,
    STATUS_AGAIN = 3,
    STATUS_END = 4
};

// Runs the whole viewer; returns when the status is 4.
void trnopw(base::SuperArray& M, std::int32_t& status);

// ---- pieces of the driver, shared by its files

// The start of a run: the blocks to their defaults and the device chosen by the user.
void start_viewer();
// One cycle of the run: the mesh asked for while none is chosen, the settings, then the plot
// of the current mesh; false when the run ends (the meshes are not saved yet).
bool plot_cycle(base::SuperArray& M, std::int32_t& status);

// The language of the texts (0 French, 1 English), read at start and after every plot.
extern std::int32_t langue;
// The French or the English text by the language.
inline std::string_view tx(std::string_view fr, std::string_view en) {
    return langue == 1 ? en : fr;
}
// S blank-padded or cut to N characters.
std::string padded(std::string_view s, std::size_t n);

// The settings of this run (one driver per process).
DriverSettings& settings();

// Reads the named file into the next free slot; false when the slot is given up.
bool read_mesh_file(base::SuperArray& M, const std::string& name);
// Chooses the mesh of this name: the slot of a file already read, or a new slot.
bool choose_mesh(base::SuperArray& M, const std::string& name);
// The defaults of view 1 of slot m.
void first_view_defaults(int m);

// The settings table and its prompt, then the answers up to a plot or the end; returns the
// status (a plot: unchanged, the end: 4).
enum class Choice { Plot, End };
Choice settings_dialogue(base::SuperArray& M, std::int32_t& status);

// The coordinates of the plane mesh at LEVEL as they were read (its copy "NO", level
// character, "S") back over its NOP4; nothing when the mesh or the copy is missing.
void restore_coordinates(base::SuperArray& M, std::int32_t level);
// The end of the run: displacement units closed, changed meshes saved or restored.
void end_of_run(base::SuperArray& M);
// A fault that stops the run: the changed meshes are offered for saving first, then the run
// ends with status 1 (the message is already written).
[[noreturn]] void stop_after_error(base::SuperArray& M);

} // namespace plot
