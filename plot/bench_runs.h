// What the viewer's benchmark programs share: the paths of the programs they run, their own
// folder, the clock and the size of the PostScript file.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace plot::bench {

// Argument K of the command line (DEFAULT when there is none), made absolute.
inline std::string program_path(int argc, char** argv, int k, const char* fallback) {
    return std::filesystem::absolute(argc > k ? argv[k] : fallback).string();
}

// The folder NAME of the current directory, emptied, becomes the current directory.
inline void fresh_folder(const std::string& name) {
    std::filesystem::remove_all(name);
    std::filesystem::create_directory(name);
    std::filesystem::current_path(name);
}

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The bytes of the PostScript file the pictures go to (0 when there is none yet).
inline std::uintmax_t ps_bytes() {
    std::error_code ec;
    const std::uintmax_t n = std::filesystem::file_size("dessin.ps", ec);
    return ec ? 0 : n;
}

} // namespace plot::bench
