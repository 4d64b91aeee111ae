/*
 * Turns command texts and hand-made input files into one grid2x run and its results. run_operators
 * puts the inputs in a run directory, runs the job there and reads the wanted files back into a
 * RunResult. The bytes from nopo_file_bytes can serve as such an input.
 */
#include "operator_runs_fixture.h"

#include <cstring>
#include <fstream>

#include "tests/support/grid2x_run.h"

namespace opstest {

const std::string quac_square = "POIN 0 4\n"
                                "1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                                "LIGN 0 4\n"
                                "1 3 1 2 11 0 1.\n2 3 2 3 12 0 1.\n3 3 3 4 13 0 1.\n"
                                "4 3 4 1 14 0 1.\n"
                                "QUAC 0 1 1 4 1\n1 2 3 4\n3 1\n";

// The edge references follow the vertices in a MANU line: 1 1 0 after 1 2 3 leaves edge 3-1, the
// diagonal, without one.
const std::string two_triangles = "POIN 0 4\n"
                                  "1 7 0. 0.\n2 0 1. 0.\n3 0 1. 1.\n4 0 0. 1.\n"
                                  "MANU 0 1 2\n"
                                  "3 1 1 2 3 1 1 0\n"
                                  "3 1 1 3 4 0 1 1\n";

RunResult run_operators(const std::string& text, const std::vector<std::string>& files,
                        const std::map<std::string, std::string>& inputs) {
    testsupport::RunDirectory dir;
    // Each temporary stream closes at the end of its statement, so the inputs are written out
    // before the run starts.
    for (const auto& [name, bytes] : inputs)
        std::ofstream(dir.path() + "/" + name, std::ios::binary) << bytes;
    RunResult r;
    r.status = dir.run({{"job.cmd", text}});
    r.listing = dir.listing();
    for (const auto& f : files)
        r.saved[f] = testsupport::read_nopo_file(dir.path() + "/" + f);
    return r;
}

std::string sauv(int level, const std::string& file) {
    return "SAUV 0 " + std::to_string(level) + " 0 '" + file + "'\n";
}

Point point(const SavedNopo& m, int k) {
    const std::size_t i = 2 * static_cast<std::size_t>(k - 1);
    // K = 0 wraps to a huge index and ends here too, so a bad number gives a far-off point, not a
    // read out of bounds.
    if (i + 1 >= m.coordinates.size()) return {-1e30f, -1e30f};
    return {m.coordinates[i], m.coordinates[i + 1]};
}

std::string nopo_file_bytes(const Words& nop2, const std::vector<float>& nop4, const Words& nop5,
                            const Words& nop3) {
    std::string bytes;
    auto record = [&](const Words& w) {
        // The byte count stands before and after the data, as in Fortran unformatted records: 56
        // for the 14 header words.
        const std::int32_t n = static_cast<std::int32_t>(4 * w.size());
        bytes.append(reinterpret_cast<const char*>(&n), 4);
        bytes.append(reinterpret_cast<const char*>(w.data()), 4 * w.size());
        bytes.append(reinterpret_cast<const char*>(&n), 4);
    };
    Words n4(nop4.size());
    std::memcpy(n4.data(), nop4.data(), 4 * nop4.size());
    const std::int32_t l2 = static_cast<std::int32_t>(nop2.size());
    const std::int32_t l4 = static_cast<std::int32_t>(n4.size());
    const std::int32_t l5 = static_cast<std::int32_t>(nop5.size());
    const std::int32_t l3 = static_cast<std::int32_t>(nop3.size());
    record({13, 6, 32, 0, l2, l3, l4, l5, 1, 1, 1, 1, 2, 1});
    Words desc(32, testsupport::text_word("    "));
    desc[28] = testsupport::text_word("NOPO");
    desc[29] = 1;
    desc[30] = 0;
    desc[31] = 0;
    record([&] {
        Words w{32};
        w.insert(w.end(), desc.begin(), desc.end());
        return w;
    }());
    // Same order as the lengths in the header. Each record starts with its word count, which that
    // length leaves out: 27 words of NOP2 make a record of 28. An empty array gets no record, only
    // its length 0.
    for (const Words* a : std::initializer_list<const Words*>{&nop2, &nop3, &n4, &nop5}) {
        if (a->empty()) continue;
        Words w{static_cast<std::int32_t>(a->size())};
        w.insert(w.end(), a->begin(), a->end());
        record(w);
    }
    return bytes;
}

} // namespace opstest
