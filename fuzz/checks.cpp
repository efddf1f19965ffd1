#include "fuzz/checks.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/input_warnings.hpp"
#include "app/record_outputs.hpp"
#include "detection/growth.hpp"
#include "detection/outliers.hpp"
#include "detection/pieces.hpp"
#include "detection/seed_pairs.hpp"
#include "detection/settings.hpp"
#include "export/clusters_file.hpp"
#include "export/complex_table.hpp"
#include "export/graphml.hpp"
#include "export/json_document.hpp"
#include "network/degree_groups.hpp"
#include "io/input_error.hpp"
#include "network/line_shape.hpp"
#include "network/loader.hpp"
#include "network/go_annotations.hpp"
#include "evaluation/evaluation.hpp"
#include "export/final_report.hpp"
#include "evaluation/metrics.hpp"
#include "io/transcript.hpp"
#include "stats/run_record.hpp"
#include "tests/plain_detection.hpp"
#include "tests/plain_scores.hpp"

namespace ppi::fuzz {

namespace {

void require(bool holds, const char* what) {
    if (!holds) throw CheckFailure(std::string("fuzz check failed: ") + what);
}

FileBytes bytes_of(std::string_view text) { return FileBytes(text.begin(), text.end()); }

std::string_view view_of(const FileBytes& bytes) { return {bytes.data(), bytes.size()}; }

// The file as read_file hands it over: without a leading byte-order mark.
FileBytes as_read(std::string_view text) {
    FileBytes bytes = bytes_of(text);
    drop_byte_order_mark(bytes);
    return bytes;
}

// White-space-delimited words the plain way, as the C library sees white
// space: the yardstick of the readers' own tokenizer.
std::vector<std::string_view> plain_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::size_t plain_line_of(std::string_view text, std::string_view word) {
    const auto offset = static_cast<std::size_t>(word.data() - text.data());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// A message may be shown on a terminal: no control bytes.
bool printable(std::string_view message) {
    return std::none_of(message.begin(), message.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// The one message of a rejected file: the file, the line of the lone word,
// and the word as printable_name shows it.
void check_rejection(const InputError& error, std::string_view file, std::string_view text, std::string_view lone,
                     std::string_view what, std::string_view why) {
    const std::string message = error.what();
    require(printable(message), "an input error message holds a control byte");
    require(message == std::string(file) + ":" + std::to_string(plain_line_of(text, lone)) + ": " + std::string(what) +
                           " '" + printable_name(lone) + "' " + std::string(why),
            "an input error message does not name the file, the line and the lone word");
}

// Invariants of a parsed network against the words it came from.
void check_network(const Network& network, const std::vector<std::string_view>& words) {
    require(words.size() % 2 == 0, "a network was built from an odd number of names");
    require(network.pair_count == words.size() / 2, "pair count differs from the number of name pairs");

    // Ids in order of first appearance.
    std::map<std::string_view, ProteinId> ids;
    for (std::string_view word : words) ids.emplace(word, static_cast<ProteinId>(ids.size()));
    require(network.protein_count() == static_cast<ProteinId>(ids.size()), "protein count differs from distinct names");
    for (const auto& [name, id] : ids) {
        require(network.name(id) == name, "protein id is not the order of first appearance");
        require(network.proteins.find(name) == id, "name lookup misses an interned name");
    }

    std::set<std::pair<ProteinId, ProteinId>> edges;
    std::size_t self_pairs = 0;
    std::set<std::pair<ProteinId, ProteinId>> distinct_pairs;
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const ProteinId p = ids.at(words[i]);
        const ProteinId q = ids.at(words[i + 1]);
        edges.emplace(p, q);
        edges.emplace(q, p);
        distinct_pairs.emplace(std::min(p, q), std::max(p, q));
        if (p == q) ++self_pairs;
    }
    require(network.self_pairs == self_pairs, "self pair count is wrong");
    require(network.repeated_pairs == network.pair_count - distinct_pairs.size(), "repeated pair count is wrong");
    require(network.offsets.size() == static_cast<std::size_t>(network.protein_count()) + 1, "offsets size");
    require(network.connectivity.size() == static_cast<std::size_t>(network.protein_count()), "degree table size");
    require(network.offsets.back() == network.neighbours.size(), "offsets do not end at the neighbour count");
    auto edge = edges.begin();
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        std::vector<ProteinId> row;
        for (; edge != edges.end() && edge->first == p; ++edge) row.push_back(edge->second);
        const auto stored = network.neighbours_of(p);
        require(std::equal(stored.begin(), stored.end(), row.begin(), row.end()), "adjacency row is wrong");
        require(network.degree(p) == static_cast<std::int32_t>(row.size()), "degree is not the row length");
    }
}

// The fixed network the annotation and reference checks run against; one
// protein is named like a GO term, as a careless merge of columns would do.
constexpr std::string_view kFixedNetwork = "A B\nB C\nC A\nA D\nD E\nYAL001C A\nGO:0005634 B\n";

void check_annotations(const GoAnnotations& go, const Network& network, const std::vector<std::string_view>& words,
                       bool unique) {
    std::set<std::string_view> proteins;
    for (ProteinId p = 0; p < network.protein_count(); ++p) proteins.insert(network.name(p));
    // protein -> term -> rows
    std::map<std::string_view, std::map<std::string_view, std::uint32_t>> rows;
    std::set<std::string_view> terms;
    std::size_t foreign = 0;
    std::size_t repeated = 0;
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        if (!proteins.count(words[i])) {
            ++foreign;
            continue;
        }
        if (rows[words[i]][words[i + 1]]++ != 0) ++repeated;
        terms.insert(words[i + 1]);
    }
    require(go.rows == words.size() / 2, "annotation row count is wrong");
    require(go.foreign_rows == foreign, "foreign row count is wrong");
    require(go.repeated_rows == repeated, "repeated row count is wrong");
    require(go.term_total == terms.size(), "term count is wrong");
    require(go.pair_count.size() == static_cast<std::size_t>(network.protein_count()), "pair count table size");
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const auto& own = rows[network.name(p)];
        std::uint32_t pairs = 0;
        std::vector<std::uint32_t> expected;
        for (const auto& [term, count] : own) {
            pairs += unique ? 1 : count;
            expected.push_back(unique ? 1 : count);
        }
        require(go.count_of(p) == pairs, "pair count of a protein is wrong");
        std::vector<std::uint32_t> multiplicities;
        TermId previous = 0;
        bool first = true;
        for (const TermCount& term : go.terms_of(p)) {
            require(term.term < go.term_total, "term id out of range");
            require(first || term.term > previous, "terms of a protein are not strictly ascending");
            previous = term.term;
            first = false;
            multiplicities.push_back(term.multiplicity);
        }
        std::sort(expected.begin(), expected.end());
        std::sort(multiplicities.begin(), multiplicities.end());
        require(multiplicities == expected, "term multiplicities of a protein are wrong");
    }
    // Equal term names get equal ids: two proteins share as many term ids as term names.
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        for (ProteinId q = p + 1; q < network.protein_count(); ++q) {
            std::size_t by_name = 0;
            const auto& of_q = rows[network.name(q)];
            for (const auto& [term, count] : rows[network.name(p)]) by_name += of_q.count(term);
            std::size_t by_id = 0;
            for (const TermCount& t : go.terms_of(p)) {
                for (const TermCount& u : go.terms_of(q)) by_id += t.term == u.term ? 1 : 0;
            }
            require(by_id == by_name, "term ids do not follow term names");
        }
    }
}

