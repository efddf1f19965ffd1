#include "formats/gaf.hpp"

#include <algorithm>

#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

// Columns, counted from 0 (the format counts from 1).
constexpr std::size_t kObjectId = 1;
constexpr std::size_t kSymbol = 2;
constexpr std::size_t kQualifier = 3;
constexpr std::size_t kTerm = 4;
constexpr std::size_t kEvidence = 6;
constexpr std::size_t kAspect = 8;
constexpr std::size_t kSynonyms = 10;
constexpr std::size_t kTaxon = 12;
// GAF 1.0 has 15 columns and 2.x 17; files drop trailing empty columns, so
// 15 and 16 are as valid as 17.
constexpr std::size_t kFewestColumns = 15;
constexpr std::size_t kMostColumns = 17;

constexpr std::string_view kVersionTag = "!gaf-version:";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The version named by the leading '!' lines, or empty. The line need not
// be the first (real files put it after other header lines).
std::string_view version_line(std::string_view text) {
    TabLines lines(text);
    std::string_view line;
    while (lines.next(line) && !line.empty() && line.front() == '!') {
        if (line.starts_with(kVersionTag)) return trimmed(line.substr(kVersionTag.size()));
    }
    return {};
}

bool has_item(std::string_view list, std::string_view wanted) {
    bool found = false;
    for_each_item(list, '|', [&](std::string_view item) { found = found || item == wanted; });
    return found;
}

enum class Dropped { none, negated, evidence, aspect, taxon };

// Why the filters drop a row (its qualifier NOT first), or none.
Dropped dropped_by(const std::vector<std::string_view>& fields, const GafFilters& filters,
                   std::string_view wanted_taxon) {
    if (has_item(fields[kQualifier], "NOT")) return Dropped::negated;
    if (std::find(filters.evidence_exclude.begin(), filters.evidence_exclude.end(), fields[kEvidence]) !=
        filters.evidence_exclude.end()) {
        return Dropped::evidence;
    }
    if (!filters.aspects.empty() &&
        (fields[kAspect].size() != 1 || filters.aspects.find(fields[kAspect][0]) == std::string::npos)) {
        return Dropped::aspect;
    }
    if (!wanted_taxon.empty() && !has_item(fields[kTaxon], wanted_taxon)) return Dropped::taxon;
    return Dropped::none;
}

}  // namespace

void for_each_gaf_row(std::string_view text, const GafFilters& filters,
                      const std::function<void(std::span<const std::string_view>)>& each) {
    const std::string wanted_taxon = filters.taxon.empty() ? std::string() : "taxon:" + filters.taxon;
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    std::vector<std::string_view> names;
    while (lines.next(line)) {
        if (line.empty() || line.front() == '!') continue;
        split_tabs(line, fields);
        if (fields.size() < kFewestColumns || fields.size() > kMostColumns) continue;
        if (dropped_by(fields, filters, wanted_taxon) != Dropped::none) continue;
        names = {fields[kObjectId], fields[kSymbol]};
        for_each_item(fields[kSynonyms], '|', [&](std::string_view synonym) { names.push_back(synonym); });
        each(names);
    }
}

bool has_gaf_version(std::string_view text) {
    TabLines lines(text);
    std::string_view line;
    while (lines.next(line) && !line.empty() && line.front() == '!') {
        if (line.starts_with(kVersionTag)) return true;
    }
    return false;
}

