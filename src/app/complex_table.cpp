#include "app/complex_table.hpp"

#include <cstdio>

#include "objective/modularity.hpp"
#include "objective/overlap.hpp"

namespace ppi {

namespace {

// Nine significant digits tell every pair of floats apart, so a reader gets
// back the value the program compared, not a rounded one.
void append_real(std::string& text, float value) {
    char digits[32];
    int length = std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
    text.append(digits, static_cast<std::size_t>(length));
}

}  // namespace

std::string complex_table_tsv(const Complexes& complexes, const Network& network, const GoAnnotations& go) {
    std::string text = "complex\tsize\tobjective\tmodularity\tgo_overlap\tmembers\n";
    for (std::size_t g = 0; g < complexes.new_complexes.size(); ++g) {
        const ComplexScore& complex = complexes.new_complexes[g];
        const auto members = complex.members();
        text += std::to_string(g);
        text += '\t';
        text += std::to_string(members.size());
        text += '\t';
        append_real(text, complex.objective());
        text += '\t';
        append_real(text, mod_func(members, network));
        text += '\t';
        const float overlap = overlap_func(members, go);
        if (overlap == kUnannotated) {
            text += "NA";
        } else {
            append_real(text, overlap);
        }
        text += '\t';
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (k != 0) text += ',';
            text += network.name(members[k]);
        }
        text += '\n';
    }
    return text;
}

}  // namespace ppi
