// Interaction files in the shapes other tools write, which the plain pair
// reading would turn into nonsense: a weighted edge list (two names and a
// number on every line, as STRING, ClusterONE and most tools write), a CSV
// file (two comma-separated names on every line, a number third or not), and
// a first line of column titles. Only a shape that holds beyond doubt is
// recognised; anything else is read as pairs, as always.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/loader.hpp"

namespace ppi {

enum class PairShape {
    plain,     // white-space-separated names, two at a time
    weighted,  // every data line: two names and a number, white-space-separated
    csv,       // every data line: two names, comma-separated
    csv_weighted,  // every data line: two names and a number, comma-separated
};

struct ShapedPairs {
    PairShape shape = PairShape::plain;
    // The first non-blank line holds two column titles (protein_a,
    // interactor_B, source, ...), neither of which appears again in the
    // file: it is no pair.
    bool header = false;
    std::size_t header_line = 0;   // its 1-based line number
    std::string_view header_text;  // the line without its line end
    // For every shape but plain: the pairs of the data lines in file order
    // (views into the text; CSV cells without blanks and quotes around them),
    // and for the weighted shapes the number of each.
    std::vector<NamePair> pairs;
    std::vector<double> weights;
};

// The shape of an interaction file. A file whose first non-blank line holds
// two names that are not both column titles costs a look at that line only;
// the other shapes take one pass over the text.
ShapedPairs shape_of_pairs(std::string_view text);

// Whether a name is a GO term id: "GO:" and seven digits.
bool is_go_id(std::string_view name) noexcept;

// The error for a network of which at least half the distinct interactions
// hold a GO term id: an annotation file given as --ppi (each of its lines
// pairs a protein with a term), whose "complexes" would hold terms. A
// protein that happens to be named like a term, in a network of proteins,
// stands in far fewer. Nothing for any other network. Costs a look at each
// protein's name and the rows of the term-named ones.
std::optional<std::string> go_annotations_as_network(const Network& network, std::string_view file_name);

// What the lines of a pair file that failed (a name left unpaired) seem to
// hold, for the error: "3 of 4 lines hold two names and a number (first:
// line 1), as a weighted edge list does; ...". `network`: the file was read
// as interactions, else as protein-term pairs. Empty when nothing stands
// out. Runs on the error path only.
std::string pair_file_hint(std::string_view text, bool network);

// The hint appended to an error message that ends in ")" (inside the
// parenthesis), or the message unchanged when the hint is empty.
std::string with_hint(std::string message, const std::string& hint);

}  // namespace ppi
