/*
 * Turns downloaded annotation, complex and alias files into "protein term" pairs and space-joined
 * complex lines, using only splitting at separators and standard containers. The alias readers for
 * STRING and the two UniProt files collect a group of synonyms per id and pass it to
 * group_aliases. group_aliases resolves each group to network proteins, and unique_targets then
 * keeps only the names that lead to exactly one protein; table_aliases does the same from a
 * two-column table. The resulting Aliases feed gaf_to_pairs, map_lines and map_pairs, which always
 * prefer a name already in the network over its alias. The complex readers find their columns by
 * header name, and no state is kept between calls.
 */
#include "tests/plain_converter.hpp"

#include <algorithm>
#include <sstream>

namespace plain {

namespace {

// Splits at every separator and keeps empty pieces: "a||b" at '|' gives "a", "", "b", and "" gives
// one empty piece, so the result is never empty.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == separator) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The piece after the last separator is pushed here, so a trailing separator yields a trailing
    // empty piece.
    pieces.push_back(piece);
    return pieces;
}

// The lines of a text, each without its '\n' and a '\r' before it.
std::vector<std::string> lines_of(const std::string& text) {
    // getline drops each '\n'. A last line without '\n' still counts, and a text ending in '\n'
    // yields no extra empty line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Exact, case-sensitive match, where the first of two equal names wins; -1 when the header lacks
// the name.
int column_named(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Puts one space between names and none at either end; an empty list gives "".
std::string joined(const std::vector<std::string>& names) {
    std::string line;
    for (std::size_t i = 0; i < names.size(); ++i) line += (i ? " " : "") + names[i];
    return line;
}

// Strips only spaces, not tabs, unlike trim_blanks below.
std::string strip_blanks(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// True for the empty line as well as for one of only spaces and tabs.
bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The text without the blanks (spaces, tabs) at either end.
std::string trim_blanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // A first non-blank exists here, so find_last_not_of cannot return npos.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Fields of a plain alias table: at tabs when the line has one, else at runs of blanks.
std::vector<std::string> alias_fields(const std::string& line) {
    // With a tab, empty fields are kept: "a\t\tb" gives three fields.
    if (line.find('\t') != std::string::npos) return split(line, '\t');
    std::vector<std::string> fields;
    std::string field;
    // The appended space flushes the last field, and runs of blanks yield no empty fields: "a  b "
    // gives "a", "b".
    for (char c : line + " ") {
        if (c == ' ' || c == '\t') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

// An alias reaching {P1, P2} is dropped, one reaching only P1 maps to P1, and one reaching no
// protein is dropped.
Aliases unique_targets(const std::map<std::string, std::set<std::string>>& targets) {
    Aliases aliases;
    for (const auto& [alias, names] : targets) {
        if (names.size() == 1) aliases[alias] = *names.begin();
    }
    return aliases;
}

// A network name is never rewritten, even when it is also an alias; a name that is neither passes
// unchanged.
std::string mapped(const std::string& name, const Names& network, const Aliases& aliases) {
    if (network.count(name)) return name;
    auto it = aliases.find(name);
    return it == aliases.end() ? name : it->second;
}

// The cell of a column found by name (a found column is never negative).
const std::string& cell(const std::vector<std::string>& cells, int column) {
    return cells[static_cast<std::size_t>(column)];
}

}  // namespace

// operator>> splits at any white space, so every column of every line counts, not just the first
// two.
Names network_names(const std::string& ppi_text) {
    Names names;
    std::istringstream in(ppi_text);
    std::string name;
    while (in >> name) names.insert(name);
    return names;
}

// Uses GAF's zero-based columns: 1 and 2 are the object id and symbol, 3 the qualifier, 4 the GO
// id, 6 the evidence, 8 the aspect, 10 the synonyms and 12 the taxon.
std::string gaf_to_pairs(const std::string& gaf, const Names& network, const GafRules& rules, const Aliases& aliases) {
    std::string out;
    for (const std::string& line : lines_of(gaf)) {
        if (line.empty() || line[0] == '!') continue;
        const std::vector<std::string> columns = split(line, '\t');
        // A qualifier list holding NOT, such as "NOT|enables", drops the row.
        if (contains(split(columns[3], '|'), "NOT")) continue;
        if (contains(rules.evidence_exclude, columns[6])) continue;
        // `aspects` is a set of letters: "PF" keeps rows of aspect P or F. When it is non-empty,
        // an aspect cell that is not exactly one character drops the row.
        if (!rules.aspects.empty() && (columns[8].size() != 1 || rules.aspects.find(columns[8][0]) == std::string::npos)) {
            continue;
        }
        // The taxon must equal one '|' entry in full, so "taxon:9606|taxon:10090" matches taxon
        // 9606 or 10090.
        if (!rules.taxon.empty() && !contains(split(columns[12], '|'), "taxon:" + rules.taxon)) continue;
        std::vector<std::string> names = {columns[1], columns[2]};
        for (const std::string& synonym : split(columns[10], '|')) names.push_back(synonym);
        std::string protein;
        // First pass: the first name that is itself a network protein, in the order id, symbol,
        // synonyms. Only when none is found does the alias pass below run, in the same order.
        for (const std::string& name : names) {
            if (protein.empty() && !name.empty() && network.count(name)) protein = name;
        }
        for (const std::string& name : names) {
            if (protein.empty() && aliases.count(name)) protein = aliases.at(name);
        }
        // Rows that name no protein give no line; repeated pairs are not merged.
        if (!protein.empty()) out += protein + " " + columns[4] + "\n";
    }
    return out;
}

// The header is lines[0]; the organism cell must equal `organism` exactly.
std::string corum_to_lines(const std::string& text, const std::string& organism, const std::string& column) {
    const std::vector<std::string> lines = lines_of(text);
    const std::vector<std::string> header = split(lines[0], '\t');
    const int organism_column = column_named(header, "Organism");
    const int subunit_column = column_named(header, column);
    std::string out;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> columns = split(lines[i], '\t');
        if (!organism.empty() && cell(columns, organism_column) != organism) continue;
        std::vector<std::string> members;
        // Subunits are ';'-separated with spaces stripped, and "None" and empty items are dropped:
        // "P1; None;P2" becomes "P1 P2".
        for (const std::string& item : split(cell(columns, subunit_column), ';')) {
            const std::string id = strip_blanks(item);
            if (!id.empty() && id != "None") members.push_back(id);
        }
        // A complex left with no members gives no line.
        if (!members.empty()) out += joined(members) + "\n";
    }
    return out;
}

// Works in two passes: the first records every row and the participant list of the first row of
// each accession; the second expands each row in file order.
std::string complex_portal_to_lines(const std::string& text, const std::string& taxon, bool accessions) {
    const std::vector<std::string> lines = lines_of(text);
    const std::vector<std::string> header = split(lines[0], '\t');
    const int ac_column = column_named(header, "#Complex ac");
    const int taxon_column = column_named(header, "Taxonomy identifier");
    const int participant_column = column_named(header, "Identifiers (and stoichiometry) of molecules in complex");
    std::vector<std::vector<std::string>> rows;
    // A complex named twice is the first of its rows when another nests it.
    std::map<std::string, std::vector<std::string>> participants_of;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        rows.push_back(split(lines[i], '\t'));
        if (!participants_of.count(cell(rows.back(), ac_column))) {
            participants_of[cell(rows.back(), ac_column)] = split(cell(rows.back(), participant_column), '|');
        }
    }
    // Proteins of a complex, nested complexes of the file replaced by theirs;
    // a complex already being expanded is not expanded again inside itself.
    struct Expand {
        const std::map<std::string, std::vector<std::string>>& participants_of;
        std::vector<std::string> open;
        bool accessions;
        void operator()(const std::string& ac, const std::vector<std::string>& participants,
                        std::vector<std::string>& members) {
            open.push_back(ac);
            for (std::string id : participants) {
                // A trailing parenthesised all-digit count is cut: "P12345(2)" becomes "P12345",
                // while "P12345(x)" stays whole.
                const std::size_t paren = id.rfind('(');
                if (paren != std::string::npos && id.back() == ')' &&
                    id.find_first_not_of("0123456789", paren + 1) == id.size() - 1) {
                    id = id.substr(0, paren);
                }
                // Empty ids, "-", "CHEBI:" molecules and "URS" ids contribute no member.
                if (id.empty() || id == "-" || id.rfind("CHEBI:", 0) == 0 || id.rfind("URS", 0) == 0) continue;
                // A nested complex is replaced by its own members, recursively. One that is absent
                // from the file, or already open higher up the recursion, contributes nothing; its
                // id is not kept either.
                if (id.rfind("CPX-", 0) == 0) {
                    if (participants_of.count(id) && !contains(open, id)) (*this)(id, participants_of.at(id), members);
                    continue;
                }
                // The accession: the id up to its first '-' (isoform, chain).
                members.push_back(accessions ? id.substr(0, id.find('-') == 0 ? id.size() : id.find('-')) : id);
            }
            // Popping lets the same complex expand again in a sibling branch, so a member can
            // appear twice. The order of members is depth-first.
            open.pop_back();
        }
    } expand{participants_of, {}, accessions};
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        // The taxon filter applies only to top-level rows; nested complexes expand whatever their
        // own taxon is.
        if (!taxon.empty() && cell(row, taxon_column) != taxon) continue;
        std::vector<std::string> members;
        expand(cell(row, ac_column), split(cell(row, participant_column), '|'), members);
        if (!members.empty()) out += joined(members) + "\n";
    }
    return out;
}

// Skips the header line. Rows are grouped by column 2, groups are written in order of first
// appearance, and rows of one complex need not be adjacent.
std::string cyc2008_to_lines(const std::string& text, std::size_t column) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> members;
    const std::vector<std::string> lines = lines_of(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> columns = split(lines[i], '\t');
        if (!members.count(columns[2])) order.push_back(columns[2]);
        members[columns[2]].push_back(columns[column]);
    }
    std::string out;
    for (const std::string& complex : order) out += joined(members[complex]) + "\n";
    return out;
}

// Splitting at single spaces keeps the empty names that double spaces make, so the spacing
// survives. Every output line ends in '\n'.
std::string map_lines(const std::string& lines, const Names& network, const Aliases& aliases) {
    std::string out;
    for (const std::string& line : lines_of(lines)) {
        std::vector<std::string> names = split(line, ' ');
        for (std::string& name : names) name = mapped(name, network, aliases);
        out += joined(names) + "\n";
    }
    return out;
}

// Tokens are read two at a time, so an odd last token on a line is dropped. Only the protein is
// mapped; the term is kept as it is.
std::string map_pairs(const std::string& pairs, const Names& network, const Aliases& aliases) {
    std::string out;
    for (const std::string& line : lines_of(pairs)) {
        std::istringstream in(line);
        std::string protein, term;
        while (in >> protein >> term) out += mapped(protein, network, aliases) + " " + term + "\n";
    }
    return out;
}

// Skips the header line and then reads columns 0 (id), 1 (alias) and 2 (source); empty `sources`
// keeps all sources.
Aliases string_aliases(const std::string& text, const Names& network, const std::vector<std::string>& sources) {
    // Each STRING id with the aliases of the sources asked for.
    std::map<std::string, std::vector<std::string>> groups;
    const std::vector<std::string> lines = lines_of(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (blank(lines[i]) || lines[i][0] == '#') continue;
        const std::vector<std::string> columns = split(lines[i], '\t');
        if (!sources.empty() && !contains(sources, columns[2])) continue;
        // Creates the group even when no alias is kept, so the id still names its protein.
        groups[columns[0]];
        if (!columns[1].empty()) groups[columns[0]].push_back(columns[1]);
    }
    return group_aliases(groups, network, true);
}

// A group's proteins become the targets of all its names. Because targets are sets merged across
// groups, a name shared by groups that resolve differently becomes ambiguous and is dropped.
Aliases group_aliases(const std::map<std::string, std::vector<std::string>>& groups, const Names& network,
                      bool taxon_prefixes) {
    std::map<std::string, std::set<std::string>> targets;
    for (const auto& [id, aliases] : groups) {
        // A dotted id such as "9606.ENSP1" has the bare form "ENSP1".
        const bool dotted = taxon_prefixes && id.find('.') != std::string::npos;
        const std::string bare = dotted ? id.substr(id.find('.') + 1) : id;
        // The protein: the id itself, else the one network name among the aliases.
        std::set<std::string> proteins;
        // The id, then its bare form, takes precedence. Only when neither is in the network are
        // all network names among the aliases gathered, and several of them leave every name of
        // the group ambiguous.
        if (network.count(id)) proteins = {id};
        else if (dotted && network.count(bare)) proteins = {bare};
        else {
            for (const std::string& alias : aliases) {
                if (network.count(alias)) proteins.insert(alias);
            }
        }
        std::vector<std::string> names = aliases;
        names.push_back(id);
        if (dotted) names.push_back(bare);
        // A group with no protein creates empty sets, which leave other groups' targets unchanged
        // and are dropped if nothing else fills them.
        for (const std::string& name : names) targets[name].insert(proteins.begin(), proteins.end());
    }
    return unique_targets(targets);
}

Aliases idmapping_aliases(const std::string& text, const Names& network) {
    // Rows of these id types are skipped, since they name many proteins.
    static const std::set<std::string> no_one_protein = {"NCBI_TaxID", "UniRef100", "UniRef90", "UniRef50", "PDB"};
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string& line : lines_of(text)) {
        if (blank(line) || line[0] == '#') continue;
        const std::vector<std::string> columns = split(line, '\t');
        const std::string id = trim_blanks(columns[2]);
        // An empty id still registers the accession, so the accession alone can name its protein.
        if (id.empty()) {
            groups[columns[0]];
        } else if (!no_one_protein.count(columns[1])) {
            groups[columns[0]].push_back(id);
        }
    }
    return group_aliases(groups, network, false);
}

