// The HTML report's own pieces: escaping at the one place where text becomes
// markup, the JSON block, the layout of the drawings, the chart ticks, the
// digests of the page's policy, and whole runs with --report
// (reproducibility, SOURCE_DATE_EPOCH, hostile names, the policy). What a browser shows is checked in tests/browser/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "binary_runner.hpp"
#include "export/content_hash.hpp"
#include "export/html_chart.hpp"
#include "export/html_escape.hpp"
#include "export/html_layout.hpp"
#include "export/html_report.hpp"
#include "scratch_files.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::testing::copy_example;
using ppi::testing::count_of;
using ppi::testing::EnvironmentVariable;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(HtmlText, EscapesMarkupAndRepairsBytes) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"YAL001C", "YAL001C"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"</script><script>alert(1)</script>", "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a&b\"c'd", "a&amp;b&quot;c&#39;d"},
        {"&amp;", "&amp;amp;"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA7\xAC", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA7\xAC"},  // 2, 3 and 4 bytes
        {"tab\tand\nline", "tab\tand\nline"},
        {"bad\xFFname", "bad" + kReplacement + "name"},
        {"\xC0\xAF", kReplacement + kReplacement},                  // overlong '/'
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // above U+10FFFF
        {"cut\xE2\x82", "cut" + kReplacement + kReplacement},        // a sequence cut short
        {std::string("nul\0x", 5), "nul" + kReplacement + "x"},
        {"cr\rdel\x7F", "cr" + kReplacement + "del" + kReplacement},
    };
    for (const Case& c : cases) EXPECT_EQ(ppi::html_text(c.input), c.expected) << c.input;
}

TEST(HtmlJsonForScript, NothingCanCloseTheElementAndTheDocumentReadsTheSame) {
    const nlohmann::json document = {{"name", "</script><script>alert(1)</script>"}, {"comment", "<!-- & -->"}};
    const std::string text = ppi::json_for_script(document.dump());
    EXPECT_EQ(text, R"({"comment":"\u003c!-- \u0026 --\u003e","name":"\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e"})");
    EXPECT_EQ(text.find('<'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(text), document);
}

// Undoes the percent-encoding of a data: URL's body (the test's own reading).
std::string percent_decoded(const std::string& text) {
    std::string bytes;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 2 < text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(k + 1, 2), nullptr, 16));
            k += 2;
        } else {
            bytes += text[k];
        }
    }
    return bytes;
}

TEST(HtmlDataUrl, EveryByteComesBackAndNothingLeavesTheAttribute) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", "data:text/plain,"},
        {"complex\tsize\nA\\,B(1)\r\n", "data:text/plain,complex%09size%0AA%5C,B(1)%0D%0A"},
        {"\"'<>&%# ?", "data:text/plain,%22%27%3C%3E%26%25%23%20%3F"},
        {"caf\xC3\xA9 \xFF", "data:text/plain,caf%C3%A9%20%FF"},
    };
    for (const Case& c : cases) {
        const std::string url = ppi::data_url("text/plain", c.bytes);
        EXPECT_EQ(url, c.expected);
        EXPECT_EQ(percent_decoded(url.substr(url.find(',') + 1)), c.bytes);
    }
}

std::vector<ppi::LayoutEdge> clique(std::uint32_t first, std::uint32_t size) {
    std::vector<ppi::LayoutEdge> edges;
    for (std::uint32_t a = first; a < first + size; ++a) {
        for (std::uint32_t b = a + 1; b < first + size; ++b) edges.emplace_back(a, b);
    }
    return edges;
}

TEST(HtmlLayout, SameSeedSamePositionsInsideTheUnitSquare) {
    const std::vector<ppi::LayoutEdge> edges = clique(0, 7);
    const auto first = ppi::force_layout(7, edges, 42);
    const auto again = ppi::force_layout(7, edges, 42);
    const auto other = ppi::force_layout(7, edges, 43);
    ASSERT_EQ(first.size(), 7u);
    bool differs = false;
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k].x, again[k].x);
        EXPECT_EQ(first[k].y, again[k].y);
        EXPECT_GE(first[k].x, 0.0);
        EXPECT_LE(first[k].x, 1.0);
        EXPECT_GE(first[k].y, 0.0);
        EXPECT_LE(first[k].y, 1.0);
        differs = differs || first[k].x != other[k].x;
    }
    EXPECT_TRUE(differs);
}

