/*
 * Reads BioGRID tab-separated files into interactor pairs. kKinds maps each --id word to its two
 * header columns. Rows parses the header and applies the physical-only and taxon filters shared by
 * every pass. biogrid_candidates scans all id columns present, counting rows and distinct names.
 * read_biogrid picks one column (for automatic, the first candidate) and collects pairs plus
 * official-symbol labels. Each pass over Rows follows the same order: construct, look up the id
 * columns, call filter_columns, then call for_each_kept.
 */
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/readers.hpp"
#include "formats/tab_lines.hpp"
#include "formats/table_header.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

// Passed to throw_missing_column so errors name the format.
constexpr std::string_view kWhat = "BioGRID";

// One kind of interactor name: its two columns (by header name) and the
// reason a row without it is dropped.
struct IdColumn {
    BiogridId id;
    std::string_view word;  // the --id word
    std::string_view a;
    std::string_view b;
    std::string_view missing;
    bool list;  // a '|' list of accessions, of which the first counts
};

// Order matters: candidates come out in this order, systematic is the default, and the swap in
// biogrid_candidates expects systematic at index 0 and symbol at index 1.
constexpr std::array<IdColumn, 7> kKinds{{
    {BiogridId::systematic, "systematic", "Systematic Name Interactor A", "Systematic Name Interactor B",
     "no systematic name", false},
    {BiogridId::symbol, "symbol", "Official Symbol Interactor A", "Official Symbol Interactor B", "no official symbol",
     false},
    {BiogridId::entrez, "entrez", "Entrez Gene Interactor A", "Entrez Gene Interactor B", "no Entrez Gene id", false},
    {BiogridId::biogrid, "biogrid", "BioGRID ID Interactor A", "BioGRID ID Interactor B", "no BioGRID id", false},
    {BiogridId::swissprot, "swissprot", "SWISS-PROT Accessions Interactor A", "SWISS-PROT Accessions Interactor B",
     "no SWISS-PROT accession", true},
    {BiogridId::trembl, "trembl", "TREMBL Accessions Interactor A", "TREMBL Accessions Interactor B",
     "no TrEMBL accession", true},
    {BiogridId::refseq, "refseq", "REFSEQ Accessions Interactor A", "REFSEQ Accessions Interactor B",
     "no RefSeq accession", true},
}};

// An id not in the table, such as automatic, falls back to the systematic kind.
const IdColumn& kind_of(BiogridId id) {
    for (const IdColumn& kind : kKinds) {
        if (kind.id == id) return kind;
    }
    return kKinds[0];
}

std::size_t column(const TableHeader& header, std::string_view name, std::string_view file_name) {
    std::optional<std::size_t> index = header.find(name);
    if (!index) throw_missing_column(file_name, name, kWhat);
    return *index;
}

// TAB 2.0 names the organism columns "Organism Interactor A", TAB 3.0
// "Organism ID Interactor A"; both hold taxon ids.
std::size_t organism_column(const TableHeader& header, char side, std::string_view file_name) {
    const std::string tab3 = std::string("Organism ID Interactor ") + side;
    const std::string tab2 = std::string("Organism Interactor ") + side;
    // The TAB 3.0 name is tried first, and the error for a file with neither names the TAB 3.0
    // column.
    if (auto index = header.find(tab3)) return *index;
    if (auto index = header.find(tab2)) return *index;
    throw_missing_column(file_name, tab3, kWhat);
}

// The interactor a cell names: the cell, or the first accession of a list;
// empty for '-'.
std::string_view name_in(std::string_view cell, bool list) {
    // For a list such as "P1|P2", only "P1" counts.
    std::string_view name = trimmed(cell);
    if (list) name = trimmed(name.substr(0, name.find('|')));
    return name == "-" ? std::string_view() : name;
}

