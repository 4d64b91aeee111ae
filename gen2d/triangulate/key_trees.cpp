/*
 * Turns plane positions into integer cell keys and keeps the keys in a binary search tree stored
 * in 1-based tables, where 0 means no node. An ordered index kept beside the tree replaces the
 * walk from the root: rchcle asks it for a key or its neighbours, and the parent found goes on to
 * inscle or supcle. Those two must update child links, parent table and index together, since each
 * later search relies on all three agreeing. Call attach, then iniabr, before the first search. A
 * small bounded stack, independent of the tree, ends the code.
 */
#include "gen2d/triangulate/key_trees.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/listio.h"

namespace tri {

namespace {

// INT of a single-precision value: truncation toward zero, saturated at the 32-bit limits
// (a value that is not a number gives 0).
std::int64_t trunc_int(float v) {
    if (std::isnan(v)) return 0;
    // The float literal rounds to 2147483648, so every value that passes both tests fits in 32
    // bits.
    if (v >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(v);
}

// Keys beyond the 32-bit range collapse onto the limit, so distant cells can share one key.
std::int32_t clamp32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

} // namespace

// Column plus row times nx: with origin 0, steps 1 and nx 10, the point (2.5, 1.2) gives 2 + 1 x
// 10 = 12. Truncation goes toward zero, so a point less than one step below the origin still falls
// in column or row 0. The sum is formed in 64 bits, which two saturated factors cannot overflow.
std::int32_t cle(float x, float y, float x0, float y0, float dmx, std::int32_t nx, float dmy) {
    const std::int64_t i = trunc_int((x - x0) / dmx);
    const std::int64_t j = trunc_int((y - y0) / dmy);
    return clamp32(i + j * static_cast<std::int64_t>(nx));
}

// ---------------------------------------------------------------- index of the nodes by key

void KeyIndex::reset(std::int32_t dense) {
    direct_.assign(static_cast<std::size_t>(dense > 0 ? dense : 0), 0);
    ordered_.clear();
}

// Unlike reset, keeps the size of the direct table.
void KeyIndex::clear() {
    std::fill(direct_.begin(), direct_.end(), 0);
    ordered_.clear();
}

// Keys from 0 up to the direct table's size are answered by one array read, where 0 means absent;
// negative or larger keys go to the ordered map.
std::int32_t KeyIndex::find(std::int32_t key) const {
    if (key >= 0 && static_cast<std::size_t>(key) < direct_.size())
        return direct_[static_cast<std::size_t>(key)];
    const auto it = ordered_.find(key);
    return it == ordered_.end() ? 0 : it->second;
}

void KeyIndex::insert(std::int32_t key, std::int32_t node) {
    if (key >= 0 && static_cast<std::size_t>(key) < direct_.size())
        direct_[static_cast<std::size_t>(key)] = node;
    // The map receives the dense keys too, because below and above search only the map.
    ordered_[key] = node;
}

void KeyIndex::erase(std::int32_t key) {
    if (key >= 0 && static_cast<std::size_t>(key) < direct_.size())
        direct_[static_cast<std::size_t>(key)] = 0;
    ordered_.erase(key);
}

std::int32_t KeyIndex::below(std::int32_t key) const {
    auto it = ordered_.lower_bound(key);
    if (it == ordered_.begin()) return 0;
    return std::prev(it)->second;
}

std::int32_t KeyIndex::above(std::int32_t key) const {
    const auto it = ordered_.upper_bound(key);
    return it == ordered_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- trees

void KeyTree::attach(std::int32_t nmax_, std::span<std::int32_t> keys_,
                     std::span<std::int32_t> first_, std::span<std::int32_t> left_,
                     std::span<std::int32_t> right_, std::int32_t dense) {
    nmax = nmax_;
    keys = keys_;
    first = first_;
    left = left_;
    right = right_;
    // One word more than nmax, so that node numbers index it directly; word 0 stays unused.
    parent.assign(static_cast<std::size_t>(nmax > 0 ? nmax : 0) + 1, 0);
    index.reset(dense);
}

void iniabr(KeyTree& tree, std::span<std::int32_t> next) {
    tree.root = 0;
    tree.free_node = tree.nmax > 0 ? 1 : 0;
    for (std::int32_t n = 1; n <= tree.nmax; ++n) {
        // Free nodes are chained through their left links: with nmax 3 the links are 2, 3, 0.
        KeyTree::w(tree.left, n) = n < tree.nmax ? n + 1 : 0;
        KeyTree::w(tree.right, n) = 0;
        KeyTree::w(tree.first, n) = 0;
        tree.parent[static_cast<std::size_t>(n)] = 0;
    }
    tree.free_item = tree.item_cap > 0 ? 1 : 0;
    for (std::int32_t k = 1; k <= tree.item_cap; ++k)
        KeyTree::w(next, k) = k < tree.item_cap ? k + 1 : 0;
    tree.index.clear();
}

// For an absent key, node returns 0 and parent is where inscle must hang it, 0 when the tree is
// empty. With root 10, right child 20 and 15 to the left of 20, key 17 goes under 15 (right link
// empty), while key 12 finds 10's right link taken and goes to the left of 15.
void rchcle(std::int32_t key, const KeyTree& tree, std::int32_t& node, std::int32_t& parent) {
    node = tree.index.find(key);
    if (node != 0) {
        parent = tree.parent[static_cast<std::size_t>(node)];
        return;
    }
    // The walk from the root ends on an empty child between the neighbours of the key in key
    // order: the right child of the one below when it is empty, else the left child of the one
    // above (exactly one of them is an ancestor of the other).
    const std::int32_t lo = tree.index.below(key);
    if (lo != 0 && KeyTree::w(tree.right, lo) == 0) {
        parent = lo;
        return;
    }
    parent = tree.index.above(key);
}

// Expects an absent key and the parent rchcle returned for it, as neither is checked here. When no
// node is free, node returns 0 and the tree is unchanged.
void inscle(std::int32_t key, std::int32_t parent, KeyTree& tree, std::int32_t& node) {
    node = tree.free_node;
    if (node == 0) {
        rt::writel(6, "ERREUR (INSCLE) : L'ARBRE EST PLEIN !");
        return;
    }
    // The left link still holds the next free node, so it must be read before it is cleared.
    tree.free_node = KeyTree::w(tree.left, node);
    KeyTree::w(tree.keys, node) = key;
    KeyTree::w(tree.left, node) = 0;
    KeyTree::w(tree.right, node) = 0;
    KeyTree::w(tree.first, node) = 0;
    tree.parent[static_cast<std::size_t>(node)] = parent;
    if (parent == 0)
        tree.root = node;
    else if (key < KeyTree::w(tree.keys, parent))
        KeyTree::w(tree.left, parent) = node;
    else
        KeyTree::w(tree.right, parent) = node;
    tree.index.insert(key, node);
}

// Unlinks the node by putting one replacement r in its place, 0 for a leaf, so that key order is
// preserved. Parent must be the node's actual parent, because it decides which link is rewritten.
void supcle(std::int32_t key, std::int32_t node, std::int32_t parent, KeyTree& tree) {
    (void)key;
    if (node == 0) {
        rt::writel(6, "ERREUR (SUPCLE) : LA CLE C N'EXISTE PAS !");
        return;
    }
    auto& par = tree.parent;
    auto up = [&](std::int32_t n, std::int32_t p) {
        if (n != 0) par[static_cast<std::size_t>(n)] = p;
    };
    const std::int32_t l = KeyTree::w(tree.left, node);
    const std::int32_t c = KeyTree::w(tree.right, node);
    std::int32_t r = 0;
    if (l == 0) {
        r = c;
    } else if (c == 0) {
        r = l;
    } else if (KeyTree::w(tree.left, c) == 0) {
        // The right child takes the left subtree.
        KeyTree::w(tree.left, c) = l;
        up(l, c);
        r = c;
    } else {
        // The leftmost node of the right subtree, which is the next key in order, gives its
        // right subtree to its parent and takes both subtrees of the node removed.
        const std::int32_t s = tree.index.above(KeyTree::w(tree.keys, node));
        const std::int32_t sp = par[static_cast<std::size_t>(s)];
        const std::int32_t sr = KeyTree::w(tree.right, s);
        KeyTree::w(tree.left, sp) = sr;
        up(sr, sp);
        KeyTree::w(tree.left, s) = l;
        KeyTree::w(tree.right, s) = c;
        up(l, s);
        up(c, s);
        r = s;
    }
    if (parent == 0)
        tree.root = r;
    else if (KeyTree::w(tree.left, parent) == node)
        KeyTree::w(tree.left, parent) = r;
    else
        KeyTree::w(tree.right, parent) = r;
    up(r, parent);
    tree.index.erase(KeyTree::w(tree.keys, node));
    // The left link becomes the free chain only now, after the subtrees have been rehung; the
    // freed node is the next one inscle takes.
    KeyTree::w(tree.left, node) = tree.free_node;
    KeyTree::w(tree.right, node) = 0;
    KeyTree::w(tree.first, node) = 0;
    par[static_cast<std::size_t>(node)] = 0;
    tree.free_node = node;
}

void empile(std::int32_t value, std::span<std::int32_t> stack, std::int32_t& top,
            std::int32_t nmax) {
    // Both the stated limit and the real span length bound the stack; on a full stack the value is
    // dropped and top stays.
    if (top >= nmax || top >= static_cast<std::int32_t>(stack.size())) {
        rt::writel(6, "ERREUR (EMPILE) : LA PILE EST PLEINE !");
        return;
    }
    ++top;
    stack[static_cast<std::size_t>(top - 1)] = value;
}

void depile(std::int32_t& value, std::span<const std::int32_t> stack, std::int32_t& top,
            std::int32_t nmax) {
    (void)nmax;
    // On an empty stack value keeps what the caller had in it.
    if (top <= 0) {
        rt::writel(6, "ERREUR (DEPILE) : LA PILE EST VIDE !");
        return;
    }
    value = stack[static_cast<std::size_t>(top - 1)];
    --top;
}

} // namespace tri