TEST(HtmlLayout, NodesOfAPieceStayApartAndPiecesDoNotOverlap) {
    // Two cliques of five and two lone nodes: each piece gets its own box.
    std::vector<ppi::LayoutEdge> edges = clique(0, 5);
    for (const auto& edge : clique(5, 5)) edges.push_back(edge);
    const auto points = ppi::component_layout(12, edges, 7);
    ASSERT_EQ(points.size(), 12u);
    auto box = [&](std::uint32_t first, std::uint32_t size) {
        double box_min_x = 2, box_max_x = -1, box_min_y = 2, box_max_y = -1;
        for (std::uint32_t k = first; k < first + size; ++k) {
            box_min_x = std::min(box_min_x, points[k].x);
            box_max_x = std::max(box_max_x, points[k].x);
            box_min_y = std::min(box_min_y, points[k].y);
            box_max_y = std::max(box_max_y, points[k].y);
        }
        return std::vector<double>{box_min_x, box_max_x, box_min_y, box_max_y};
    };
    const auto a = box(0, 5), b = box(5, 5);
    const bool apart = a[1] < b[0] || b[1] < a[0] || a[3] < b[2] || b[3] < a[2];
    EXPECT_TRUE(apart);
    // Inside a piece no two nodes fall together: a clique of five spreads out.
    for (std::uint32_t i = 0; i < 5; ++i) {
        for (std::uint32_t j = i + 1; j < 5; ++j) {
            EXPECT_GT(std::hypot(points[i].x - points[j].x, points[i].y - points[j].y), 0.05) << i << " " << j;
        }
    }
    for (std::uint32_t lone : {10u, 11u}) {
        EXPECT_TRUE(points[lone].x < a[0] || points[lone].x > a[1] || points[lone].y < a[2] || points[lone].y > a[3]);
    }
}

TEST(HtmlLayout, TinyComplexes) {
    EXPECT_TRUE(ppi::component_layout(0, {}, 1).empty());
    const auto one = ppi::component_layout(1, {}, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, 0.5);
    const std::vector<ppi::LayoutEdge> pair = {{0, 1}};
    const auto two = ppi::component_layout(2, pair, 1);
    EXPECT_NE(two[0].x == two[1].x && two[0].y == two[1].y, true);
}

TEST(HtmlChartTicks, LinearStepsOfOneTwoFiveAndDecades) {
    struct Case {
        double min, max;
        bool log;
        std::vector<double> ticks;
    };
    const std::vector<Case> cases = {
        {0.0, 10.0, false, {0, 2, 4, 6, 8, 10}},
        {0.0, 1.0, false, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}},
        {0.0, 37.0, false, {0, 10, 20, 30}},
        {1.0, 1000.0, true, {1, 10, 100, 1000}},
        {5.0, 5.0, false, {}},
    };
    for (const Case& c : cases) {
        ppi::ChartAxis axis;
        axis.min = c.min;
        axis.max = c.max;
        axis.log = c.log;
        const std::vector<double> ticks = ppi::chart_ticks(axis);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.max;
        for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_DOUBLE_EQ(ticks[k], c.ticks[k]);
    }
}

TEST(HtmlReportDate, UtcFromSecondsSince1970) {
    EXPECT_EQ(ppi::report_date(0), "1970-01-01 00:00:00 UTC");
    EXPECT_EQ(ppi::report_date(1765584000), "2025-12-13 00:00:00 UTC");
}