GafReading read_gaf(std::string_view text, const Network& network, const AliasTable* aliases,
                    const GafFilters& filters, std::string_view file_name) {
    GafReading reading;
    GafCounts& counts = reading.counts;
    const std::string_view version = version_line(text);
    counts.version = version.empty() ? "1.0" : std::string(version);
    const std::string wanted_taxon = filters.taxon.empty() ? std::string() : "taxon:" + filters.taxon;

    const auto proteins = static_cast<std::size_t>(network.protein_count());
    std::vector<bool> annotated_directly(proteins, false);
    std::vector<bool> annotated_through_alias(proteins, false);

    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    std::vector<std::string_view> candidates;
    while (lines.next(line)) {
        if (line.empty() || line.front() == '!') continue;
        split_tabs(line, fields);
        if (fields.size() < kFewestColumns || fields.size() > kMostColumns) {
            throw InputError(at_line(file_name, lines.number()) +
                             "a GAF row has 15 to 17 tab-separated columns, this one has " +
                             std::to_string(fields.size()));
        }
        if (fields[kObjectId].empty()) throw InputError(at_line(file_name, lines.number()) + "empty DB Object ID (column 2)");
        if (fields[kTerm].empty()) throw InputError(at_line(file_name, lines.number()) + "empty GO ID (column 5)");
        ++counts.rows;

        switch (dropped_by(fields, filters, wanted_taxon)) {
            case Dropped::negated: ++counts.negated; continue;
            case Dropped::evidence: ++counts.by_evidence; continue;
            case Dropped::aspect: ++counts.by_aspect; continue;
            case Dropped::taxon: ++counts.by_taxon; continue;
            case Dropped::none: break;
        }

        // The protein: column 2, column 3, then each synonym, the first that
        // names a protein of the network byte for byte; only when none does,
        // the same names through the alias table.
        candidates.clear();
        candidates.push_back(fields[kObjectId]);
        candidates.push_back(fields[kSymbol]);
        for_each_item(fields[kSynonyms], '|', [&](std::string_view synonym) { candidates.push_back(synonym); });
        ProteinId protein = NameIndex::kAbsent;
        for (std::size_t i = 0; i < candidates.size() && protein == NameIndex::kAbsent; ++i) {
            if (candidates[i].empty()) continue;
            protein = network.proteins.find(candidates[i]);
            if (protein == NameIndex::kAbsent) continue;
            if (i == 0) ++counts.by_id;
            else if (i == 1) ++counts.by_symbol;
            else ++counts.by_synonym;
            annotated_directly[static_cast<std::size_t>(protein)] = true;
        }
        for (std::size_t i = 0; aliases && i < candidates.size() && protein == NameIndex::kAbsent; ++i) {
            if (candidates[i].empty()) continue;
            protein = aliases->find(candidates[i]);
            if (protein == NameIndex::kAbsent) continue;
            ++counts.by_alias;
            annotated_through_alias[static_cast<std::size_t>(protein)] = true;
        }
        if (protein == NameIndex::kAbsent) {
            ++counts.unmatched;
            reading.pairs.add_foreign();
            continue;
        }
        reading.pairs.add(protein, fields[kTerm]);
        if (reading.labels.of(protein).empty()) {
            reading.labels.offer(protein, network.name(protein), trimmed(fields[kSymbol]), LabelSource::annotations);
        }
    }
    for (std::size_t p = 0; p < proteins; ++p) {
        if (annotated_through_alias[p] && !annotated_directly[p]) ++counts.recovered_proteins;
    }
    return reading;
}

std::string describe_gaf(const GafCounts& counts, std::string_view file_name) {
    std::string text = std::string(file_name) + ": read as GAF " + counts.version + ": " +
                       counted(counts.rows, "row", "rows");
    auto dropped = [&](std::size_t n, std::string_view why) {
        if (n != 0) text += ", " + std::to_string(n) + " " + std::string(why);
    };
    dropped(counts.negated, "NOT rows dropped");
    dropped(counts.by_evidence, "dropped by --evidence-exclude");
    dropped(counts.by_aspect, "dropped by --aspect");
    dropped(counts.by_taxon, "dropped by --taxon");
    const std::size_t matched = counts.by_id + counts.by_symbol + counts.by_synonym + counts.by_alias;
    text += "; " + counted(matched, "annotation pair", "annotation pairs") + " (protein from column 2: " +
            std::to_string(counts.by_id) + ", column 3: " + std::to_string(counts.by_symbol) +
            ", column 11: " + std::to_string(counts.by_synonym);
    if (counts.by_alias != 0) text += ", through aliases: " + std::to_string(counts.by_alias);
    text += "), " + counted(counts.unmatched, "row names", "rows name") + " no protein of the network";
    return text;
}

}  // namespace ppi
