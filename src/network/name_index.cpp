#include "network/name_index.hpp"

#include <cstring>

namespace ppi {

std::uint32_t NameIndex::hash_of(std::string_view name) noexcept {
    // FNV-1a over 8-byte words: names are short, and this is a small fraction
    // of reading the file.
    std::uint64_t hash = 1469598103934665603ULL;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        hash = (hash ^ word) * 1099511628211ULL;
        hash ^= hash >> 29;
    }
    for (; i < name.size(); ++i) hash = (hash ^ static_cast<unsigned char>(name[i])) * 1099511628211ULL;
    hash ^= hash >> 32;
    return static_cast<std::uint32_t>(hash);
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

void NameIndex::grow() { reserve(slots_.empty() ? 8 : slots_.size()); }

std::int32_t NameIndex::find(std::string_view name) const noexcept {
    if (slots_.empty()) return kAbsent;
    std::uint32_t hash = hash_of(name);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.id == kAbsent) return kAbsent;
        if (slot.hash == hash && names_[static_cast<std::size_t>(slot.id)] == name) return slot.id;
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
        if (slot.hash == hash && names_[static_cast<std::size_t>(slot.id)] == name) return slot.id;
    }
    auto id = static_cast<std::int32_t>(names_.size());
    names_.push_back(name);
    slots_[at] = Slot{hash, id};
    return id;
}

}  // namespace ppi