TEST(HtmlPolicyHash, Sha256InBase64AsAPolicyNamesIt) {
    // FIPS 180-2's examples, their digests written in base64.
    EXPECT_EQ(ppi::policy_hash(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
    EXPECT_EQ(ppi::policy_hash("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
    EXPECT_EQ(ppi::policy_hash("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "'sha256-JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE='");
}

// ---- whole runs ---------------------------------------------------------------

TEST(HtmlReportRun, SourceDateEpochMakesTwoRunsByteIdentical) {
    ScratchDir scratch;
    const fs::path first = scratch.make("first"), second = scratch.make("second");
    copy_example(first);
    copy_example(second);
    const EnvironmentVariable epoch("SOURCE_DATE_EPOCH", "1765584000");
    const Outcome a = run_binary(first, {"-q", "--report", "report.html"});
    const Outcome b = run_binary(second, {"-q", "--report", "report.html"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string page = read_bytes(first / "report.html");
    EXPECT_EQ(page, read_bytes(second / "report.html"));
    EXPECT_NE(page.find("2025-12-13 00:00:00 UTC"), std::string::npos);
    EXPECT_NE(page.find("not recorded (SOURCE_DATE_EPOCH is set)"), std::string::npos);
    EXPECT_EQ(a.out, "");
    // The results are those of a run without the report.
    const fs::path plain = scratch.make("plain");
    copy_example(plain);
    ASSERT_EQ(run_binary(plain, {"-q"}).status, 0);
    EXPECT_EQ(read_bytes(first / "results.txt"), read_bytes(plain / "results.txt"));
}

TEST(HtmlReportRun, WithoutSourceDateEpochTheDateIsTheRunsAndTheTimeIsShown) {
    ScratchDir scratch;
    copy_example(scratch.path());
    const EnvironmentVariable epoch("SOURCE_DATE_EPOCH", nullptr);
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(run_binary(scratch.path(), {"-q", "--report", "report.html"}).status, 0);
    const std::time_t after = std::time(nullptr);
    const std::string page = read_bytes(scratch.path() / "report.html");
    bool dated = false;
    for (std::time_t t = before; t <= after; ++t) dated = dated || page.find(ppi::report_date(t)) != std::string::npos;
    EXPECT_TRUE(dated);
    EXPECT_EQ(page.find("not recorded"), std::string::npos);
}

TEST(HtmlReportRun, ABadSourceDateEpochIsRejectedBeforeAnythingIsWritten) {
    for (const char* value : {"", "yesterday", "-5", "12.5", "1e9", "99999999999999999999"}) {
        ScratchDir scratch;
        copy_example(scratch.path());
        write_bytes(scratch.path() / "results.txt", "former");
        const EnvironmentVariable epoch("SOURCE_DATE_EPOCH", value);
        const Outcome run = run_binary(scratch.path(), {"--report", "report.html"});
        EXPECT_EQ(run.status, 1) << value;
        EXPECT_EQ(run.out, "") << value;
        EXPECT_EQ(run.err, std::string("ppi-complexes: SOURCE_DATE_EPOCH: not a whole number of seconds since 1970: '") +
                               value + "'\n");
        EXPECT_FALSE(fs::exists(scratch.path() / "report.html")) << value;
        EXPECT_EQ(read_bytes(scratch.path() / "results.txt"), "former");
        // Without --report the variable is not read at all.
        EXPECT_EQ(run_binary(scratch.path(), {"-q"}).status, 0) << value;
    }
}

TEST(HtmlReportRun, HostileNamesStayText) {
    ScratchDir scratch;
    const std::vector<std::string> clique = {"P1", "P2", "P3", "<img/src=x/onerror=alert(1)>",
                                             "</script><script>alert(1)</script>", "<!--"};
    std::string ppi, go;
    for (std::size_t a = 0; a < clique.size(); ++a) {
        for (std::size_t b = a + 1; b < clique.size(); ++b) ppi += clique[a] + " " + clique[b] + "\n";
        go += clique[a] + " <svg/onload=alert(1)>\n" + clique[a] + " GO:0005634\n";
    }
    write_bytes(scratch.path() / "ppi.txt", ppi);
    write_bytes(scratch.path() / "go.txt", go);
    write_bytes(scratch.path() / "truecomplex.txt", "P1 P2 </script><script>alert(1)</script>\n");
    const Outcome run = run_binary(scratch.path(), {"-q", "--report", "report.html"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = read_bytes(scratch.path() / "report.html");
    EXPECT_EQ(count_of(page, "<script"), 2u);   // the data and the page's own script
    EXPECT_EQ(count_of(page, "</script>"), 2u);
    EXPECT_EQ(count_of(page, "<img"), 0u);
    EXPECT_EQ(count_of(page, "<svg/"), 0u);
    EXPECT_EQ(count_of(page, "<!--"), 0u);
    EXPECT_NE(page.find("&lt;img/src=x/onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // The embedded data read back to the names as they are.
    const std::size_t start = page.find("<script type=\"application/json\" id=\"run-data\">");
    ASSERT_NE(start, std::string::npos);
    const std::size_t open_end = page.find('>', start) + 1;
    const nlohmann::json data = nlohmann::json::parse(page.substr(open_end, page.find("</script>", open_end) - open_end));
    std::vector<std::string> members;
    for (const auto& complex : data["complexes"]) {
        for (const auto& name : complex["members"]) members.push_back(name.get<std::string>());
    }
    std::sort(members.begin(), members.end());
    std::vector<std::string> expected = clique;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected);
}

// The page's policy runs its own style and script, named by their digests,
// and nothing else: no 'unsafe-inline', no style attribute, no handler
// attribute (what a browser makes of it is checked in tests/browser/).
TEST(HtmlReportRun, ThePolicyNamesTheInlineStyleAndScriptByTheirDigests) {
    ScratchDir scratch;
    copy_example(scratch.path());
    ASSERT_EQ(run_binary(scratch.path(), {"-q", "--report", "report.html"}).status, 0);
    const std::string page = read_bytes(scratch.path() / "report.html");
    auto between = [&](const std::string& open, const std::string& close) {
        const std::size_t start = page.find(open);
        if (start == std::string::npos) return std::string("(missing)");
        const std::size_t end = page.find(close, start + open.size());
        return page.substr(start + open.size(), end - start - open.size());
    };
    const std::string style = between("<style>", "</style>");
    const std::string script = between("<script>", "</script>");
    EXPECT_EQ(between("<meta http-equiv=\"Content-Security-Policy\" content=\"", "\">"),
              "default-src 'none'; style-src " + ppi::policy_hash(style) + "; script-src " + ppi::policy_hash(script) +
                  "; img-src data:");
    EXPECT_EQ(count_of(page, "<style"), 1u);
    EXPECT_EQ(count_of(page, "unsafe"), 0u);
    EXPECT_EQ(count_of(page, " style="), 0u);
    EXPECT_EQ(count_of(page, " onclick="), 0u);
    // Every section's height has its rule.
    EXPECT_NE(page.find("<article class=\"complex h"), std::string::npos);
    for (std::size_t at = page.find("<article class=\"complex h"); at != std::string::npos;
         at = page.find("<article class=\"complex h", at + 1)) {
        const std::size_t start = at + std::string("<article class=\"complex h").size();
        const std::string height = page.substr(start, page.find('"', start) - start);
        EXPECT_NE(style.find("article.complex.h" + height + "{contain-intrinsic-size:auto " + height + "px}"),
                  std::string::npos)
            << height;
    }
}

// The page explains every column, links the table as --tsv writes it (a
// data: URL, which downloads without a script), keeps the terms past the first ten in a
// closed <details>, and says "not defined" where an empty run has no figure.
TEST(HtmlReportRun, ExplainsItsColumnsEmbedsTheTableAndKeepsEveryTerm) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    copy_example(work);
    ASSERT_EQ(run_binary(work, {"-q", "--report", "report.html", "--tsv", "table.tsv"}).status, 0);
    const std::string page = read_bytes(work / "report.html");
    const std::string tsv = read_bytes(work / "table.tsv");
    const std::string opening = "<a id=\"download-tsv\" download=\"complexes.tsv\" href=\"data:text/tab-separated-values;charset=utf-8,";
    const std::size_t at = page.find(opening);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = page.find('"', at + opening.size());
    EXPECT_EQ(percent_decoded(page.substr(at + opening.size(), end - at - opening.size())), tsv);
    // The fifteen headings of the table, each with its explanation.
    const std::size_t head = page.find("id=\"complex-table\"");
    const std::string headings = page.substr(head, page.find("</thead>", head) - head);
    EXPECT_EQ(count_of(headings, "</th>"), 15u);
    EXPECT_EQ(count_of(headings, "<th data-type=\"num\" title=\"") + count_of(headings, "<th title=\""), 15u);
    EXPECT_NE(page.find("<dt>density</dt><dd>2·inside / (n·(n−1)); NA for n &lt; 2</dd>"), std::string::npos);
    EXPECT_NE(page.find("id=\"download-json\" href=\"#table\" download=\"run.json\""), std::string::npos);
    // Every term a complex tested is on the page: the first ten in place,
    // the others in a closed <details>.
    const nlohmann::json run = nlohmann::json::parse(
        [&] {
            const std::string data = "<script type=\"application/json\" id=\"run-data\">";
            const std::size_t from = page.find(data) + data.size();
            return page.substr(from, page.find("</script>", from) - from);
        }());
    std::size_t more = 0, first_terms = 0, other_terms = 0;
    for (const auto& complex : run["complexes"]) {
        const std::size_t n = complex["go_enrichment"].size();
        first_terms += std::min<std::size_t>(n, 10);
        other_terms += n - std::min<std::size_t>(n, 10);
        if (n > 10) ++more;
    }
    ASSERT_GT(more, 0u) << "the example has a complex of more than ten tested terms";
    EXPECT_EQ(count_of(page, "<tr><td><a class=\"go\" href="), first_terms);
    EXPECT_EQ(count_of(page, "<details class=\"more-terms\"><summary>"), more);
    EXPECT_EQ(count_of(page, "<details class=\"more-terms\" open"), 0u);
    std::size_t rows_inside = 0;
    for (std::size_t from = page.find("<details class=\"more-terms\">"); from != std::string::npos;
         from = page.find("<details class=\"more-terms\">", from + 1)) {
        rows_inside += count_of(page.substr(from, page.find("</details>", from) - from), "<tr><td>");
    }
    EXPECT_EQ(rows_inside, other_terms);

    // An empty run: no interaction, no annotation, no reference.
    const fs::path empty = scratch.make("empty");
    write_bytes(empty / "ppi.txt", "");
    write_bytes(empty / "go.txt", "");
    write_bytes(empty / "truecomplex.txt", "");
    ASSERT_EQ(run_binary(empty, {"-q", "--report", "report.html"}).status, 0);
    const std::string empty_page = read_bytes(empty / "report.html");
    EXPECT_EQ(empty_page.find("nan<"), std::string::npos);
    EXPECT_EQ(empty_page.find(">nan"), std::string::npos);
    EXPECT_EQ(empty_page.find(">-nan"), std::string::npos);
    EXPECT_NE(empty_page.find("<dd>not defined (nothing to count)</dd>"), std::string::npos);
}

}  // namespace
