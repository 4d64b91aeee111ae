// The key trees: the removal cases, the search results against a walk from the root, the shape
// against a textbook tree that follows the same rules, the free chains and the stack.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "front_fixture.h"

namespace {

using tri::KeyTree;
using W = std::int32_t;

// Adds KEY to the tree as an insertion does (search, then a node under the parent found).
W add(KeyTree& t, W key) {
    // A key already in the tree comes back as its existing node and nothing is inserted, so
    // callers may add a key twice.
    W node = 0, parent = 0;
    tri::rchcle(key, t, node, parent);
    if (node == 0) tri::inscle(key, parent, t, node);
    return node;
}

// Removes KEY through the search and the removal.
void remove(KeyTree& t, W key) {
    // The removal does not look for the node itself: it needs the parent from this search to
    // relink what replaces the node.
    W node = 0, parent = 0;
    tri::rchcle(key, t, node, parent);
    tri::supcle(key, node, parent, t);
}

// Node 0 means no node and is turned into -1, so the tests that compare with -1 use positive keys
// only.
W key_of(const KeyTree& t, W n) {
    return n == 0 ? -1 : KeyTree::w(t.keys, n);
}
W left_key(const KeyTree& t, W n) {
    return key_of(t, KeyTree::w(t.left, n));
}
W right_key(const KeyTree& t, W n) {
    return key_of(t, KeyTree::w(t.right, n));
}

// The tree T is a reference into the stores S, so S must be declared first. The 20 is the number
// of nodes that the free chain test counts.
struct Trees : testing::Test {
    fronttest::Stores s{20};
    KeyTree& t = s.st.pts;
    // Walks from the root instead of calling rchcle, so the expected nodes do not depend on the
    // search under test.
    W node_of(W key) {
        W n = 0, p = 0;
        fronttest::walk(t, key, n, p);
        return n;
    }
};

TEST_F(Trees, RemovingTheOnlyNodeEmptiesTheTreeAndFreesIt) {
    const W n = add(t, 42);
    EXPECT_EQ(t.root, n);
    // A freed node goes to the front of the free chain and its left link then holds the former
    // head, hence the copy before the removal.
    const W head = t.free_node;
    remove(t, 42);
    EXPECT_EQ(t.root, 0);
    EXPECT_EQ(t.free_node, n);
    EXPECT_EQ(KeyTree::w(t.left, n), head);
    // Starting from -1 shows that the search itself writes 0 in both when the tree is empty.
    W node = -1, parent = -1;
    tri::rchcle(42, t, node, parent);
    EXPECT_EQ(node, 0);
    EXPECT_EQ(parent, 0);
}

TEST_F(Trees, NodeWithoutLeftChildGivesWayToItsRightChild) {
    // 60 hangs on the left of 70, so lifting 70 to the root must carry it along.
    for (W k : {50, 70, 60})
        add(t, k);
    remove(t, 50);
    EXPECT_EQ(key_of(t, t.root), 70);
    EXPECT_EQ(left_key(t, t.root), 60);
}

TEST_F(Trees, NodeWithOnlyALeftChildGivesWayToIt) {
    for (W k : {50, 30, 20, 40})
        add(t, k);
    remove(t, 50);
    EXPECT_EQ(key_of(t, t.root), 30);
    EXPECT_EQ(left_key(t, t.root), 20);
    EXPECT_EQ(right_key(t, t.root), 40);
}

TEST_F(Trees, RightChildWithoutLeftChildTakesTheLeftSubtree) {
    for (W k : {50, 30, 70, 20, 80})
        add(t, k);
    // Taken before the removal: the root must become this same node, which shows that nodes are
    // relinked and keys are not copied between them.
    const W n70 = node_of(70);
    remove(t, 50);
    EXPECT_EQ(t.root, n70);
    EXPECT_EQ(left_key(t, n70), 30);
    EXPECT_EQ(right_key(t, n70), 80);
    EXPECT_EQ(left_key(t, node_of(30)), 20);
}

TEST_F(Trees, LeftmostOfTheRightSubtreeTakesBothSubtrees) {
    // 60 is the leftmost node on the right of 50 and has a right child, 65, which needs a new
    // place once 60 moves up.
    for (W k : {50, 30, 70, 60, 80, 65})
        add(t, k);
    remove(t, 50);
    const W r = t.root;
    EXPECT_EQ(key_of(t, r), 60);
    EXPECT_EQ(left_key(t, r), 30);
    EXPECT_EQ(right_key(t, r), 70);
    // The right subtree of 60 went to its parent's left.
    EXPECT_EQ(left_key(t, node_of(70)), 65);
    EXPECT_EQ(right_key(t, node_of(70)), 80);
}

TEST_F(Trees, InnerNodeIsReplacedUnderItsOwnSideOfTheParent) {
    // Under 50 this gives 30 with children 20 and 40, and 70 with children 60 and 90; 35 and 80
    // are the leftmost nodes that must move up.
    for (W k : {50, 30, 70, 20, 40, 35, 60, 90, 80})
        add(t, k);
    remove(t, 30); // left child of 50, two children, 40 has a left child 35
    EXPECT_EQ(left_key(t, t.root), 35);
    EXPECT_EQ(left_key(t, node_of(35)), 20);
    EXPECT_EQ(right_key(t, node_of(35)), 40);
    EXPECT_EQ(left_key(t, node_of(40)), -1);
    remove(t, 70); // right child of 50, two children, 90 has a left child 80
    EXPECT_EQ(right_key(t, t.root), 80);
    EXPECT_EQ(left_key(t, node_of(80)), 60);
    EXPECT_EQ(right_key(t, node_of(80)), 90);
}

TEST_F(Trees, SearchGivesTheParentOfAHitAndWhereAMissWouldHang) {
    for (W k : {50, 30, 70, 60})
        add(t, k);
    W node = 0, parent = 0;
    tri::rchcle(60, t, node, parent);
    EXPECT_EQ(node, node_of(60));
    EXPECT_EQ(parent, node_of(70));
    tri::rchcle(50, t, node, parent);
    EXPECT_EQ(parent, 0);
    // 65 goes right at 50, left at 70 and right at 60, where the walk ends: 60 is the parent an
    // insertion would use.
    tri::rchcle(65, t, node, parent);
    EXPECT_EQ(node, 0);
    EXPECT_EQ(parent, node_of(60));
    tri::rchcle(10, t, node, parent);
    EXPECT_EQ(parent, node_of(30));
}

TEST_F(Trees, FullTreeAndMissingNodeAreReportedAndChangeNothing) {
    fronttest::Stores small(2);
    KeyTree& u = small.st.segs;
    add(u, 1);
    add(u, 2);
    // Not 0 at first, so that the refused insertion is seen to reset it.
    W node = -1;
    const std::string full = fronttest::printed([&] { tri::inscle(3, 0, u, node); });
    EXPECT_EQ(full, " ERREUR (INSCLE) : L'ARBRE EST PLEIN !\n");
    EXPECT_EQ(node, 0);
    const auto before = fronttest::shape(u);
    const std::string missing = fronttest::printed([&] { tri::supcle(9, 0, 0, u); });
    EXPECT_EQ(missing, " ERREUR (SUPCLE) : LA CLE C N'EXISTE PAS !\n");
    EXPECT_EQ(fronttest::shape(u), before);
}

TEST_F(Trees, EmptyingChainsTheFreeNodesInOrder) {
    for (W k : {5, 3, 8})
        add(t, k);
    tri::iniabr(t, s.st.pts.psu);
    EXPECT_EQ(t.root, 0);
    EXPECT_EQ(t.free_node, 1);
    // The free nodes are linked through their left field, from 1 up to 20, where 0 ends the chain.
    for (W n = 1; n <= 20; ++n)
        EXPECT_EQ(KeyTree::w(t.left, n), n < 20 ? n + 1 : 0);
    for (W k = 1; k <= 20; ++k)
        EXPECT_EQ(s.psu[static_cast<std::size_t>(k - 1)], k < 20 ? k + 1 : 0);
    EXPECT_EQ(t.free_item, 1);
}

// A textbook tree with the same rules, walked from the root for every operation.
struct Reference {
    // Links are indices into the node list, where 0 is a valid node, so -1 marks a missing child.
    struct Node {
        W key, left = -1, right = -1;
    };
    // Removed nodes stay in the list and are not reused, which keeps the other indices valid.
    std::vector<Node> nodes;
    int root = -1;
    std::map<W, int> live;
    // KEY must be absent: a duplicate would hang on the right while the map of live keys still
    // counted it once.
    void insert(W key) {
        const int n = static_cast<int>(nodes.size());
        nodes.push_back({key});
        live[key] = n;
        if (root < 0) {
            root = n;
            return;
        }
        int c = root;
        for (;;) {
            // A reference to the link itself, so that filling it attaches the node; it stays valid
            // because the list has already grown.
            int& next = key < nodes[c].key ? nodes[c].left : nodes[c].right;
            if (next < 0) {
                next = n;
                return;
            }
            c = next;
        }
    }
    // KEY must be present, since the descent has no test for a missing child.
    void erase(W key) {
        int q = -1, n = root;
        while (nodes[n].key != key) {
            q = n;
            n = key < nodes[n].key ? nodes[n].left : nodes[n].right;
        }
        int r;
        const int l = nodes[n].left, c = nodes[n].right;
        if (l < 0) {
            r = c;
        } else if (c < 0) {
            r = l;
        } else if (nodes[c].left < 0) {
            nodes[c].left = l;
            r = c;
        } else {
            // S ends as the leftmost node of the right subtree and SP as its parent. In the tree
            // 50, 30, 70, 60, 80, 65, removing 50 gives SP = 70 and S = 60.
            int sp = c, s = nodes[c].left;
            while (nodes[s].left >= 0) {
                sp = s;
                s = nodes[s].left;
            }
            // Must come before S takes its new right child, or the subtree it hands to SP (65 in
            // that example) would be lost.
            nodes[sp].left = nodes[s].right;
            nodes[s].left = l;
            nodes[s].right = c;
            r = s;
        }
        if (q < 0)
            root = r;
        else if (nodes[q].left == n)
            nodes[q].left = r;
        else
            nodes[q].right = r;
        live.erase(key);
    }
    // Lists the keys in order with their depths; the two together fix the shape of a binary tree.
    fronttest::Shape shape() const {
        fronttest::Shape s;
        std::function<void(int, W)> visit = [&](int n, W d) {
            if (n < 0) return;
            visit(nodes[n].left, d + 1);
            s.keys.push_back(nodes[n].key);
            s.depths.push_back(d);
            visit(nodes[n].right, d + 1);
        };
        visit(root, 0);
        return s;
    }
};

TEST(KeyTreeShape, InsertionsAndRemovalsKeepTheShapeOfAWalkedTree) {
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        fronttest::Stores s(300, round % 2 == 0 ? 64 : 0); // keys found directly or not
        KeyTree& t = s.st.segs;
        Reference ref;
        for (int op = 0; op < 2000; ++op) {
            // Keys run from -40 to 159, so negative ones are covered and repeats are frequent: an
            // absent key is inserted, a present one removed.
            const W key = static_cast<W>(rng() % 200) - 40;
            W node = 0, parent = 0, wn = 0, wp = 0;
            tri::rchcle(key, t, node, parent);
            fronttest::walk(t, key, wn, wp);
            ASSERT_EQ(node, wn);
            ASSERT_EQ(parent, wp);
            if (node == 0 && ref.live.size() < 300) {
                tri::inscle(key, parent, t, node);
                ref.insert(key);
            } else if (node != 0) {
                tri::supcle(key, node, parent, t);
                ref.erase(key);
            }
            // Compared after each operation, so a failure names the first one that made the shapes
            // differ.
            ASSERT_EQ(fronttest::shape(t), ref.shape()) << "operation " << op;
        }
    }
}

