// A per-vertex scratch table with generation tags, so that marking vertices for one insertion
// costs nothing to clear for the next.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tri {

class VertexScratch {
  public:
    // Starts a new generation for vertex numbers below n.
    void begin(std::size_t n) {
        if (tag_.size() < n) {
            tag_.assign(n + n / 2, 0);
            val_.assign(n + n / 2, 0);
            cur_ = 0;
        }
        if (++cur_ == 0) {
            std::fill(tag_.begin(), tag_.end(), 0);
            cur_ = 1;
        }
    }
    bool in_range(std::int32_t v) const { return v >= 0 && std::size_t(v) < tag_.size(); }
    bool has(std::int32_t v) const { return tag_[std::size_t(v)] == cur_; }
    void set(std::int32_t v, std::int32_t value) {
        tag_[std::size_t(v)] = cur_;
        val_[std::size_t(v)] = value;
    }
    std::int32_t get(std::int32_t v) const { return val_[std::size_t(v)]; }

  private:
    std::vector<std::uint32_t> tag_;
    std::vector<std::int32_t> val_;
    std::uint32_t cur_ = 0;
};

} // namespace tri