// The header and the row filters every pass over a BioGRID file shares; each
// kept row goes to `each` with its cells. The filter columns are looked up
// by filter_columns(), after the id columns, so that a file missing both
// names the id column.
class Rows {
public:
    Rows(std::string_view text, std::string_view file_name, const NetworkReadOptions& options, std::string_view taxon,
         PairReading& reading)
        : lines_(text), file_name_(file_name), taxon_(taxon), reading_(reading) {
        std::string_view line;
        // An empty file is reported as lacking the first BioGRID column.
        if (!lines_.next(line)) throw_missing_column(file_name, "BioGRID Interaction ID", kWhat);
        if (line.starts_with('#')) line.remove_prefix(1);
        split_tabs(line, cells_);
        header_ = TableHeader(cells_);
        // Either column marks the file as TAB 3.0; only the description depends on it.
        tab3_ = header_.find("Publication Source") || header_.find("Organism ID Interactor A");
        physical_only_ = !options.all_interactions;
        by_taxon_ = !taxon.empty();
        // The three counters are used by index: 0 for type, 1 for organism, 2 for missing id.
        // read_biogrid fills in the phrase of the third.
        reading.dropped = {{"dropped_not_physical", "genetic; --all-interactions keeps them", 0},
                           {"dropped_other_organism", "of another organism than " + std::string(taxon), 0},
                           {"dropped_no_id", "", 0}};
    }

    void filter_columns() {
        // A column index of 0 stands unused when its filter is off; for_each_kept reads it only
        // with the filter on.
        type_ = physical_only_ ? column(header_, "Experimental System Type", file_name_) : 0;
        organism_a_ = by_taxon_ ? organism_column(header_, 'A', file_name_) : 0;
        organism_b_ = by_taxon_ ? organism_column(header_, 'B', file_name_) : 0;
    }

    const TableHeader& header() const noexcept { return header_; }
    bool tab3() const noexcept { return tab3_; }
    std::size_t line_number() const noexcept { return lines_.number(); }

    template <typename Each>
    void for_each_kept(Each&& each) {
        std::string_view line;
        const std::size_t width = header_.width();
        while (lines_.next(line)) {
            if (line.empty()) continue;
            split_tabs(line, cells_);
            // Rows shorter than the header throw; longer rows are accepted.
            if (cells_.size() < width) {
                throw_short_row(file_name_, lines_.number(), cells_.size(), width, header_.name(cells_.size()));
            }
            // Every non-blank data row counts, before the filters drop any.
            ++reading_.rows;
            if (physical_only_ && !same_ignoring_case(trimmed(cells_[type_]), "physical")) {
                ++reading_.dropped[0].rows;
                continue;
            }
            // Both interactors must belong to the taxon; a cross-species row is dropped.
            if (by_taxon_ && (trimmed(cells_[organism_a_]) != taxon_ || trimmed(cells_[organism_b_]) != taxon_)) {
                ++reading_.dropped[1].rows;
                continue;
            }
            // cells_ is reused for the next line, so the vector is valid only during this call,
            // though its views point into the text.
            each(cells_);
        }
    }

private:
    TabLines lines_;
    std::string_view file_name_;
    std::string_view taxon_;
    PairReading& reading_;
    std::vector<std::string_view> cells_;
    TableHeader header_;
    bool tab3_ = false;
    bool physical_only_ = true;
    std::size_t type_ = 0;
    bool by_taxon_ = false;
    std::size_t organism_a_ = 0;
    std::size_t organism_b_ = 0;
};

}  // namespace

std::string_view biogrid_id_word(BiogridId id) noexcept {
    return id == BiogridId::automatic ? std::string_view() : kind_of(id).word;
}

std::optional<BiogridId> biogrid_id_of(std::string_view word) noexcept {
    for (const IdColumn& kind : kKinds) {
        if (kind.word == word) return kind.id;
    }
    return std::nullopt;
}

