// The JSON document's values, read back by a JSON parser that shares no code
// with the writer: every double exactly (subnormals and extremes included),
// single-precision figures as their shortest decimal, absent values as null
// and non-finite ones as "Infinity", "-Infinity" and "NaN" (read back by
// Python's json and by Node too), and names whatever bytes they hold.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "address_sanitizer.hpp"
#include "export/json_allocator.hpp"
#include "export/json_document.hpp"
#include "network/loader.hpp"

namespace {

using ppi::ComplexRecord;
using ppi::RunRecord;
using ppi::TermEnrichment;

const std::string kReplacement = "\xEF\xBF\xBD";

ppi::Network network_of(const std::string& text) {
    return ppi::parse_network(ppi::FileBytes(text.begin(), text.end()), "ppi.txt");
}

TEST(JsonDocument, DoublesReadBackExactly) {
    std::vector<double> values = {
        0.0, 1.0, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 1e-5, 1.9e-4, 6.1e-21, 1e-300, 1e21, 1e22, 123456789012345680.0,
        DBL_MIN, DBL_TRUE_MIN, 3 * DBL_TRUE_MIN, DBL_MAX, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0),
        0.9999999999999999, 5e-324, 2.2250738585072009e-308 /* the largest subnormal */};
    // And doubles of every magnitude from random bit patterns.
    std::mt19937_64 random(20261213);
    while (values.size() < 20000) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(std::fabs(value));
    }
    const ppi::Network network = network_of("A B\n");
    RunRecord record;
    ComplexRecord complex;
    complex.members = {0, 1};
    for (double value : values) {
        TermEnrichment term;
        term.term = "GO:1";
        term.p_value = value;
        term.q_value = -value;
        complex.enrichment.push_back(term);
    }
    record.complexes.push_back(complex);
    const nlohmann::json document = nlohmann::json::parse(ppi::json_document(record, network));
    const auto& terms = document["complexes"][0]["go_enrichment"];
    ASSERT_EQ(terms.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A parser that rounds correctly gives back the very double written.
        EXPECT_EQ(terms[i]["p_value"].get<double>(), values[i]) << values[i];
        EXPECT_EQ(terms[i]["q_value"].get<double>(), -values[i]) << values[i];
        EXPECT_TRUE(terms[i]["p_value"].is_number_float()) << values[i];
    }
}

TEST(JsonDocument, FiguresAbsentValuesAndNonFiniteNumbers) {
    const ppi::Network network = network_of("A B\n");
    RunRecord record;
    ComplexRecord complex;
    complex.members = {0, 1};
    complex.objective = 0.8f;
    complex.modularity = 1.0f;
    complex.go_overlap = 1e-5f;
    complex.density = std::nullopt;
    complex.p_value = std::numeric_limits<double>::quiet_NaN();
    complex.cohesiveness = std::numeric_limits<double>::infinity();
    record.complexes.push_back(complex);
    complex.objective = std::numeric_limits<float>::infinity();
    complex.go_overlap = -std::numeric_limits<float>::infinity();
    record.complexes.push_back(complex);
    record.evaluation.precision = std::numeric_limits<float>::quiet_NaN();
    record.evaluation.recall = 0.1f;
    record.evaluation.matched_cluster = {0, 3};
    record.metrics = {{"predicted_complexes", 2.0, true}, {"sensitivity", std::nan(""), false}, {"ppv", 0.25, false}};
    const std::string text = ppi::json_document(record, network);
    const nlohmann::json document = nlohmann::json::parse(text);
    const auto& first = document["complexes"][0];
    // The shortest decimal of the float, still a fraction ("1.0", not "1").
    EXPECT_NE(text.find("\"objective\":0.8,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"modularity\":1.0,"), std::string::npos) << text;
    EXPECT_EQ(first["go_overlap"].get<double>(), 1e-5);
    EXPECT_EQ(first["objective"].get<float>(), 0.8f);
    // Absent: null; not finite: a string that names the value.
    EXPECT_TRUE(first["density"].is_null());
    EXPECT_EQ(first["p_value"], "NaN");
    EXPECT_EQ(first["cohesiveness"], "Infinity");
    EXPECT_TRUE(first["best_reference"].is_null());
    EXPECT_EQ(document["complexes"][1]["objective"], "Infinity");
    EXPECT_EQ(document["complexes"][1]["go_overlap"], "-Infinity");
    EXPECT_EQ(document["lenient_evaluation"]["precision"], "NaN");
    EXPECT_EQ(document["lenient_evaluation"]["recall"].get<float>(), 0.1f);
    EXPECT_EQ(document["lenient_evaluation"]["matched_complexes"], nlohmann::json::array({0, 3}));
    EXPECT_EQ(document["lenient_evaluation"]["rule"], ppi::kLenientRule);
    EXPECT_EQ(document["metrics"]["predicted_complexes"], 2);
    EXPECT_TRUE(document["metrics"]["predicted_complexes"].is_number_unsigned());
    EXPECT_EQ(document["metrics"]["sensitivity"], "NaN");
    EXPECT_EQ(document["metrics"]["ppv"], 0.25);
    EXPECT_TRUE(nlohmann::json::parse(ppi::json_document(RunRecord{}, network))["metrics"].is_null());
}

