#include "export/final_report.hpp"

#include "io/transcript.hpp"

namespace ppi {

std::string results_text(const std::vector<std::vector<ProteinId>>& complexes, const Network& network) {
    std::string text;
    for (const auto& complex : complexes) {
        text += "\n\n";
        for (ProteinId p : complex) {
            text += '\t';
            text += network.name(p);
        }
    }
    return text;
}

void report_final_complexes(const std::vector<std::vector<ProteinId>>& complexes,
                            const std::vector<ProteinId>& final_outliers, Transcript& transcript) {
    transcript.text("\n\n_________________ FINAL COMPLEXES _________________\n");
    for (std::size_t i = 0; i < complexes.size(); ++i) {
        transcript.text("\n complexes ");
        transcript.integer(static_cast<std::int64_t>(i));
        transcript.text(": ");
        for (ProteinId p : complexes[i]) {
            transcript.text("\t");
            transcript.integer(p);
        }
    }
    transcript.text("\n\nOUTLIER1 :");
    for (ProteinId p : final_outliers) {
        transcript.text("\n ");
        transcript.integer(p);
    }
}

}  // namespace ppi
