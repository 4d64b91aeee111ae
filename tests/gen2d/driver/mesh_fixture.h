// Test harness for meshes: builds NOPO structures in M from small tables without the
// command-file interpreter, captures what the printer unit receives, and helpers for death
// tests. Header-only, so that the tests of any later library can include it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "runtime/units.h"
#include "tests/support/temp_dir.h"

namespace meshtest {

using V = std::vector<std::int32_t>;

// Messages go to the printer unit, the standard output; death tests match the standard
// error, so a death statement sends the one to the other first.
inline void stdout_to_stderr() {
    std::fflush(stdout);
    ::dup2(2, 1);
}

// Makes M one free block and puts the settings a run starts with: printer unit 6, print and
// allocation-trace levels 0, the given job title.
inline void init_super_array(base::SuperArray& M, const std::string& title = "ESSAI") {
    (void)base::iinfo("I"); // the information keys set their defaults on the first call
    base::praldy(M, M.size());
    base::unites[2] = 6;
    base::trava1.bavard() = 0;
    base::travai[4] = 0;
    base::trava1.set_text(1, 20, title);
}

// One element: code, sub-domain, vertices, and its vertex, edge and face references (missing
// references are 0).
struct Elem {
    std::int32_t code, sd;
    V verts, vrefs = {}, erefs = {}, frefs = {};
};
struct MeshTable {
    std::int32_t ndim;
    std::vector<float> coor; // ndim values per point
    std::vector<Elem> elems;
};

// Two triangles and two segments over the unit square; one triangle has an edge reference,
// one segment vertex references.
inline const MeshTable mixed = {
    2,
    {0, 0, 1, 0, 1, 1, 0, 1},
    {{3, 1, {1, 2, 3}, {0, 0, 0}, {9, 0, 0}},
     {3, 1, {1, 3, 4}},
     {2, 3, {1, 2}, {7, 8}},
     {2, 3, {4, 1}}},
};

// Lays the table out in work arrays of M, builds the NOPO at LEVEL with conopo (file argument
// NFNOPO) and frees the work arrays.
inline void build_nopo(base::SuperArray& M, const MeshTable& t, std::int32_t level,
                       std::int32_t nfnopo = 0) {
    V des, rs, ra, rf;
    auto padded = [](V& to, const V& from, std::int32_t n) {
        for (std::int32_t k = 0; k < n; ++k)
            to.push_back(k < static_cast<std::int32_t>(from.size()) ? from[k] : 0);
    };
    for (const auto& e : t.elems) {
        des.push_back(e.code);
        des.push_back(e.sd);
        des.insert(des.end(), e.verts.begin(), e.verts.end());
        padded(rs, e.vrefs, base::nbsome(e.code));
        padded(ra, e.erefs, base::nbaret(e.code));
        padded(rf, e.frefs, base::nbface(e.code));
    }
    auto put = [&](const char* name, const V& words) {
        std::int32_t iadr = 0, iexist = 0;
        base::readre(1, name, iadr, static_cast<std::int32_t>(words.size()) + 1, M, iexist);
        for (std::size_t k = 0; k < words.size(); ++k)
            M[iadr + static_cast<std::int64_t>(k)] = words[k];
        return iadr;
    };
    const std::int32_t ades = put(":DES", des), arsom = put(":RSO", rs), arare = put(":RAR", ra),
                       arfac = put(":RFA", rf);
    std::int32_t acoo = 0, iexist = 0;
    base::readre(2, ":COO", acoo, static_cast<std::int32_t>(t.coor.size()) + 1, M, iexist);
    for (std::size_t k = 0; k < t.coor.size(); ++k)
        M.r(acoo + static_cast<std::int64_t>(k)) = t.coor[k];
    const std::int32_t np = static_cast<std::int32_t>(t.coor.size()) / t.ndim;
    gen2d::conopo(M, t.ndim, static_cast<std::int32_t>(t.elems.size()), np, ades, arsom, arare,
                  arfac, acoo, nfnopo, level);
    for (const char* name : {":DES", ":RSO", ":RAR", ":RFA", ":COO"})
        base::tuer(name, M);
}

// The words of an array of M.
inline V words(base::SuperArray& M, std::int32_t iadr, std::int32_t n) {
    V w(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k)
        w[static_cast<std::size_t>(k)] = M[iadr + k];
    return w;
}

// Sends the printer unit to a file while it lives; lines() gives what was written.
class PrinterCapture {
  public:
    explicit PrinterCapture(int unit = 77)
        : unit_(unit), saved_(base::unites[2]), file_(folder_.file("printer.txt")) {
        rt::OpenSpec spec;
        spec.file = file_;
        spec.status = "REPLACE";
        rt::open(unit_, spec);
        base::unites[2] = unit_;
    }
    ~PrinterCapture() { finish(); }
    std::vector<std::string> lines() {
        finish();
        std::vector<std::string> out;
        std::ifstream in(file_);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }

  private:
    void finish() {
        if (open_) {
            rt::close(unit_);
            base::unites[2] = saved_;
            open_ = false;
        }
    }
    int unit_;
    std::int32_t saved_;
    testsupport::TempDir folder_{"printer_"}; // holds the file, removed with the capture
    std::string file_;
    bool open_ = true;
};

} // namespace meshtest
