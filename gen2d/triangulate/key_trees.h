// Key trees of the front method: binary search trees on the cell number of the search grid,
// each node holding the list of the items (points or segments) that lie in its cell, and the
// small stack that walks a tree.
//
// The node and item arrays live in the super-array (named arrays made by the TRIA driver);
// node and item numbers are 1-based, 0 means none. A node is in its tree exactly as long as its
// item list is not empty; free nodes are chained through the left-child array, free items
// through the next-item array.
//
// The trees are not balanced and keep exactly the shape that their insertions and removals
// give them (the root decides the fast choice of the front segment). Their lookups do not walk
// that shape: beside the arrays each tree keeps the parent of every node and an index of its
// nodes by key, which gives in constant or logarithmic time the node of a key and, for a key
// that is absent, the node under which the walk from the root would hang it.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace tri {

// Cell key of the position (x, y) in the search grid of corner (X0, Y0), cell sides DMX, DMY
// and NX cells along x.
std::int32_t cle(float x, float y, float x0, float y0, float dmx, std::int32_t nx, float dmy);

// Nodes by key: a direct table over the keys of the grid's cells and an ordered index of every
// key present, for the neighbours in key order of a key.
class KeyIndex {
  public:
    // Keys 0 to DENSE - 1 are found through the direct table.
    void reset(std::int32_t dense);
    // Forgets every key, keeping the extent of the direct table.
    void clear();
    std::int32_t find(std::int32_t key) const;
    void insert(std::int32_t key, std::int32_t node);
    void erase(std::int32_t key);
    // The node of the largest key below KEY and of the smallest key above it (0 when none).
    std::int32_t below(std::int32_t key) const;
    std::int32_t above(std::int32_t key) const;

  private:
    std::vector<std::int32_t> direct_;
    std::map<std::int32_t, std::int32_t> ordered_;
};

// One key tree: the node arrays (keys, first item, left and right child) of NMAX nodes, the
// root, the head of the free nodes, the capacity of the items and the head of the free items.
struct KeyTree {
    std::int32_t nmax = 0;
    std::span<std::int32_t> keys, first, left, right;
    std::int32_t free_node = 0;
    std::int32_t root = 0;
    std::int32_t item_cap = 0;
    std::int32_t free_item = 0;
    // Lookup aids beside the arrays: the parent of each node (index 0 unused) and the index.
    std::vector<std::int32_t> parent;
    KeyIndex index;

    // The node arrays of a tree of NMAX nodes, cells of keys 0 to DENSE - 1 found directly.
    void attach(std::int32_t nmax_, std::span<std::int32_t> keys_, std::span<std::int32_t> first_,
                std::span<std::int32_t> left_, std::span<std::int32_t> right_, std::int32_t dense);
    // Word N of an array (nodes and items count from 1).
    static std::int32_t& w(std::span<std::int32_t> a, std::int32_t n) {
        return a[static_cast<std::size_t>(n - 1)];
    }
};

// Empties a tree: root 0, free nodes 1, 2, ..., NMAX chained in order through the left-child
// array, the ITEM_CAP free items likewise through NEXT.
void iniabr(KeyTree& tree, std::span<std::int32_t> next);

// The node holding KEY (0 if none) and the last node visited before it from the root (0 when
// the root matched or the tree is empty); on a miss PARENT is where the key would hang.
void rchcle(std::int32_t key, const KeyTree& tree, std::int32_t& node, std::int32_t& parent);

// Takes the first free node, stores KEY in it and hangs it under PARENT (left when the key is
// smaller than the parent's, else right; as the root when PARENT is 0). NODE 0 when the tree
// is full.
void inscle(std::int32_t key, std::int32_t parent, KeyTree& tree, std::int32_t& node);

// Removes NODE of parent PARENT and puts it at the head of the free nodes.
void supcle(std::int32_t key, std::int32_t node, std::int32_t parent, KeyTree& tree);

// Pushes VALUE onto the stack of capacity NMAX; pops into VALUE.
void empile(std::int32_t value, std::span<std::int32_t> stack, std::int32_t& top,
            std::int32_t nmax);
void depile(std::int32_t& value, std::span<const std::int32_t> stack, std::int32_t& top,
            std::int32_t nmax);

} // namespace tri
