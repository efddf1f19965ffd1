#include "export/graphml.hpp"

#include <charconv>
#include <string_view>
#include <vector>

#include "export/xml_text.hpp"

namespace ppi {

namespace {

const char* status_name(ProteinStatus status) {
    switch (status) {
        case ProteinStatus::member: return "member";
        case ProteinStatus::final_outlier: return "final_outlier";
        case ProteinStatus::ungrouped: break;
    }
    return "ungrouped";
}

// Short key ids keep the file small (a network has many more edges than
// keys); tools show the attr.name.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"\n"
    "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "    xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
    "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
    "<key id=\"d0\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
    "<key id=\"d1\" for=\"node\" attr.name=\"degree\" attr.type=\"int\"/>\n"
    "<key id=\"d2\" for=\"node\" attr.name=\"annotated\" attr.type=\"boolean\"/>\n"
    "<key id=\"d3\" for=\"node\" attr.name=\"complex\" attr.type=\"int\"/>\n"
    "<key id=\"d4\" for=\"node\" attr.name=\"status\" attr.type=\"string\"/>\n"
    "<key id=\"d5\" for=\"edge\" attr.name=\"inside\" attr.type=\"boolean\"/>\n"
    "<key id=\"d6\" for=\"edge\" attr.name=\"complex\" attr.type=\"int\"/>\n"
    "<graph id=\"ppi\" edgedefault=\"undirected\">\n";

void append_number(std::string& text, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

// Every node id ("n" and the protein's number) written once: each is used
// again for every interaction it has.
class NodeIds {
public:
    explicit NodeIds(std::size_t proteins) : end_(proteins) {
        for (std::size_t p = 0; p < proteins; ++p) {
            text_ += 'n';
            append_number(text_, static_cast<std::int64_t>(p));
            end_[p] = text_.size();
        }
    }
    std::string_view operator[](ProteinId p) const {
        const auto row = static_cast<std::size_t>(p);
        const std::size_t begin = row == 0 ? 0 : end_[row - 1];
        return std::string_view(text_).substr(begin, end_[row] - begin);
    }
    std::size_t total_size() const { return text_.size(); }

private:
    std::string text_;
    std::vector<std::size_t> end_;
};

}  // namespace

void write_graphml(const RunRecord& record, const Network& network, const GoAnnotations& go,
                   const std::function<void(std::string_view)>& put) {
    // One buffer, handed on whenever it passes the piece size: an element
    // is far smaller than the room kept beyond it, so it never reallocates.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const NodeIds ids(static_cast<std::size_t>(network.protein_count()));
    std::string text;
    text.reserve(kPiece + kPiece / 2);
    text += kHeader;
    auto hand_on_when_full = [&] {
        if (text.size() < kPiece) return;
        put(text);
        text.clear();
    };
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const auto row = static_cast<std::size_t>(p);
        text += "<node id=\"";
        text += ids[p];
        text += "\"><data key=\"d0\">";
        // A name longer than the piece is appended whole: the buffer grows for it.
        append_xml_text(text, network.name(p));
        text += "</data><data key=\"d1\">";
        append_number(text, network.degree(p));
        text += go.annotated(p) ? "</data><data key=\"d2\">true" : "</data><data key=\"d2\">false";
        text += "</data><data key=\"d3\">";
        append_number(text, record.complex_of[row]);
        text += "</data><data key=\"d4\">";
        text += status_name(record.status[row]);
        text += "</data></node>\n";
        hand_on_when_full();
    }
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const std::int32_t complex = record.complex_of[static_cast<std::size_t>(p)];
        const std::string_view source = ids[p];
        for (ProteinId q : network.neighbours_of(p)) {
            if (q < p) continue;  // each distinct pair once, from its smaller id
            const bool inside = complex >= 0 && record.complex_of[static_cast<std::size_t>(q)] == complex;
            text += "<edge source=\"";
            text += source;
            text += "\" target=\"";
            text += ids[q];
            if (inside) {
                text += "\"><data key=\"d5\">true</data><data key=\"d6\">";
                append_number(text, complex);
                text += "</data></edge>\n";
            } else {
                text += "\"><data key=\"d5\">false</data><data key=\"d6\">-1</data></edge>\n";
            }
            hand_on_when_full();
        }
    }
    text += "</graph>\n</graphml>\n";
    put(text);
}

std::string graphml_text(const RunRecord& record, const Network& network, const GoAnnotations& go) {
    std::string whole;
    write_graphml(record, network, go, [&](std::string_view piece) { whole += piece; });
    return whole;
}

}  // namespace ppi
