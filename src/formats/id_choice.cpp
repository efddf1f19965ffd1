#include "formats/id_choice.hpp"

namespace ppi {

namespace {

constexpr std::size_t kMostCandidates = 64;  // one bit each in Entry::in

}  // namespace

void add_distinct(std::vector<std::string_view>& names, std::unordered_map<std::string_view, bool>& seen,
                  std::string_view name) {
    if (seen.emplace(name, true).second) names.push_back(name);
}

IdChooser::IdChooser(std::vector<IdCandidate> network, std::vector<IdCandidate> references)
    : network_(std::move(network)), references_(std::move(references)) {
    if (network_.size() > kMostCandidates) network_.resize(kMostCandidates);
    for (std::size_t n = 0; n < network_.size(); ++n) {
        for (std::string_view name : network_[n].names) entries_[name].in |= std::uint64_t{1} << n;
    }
}

void IdChooser::see_annotation_row(std::span<const std::string_view> names) {
    std::uint64_t matched = 0;  // the candidates this row is already matched for
    for (std::string_view name : names) {
        if (name.empty()) continue;
        auto it = entries_.find(name);
        if (it == entries_.end()) continue;
        const std::uint64_t fresh = it->second.in & ~matched;
        it->second.annotated |= fresh;
        matched |= fresh;
    }
}

IdChooser::Choice IdChooser::choose() const {
    Choice choice;
    const std::size_t networks = network_.size();
    choice.annotated.assign(networks, 0);
    for (const auto& [name, entry] : entries_) {
        for (std::size_t n = 0; n < networks; ++n) {
            if ((entry.annotated >> n) & 1U) ++choice.annotated[n];
        }
    }
    // met[r][n]: the names of reference candidate r that network candidate n has.
    std::vector<std::vector<std::size_t>> met(references_.size(), std::vector<std::size_t>(networks, 0));
    for (std::size_t r = 0; r < references_.size(); ++r) {
        for (std::string_view name : references_[r].names) {
            auto it = entries_.find(name);
            if (it == entries_.end()) continue;
            for (std::size_t n = 0; n < networks; ++n) {
                if ((it->second.in >> n) & 1U) ++met[r][n];
            }
        }
    }
    choice.referenced.assign(networks, 0);
    std::size_t best_total = 0;
    bool any = false;
    for (std::size_t n = 0; n < networks; ++n) {
        std::size_t best_reference = 0;
        for (std::size_t r = 0; r < references_.size(); ++r) {
            if (met[r][n] > choice.referenced[n]) {
                choice.referenced[n] = met[r][n];
                best_reference = r;
            }
        }
        const std::size_t total = choice.annotated[n] + choice.referenced[n];
        // Strictly more: an equal total keeps the earlier candidate.
        if (!any || total > best_total) {
            any = true;
            best_total = total;
            choice.network = n;
            choice.reference = best_reference;
        }
    }
    choice.reference_met.assign(references_.size(), 0);
    for (std::size_t r = 0; r < references_.size(); ++r) {
        choice.reference_met[r] = networks == 0 ? 0 : met[r][choice.network];
    }
    return choice;
}

std::string describe_network_choice(const IdChooser& chooser, const IdChooser::Choice& choice,
                                    bool with_references) {
    std::string text;
    const std::vector<IdCandidate>& candidates = chooser.network();
    for (std::size_t n = 0; n < candidates.size(); ++n) {
        if (!text.empty()) text += ", ";
        text += candidates[n].word;
        text += ' ';
        text += std::to_string(choice.annotated[n]);
        if (with_references) {
            text += '+';
            text += std::to_string(choice.referenced[n]);
        }
    }
    return text;
}

std::string describe_reference_choice(const std::vector<IdCandidate>& candidates,
                                      const std::vector<std::size_t>& met) {
    std::string text;
    for (std::size_t r = 0; r < candidates.size(); ++r) {
        if (!text.empty()) text += ", ";
        text += candidates[r].word;
        text += ' ';
        text += std::to_string(met[r]);
    }
    return text;
}

}  // namespace ppi