// Repeated accession lines append to the same group, because groups[columns[0]] returns the
// existing vector.
Aliases selected_aliases(const std::string& text, const Names& network) {
    // Entry name, Entrez Gene, RefSeq, GI, PIR, UniGene, EMBL-CDS, Ensembl
    // gene, transcript and protein (0-based columns).
    constexpr std::size_t kIdentifierColumns[] = {1, 2, 3, 4, 11, 14, 17, 18, 19, 20};
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string& line : lines_of(text)) {
        if (blank(line) || line[0] == '#') continue;
        const std::vector<std::string> columns = split(line, '\t');
        std::vector<std::string>& names = groups[columns[0]];
        for (std::size_t column : kIdentifierColumns) {
            for (const std::string& item : split(columns[column], ';')) {
                const std::string name = trim_blanks(item);
                if (!name.empty()) names.push_back(name);
            }
        }
    }
    return group_aliases(groups, network, false);
}

// Column 0 is the alias and column 1 must already be a network name. Unlike group_aliases, the
// network name is not added as an alias of itself.
Aliases table_aliases(const std::string& text, const Names& network) {
    std::map<std::string, std::set<std::string>> targets;
    for (const std::string& line : lines_of(text)) {
        if (blank(line) || line[0] == '#') continue;
        const std::vector<std::string> columns = alias_fields(line);
        if (network.count(columns[1])) targets[columns[0]].insert(columns[1]);
    }
    return unique_targets(targets);
}

}  // namespace plain