std::vector<IdCandidate> biogrid_candidates(std::string_view text, std::string_view file_name,
                                            const NetworkReadOptions& options, std::string_view taxon) {
    PairReading counts;
    Rows rows(text, file_name, options, taxon, counts);
    rows.filter_columns();
    struct Column {
        const IdColumn* kind;
        std::size_t a;
        std::size_t b;
        IdCandidate candidate;
        // Tracks names already added so that each column lists every name once.
        std::unordered_map<std::string_view, bool> seen;
    };
    std::vector<Column> columns;
    for (const IdColumn& kind : kKinds) {
        const std::optional<std::size_t> a = rows.header().find(kind.a);
        const std::optional<std::size_t> b = rows.header().find(kind.b);
        // Kinds whose columns are absent from the header yield no candidate.
        if (!a || !b) continue;
        Column& added = columns.emplace_back();
        added.kind = &kind;
        added.a = *a;
        added.b = *b;
        added.candidate.word = std::string(kind.word);
        // Example: "Entrez Gene Interactor A" becomes the column name "Entrez Gene".
        added.candidate.column = std::string(trimmed(rows.header().name(*a)));
        constexpr std::string_view side = " Interactor A";
        if (added.candidate.column.ends_with(side)) {
            added.candidate.column.resize(added.candidate.column.size() - side.size());
        }
    }
    rows.for_each_kept([&](const std::vector<std::string_view>& cells) {
        for (Column& column : columns) {
            const std::string_view a = name_in(cells[column.a], column.kind->list);
            const std::string_view b = name_in(cells[column.b], column.kind->list);
            // A row without an id on either side counts as without a name and adds nothing.
            if (a.empty() || b.empty()) {
                ++column.candidate.rows_without;
                continue;
            }
            ++column.candidate.rows_named;
            add_distinct(column.candidate.names, column.seen, a);
            add_distinct(column.candidate.names, column.seen, b);
        }
    });
    std::vector<IdCandidate> candidates;
    for (Column& column : columns) candidates.push_back(std::move(column.candidate));
    // The symbol ahead of the systematic name when it names more rows (human
    // files, where most systematic names are '-').
    if (candidates.size() >= 2 && candidates[0].word == "systematic" && candidates[1].word == "symbol" &&
        candidates[1].rows_named > candidates[0].rows_named) {
        std::swap(candidates[0], candidates[1]);
    }
    return candidates;
}

PairReading read_biogrid(std::string_view text, std::string_view file_name, const NetworkReadOptions& options,
                         std::string_view taxon) {
    BiogridId id = options.biogrid_id;
    // For automatic, systematic is used unless a candidate scan succeeds. A scan error is
    // swallowed so that the real reading reports it.
    if (id == BiogridId::automatic) {
        id = BiogridId::systematic;
        try {
            const std::vector<IdCandidate> candidates = biogrid_candidates(text, file_name, options, taxon);
            // Each candidate word comes from kKinds, so biogrid_id_of always finds it.
            if (!candidates.empty()) id = *biogrid_id_of(candidates.front().word);
        } catch (const InputError&) {
            // The reading below names what is wrong with the file.
        }
    }
    const IdColumn& kind = kind_of(id);

    PairReading reading;
    reading.format = NetworkFormat::biogrid;
    reading.format_name = "biogrid";
    Rows rows(text, file_name, options, taxon, reading);
    reading.description = rows.tab3() ? "BioGRID TAB 3.0" : "BioGRID TAB 2.0";
    RowCount& no_id = reading.dropped[2];
    no_id.phrase = std::string(kind.missing);
    // The id columns are looked up before filter_columns, so a file missing both kinds of column
    // reports the id column.
    const std::size_t id_a = column(rows.header(), kind.a, file_name);
    const std::size_t id_b = column(rows.header(), kind.b, file_name);
    rows.filter_columns();
    // The official symbols label the interactors, whichever column names them.
    const std::optional<std::size_t> symbol_a = rows.header().find("Official Symbol Interactor A");
    const std::optional<std::size_t> symbol_b = rows.header().find("Official Symbol Interactor B");
    // Labels are collected only when both symbol columns exist.
    const bool labelled = symbol_a && symbol_b;
    if (id == BiogridId::entrez) reading.names_kind = IdKind::ncbi_gene;
    if (id == BiogridId::swissprot || id == BiogridId::trembl) reading.names_kind = IdKind::uniprot;

    // The interactor of one side; empty when the row names none ('-').
    auto interactor = [&](const std::vector<std::string_view>& cells, std::size_t index) -> std::string_view {
        // A blank cell is an error, while '-' only drops the row as having no id.
        if (trimmed(cells[index]).empty()) {
            throw_empty_cell(file_name, rows.line_number(), index, rows.header().name(index));
        }
        return name_in(cells[index], kind.list);
    };

    rows.for_each_kept([&](const std::vector<std::string_view>& cells) {
        const std::string_view a = interactor(cells, id_a);
        const std::string_view b = interactor(cells, id_b);
        if (a.empty() || b.empty()) {
            ++no_id.rows;
            return;
        }
        reading.pairs.push_back({a, b});
        // Labels are pushed together with each pair, so when labelled, labels[i] belongs to
        // pairs[i].
        if (labelled) reading.labels.push_back({trimmed(cells[*symbol_a]), trimmed(cells[*symbol_b])});
    });
    return reading;
}

}  // namespace ppi