// Reference complexes the plain way: lines at LF, a CR before the LF
// dropped, empty lines skipped, names between single spaces.
std::vector<std::vector<std::string_view>> plain_references(std::string_view text) {
    std::vector<std::vector<std::string_view>> references;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n') ++end;
        std::string_view line = text.substr(start, end - start);
        if (end < text.size() && !line.empty() && line.back() == '\r') line = line.substr(0, line.size() - 1);
        if (!line.empty()) {
            std::vector<std::string_view> names;
            std::size_t from = 0;
            for (std::size_t i = 0; i <= line.size(); ++i) {
                if (i == line.size() || line[i] == ' ') {
                    names.push_back(line.substr(from, i - from));
                    from = i + 1;
                }
            }
            references.push_back(names);
        }
        start = end + 1;
    }
    return references;
}

void check_evaluation(const Evaluation& evaluation, const std::vector<std::vector<std::string_view>>& references,
                      const std::vector<std::vector<ProteinId>>& complexes, const Network& network) {
    // A match: 50 x shared names > names x members, exact for these sizes.
    std::vector<std::int32_t> order;
    std::int64_t matched = 0;
    for (const auto& names : references) {
        bool any = false;
        for (std::size_t j = 0; j < complexes.size(); ++j) {
            std::int64_t shared = 0;
            for (std::string_view name : names) {
                for (ProteinId p : complexes[j]) shared += network.name(p) == name ? 1 : 0;
            }
            if (50 * shared <= static_cast<std::int64_t>(names.size() * complexes[j].size())) continue;
            any = true;
            if (std::find(order.begin(), order.end(), static_cast<std::int32_t>(j)) == order.end()) {
                order.push_back(static_cast<std::int32_t>(j));
            }
        }
        matched += any ? 1 : 0;
    }
    require(evaluation.reference_count == static_cast<std::int64_t>(references.size()), "reference count is wrong");
    require(evaluation.matched_complex == matched, "matched reference count is wrong");
    require(evaluation.matched_cluster == order, "matched complexes or their order are wrong");
    if (complexes.empty()) {
        require(std::isnan(evaluation.precision), "precision without complexes is not 0/0");
    } else {
        require(evaluation.precision >= 0.0f && evaluation.precision <= 1.0f, "precision outside [0, 1]");
    }
    if (references.empty()) {
        require(std::isnan(evaluation.recall), "recall without references is not 0/0");
    } else {
        require(evaluation.recall >= 0.0f && evaluation.recall <= 1.0f, "recall outside [0, 1]");
        require((matched == 0) == (evaluation.recall == 0.0f), "recall is 0 exactly when nothing matched");
    }
}

