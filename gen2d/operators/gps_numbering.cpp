// The Gibbs-Poole-Stockmeyer numbering: a pseudo-diameter of the node graph, the level
// structures rooted at its two ends, their combination into one structure of small width, and
// the numbering level by level that takes nodes of small degree first.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "base/allocator.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/gibbs.h"
#include "gen2d/operators/gps_steps.h"
#include "runtime/format.h"

namespace ops {

Gibbcc gibbcc;

namespace {

// Word K (from 1) of S.
inline std::int32_t& at(Words1 s, std::int64_t k) {
    return s[static_cast<std::size_t>(k - 1)];
}
inline std::int32_t at(CWords1 s, std::int64_t k) {
    return s[static_cast<std::size_t>(k - 1)];
}

// The list of node I: NVOI(MUNE(I)) .. NVOI(MUNE(I+1) - 1).
inline CWords1 neighbours(CWords1 nvoi, CWords1 mune, std::int32_t i) {
    const std::int32_t first = at(mune, i), next = at(mune, i + 1);
    return nvoi.subspan(static_cast<std::size_t>(first - 1),
                        static_cast<std::size_t>(std::max(next - first, 0)));
}

// Sorts N nodes of S from position FIRST by increasing degree, keeping the order of equals:
// by insertion for the short lists of one node's neighbours, which come by the thousand.
void sort_by_degree(Words1 s, std::int32_t first, std::int32_t n, CWords1 deg) {
    auto b = s.begin() + (first - 1);
    if (n > 16) {
        std::stable_sort(b, b + n,
                         [&](std::int32_t x, std::int32_t y) { return at(deg, x) < at(deg, y); });
        return;
    }
    for (std::int32_t k = 1; k < n; ++k) {
        const std::int32_t v = b[k], d = at(deg, v);
        std::int32_t j = k;
        for (; j > 0 && at(deg, b[j - 1]) > d; --j)
            b[j] = b[j - 1];
        b[j] = v;
    }
}

// NOE words of the block K (from 1) of an array of blocks of LEN words.
Words1 block(Words1 a, std::int32_t k, std::int32_t len) {
    return a.subspan(static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(len),
                     static_cast<std::size_t>(len));
}

} // namespace

void gibb2(std::int32_t noe, CWords1 nvoi, CWords1 mune, Words1 deg, std::int32_t& ibw,
           std::int64_t& ipf) {
    gibbcc.maxdeg() = 0;
    ibw = 0;
    ipf = 0;
    for (std::int32_t i = 1; i <= noe; ++i) {
        const auto l = neighbours(nvoi, mune, i);
        const std::int32_t n = static_cast<std::int32_t>(l.size());
        at(deg, i) = n - 1;
        if (n < 2) continue;
        const std::int32_t m = *std::ranges::min_element(l);
        gibbcc.maxdeg() = std::max(gibbcc.maxdeg(), n - 1);
        const std::int32_t w = i - m + 1;
        ipf += w;
        ibw = std::max(ibw, w);
    }
}

void gibb4(std::int32_t root, CWords1 nvoi, CWords1 mune, Words1 level, Words1 list,
           std::int32_t& lastw, std::int32_t& lastfirst, std::int32_t& nlev, std::int32_t& maxw,
           std::int32_t limit) {
    std::int32_t first = nlev, last = nlev, end = nlev + 1;
    at(level, root) = 1;
    at(list, first) = root;
    std::int32_t c = 1;
    maxw = 0;
    for (;;) {
        ++c;
        for (std::int32_t p = first; p <= last; ++p)
            for (std::int32_t g : neighbours(nvoi, mune, at(list, p)))
                if (at(level, g) == 0) {
                    at(level, g) = c;
                    at(list, end++) = g;
                }
        lastfirst = first;
        lastw = last - first + 1;
        maxw = std::max(maxw, lastw);
        if (maxw >= limit) break; // abandoned: no narrower than the best one found
        if (end == last + 1) break;
        first = last + 1;
        last = end - 1;
    }
    nlev = c;
}

void gibb5(Words1 dest, CWords1 src, std::int32_t& ndest, std::int32_t nsrc, CWords1 deg) {
    for (std::int32_t k = 1; k <= nsrc; ++k)
        at(dest, ndest + k) = at(src, k);
    sort_by_degree(dest, ndest + 1, nsrc, deg);
    ndest += nsrc;
}

namespace {

// The part of the graph reached from a node, renumbered 0, 1, ... and held as compact
// adjacency lists (each list in its own order, the node itself left out), so that the many
// searches of the pseudo-diameter run on neighbouring words: in the order of the nodes' own
// numbers when that keeps neighbours closer than the order of a breadth-first search (a mesh
// numbered row by row), else in the search order (a mesh numbered at random).
struct Part {
    std::vector<std::int32_t> node;  // local -> node number
    std::vector<std::int32_t> first; // local -> start of its list in adj, size + 1 entries
    std::vector<std::int32_t> adj;   // local neighbours
};

// Builds the part of ROOT; LEVEL (NOE words) is left holding local + 1 for its nodes, 0 for
// the others.
Part make_part(std::int32_t noe, std::int32_t root, CWords1 nvoi, CWords1 mune, Words1 level) {
    Part p;
    std::ranges::fill(level.first(static_cast<std::size_t>(noe)), 0);
    p.node.push_back(root);
    at(level, root) = 1;
    for (std::size_t k = 0; k < p.node.size(); ++k)
        for (std::int32_t g : neighbours(nvoi, mune, p.node[k]))
            if (at(level, g) == 0) {
                p.node.push_back(g);
                at(level, g) = static_cast<std::int32_t>(p.node.size());
            }
    // How far apart neighbours lie in either order: the sum of the gaps over the lists.
    std::int64_t by_search = 0, by_number = 0;
    std::size_t words = 0;
    for (std::int32_t v : p.node) {
        const auto l = neighbours(nvoi, mune, v);
        words += l.size();
        for (std::int32_t g : l) {
            by_search += std::abs(at(level, g) - at(level, v));
            by_number += std::abs(g - v);
        }
    }
    p.adj.reserve(words);
    if (by_number <= by_search) {
        std::int32_t k = 0;
        for (std::int32_t g = 1; g <= noe; ++g)
            if (at(level, g) != 0) {
                p.node[static_cast<std::size_t>(k)] = g;
                at(level, g) = ++k;
            }
    }
    p.first.reserve(p.node.size() + 1);
    for (std::int32_t v : p.node) {
        p.first.push_back(static_cast<std::int32_t>(p.adj.size()));
        for (std::int32_t g : neighbours(nvoi, mune, v))
            if (g != v) p.adj.push_back(at(level, g) - 1);
    }
    p.first.push_back(static_cast<std::int32_t>(p.adj.size()));
    return p;
}

// The rooted level structure of the searches below: the local nodes in level order and where
// each level starts (level k, from 1, is order[starts[k-1]] .. order[starts[k]-1]).
struct Levels {
    std::vector<std::int32_t> order, starts;
    std::vector<std::uint8_t> seen; // the number of the last search that reached the node
    std::uint8_t stamp = 0;
    std::int32_t depth = 0, maxw = 0;
    bool abandoned = false;
};

// The same search as gibb4 on the part, from the local node ROOT, given up as soon as a level
// holds LIMIT nodes: DEPTH is then the level at which gibb4 would have stopped. The search
// also stops once it holds MAXDEPTH levels.
void search(const Part& p, std::int32_t root, std::int32_t limit, Levels& s,
            std::int32_t maxdepth = INT32_MAX) {
    const std::size_t n = p.node.size();
    if (s.seen.size() != n || s.stamp == UINT8_MAX) {
        s.order.assign(n, 0);
        s.seen.assign(n, 0);
        s.stamp = 0;
    }
    const std::uint8_t stamp = ++s.stamp;
    s.starts.clear();
    std::int32_t* const order = s.order.data();
    std::uint8_t* const seen = s.seen.data();
    const std::int32_t* const first = p.first.data();
    const std::int32_t* const adj = p.adj.data();
    order[0] = root;
    seen[root] = stamp;
    std::int32_t lo = 0, hi = 1, end = 1;
    s.maxw = 0;
    s.abandoned = false;
    s.depth = 0;
    for (;;) {
        s.starts.push_back(lo);
        ++s.depth;
        const std::int32_t w = hi - lo;
        s.maxw = std::max(s.maxw, w);
        if (w >= limit) {
            s.abandoned = true;
            break;
        }
        if (s.depth >= maxdepth) break;
        const std::int32_t cap = hi + limit; // the next level is too wide from here on
        for (std::int32_t q = lo; q < hi && end < cap; ++q) {
            const std::int32_t u = order[q];
            for (std::int32_t e = first[u]; e < first[u + 1]; ++e) {
                const std::int32_t g = adj[e];
                if (seen[g] != stamp) {
                    seen[g] = stamp;
                    order[end++] = g;
                }
            }
        }
        if (end >= cap) {
            // The level being built already holds LIMIT nodes: the search stops there.
            s.starts.push_back(hi);
            ++s.depth;
            s.maxw = std::max(s.maxw, end - hi);
            s.abandoned = true;
            break;
        }
        if (end == hi) break;
        lo = hi;
        hi = end;
    }
    s.starts.push_back(end);
}

// Writes the levels of a whole search into LEVEL (NOE words, 0 off the part).
void put_levels(std::int32_t noe, const Part& p, const Levels& s, Words1 level) {
    std::ranges::fill(level.first(static_cast<std::size_t>(noe)), 0);
    for (std::int32_t k = 1; k <= s.depth; ++k)
        for (std::int32_t q = s.starts[static_cast<std::size_t>(k - 1)];
             q < s.starts[static_cast<std::size_t>(k)]; ++q)
            at(level, p.node[static_cast<std::size_t>(s.order[static_cast<std::size_t>(q)])]) = k;
}

// What the structure of one candidate tells the end search: the widths of its levels, up to
// the first one that reaches the width limit of its search (that level counted at least as
// wide as the limit) or up to the level below the depth of the start structure. Any smaller
// limit is judged from it as a search with that limit would have gone: the same levels, up to
// the first one at least as wide.
void trial(const Part& p, std::int32_t root, std::int32_t limit, std::int32_t depth, Levels& s,
           std::vector<std::int32_t>& widths) {
    search(p, root, limit, s, depth + 1);
    widths.resize(static_cast<std::size_t>(s.depth));
    for (std::size_t k = 0; k < widths.size(); ++k)
        widths[k] = s.starts[k + 1] - s.starts[k];
}

// The candidates' structures built ahead of the end search by worker threads, and by the
// search itself while it waits, in the order of the candidates, each with the width limit in
// force when it begins. The limit only
// narrows while one candidate list is searched, so each result holds what the search needs.
class Trials {
  public:
    Trials(const Part& p, const std::vector<std::int32_t>& cands, std::int32_t depth,
           std::int32_t limit, unsigned workers)
        : p_(p), cands_(cands), depth_(depth), limit_(limit),
          slots_(std::make_unique<Slot[]>(cands.size())) {
        try {
            workers_.reserve(workers);
            for (unsigned k = 0; k < workers; ++k)
                workers_.emplace_back([this] { work(); });
        } catch (const std::exception&) {
            // No more threads to be had: those started share the candidates; with none, the
            // search builds each structure itself when it needs it.
        }
    }
    Trials(const Trials&) = delete;
    Trials& operator=(const Trials&) = delete;
    ~Trials() {
        stop_.store(true);
        for (auto& w : workers_)
            w.join();
    }

