// Reference complexes as read from any catalogue format: the member lists the
// evaluation and the metrics see, and beside each list the name or id the
// catalogue gives it, for outputs that speak of one reference.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/text_file.hpp"

namespace ppi {

// Where a reference came from. Every format fills `line`; `id` and `name`
// hold what the catalogue calls the complex (CORUM: ComplexID and
// ComplexName; Complex Portal: complex ac and recommended name; CYC2008: the
// complex name as `name`; one-complex-per-line files: both empty).
struct ReferenceLabel {
    std::string id;
    std::string name;
    std::size_t line = 0;  // 1-based line of the file where the reference starts
};

struct ReferenceSet {
    // The bytes the member views point into (a std::vector keeps its buffer
    // when moved). Members recovered through an alias table point into the
    // network's protein table instead, which outlives the set.
    FileBytes text;
    // What the evaluation and the metrics read: one list per reference, in
    // file order, names as a conversion to one-complex-per-line text gives them.
    std::vector<std::vector<std::string_view>> members;
    // labels[i] describes members[i]; both always have the same length.
    std::vector<ReferenceLabel> labels;

    std::size_t size() const noexcept { return members.size(); }
    // "CORUM 1 BCL6-HDAC4 complex" style text for messages and tables: id and
    // name when the catalogue has them, else "line N".
    std::string describe(std::size_t i) const;
};

// Reference complexes, one per non-empty line; names are the pieces between
// single spaces (a tab or any other byte belongs to a name, an empty piece is
// an empty name). A carriage return right before a newline is dropped, one
// anywhere else is a name byte. The names are views into text.
std::vector<std::vector<std::string_view>> parse_reference_complexes(std::string_view text);

// One complex per non-empty line (the long-standing format): the member lists
// exactly as the evaluation has always split them, each labelled with its line.
ReferenceSet reference_lines(FileBytes text);

}  // namespace ppi
