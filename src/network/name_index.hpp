// Interning of names: each distinct name gets a 32-bit id in order of first
// appearance. The index keeps its own copy of every distinct name, packed
// together, so lookups stay in cache and views of names never dangle.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace ppi {

class NameIndex {
public:
    static constexpr std::int32_t kAbsent = -1;

    // The id of name, or kAbsent.
    std::int32_t find(std::string_view name) const noexcept;
    // The id of name, giving it the next id when it is new.
    std::int32_t intern(std::string_view name);

    std::int32_t size() const noexcept { return static_cast<std::int32_t>(names_.size()); }
    std::string_view name(std::int32_t id) const noexcept { return names_[static_cast<std::size_t>(id)]; }
    const std::vector<std::string_view>& names() const noexcept { return names_; }

    void reserve(std::size_t count);

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t id = kAbsent;
    };

    static std::uint32_t hash_of(std::string_view name) noexcept;
    void grow();

    std::string_view store(std::string_view name);

    std::vector<std::string_view> names_;
    std::vector<std::unique_ptr<char[]>> arena_;  // blocks that never move
    std::size_t arena_left_ = 0;
    char* arena_next_ = nullptr;
    std::vector<Slot> slots_;  // open addressing, linear probing, power-of-two size
};

}  // namespace ppi
