#include "fuzz/network_checks.hpp"

#include <string>

#include "formats/network_reading.hpp"
#include "io/input_error.hpp"
#include "network/loader.hpp"
#include "tests/plain_network_converter.hpp"

namespace ppi::fuzz {

namespace {

void require(bool holds, const char* what) {
    if (!holds) throw CheckFailure(std::string("fuzz check failed: ") + what);
}

// Options from the bits of one byte, so that every filter gets its turn.
NetworkReadOptions options_of(std::uint8_t bits, std::string& taxon) {
    NetworkReadOptions options;
    options.all_interactions = (bits & 1) != 0;
    options.drop_expanded = (bits & 2) != 0;
    options.keep_taxon_prefix = (bits & 4) != 0;
    constexpr BiogridId ids[] = {BiogridId::automatic, BiogridId::symbol, BiogridId::entrez,
                                 BiogridId::systematic};
    options.biogrid_id = ids[(bits >> 3) & 3];
    constexpr int scores[] = {0, 400, 700, 1000};
    options.min_score = scores[(bits >> 5) & 3];
    options.id_namespace = (bits & 0x80) != 0 ? "intact" : "uniprotkb";
    taxon = (bits & 0x40) != 0 ? "9606" : "";
    return options;
}

void check_reader(Bytes data, NetworkFormat format) {
    if (data.empty()) return;
    std::string taxon;
    const NetworkReadOptions options = options_of(data[0], taxon);
    const std::string text(reinterpret_cast<const char*>(data.data()) + 1, data.size() - 1);
    const std::optional<testing::PlainPairs> plain = testing::plain_convert(text, format, options, taxon);
    PairReading reading;
    try {
        reading = read_downloaded_network(text, format, "network.txt", options, taxon);
    } catch (const InputError&) {
        require(!plain.has_value(), "the reader rejects a file the plain converter reads");
        return;
    }
    require(plain.has_value(), "the reader reads a file the plain converter rejects");
    require(reading.pairs.size() == plain->size(), "the reader keeps another number of pairs");
    for (std::size_t i = 0; i < plain->size(); ++i) {
        require(reading.pairs[i].first == (*plain)[i].first && reading.pairs[i].second == (*plain)[i].second,
                "the reader's pairs differ from the plain conversion");
    }
    std::uint64_t dropped = 0;
    for (const RowCount& count : reading.dropped) dropped += count.rows;
    require(reading.rows == reading.pairs.size() + dropped, "rows are not kept or dropped for one reason each");

    const Network network = network_from_pairs(reading.pairs);
    require(network.pair_count == reading.pairs.size(), "the network counts other pairs than it was given");
    for (const NamePair& pair : reading.pairs) {
        const auto p = network.proteins.find(pair.first);
        const auto q = network.proteins.find(pair.second);
        require(p != NameIndex::kAbsent && q != NameIndex::kAbsent, "a name of a pair is no protein");
        require(network.adjacent(p, q) && network.adjacent(q, p), "a pair is not an interaction of the network");
    }
}

}  // namespace

void check_biogrid_reader(Bytes data) { check_reader(data, NetworkFormat::biogrid); }
void check_mitab_reader(Bytes data) { check_reader(data, NetworkFormat::mitab); }
void check_string_reader(Bytes data) { check_reader(data, NetworkFormat::string); }

}  // namespace ppi::fuzz
