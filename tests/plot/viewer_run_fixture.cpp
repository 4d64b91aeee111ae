/*
 * Prepares input files for viewer runs and turns their output into strings that tests can compare.
 * Mesh programs run through the shell in the run directory, where their command files and logs
 * also stay. Binary files are built as length-framed records of 32-bit words, and the B file
 * writer goes through that same framing. The remaining functions keep no state and work on text
 * already read, apart from the one that loads a file.
 */
#include "viewer_run_fixture.h"

#include <cstdlib>
#include <string_view>

namespace plottest {

void Viewer::make(const std::string& program, const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(path() + "/" + name) << text;
    const char* bin = std::getenv("MESH_BINARY_DIR");
    const std::string cmd = "cd " + path() + " && printf 'E\\n" + name +
                            "\\nF\\n' | USER=essai ASAN_OPTIONS=detect_leaks=0 " +
                            std::string(bin ? bin : MESH_BINARY_DIR) + "/" + program + " > " +
                            name + ".out 2>&1";
    // A failed assertion leaves only this function; the calling test runs on unless it checks for
    // fatal failures.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

void Viewer::make_example(const std::string& program, const std::string& example) {
    std::ifstream in(std::string(MESH_SOURCE_DIR) + "/examples/" + example);
    std::stringstream s;
    s << in.rdbuf();
    make(program, example, s.str());
}

void Viewer::copy(const std::string& from, const std::string& to) {
    std::ifstream in(path() + "/" + from, std::ios::binary);
    std::ofstream out(path() + "/" + to, std::ios::binary);
    out << in.rdbuf();
}

void Viewer::write_records(const std::string& name,
                           const std::vector<std::vector<std::int32_t>>& recs) {
    std::ofstream out(path() + "/" + name, std::ios::binary);
    for (const auto& r : recs) {
        // The byte count frames the record on both sides: 12 words are written as 48, the data,
        // 48. An empty record is two zeros.
        const std::int32_t n = static_cast<std::int32_t>(4 * r.size());
        out.write(reinterpret_cast<const char*>(&n), 4);
        out.write(reinterpret_cast<const char*>(r.data()), n);
        out.write(reinterpret_cast<const char*>(&n), 4);
    }
}

void write_b_file(Viewer& run, const std::string& name, const std::vector<float>& values,
                  std::int32_t noe, std::int32_t nd) {
    std::vector<std::int32_t> desc(33, 0);
    desc[0] = 32;
    desc[29] = plottest::word4("B   ");
    desc[30] = 1;
    const std::int32_t nv = static_cast<std::int32_t>(values.size());
    std::vector<std::int32_t> b3 = {10, 2, 0, 1, 0, 0, 0, noe, 0, nd, 0};
    // Like the other records, both begin with the number of words that follow: six values make
    // seven words, the first being 6.
    std::vector<std::int32_t> v = {nv}, rec = {nv};
    for (float f : values) {
        std::int32_t w = 0;
        // Copies the bits, not the number, since the record holds reals in integer words.
        std::memcpy(&w, &f, 4);
        v.push_back(w);
        rec.push_back(w);
    }
    run.write_records(name, {{11, 5, 32, 0, 10, 0, nv, 1, 1, 1, 1, 2}, desc, b3, v, rec});
}

std::string row(int item, const std::string& text, const std::string& value) {
    std::string label = text;
    // Also cuts a label longer than 26 characters.
    label.resize(26, ' ');
    std::string num = std::to_string(item);
    std::string line = " | " + num + " | " + label + "|" + std::string(9, ' ') + value;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string trimmed(const std::string& out) {
    std::string r, line;
    std::istringstream in(out);
    while (std::getline(in, line)) {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        r += line + "\n";
    }
    return r;
}

std::vector<std::string> ps_strings(const std::string& ps) {
    std::vector<std::string> out;
    std::istringstream in(ps);
    const std::string tail = ") dwrstring";
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '(' || line.size() <= tail.size() ||
            line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::size_t end = line.size() - tail.size();
        std::string t;
        for (std::size_t k = 1; k < end; ++k) {
            // Drops the backslash and keeps the next character as it is, so a\(b\) becomes a(b).
            if (line[k] == '\\' && k + 1 < end) ++k;
            t += line[k];
        }
        out.push_back(t);
    }
    return out;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> picture_colours(const std::string& ps) {
    std::vector<std::string> out;
    const std::size_t from = ps.find("%  Dessin :"), to = ps.find("DEBUT LIMITS");
    if (from == std::string::npos || to == std::string::npos) return out;
    std::istringstream in(ps.substr(from, to - from));
    for (std::string l; std::getline(in, l);)
        for (const std::string_view end : {"stc ", "stg ", "sgm", " fc"})
            if (l.ends_with(end)) out.push_back(l);
    return out;
}

int count(const std::string& out, const std::string& text) {
    int n = 0;
    // Moving on by one character counts overlapping matches: "aa" stands twice in "aaa".
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    return n;
}

std::int32_t word4(const char* s) {
    std::int32_t w = 0;
    // Takes exactly four bytes in the machine's own order; no terminator is needed.
    std::memcpy(&w, s, 4);
    return w;
}

} // namespace plottest
