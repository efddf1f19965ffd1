// --write-network on a pair file: each distinct pair once, in order of first
// appearance, and the same run when the written file is read back; names a
// pair file cannot hold, and an output that would replace the network, are
// refused before anything is written.
#include <gtest/gtest.h>

#include <string>

#include "binary_runner.hpp"

namespace {

using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

// A byte-order mark, CR LF and a lone CR, tabs and blanks, a pair repeated
// in both orders, a self pair (twice), and proteins of degree above 3 so that
// the detection has groups to grow.
const std::string kPairs =
    "\xEF\xBB\xBF"
    "A B\r\nB\tA\nA C\rC D\n  D  A \nE E\nB C\nB D\nE E\nA E\nC B\nE B\nF A\n";
// Worked out by hand from kPairs: the repeats B A, C B and E E dropped, the
// rest as first written.
const std::string kEdges = "A\tB\nA\tC\nC\tD\nD\tA\nE\tE\nB\tC\nB\tD\nA\tE\nE\tB\nF\tA\n";
const std::string kGo = "A GO:1\nB GO:1\nC GO:1\nD GO:2\nE GO:1\nF GO:3\n";

TEST(WriteNetwork, PairFileGivesEachDistinctPairOnceAndReadsBackAsTheSameRun) {
    ScratchDir scratch;
    const auto first = scratch.make("first");
    write_bytes(first / "ppi.txt", kPairs);
    write_bytes(first / "go.txt", kGo);
    write_bytes(first / "truecomplex.txt", "A B C D\n");
    const ppi::testing::Outcome original =
        run_binary(first, {"--write-network", "network.tsv", "--json", "run.json"});
    ASSERT_EQ(original.status, 0) << original.err;
    EXPECT_EQ(read_bytes(first / "network.tsv"), kEdges);
    EXPECT_NE(read_bytes(first / "run.json").find("\"write-network\":\"network.tsv\""), std::string::npos);

    const auto second = scratch.make("second");
    write_bytes(second / "ppi.txt", kEdges);
    write_bytes(second / "go.txt", kGo);
    write_bytes(second / "truecomplex.txt", "A B C D\n");
    const ppi::testing::Outcome again = run_binary(second, {"--write-network", "-", "-q"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, kEdges) << "with -q, '-' is standard output";
    const ppi::testing::Outcome plain = run_binary(second);
    EXPECT_EQ(plain.out, original.out);
    EXPECT_EQ(read_bytes(second / "results.txt"), read_bytes(first / "results.txt"));
}

TEST(WriteNetwork, RefusesNamesAPairFileCannotHoldAndAnOutputThatIsAnInput) {
    ScratchDir scratch;
    const auto work = scratch.make("work");
    // PSI-MITAB cells are split at tabs only: this id holds a blank (which
    // also keeps the row from being detected, hence --ppi-format).
    write_bytes(work / "net.txt",
                "uniprotkb:P 1\tuniprotkb:P2\t-\t-\t-\t-\t-\t-\t-\ttaxid:9606\ttaxid:9606\t-\t-\t-\t-\n");
    write_bytes(work / "go.txt", "");
    write_bytes(work / "network.tsv", "former\n");
    const ppi::testing::Outcome blank = run_binary(work, {"--ppi", "net.txt", "--ppi-format", "mitab", "--write-network", "network.tsv"});
    EXPECT_EQ(blank.status, 1);
    EXPECT_EQ(blank.out, "");
    EXPECT_EQ(blank.err,
              "ppi-complexes: net.txt: the name 'P 1' holds white space, so --write-network cannot write it as a "
              "pair file, which splits names at white space; name the proteins by another column (--id, "
              "--id-namespace)\n");
    EXPECT_EQ(read_bytes(work / "network.tsv"), "former\n");

    // A second byte-order mark: the first is dropped, the second starts the
    // first name, which a pair file would drop in its turn.
    write_bytes(work / "marked.txt", "\xEF\xBB\xBF\xEF\xBB\xBF" "A B\n");
    const ppi::testing::Outcome marked = run_binary(work, {"--ppi", "marked.txt", "--write-network", "network.tsv"});
    EXPECT_EQ(marked.status, 1);
    EXPECT_EQ(marked.err,
              "ppi-complexes: marked.txt: the name '\xEF\xBB\xBF" "A' starts with the bytes of a byte-order mark (EF BB "
              "BF), which a pair file drops from its start, so --write-network cannot write it; remove those bytes "
              "from the name\n");
    EXPECT_EQ(read_bytes(work / "network.tsv"), "former\n");

    const ppi::testing::Outcome clash = run_binary(work, {"--ppi", "net.txt", "--write-network", "./net.txt"});
    EXPECT_EQ(clash.status, 2);
    EXPECT_EQ(clash.err,
              "ppi-complexes: --write-network './net.txt' is the same file as --ppi 'net.txt'; an output may not "
              "replace an input\n");
    const ppi::testing::Outcome twice = run_binary(work, {"--tsv", "x.tsv", "--write-network", "x.tsv"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err,
              "ppi-complexes: --write-network 'x.tsv' is the same file as --tsv 'x.tsv'; each output needs a file "
              "of its own\n");
}

}  // namespace