TEST(Stack, PushesPopsAndRefusesBeyondItsEnds) {
    std::vector<W> stack(2);
    // TOP counts the values held, from 0 for an empty stack to 2 for a full one.
    W top = 0, v = 99;
    tri::empile(4, stack, top, 2);
    tri::empile(5, stack, top, 2);
    EXPECT_EQ(fronttest::printed([&] { tri::empile(6, stack, top, 2); }),
              " ERREUR (EMPILE) : LA PILE EST PLEINE !\n");
    EXPECT_EQ(top, 2);
    tri::depile(v, stack, top, 2);
    EXPECT_EQ(v, 5);
    tri::depile(v, stack, top, 2);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(fronttest::printed([&] { tri::depile(v, stack, top, 2); }),
              " ERREUR (DEPILE) : LA PILE EST VIDE !\n");
    // A refused pop leaves both the last value read and TOP as they were.
    EXPECT_EQ(v, 4);
    EXPECT_EQ(top, 0);
}

TEST(CellKey, TruncatesTowardZeroOnEachAxis) {
    // Column 2 and row 3 with 10 cells a row: 3 * 10 + 2 = 32. Rounding down instead of toward
    // zero would make the next case 19, not 20.
    EXPECT_EQ(tri::cle(2.5f, 3.5f, 0, 0, 1, 10, 1), 32);
    EXPECT_EQ(tri::cle(-0.5f, 2.5f, 0, 0, 1, 10, 1), 20); // just left of the grid: column 0
    EXPECT_EQ(tri::cle(10.0f, 0.0f, 0, 0, 1, 10, 1), 10); // on the right side
    // Too large for a 32-bit integer: the key is held at the largest one.
    EXPECT_EQ(tri::cle(1.0e30f, 0.0f, 0, 0, 1, 10, 1), 2147483647);
}

} // namespace
