"""The core runs without the GIL: a run in one thread lets another thread
work meanwhile, and runs in several threads give the runs made one at a time."""

from __future__ import annotations

import os
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import ppi_complexes as pc
from conftest import DATASETS


def feed_fifo_while_reading(fifo: Path, content: bytes, read) -> object:
    """Runs read() in a thread; the reading waits on the FIFO, which this
    thread then opens and fills, Python code that could not run if the reading
    held the GIL (the test would then hang until CTest's time-out)."""
    os.mkfifo(fifo)
    outcome = {}

    def work() -> None:
        try:
            outcome["value"] = read()
        except BaseException as error:  # handed to the test below
            outcome["error"] = error

    thread = threading.Thread(target=work, daemon=True)
    thread.start()
    descriptor = os.open(fifo, os.O_WRONLY)  # waits for the reader to open its end
    with os.fdopen(descriptor, "wb") as writer:
        for start in range(0, len(content), 4096):
            writer.write(content[start:start + 4096])
    thread.join()
    if "error" in outcome:
        raise outcome["error"]
    return outcome["value"]


def test_reading_releases_the_gil(yeast: Path, tmp_path: Path) -> None:
    content = (yeast / "ppi.txt").read_bytes()
    net = feed_fifo_while_reading(tmp_path / "ppi.fifo", content, lambda: pc.read_network(tmp_path / "ppi.fifo"))
    assert net.proteins() == pc.read_network(yeast / "ppi.txt").proteins()


def test_a_run_releases_the_gil(yeast: Path, tmp_path: Path) -> None:
    # The run itself waits on the FIFO: its term names (--go-names) are read inside find_complexes.
    net = pc.read_network(yeast / "ppi.txt")
    go = pc.read_annotations(yeast / "go.txt")
    obo = b"format-version: 1.2\n\n[Term]\nid: GO:0005634\nname: nucleus\nnamespace: cellular_component\n"
    (tmp_path / "go.obo").write_bytes(obo)
    plain = pc.find_complexes(net, go, warnings=False, go_names=tmp_path / "go.obo")
    fifo = tmp_path / "names.fifo"
    result = feed_fifo_while_reading(fifo, obo, lambda: pc.find_complexes(net, go, warnings=False, go_names=fifo))
    assert result.complexes == plain.complexes
    assert result.table_tsv() == plain.table_tsv()


def test_runs_in_threads_equal_runs_one_at_a_time() -> None:
    folders = [DATASETS[name] for name in sorted(DATASETS)][:4]
    inputs = [(pc.read_network(f / "ppi.txt"), pc.read_annotations(f / "go.txt"), pc.read_references(f / "truecomplex.txt"))
              for f in folders]
    alone = [pc.find_complexes(*i, warnings=False) for i in inputs]
    with ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda i: pc.find_complexes(*i, warnings=False), inputs * 2))
    for k, result in enumerate(together):
        expected = alone[k % len(alone)]
        assert result.complexes == expected.complexes
        assert result.metrics == expected.metrics
    # One result asked for its table from several threads builds its record once.
    with ThreadPoolExecutor(max_workers=4) as pool:
        tables = list(pool.map(lambda _: together[0].table_tsv(), range(4)))
    assert tables == [alone[0].table_tsv()] * 4
