"""Times the Python module on one dataset, in one process, as a notebook
runs it: the network from an in-memory pandas DataFrame, the annotations and
reference complexes read from their files, the run, and results.txt written;
that is the program's work on the same files (`ppi-complexes -q`).
Prints the medians in milliseconds: "WHOLE FIND_COMPLEXES", and checks that
every run writes the same results.txt as `--expect` (the program's).

usage: PYTHONPATH=BUILD/python /usr/bin/python3 bench/python_bench.py FOLDER RUNS WORK EXPECTED_RESULTS
"""

import statistics
import sys
import time
from pathlib import Path

import pandas

import ppi_complexes as pc


def main() -> int:
    folder, runs, work, expected = Path(sys.argv[1]), int(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
    edges = pandas.read_csv(folder / "ppi.txt", sep="\t", header=None, names=["a", "b"], dtype=str,
                            keep_default_na=False)
    whole, find = [], []
    for _ in range(runs):
        start = time.perf_counter()
        net = pc.Network.from_edges(edges, "a", "b")
        go = pc.read_annotations(folder / "go.txt")
        ref = pc.read_references(folder / "truecomplex.txt")
        found = time.perf_counter()
        result = pc.find_complexes(net, go, ref, warnings=False)
        done = time.perf_counter()
        result.write(work / "results.txt")
        end = time.perf_counter()
        whole.append(end - start)
        find.append(done - found)
        if (work / "results.txt").read_bytes() != expected.read_bytes():
            print("results.txt differs from the program's", file=sys.stderr)
            return 1
    print(f"{statistics.median(whole) * 1000:.1f} {statistics.median(find) * 1000:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