// The complex table with every figure from the plain yardstick.
std::string plain_table(const std::vector<std::vector<ProteinId>>& complexes, const Network& network,
                        const testing::PlainAnnotations& go) {
    const testing::PlainScores scores(network, go);
    auto g9 = [](float value) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
        return std::string(digits);
    };
    std::string text = "complex\tsize\tobjective\tmodularity\tgo_overlap\tmembers\n";
    for (std::size_t g = 0; g < complexes.size(); ++g) {
        const auto& members = complexes[g];
        const std::optional<float> overlap = scores.overlap(members);
        for (const std::string& field : {std::to_string(g), std::to_string(members.size()),
                                         g9(scores.objective(members)), g9(scores.modularity(members)),
                                         overlap ? g9(*overlap) : std::string("NA")}) {
            text += field;
            text += '\t';
        }
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (k != 0) text += ',';
            // A comma or backslash inside a name is escaped with a backslash.
            for (char c : network.name(members[k])) {
                if (c == ',' || c == '\\') text += '\\';
                text += c;
            }
        }
        text += '\n';
    }
    return text;
}

// Each line of a tab-separated text cut to its first `count` columns.
std::string leading_columns(std::string_view text, std::size_t count) {
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // The count-th tab of the line ends the kept columns.
        std::size_t cut = end;
        for (std::size_t column = 0, from = start; column < count; ++column) {
            const std::size_t tab = text.find('\t', from);
            if (tab == std::string_view::npos || tab > end) {
                cut = end;
                break;
            }
            cut = tab;
            from = tab + 1;
        }
        out.append(text.substr(start, cut - start));
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

void check_ppi_reader(Bytes data) {
    const FileBytes bytes = as_read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    const std::string_view text = view_of(bytes);
    const std::vector<std::string_view> words = plain_words(text);
    // The warnings' line count must cope with anything the reader accepts.
    const LineShape shape = odd_pair_lines(text);
    require(shape.odd_lines == 0 || shape.first_odd_line >= 1, "odd line without a line number");

    std::optional<Network> network;
    try {
        network.emplace(parse_network(bytes, "ppi.txt"));
    } catch (const InputError& error) {
        require(words.size() % 2 == 1, "whole pairs were rejected");
        check_rejection(error, "ppi.txt", text, words.back(), "unpaired name", "(the file must hold whole pairs)");
        return;
    }
    // The network keeps its own copy of the bytes: word views must point there.
    const std::vector<std::string_view> own_words = plain_words(view_of(network->text));
    check_network(*network, own_words);
    Transcript transcript;
    print_network_section(*network, transcript);
    require(transcript.str() == "\n\n_______________ PROTEINS ________________\n\n\n the no. of proteins are: " +
                                    std::to_string(network->protein_count()) + "\n",
            "PROTEINS section is wrong");
}

void check_go_reader(Bytes data) {
    const Network network = parse_network(bytes_of(kFixedNetwork), "ppi.txt");
    const FileBytes bytes = as_read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    const std::string_view text = view_of(bytes);
    const std::vector<std::string_view> words = plain_words(text);
    for (bool unique : {false, true}) {
        GoOptions options;
        options.unique_pairs = unique;
        std::optional<GoAnnotations> go;
        try {
            go.emplace(parse_annotations(text, network, "go.txt", options));
        } catch (const InputError& error) {
            require(words.size() % 2 == 1, "whole pairs were rejected");
            check_rejection(error, "go.txt", text, words.back(), "dangling token",
                            "(the file must hold whole protein-term pairs)");
            continue;
        }
        require(words.size() % 2 == 0, "a dangling token was accepted");
        check_annotations(*go, network, words, unique);
    }
}

void check_reference_reader(Bytes data) {
    const FileBytes bytes = as_read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    const std::string_view text = view_of(bytes);
    const auto references = parse_reference_complexes(text);
    const auto expected = plain_references(text);
    require(references == expected, "reference complexes differ from the plain reading");
    for (const auto& names : references) {
        for (std::string_view name : names) {
            require(name.empty() || (name.data() >= text.data() && name.data() + name.size() <= text.data() + text.size()),
                    "a reference name does not point into the text");
        }
    }

    const Network network = parse_network(bytes_of(kFixedNetwork), "ppi.txt");
    // A, B, C | D, E | YAL001C; GO:0005634 in no complex.
    const std::vector<std::vector<ProteinId>> complexes = {{0, 1, 2}, {3, 4}, {5}};
    check_evaluation(evaluate(references, complexes, network), references, complexes, network);
    check_evaluation(evaluate(references, {}, network), references, {}, network);
    Transcript transcript;
    evaluate_complexes(text, complexes, network, transcript);
    require(!transcript.str().empty() && transcript.str().back() != '\n', "the transcript must end without a newline");
    (void)metrics_tsv(references, complexes, network, MetricsOptions{});
}

void check_whole_run(Bytes data) {
    if (data.size() > kWholeRunLimit) return;
    const std::string_view input(reinterpret_cast<const char*>(data.data()), data.size());
    const std::size_t first = input.find(kFileSeparator);
    const std::size_t second =
        first == std::string_view::npos ? first : input.find(kFileSeparator, first + kFileSeparator.size());
    const std::string_view ppi_part = input.substr(0, first);
    const std::string_view go_part =
        first == std::string_view::npos ? std::string_view{}
                                        : input.substr(first + kFileSeparator.size(),
                                                       second == std::string_view::npos ? std::string_view::npos
                                                                                        : second - first - kFileSeparator.size());
    std::optional<FileBytes> reference;
    if (second != std::string_view::npos) reference = as_read(input.substr(second + kFileSeparator.size()));

    // The phases of a run, in the order the program runs them.
    Network network;
    GoAnnotations go;
    const FileBytes go_bytes = as_read(go_part);
    const std::string_view go_text = view_of(go_bytes);
    try {
        network = parse_network(as_read(ppi_part), "ppi.txt");
        go = parse_annotations(go_text, network, "go.txt");
    } catch (const InputError&) {
        return;  // rejected inputs are the readers' checks
    }
    std::optional<std::string_view> reference_text;
    if (reference) reference_text = view_of(*reference);
    const auto references = reference_text ? parse_reference_complexes(*reference_text)
                                           : std::vector<std::vector<std::string_view>>{};
    for (const std::string& warning : input_warnings(RunOptions{}, network, go_text, go, reference ? &references : nullptr)) {
        require(warning.find('\n') == std::string::npos, "a warning spans lines");
    }

    Transcript transcript;
    print_network_section(network, transcript);
    const DetectionSettings settings;
    const DegreeGroups groups = build_degree_groups(network, settings.min_degree, transcript);
    const auto seeds = form_initial_complexes(groups, network, go, settings.exponents, transcript);
    Complexes complexes = grow_complexes(groups, seeds, network, go, settings.exponents, transcript);
    reassign_outliers(complexes, network, go, settings.exponents, transcript);
    const auto final_complexes = complexes.member_lists();

    // The detection against the plain yardstick, which shares no scoring code
    // with the program: the groups, then the detection sections that follow
    // the first two sections of the transcript.
    const testing::PlainAnnotations plain_go = testing::plain_annotations(go_text, network);
    const testing::PlainDetection plain = testing::plain_detection(network, plain_go);
    require(groups.complexes == plain.groups, "degree groups differ from the plain yardstick");
    Transcript head;
    print_network_section(network, head);
    (void)build_degree_groups(network, settings.min_degree, head);
    require(transcript.str() == head.str() + plain.transcript, "detection transcript differs from the plain yardstick");
    require(final_complexes == plain.complexes, "complexes differ from the plain yardstick");
    require(complexes.outlier == plain.outlier && complexes.outlier1 == plain.outlier1,
            "outliers differ from the plain yardstick");

    // Complex g grows from seed g inside group g; with the final outliers the
    // complexes split the proteins of degree above 3, each standing once.
    require(final_complexes.size() == groups.complexes.size(), "one complex per degree group");
    std::vector<int> seen(static_cast<std::size_t>(network.protein_count()), 0);
    for (std::size_t g = 0; g < final_complexes.size(); ++g) {
        const auto& members = final_complexes[g];
        require(members.size() >= seeds[g].size() && std::equal(seeds[g].begin(), seeds[g].end(), members.begin()),
                "a complex does not start with its seed");
        for (ProteinId p : members) {
            require(p >= 0 && p < network.protein_count(), "member id out of range");
            ++seen[static_cast<std::size_t>(p)];
        }
    }
    for (ProteinId p : complexes.outlier1) {
        require(p >= 0 && p < network.protein_count(), "outlier id out of range");
        ++seen[static_cast<std::size_t>(p)];
    }
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        require(seen[static_cast<std::size_t>(p)] == (network.degree(p) > 3 ? 1 : 0),
                "complexes and final outliers do not split the proteins of degree above 3");
    }

    // The results file: two newlines, then a tab before each member name.
    std::size_t expected_length = 0;
    for (const auto& members : final_complexes) {
        expected_length += 2;
        for (ProteinId p : members) expected_length += 1 + network.name(p).size();
    }
    const std::string results = results_text(final_complexes, network);
    require(results.size() == expected_length, "results text has the wrong length");

    const Evaluation evaluation = evaluate_complexes(reference_text, final_complexes, network, transcript);
    check_evaluation(evaluation, references, final_complexes, network);
    require(transcript.str().back() != '\n', "the transcript must end without a newline");
    (void)metrics_tsv(references, final_complexes, network, MetricsOptions{});

    // The record and every writer built on it; the statistics stay in their ranges.
    RunRecord record;
    record.evaluation = evaluation;
    std::vector<std::string> reference_names;
    for (std::size_t r = 0; r < references.size(); ++r) reference_names.push_back(std::to_string(r + 1));
    fill_run_record({network, go, complexes, references, reference_names, nullptr, 0.2}, record);
    require(record.complexes.size() == final_complexes.size(), "one record per final complex");
    for (const ComplexRecord& complex : record.complexes) {
        const auto n = static_cast<std::uint64_t>(complex.members.size());
        require(2 * complex.inside_edges <= n * (n - 1), "more inside interactions than member pairs");
        require(complex.cohesiveness >= 0.0 && complex.cohesiveness < 1.0, "cohesiveness outside [0, 1)");
        require(!complex.p_value || (*complex.p_value >= 0.0 && *complex.p_value <= 1.0), "p-value outside [0, 1]");
        for (const TermEnrichment& term : complex.enrichment) {
            require(term.p_value >= 0.0 && term.p_value <= 1.0 && term.q_value >= term.p_value && term.q_value <= 1.0,
                    "enrichment p or q outside its range");
        }
    }
    require(leading_columns(complex_table_tsv(record, network), 6) == plain_table(final_complexes, network, plain_go),
            "the table's figures differ from the plain yardstick");
    (void)clusters_text(record, network);
    (void)graphml_text(record, network, go);
    (void)json_document(record, network);

    // --split-pieces: the pieces of each complex hold its members in order of
    // entry, each connected through its own members and joined to no other
    // piece of its complex; --min-size 2 then keeps those of two or more,
    // scored as the plain yardstick scores any member list.
    for (const auto& members : final_complexes) {
        const auto pieces = connected_pieces({members}, network);
        std::size_t total = 0;
        std::vector<int> piece_of(static_cast<std::size_t>(network.protein_count()), -1);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            require(!pieces[k].empty(), "an empty piece");
            total += pieces[k].size();
            for (ProteinId p : pieces[k]) piece_of[static_cast<std::size_t>(p)] = static_cast<int>(k);
            require(std::is_sorted(pieces[k].begin(), pieces[k].end(),
                                   [&](ProteinId a, ProteinId b) {
                                       return std::find(members.begin(), members.end(), a) <
                                              std::find(members.begin(), members.end(), b);
                                   }),
                    "a piece is not in the order of entry");
            // Connected: every member reached from the first through members of the piece.
            std::vector<ProteinId> reached = {pieces[k].front()};
            for (std::size_t r = 0; r < reached.size(); ++r) {
                for (ProteinId q : pieces[k]) {
                    if (std::find(reached.begin(), reached.end(), q) == reached.end() && network.adjacent(reached[r], q)) {
                        reached.push_back(q);
                    }
                }
            }
            require(reached.size() == pieces[k].size(), "a piece is not connected");
        }
        require(total == members.size(), "the pieces do not hold the complex's members");
        for (ProteinId a : members) {
            for (ProteinId b : members) {
                require(piece_of[static_cast<std::size_t>(a)] == piece_of[static_cast<std::size_t>(b)] ||
                            !network.adjacent(a, b),
                        "two pieces of one complex interact");
            }
        }
    }
    const ComplexSelection selection = select_complexes(final_complexes, network, true, 2);
    const Complexes scored = score_selection(selection.complexes, complexes, network, go, settings.exponents);
    RunRecord shown;
    fill_run_record({network, go, scored, references, reference_names, nullptr, 0.2, true, selection.left_out}, shown);
    require(leading_columns(complex_table_tsv(shown, network), 6) == plain_table(selection.complexes, network, plain_go),
            "the pieces' figures differ from the plain yardstick");
}

}  // namespace ppi::fuzz
