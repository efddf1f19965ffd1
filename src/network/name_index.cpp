#include "network/name_index.hpp"

#include <algorithm>
#include <cstring>

namespace ppi {

namespace {

std::uint64_t load8(const char* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

std::uint64_t load4(const char* bytes) noexcept {
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// A name of at most 16 bytes as two words read with fixed-size loads (the
// head and the tail may overlap): with the length, they determine the name.
struct ShortKey {
    std::uint64_t head;
    std::uint64_t tail;
};

ShortKey short_key(std::string_view name) noexcept {
    const char* bytes = name.data();
    const std::size_t size = name.size();
    if (size >= 8) return {load8(bytes), load8(bytes + size - 8)};
    if (size >= 4) return {load4(bytes), load4(bytes + size - 4)};
    if (size == 0) return {0, 0};
    // 1 to 3 bytes: first, middle and last.
    return {static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[0])) |
                static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[size / 2])) << 8 |
                static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[size - 1])) << 16,
            0};
}

constexpr std::size_t kShort = 16;

bool same_name(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    if (a.size() <= kShort) {
        // Up to 16 bytes the head and the tail cover the whole name.
        ShortKey ka = short_key(a);
        ShortKey kb = short_key(b);
        return ka.head == kb.head && ka.tail == kb.tail;
    }
    return std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::uint32_t NameIndex::hash_of(std::string_view name) noexcept {
    // Multiply-and-fold over 8-byte words: names are short, so a few
    // multiplications hash the whole name.
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ name.size();
    if (name.size() <= kShort) {
        ShortKey key = short_key(name);
        hash = (hash ^ key.head) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
        hash = (hash ^ key.tail) * 0xC4CEB9FE1A85EC53ULL;
    } else {
        std::size_t i = 0;
        for (; i + 8 <= name.size(); i += 8) {
            hash = (hash ^ load8(name.data() + i)) * 0xFF51AFD7ED558CCDULL;
            hash ^= hash >> 32;
        }
        hash = (hash ^ load8(name.data() + name.size() - 8)) * 0xC4CEB9FE1A85EC53ULL;
    }
    hash ^= hash >> 29;
    hash *= 0xFF51AFD7ED558CCDULL;
    return static_cast<std::uint32_t>(hash >> 32);
}

void NameIndex::reserve(std::size_t count) {
    names_.reserve(count);
    std::size_t wanted = 16;
    while (wanted < count * 2) wanted *= 2;
    if (wanted > slots_.size()) {
        slots_.assign(wanted, Slot{});
        for (std::size_t id = 0; id < names_.size(); ++id) {
            std::uint32_t hash = hash_of(names_[id]);
            std::size_t mask = slots_.size() - 1;
            std::size_t at = hash & mask;
            while (slots_[at].id != kAbsent) at = (at + 1) & mask;
            slots_[at] = Slot{hash, static_cast<std::int32_t>(id)};
        }
    }
}

std::string_view NameIndex::store(std::string_view name) {
    if (name.size() > arena_left_) {
        constexpr std::size_t kBlock = 1 << 16;
        const std::size_t size = std::max(kBlock, name.size());
        arena_.push_back(std::make_unique<char[]>(size));
        arena_next_ = arena_.back().get();
        arena_left_ = size;
    }
    char* copy = arena_next_;
    if (!name.empty()) std::memcpy(copy, name.data(), name.size());
    arena_next_ += name.size();
    arena_left_ -= name.size();
    return {copy, name.size()};
}

void NameIndex::grow() { reserve(slots_.empty() ? 8 : slots_.size()); }

std::int32_t NameIndex::find(std::string_view name) const noexcept {
    if (slots_.empty()) return kAbsent;
    std::uint32_t hash = hash_of(name);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.id == kAbsent) return kAbsent;
        if (slot.hash == hash && same_name(names_[static_cast<std::size_t>(slot.id)], name)) return slot.id;
    }
}

std::int32_t NameIndex::intern(std::string_view name) {
    // Keep the load factor at or below one half.
    if ((names_.size() + 1) * 2 > slots_.size()) grow();
    std::uint32_t hash = hash_of(name);
    std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.id == kAbsent) break;
        if (slot.hash == hash && same_name(names_[static_cast<std::size_t>(slot.id)], name)) return slot.id;
    }
    auto id = static_cast<std::int32_t>(names_.size());
    names_.push_back(store(name));
    slots_[at] = Slot{hash, id};
    return id;
}

}  // namespace ppi
