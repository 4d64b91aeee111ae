// Runs a command file through an interpreter inside the test process, as the menu's E does,
// and returns what the printer unit received. The interpreter's stops end the process: only
// files that reach FIN. Header-only, so that the tests of every program can use it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "base/file_units.h"
#include "base/reader.h"
#include "base/reader_entry.h"
#include "base/startup.h"
#include "base/super_array.h"
#include "base/typed_answers.h"
#include "gen2d/mesh/user_routines.h"
#include "runtime/units.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// The super-array of a test program, started once (start-up, reader, allocator).
inline base::SuperArray& started_array() {
    static base::SuperArray M(2000000);
    static const bool started = [] {
        base::initis(M, M.size(), 0, 0);
        return true;
    }();
    (void)started;
    return M;
}

// Writes TEXT (title first) to a file, reads its title of TITLE_LENGTH characters, runs
// INTERPRET on it and gives the reader back the unit read before.
inline std::string run_command_file(const std::string& text, std::size_t title_length,
                                    const std::function<void()>& interpret) {
    const TempDir dir("interpreter_test.");
    const std::string path = dir.file("job.cmd");
    const std::string listing = dir.file("listing.txt");
    std::ofstream(path) << text;

    // The printer unit goes to a file for the run.
    std::fflush(stdout);
    rt::flush_all();
    const int saved = ::dup(1);
    std::FILE* f = std::fopen(listing.c_str(), "w");
    ::dup2(::fileno(f), 1);

    std::int32_t unit = 0, status = 0;
    base::trunit(unit);
    base::ouvrir(unit, path, "OLD", 0, status);
    rt::rewind(unit);
    base::lecteu(unit);
    std::string title(title_length, ' ');
    base::libmaj(title);
    gen2d::titre(title);
    interpret();
    rt::close(unit);
    base::libcom("RETOUR");

    rt::flush_all();
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    std::fclose(f);
    std::stringstream out;
    out << std::ifstream(listing).rdbuf();
    return out.str();
}

} // namespace testsupport
