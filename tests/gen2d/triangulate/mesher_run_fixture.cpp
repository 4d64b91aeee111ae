/*
 * Runs a command text in a run directory and gathers its status, its listing and, after a success,
 * the saved mesh. The texts and the expected edges kept here describe the same domain, so the
 * point counts of the lines and the edge numbering must change together.
 */
#include "mesher_run_fixture.h"

#include "tests/support/grid2x_run.h"

namespace meshertest {

Outcome run(const std::string& text, const std::string& saved) {
    testsupport::RunDirectory dir;
    Outcome r;
    r.status = dir.run({{"job.cmd", text}});
    r.listing = dir.listing();
    // After a failed run the mesh stays empty, so callers check the status first.
    if (r.status == 0) r.mesh = testsupport::read_nopo_file(dir.path() + "/" + saved);
    return r;
}

const std::string save = "SAUV 1\n1 0 'maillage.nopo'\nFIN\n";

const std::string holed =
    "'CARRE TROUE'\nPOIN 1\n9\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 4.\n4 4 0. 4.\n"
    "5 5 1.5 1.5\n6 6 2.5 1.5\n7 7 2.5 2.5\n8 8 1.5 2.5\n9 9 3. 0.8\n"
    "LIGN 1\n8\n1 9 1 2 11 0 1.\n2 9 2 3 12 0 1.\n3 9 3 4 13 0 1.\n4 9 4 1 14 0 1.\n"
    "5 3 5 8 15 0 1.\n6 3 8 7 16 0 1.\n7 3 7 6 17 0 1.\n8 3 6 5 18 0 1.\n";

std::vector<testsupport::BoundaryEdge> holed_edges() {
    std::vector<testsupport::BoundaryEdge> edges;
    // Eight edges a side: p = 32 closes on point 1 with reference 11 + 31 / 8 = 14.
    for (std::int32_t p = 1; p <= 32; ++p)
        edges.push_back({p, p % 32 + 1, 11 + (p - 1) / 8});
    // Two edges a side: p = 40 closes on 33 with reference 15 + 7 / 2 = 18.
    for (std::int32_t p = 33; p <= 40; ++p)
        edges.push_back({p, p == 40 ? 33 : p + 1, 15 + (p - 33) / 2});
    return edges;
}

std::vector<std::string> lines_with(const std::string& listing, const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < listing.size()) {
        const std::size_t end = listing.find('\n', at);
        const std::string line = listing.substr(at, end == std::string::npos ? end : end - at);
        if (line.compare(0, text.size(), text) == 0) out.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

} // namespace meshertest