TEST(JsonDocument, NamesWhateverBytesTheyHold) {
    struct Case {
        std::string name;
        std::string read_back;
    };
    const std::vector<Case> cases = {
        {"YAL001C", "YAL001C"},
        {"quote\"back\\slash", "quote\"back\\slash"},
        {"</script>", "</script>"},
        {"caf\xC3\xA9\xF0\x9F\xA7\xAC", "caf\xC3\xA9\xF0\x9F\xA7\xAC"},
        {"ctl\x01\x1F\x7F", "ctl\x01\x1F\x7F"},
        {"bad\xFFname", "bad" + kReplacement + "name"},
        {"cut\xE2\x82", "cut" + kReplacement + kReplacement},
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
    };
    std::string ppi;
    for (const Case& c : cases) ppi += c.name + " partner\n";
    const ppi::Network network = network_of(ppi);
    RunRecord record;
    for (ppi::ProteinId p = 0; p < network.protein_count(); ++p) record.final_outliers.push_back(p);
    record.summary.warnings.push_back("go.txt: \xFF");
    const nlohmann::json document = nlohmann::json::parse(ppi::json_document(record, network));
    const auto names = document["final_outliers"].get<std::vector<std::string>>();
    ASSERT_EQ(names.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Protein ids follow first appearance: each name, then "partner" after the first.
        const std::size_t at = i == 0 ? 0 : i + 1;
        EXPECT_EQ(names[at], cases[i].read_back) << cases[i].name;
    }
    EXPECT_EQ(document["warnings"][0], "go.txt: " + kReplacement);
}

}  // namespace

namespace {

// A document of many complexes goes out in pieces, between complexes, and
// the pieces put together are the document.
TEST(JsonDocument, WrittenInPiecesBetweenComplexes) {
    const ppi::Network network = network_of("A B\n");
    RunRecord record;
    ComplexRecord complex;
    complex.members = {0, 1};
    complex.enrichment.assign(20, TermEnrichment{"GO:0000001", "", "", 2, 2, 0.5, 0.5});
    record.complexes.assign(2000, complex);
    std::vector<std::string> pieces;
    ppi::write_json_document(record, network, [&](std::string_view piece) { pieces.emplace_back(piece); });
    ASSERT_GE(pieces.size(), 2u);
    std::string whole;
    for (const std::string& piece : pieces) {
        EXPECT_TRUE(piece.size() < 2 * (std::size_t{1} << 18)) << piece.size();
        whole += piece;
        if (&piece != &pieces.back()) {
            EXPECT_EQ(piece.back(), '}');  // a complex ends each piece
        }
    }
    EXPECT_EQ(whole, ppi::json_document(record, network));
    EXPECT_EQ(nlohmann::json::parse(whole)["complexes"].size(), 2000u);
}

// The allocator of the JSON writer's buffers: memory or std::bad_alloc,
// never the NULL that RapidJSON's own returns and then writes through.
TEST(JsonAllocator, ThrowsWhereMemoryRunsOutAndKeepsTheFormerBlock) {
    if (ppi::testing::kUnderAddressSanitizer) GTEST_SKIP() << ppi::testing::kAddressSanitizerReason;
    ppi::ThrowingJsonAllocator allocator;
    const std::size_t impossible = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_EQ(allocator.Malloc(0), nullptr);
    EXPECT_THROW(allocator.Malloc(impossible), std::bad_alloc);
    auto* block = static_cast<char*>(allocator.Malloc(16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "fifteen letters", 16);
    EXPECT_THROW(allocator.Realloc(block, 16, impossible), std::bad_alloc);
    EXPECT_STREQ(block, "fifteen letters");  // still the caller's
    block = static_cast<char*>(allocator.Realloc(block, 16, 1 << 20));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "fifteen letters");
    ppi::ThrowingJsonAllocator::Free(block);
}

}  // namespace