    // The widths of candidate I (from 0), when the width limit is LIMIT. Until they are there
    // the search builds the structures that no thread took yet.
    const std::vector<std::int32_t>& widths(std::size_t i, std::int32_t limit, Levels& s) {
        limit_.store(limit, std::memory_order_relaxed);
        Slot& slot = slots_[i];
        while (slot.ready.load(std::memory_order_acquire) == 0)
            if (!take(s)) {
                slot.ready.wait(0, std::memory_order_acquire);
                break;
            }
        return slot.widths;
    }

  private:
    struct Slot {
        std::vector<std::int32_t> widths;
        std::atomic<int> ready{0};
    };

    // Builds the structure of the next candidate that nobody took; false when none is left.
    bool take(Levels& s) {
        const std::size_t i = next_.fetch_add(1);
        if (i >= cands_.size()) return false;
        Slot& slot = slots_[i];
        trial(p_, cands_[i], limit_.load(std::memory_order_relaxed), depth_, s, slot.widths);
        slot.ready.store(1, std::memory_order_release);
        slot.ready.notify_one();
        return true;
    }

    void work() {
        Levels s;
        while (!stop_.load(std::memory_order_relaxed) && take(s)) {
        }
    }

    const Part& p_;
    const std::vector<std::int32_t>& cands_;
    const std::int32_t depth_;
    std::atomic<std::int32_t> limit_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::unique_ptr<Slot[]> slots_;
    std::vector<std::thread> workers_;
};

// How many threads build the candidates' structures beside the search itself: none for a
// small search, where starting them costs more than they save; eight threads in all at most.
unsigned trial_workers(std::size_t nodes, std::size_t ncand) {
    if (ncand < 4 || nodes * ncand < (std::size_t{1} << 18)) return 0;
    const unsigned hw = std::thread::hardware_concurrency();
    return static_cast<unsigned>(std::min<std::size_t>({hw, 8, ncand})) - (hw > 0 ? 1 : 0);
}

} // namespace

void gibb3(std::int32_t noe, std::int32_t& start, std::int32_t& end, CWords1 nvoi, CWords1 mune,
           Words1 level, Words1 lstart, Words1 lend, CWords1 deg, Words1 /*list*/, Words1 last,
           Words1 cand, std::int32_t& tie) {
    // Every search runs on the part of START, renumbered; LEVEL keeps the way back to it.
    const Part p = make_part(noe, start, nvoi, mune, level);
    auto local = [&](std::int32_t g) { return at(level, g) - 1; };
    Levels s;
    std::int32_t startw = 0, endw = 0;
    std::int32_t candidate = start;
    for (;;) {
        // The candidate (the start node, then each deeper one) becomes the start node: its
        // whole structure, the nodes of its last level by increasing degree as the candidates.
        search(p, local(candidate), noe, s);
        start = candidate;
        gibbcc.depth() = s.depth;
        startw = s.maxw;
        put_levels(noe, p, s, lstart);
        const std::int32_t from = s.starts[static_cast<std::size_t>(s.depth - 1)];
        const std::int32_t lastw = s.starts[static_cast<std::size_t>(s.depth)] - from;
        for (std::int32_t k = 1; k <= lastw; ++k)
            at(last, k) =
                p.node[static_cast<std::size_t>(s.order[static_cast<std::size_t>(from + k - 1)])];
        std::int32_t ncand = 0;
        gibb5(cand, last, ncand, lastw, deg);
        std::vector<std::int32_t> cands(static_cast<std::size_t>(ncand));
        for (std::int32_t k = 1; k <= ncand; ++k)
            cands[static_cast<std::size_t>(k - 1)] = local(at(cand, k));

        // Each candidate's structure, abandoned at the width of the narrowest end so far: a
        // deeper one makes it the start node; else one never abandoned is the narrowest end.
        const std::int32_t depth = gibbcc.depth();
        std::int32_t limit = noe;
        bool deeper = false;
        {
            Trials trials(p, cands, depth, limit, trial_workers(p.node.size(), cands.size()));
            for (std::size_t i = 0; i < cands.size(); ++i) {
                const auto& w = trials.widths(i, limit, s);
                const auto wide =
                    std::ranges::find_if(w, [&](std::int32_t x) { return x >= limit; });
                const auto levels = static_cast<std::int32_t>(
                    wide == w.end() ? w.size() : static_cast<std::size_t>(wide - w.begin()) + 1);
                if (levels > depth) {
                    candidate = at(cand, static_cast<std::int32_t>(i) + 1);
                    deeper = true;
                    break;
                }
                if (wide == w.end()) {
                    limit = *std::ranges::max_element(w);
                    end = at(cand, static_cast<std::int32_t>(i) + 1);
                    endw = limit;
                }
            }
        }
        if (deeper) continue;
        tie = endw <= startw ? 2 : 1;
        search(p, local(end), noe, s);
        put_levels(noe, p, s, lend);
        return;
    }
}

void gibb6(std::int32_t noe, Words1 mark, CWords1 lstart, Words1 lend, Words1 width) {
    const std::int32_t depth = gibbcc.depth();
    std::fill_n(width.begin(), depth, 0);
    for (std::int32_t i = 1; i <= noe; ++i) {
        at(mark, i) = 1;
        const std::int32_t l = depth + 1 - at(lend, i);
        at(lend, i) = l;
        if (l > depth) continue;
        if (l == at(lstart, i))
            ++at(width, l);
        else
            at(mark, i) = 0;
    }
}

std::int32_t gibb7(Words1 sizes, Words1 starts) {
    const std::int32_t n = gibbcc.ncomp();
    if (n == 0) return 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> c;
    for (std::int32_t k = 1; k <= n; ++k)
        c.emplace_back(at(sizes, k), at(starts, k));
    std::ranges::stable_sort(c, [](const auto& x, const auto& y) { return x.first > y.first; });
    for (std::int32_t k = 1; k <= n; ++k) {
        at(sizes, k) = c[static_cast<std::size_t>(k - 1)].first;
        at(starts, k) = c[static_cast<std::size_t>(k - 1)].second;
    }
    return 1;
}

void gibb8(CWords1 lstart, Words1 lend, Words1 width, CWords1 comp, CWords1 sizes, CWords1 starts,
           Words1 w1, Words1 w2, std::int32_t tie, std::int32_t& dir) {
    const std::int32_t depth = gibbcc.depth();
    dir = 1;
    for (std::int32_t k = 1; k <= gibbcc.ncomp(); ++k) {
        const std::int32_t n = at(sizes, k), s = at(starts, k);
        std::copy_n(width.begin(), depth, w1.begin());
        std::copy_n(width.begin(), depth, w2.begin());
        for (std::int32_t p = s; p < s + n; ++p) {
            const std::int32_t v = at(comp, p);
            ++at(w1, at(lstart, v));
            ++at(w2, at(lend, v));
        }
        std::int32_t m1 = 0, m2 = 0;
        for (std::int32_t l = 1; l <= depth; ++l) {
            if (at(w1, l) + at(w2, l) == 2 * at(width, l)) continue;
            m1 = std::max(m1, at(w1, l));
            m2 = std::max(m2, at(w2, l));
        }
        const bool by_end = m2 < m1 || (m1 == m2 && tie == 2);
        if (by_end) {
            std::copy_n(w2.begin(), depth, width.begin());
        } else {
            for (std::int32_t p = s; p < s + n; ++p) {
                const std::int32_t v = at(comp, p);
                at(lend, v) = at(lstart, v);
            }
            std::copy_n(w1.begin(), depth, width.begin());
            if (k == 1) dir = -1;
        }
    }
}

void gibb9(std::int32_t noe, std::int32_t start, std::int32_t& next, CWords1 nvoi, CWords1 mune,
           Words1 nnew, CWords1 lcomb, CWords1 deg, std::int32_t ldir, std::int32_t& ibw,
           std::int64_t& ipf, std::int32_t step, Words1 work) {
    const std::int32_t depth = gibbcc.depth(), len = noe + 1;
    Words1 rowbw = block(work, 1, len), levnodes = block(work, 2, len), ptr = block(work, 3, len),
           same = block(work, 4, len), other = block(work, 5, len), queue = block(work, 6, len),
           nextq = block(work, 7, len);
    std::ranges::fill(rowbw, 0);
    // The nodes of each combined level, in increasing number: level k is levnodes(ptr(k)) ..
    // levnodes(ptr(k+1) - 1).
    std::fill_n(ptr.begin(), depth + 1, 0);
    for (std::int32_t i = 1; i <= noe; ++i) {
        const std::int32_t l = at(lcomb, i);
        if (l >= 1 && l <= depth) ++at(ptr, l + 1);
    }
    at(ptr, 1) = 1;
    for (std::int32_t k = 2; k <= depth + 1; ++k)
        at(ptr, k) += at(ptr, k - 1);
    {
        std::vector<std::int32_t> fill(ptr.begin(), ptr.begin() + depth);
        for (std::int32_t i = 1; i <= noe; ++i) {
            const std::int32_t l = at(lcomb, i);
            if (l >= 1 && l <= depth) at(levnodes, fill[static_cast<std::size_t>(l - 1)]++) = i;
        }
    }

    std::int32_t li = ldir > 0 ? 0 : depth + 1;
    std::int32_t nq = 1;
    at(queue, 1) = start;
    at(nnew, start) = -1;
    for (;;) {
        li += ldir;
        std::int32_t nn = 0;
        std::int32_t qi = 0;
        for (;;) {
            while (qi < nq) {
                const std::int32_t node = at(queue, ++qi);
                at(nnew, node) = next;
                next += step;
                std::int32_t ns = 0, no = 0;
                for (std::int32_t g : neighbours(nvoi, mune, node)) {
                    const std::int32_t ng = at(nnew, g);
                    if (ng == 0) {
                        at(nnew, g) = -1;
                        if (at(lcomb, g) == at(lcomb, node))
                            at(same, ++ns) = g;
                        else
                            at(other, ++no) = g;
                    } else if (ng > 0) {
                        const std::int32_t d = (at(nnew, node) - ng) * step + 1;
                        const std::int32_t row = step > 0 ? at(nnew, node) : ng;
                        at(rowbw, row) = std::max(at(rowbw, row), d);
                    }
                }
                gibb5(queue, same, nq, ns, deg);
                gibb5(nextq, other, nn, no, deg);
            }
            // The queue is exhausted: the unnumbered node of least degree of this level.
            std::int32_t best = 0;
            if (li >= 1 && li <= depth)
                for (std::int32_t p = at(ptr, li); p < at(ptr, li + 1); ++p) {
                    const std::int32_t v = at(levnodes, p);
                    if (at(nnew, v) == 0 && (best == 0 || at(deg, v) < at(deg, best))) best = v;
                }
            if (best == 0) break;
            at(nnew, best) = -1;
            at(queue, ++nq) = best;
        }
        if (nn == 0) break;
        std::copy_n(nextq.begin(), nn, queue.begin());
        nq = nn;
    }
    for (std::int32_t r = 1; r <= noe; ++r) {
        ibw = std::max(ibw, at(rowbw, r));
        ipf += at(rowbw, r);
    }
}

void gibb1(base::SuperArray& M, std::int32_t noe, CWords1 mune, CWords1 nvoi, Words1 nnew) {
    // A mesh without nodes has nothing to number.
    if (noe <= 0) return;
    std::fill_n(nnew.begin(), noe, 0);
    std::int32_t a2 = 0;
    base::adress(1, ":GI2", a2, 4 * noe, M);
    const Words1 gi2 = M.ints(a2, 4 * noe);
    const Words1 deg = block(gi2, 1, noe), lstart = block(gi2, 2, noe), mark = block(gi2, 3, noe),
                 lend = block(gi2, 4, noe);
    std::int32_t ibw0 = 0;
    std::int64_t ipf0 = 0;
    gibb2(noe, nvoi, mune, deg, ibw0, ipf0);

    // Nodes without neighbours take the last numbers, in increasing order.
    std::int32_t front = 1, back = noe;
    for (std::int32_t i = 1; i <= noe; ++i)
        if (at(deg, i) < 1) at(nnew, i) = back--;

    std::int32_t ibw = 0;
    std::int64_t ipf = 0;
    while (back >= front) {
        std::int32_t start = 0;
        for (std::int32_t i = 1; i <= noe; ++i)
            if (at(nnew, i) == 0 && (start == 0 || at(deg, i) < at(deg, start))) start = i;
        if (start == 0) break;

        std::int32_t end = 0, tie = 1, a3 = 0;
        base::adress(1, ":GI3", a3, 3 * noe, M);
        const Words1 gi3 = M.ints(a3, 3 * noe);
        gibb3(noe, start, end, nvoi, mune, mark, lstart, lend, deg, block(gi3, 1, noe),
              block(gi3, 2, noe), block(gi3, 3, noe), tie);
        base::tuer(":GI3", M);
        std::int32_t ldir = 1;
        if (at(deg, end) < at(deg, start)) {
            start = end;
            ldir = -1;
        }

        // The combination: fixed nodes, then the components of the nodes left, largest first.
        // Room for as many components as nodes, however many separate pieces the mesh has.
        std::int32_t a4 = 0;
        const std::int32_t l4 = 6 * noe + 1;
        base::adress(1, ":GI4", a4, l4, M);
        const Words1 gi4 = M.ints(a4, l4);
        const Words1 comp = block(gi4, 1, noe), width = block(gi4, 2, noe), w1 = block(gi4, 3, noe),
                     w2 = block(gi4, 4, noe), sizes = block(gi4, 5, noe),
                     starts = gi4.subspan(5 * static_cast<std::size_t>(noe));
        gibb6(noe, mark, lstart, lend, width);
        std::int32_t pos = 1, ncomp = 0;
        for (std::int32_t i = 1; i <= noe; ++i) {
            if (at(mark, i) != 0) continue;
            std::int32_t lastw = 0, lastfirst = 0, nlev = pos, maxw = 0;
            const std::int32_t before = pos;
            gibb4(i, nvoi, mune, mark, comp, lastw, lastfirst, nlev, maxw, noe);
            // The nodes collected run to the end of the last level scanned.
            pos = lastfirst + lastw;
            ++ncomp;
            at(sizes, ncomp) = pos - before;
            at(starts, ncomp) = before;
        }
        gibbcc.ncomp() = ncomp;
        std::int32_t dir = 1;
        if (gibb7(sizes, starts) != 0)
            gibb8(lstart, lend, width, comp, sizes, starts, w1, w2, tie, dir);
        base::tuer(":GI4", M);

        const std::int32_t step = ldir * dir;
        std::int32_t next = step > 0 ? front : back;
        std::int32_t a5 = 0;
        base::adress(1, ":GI5", a5, 7 * noe + 7, M);
        gibb9(noe, start, next, nvoi, mune, nnew, lend, deg, ldir, ibw, ipf, step,
              M.ints(a5, 7 * noe + 7));
        base::tuer(":GI5", M);
        if (step < 0)
            back = next;
        else
            front = next;
    }

    if (ibw0 < ibw) {
        at(nnew, 1) = 0;
        ibw = ibw0;
        ipf = ipf0;
    }
    base::tuer(":GI2", M);
    if (print_level() > 1)
        rt::writef(printer(),
                   "(/,' LARGEUR DE DEMI-BANDE INITIALE :',I6,'    PROFIL INITIAL :',I6,/,"
                   "' LARGEUR DE DEMI-BANDE FINALE   :',I6,'    PROFIL FINAL   :',I6)",
                   ibw0, static_cast<long long>(ipf0), ibw, static_cast<long long>(ipf));
}

} // namespace ops
