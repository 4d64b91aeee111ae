/*
 * Sets up the stores and reference answers that the front's trees are tested against. Stores ties
 * its vectors to a point tree and a segment tree and leaves both ready for insertions; walk and
 * shape then follow the links of a tree directly, without calling its own search. Node 0 stands
 * for no node.
 */
#include "front_fixture.h"

#include <gtest/gtest.h>

#include "runtime/units.h"
#include "tests/support/printed.h"

namespace fronttest {

Stores::Stores(std::int32_t nmax, std::int32_t dense)
    : pcl(nmax), pin(nmax), pfg(nmax), pfd(nmax), pts(nmax), pca(nmax), psu(nmax), scl(nmax),
      sin(nmax), sfg(nmax), sfd(nmax), se1(3 * nmax), se2(3 * nmax), ssu(3 * nmax), pil(nmax) {
    st.pts.attach(nmax, pcl, pin, pfg, pfd, dense);
    st.pts.item_cap = nmax;
    st.pts.pts = pts;
    st.pts.pca = pca;
    st.pts.psu = psu;
    st.segs.attach(nmax, scl, sin, sfg, sfd, dense);
    st.segs.item_cap = 3 * nmax;
    st.segs.se1 = se1;
    st.segs.se2 = se2;
    st.segs.ssu = ssu;
    st.pil = pil;
    tri::iniabr(st.pts, st.pts.psu);
    tri::iniabr(st.segs, st.segs.ssu);
}

void walk(const tri::KeyTree& t, std::int32_t key, std::int32_t& node, std::int32_t& parent) {
    node = t.root;
    // Stays 0 when the tree is empty or the key sits at the root; for a missing key it ends as the
    // node the key would hang from.
    parent = 0;
    while (node != 0) {
        const std::int32_t k = tri::KeyTree::w(t.keys, node);
        if (key == k) return;
        parent = node;
        node = key < k ? tri::KeyTree::w(t.left, node) : tri::KeyTree::w(t.right, node);
    }
}

Shape shape(const tri::KeyTree& t) {
    Shape s;
    std::function<void(std::int32_t, std::int32_t)> visit = [&](std::int32_t n, std::int32_t d) {
        if (n == 0) return;
        visit(tri::KeyTree::w(t.left, n), d + 1);
        // Depths listed in key order fix the form of the tree, so equal shapes mean equal trees
        // whatever their node numbers.
        s.keys.push_back(tri::KeyTree::w(t.keys, n));
        s.depths.push_back(d);
        visit(tri::KeyTree::w(t.right, n), d + 1);
    };
    visit(t.root, 0);
    return s;
}

std::string printed(const std::function<void()>& f) {
    return testsupport::printed(f);
}

tri::SearchGrid unit_grid() {
    tri::SearchGrid g;
    g.x0 = g.y0 = 0;
    g.x1 = g.y1 = 10;
    g.dmx = g.dmy = 1;
    g.nx = g.ny = 10;
    g.segmin = g.segmax = g.segmoy = 1;
    return g;
}

} // namespace fronttest
