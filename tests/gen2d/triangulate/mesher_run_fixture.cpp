#include "mesher_run_fixture.h"

#include "tests/support/grid2x_run.h"

namespace meshertest {

Outcome run(const std::string& text, const std::string& saved) {
    testsupport::RunDirectory dir;
    Outcome r;
    r.status = dir.run({{"job.cmd", text}});
    r.listing = dir.listing();
    if (r.status == 0) r.mesh = testsupport::read_nopo_file(dir.path() + "/" + saved);
    return r;
}

const std::string save = "SAUV 1\n1 0 'maillage.nopo'\nFIN\n";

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
