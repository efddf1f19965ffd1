"""Bad inputs raise Python exceptions with the program's messages: ValueError
for bad input, OSError for files, TypeError for arguments of the wrong kind;
never a crash of the interpreter."""

from __future__ import annotations

import math
from pathlib import Path

import pandas
import pytest

import ppi_complexes as pc
from conftest import program_message, run_program


@pytest.fixture
def files(tmp_path: Path) -> Path:
    (tmp_path / "ppi.txt").write_text("A B\nB C\nC A\nA D\n")
    (tmp_path / "go.txt").write_text("A GO:1\nB GO:1\n")
    (tmp_path / "truecomplex.txt").write_text("A B C\n")
    return tmp_path


def test_file_errors_are_the_programs(files: Path) -> None:
    missing = files / "missing.txt"
    with pytest.raises(FileNotFoundError) as error:
        pc.read_network(missing)
    assert str(error.value) == program_message(["--ppi", str(missing)], files)
    with pytest.raises(IsADirectoryError) as error:
        pc.read_annotations(files)
    assert str(error.value) == program_message(["--go", str(files)], files)


@pytest.mark.parametrize("option, text, call", [
    ("--ppi", "A B\nC\n", lambda path, f: pc.read_network(path)),
    ("--go", "A GO:1\nB\n", lambda path, f: pc.read_annotations(path)),
    ("--reference", "ComplexID\tComplexName\n", lambda path, f: pc.read_references(path, format="corum")),
])
def test_bad_files_raise_the_programs_message(files: Path, option: str, text: str, call) -> None:
    bad = files / "bad.txt"
    bad.write_text(text)
    with pytest.raises(ValueError) as error:
        call(bad, files)
    args = [option, str(bad)] + (["--reference-format", "corum"] if option == "--reference" else [])
    assert str(error.value) == program_message(args, files)


def test_bad_options_raise_the_programs_message(files: Path) -> None:
    with pytest.raises(ValueError) as error:
        pc.read_network(files / "ppi.txt", taxon="yeast")
    assert str(error.value) == program_message(["--taxon", "yeast"], files)
    with pytest.raises(ValueError) as error:
        pc.read_network(files / "ppi.txt", format="csv")
    assert str(error.value) == program_message(["--ppi-format", "csv"], files)
    with pytest.raises(ValueError) as error:
        pc.find_complexes(files / "ppi.txt", files / "go.txt", na_threshold=2)
    assert str(error.value) == program_message(["--na-threshold", "2"], files)
    with pytest.raises(ValueError) as error:
        pc.read_annotations(files / "go.txt", evidence_exclude=["IEA"])
    assert str(error.value) == program_message(["--ppi", str(files / "ppi.txt"), "--go", str(files / "go.txt"),
                                                "--evidence-exclude", "IEA"], files)


def test_outputs_fail_as_the_programs(files: Path) -> None:
    result = pc.find_complexes(files / "ppi.txt", files / "go.txt", files / "truecomplex.txt", warnings=False)
    ppi = str(files / "ppi.txt")
    with pytest.raises(ValueError) as error:
        result.write(ppi)
    assert str(error.value) == program_message(["--ppi", ppi, "-o", ppi], files)
    nowhere = str(files / "no" / "such" / "results.txt")
    with pytest.raises(OSError) as error:
        result.write(tsv=nowhere)
    assert str(error.value) == program_message(["--ppi", ppi, "--go", str(files / "go.txt"), "--tsv", nowhere], files)
    assert not (files / "results.txt").exists()


def test_in_memory_inputs_name_the_row() -> None:
    with pytest.raises(ValueError, match=r"^edges: edge 1: name 'B C' holds white space"):
        pc.Network.from_edges([("A", "B"), ("B C", "D")])
    with pytest.raises(ValueError, match=r"^edges: edge 0: empty name"):
        pc.Network.from_edges([("", "B")])
    with pytest.raises(ValueError, match=r"^edges: edge 2: missing name in column 'b'"):
        pc.Network.from_edges(pandas.DataFrame({"a": ["A", "B", "C"], "b": ["B", "C", math.nan]}))
    with pytest.raises(ValueError, match=r"^edges: no column 'x'"):
        pc.Network.from_edges(pandas.DataFrame({"a": ["A"], "b": ["B"]}), source="x")
    with pytest.raises(ValueError, match=r"^edges: edge 0: \('A',\) is not a pair of names"):
        pc.Network.from_edges([("A",)])
    with pytest.raises(ValueError, match=r"^references: complex 1 has no members"):
        pc.References.from_lists([["A"], []])
    with pytest.raises(ValueError, match=r"^annotations: annotation 0: name 'GO 1' holds white space"):
        pc.Annotations.from_pairs([("A", "GO 1")])


def test_wrong_kinds_and_missing_references(files: Path) -> None:
    with pytest.raises(TypeError):
        pc.find_complexes(42, files / "go.txt")
    with pytest.raises(TypeError):
        pc.read_network(None)
    with pytest.raises(TypeError):
        pc.References.from_lists("A B C")
    result = pc.find_complexes(files / "ppi.txt", files / "go.txt", warnings=False)
    with pytest.raises(ValueError, match="reference complexes"):
        result.metrics
    assert result.evaluation["true_complexes"] == 0


def test_warnings_are_the_programs(files: Path) -> None:
    (files / "ppi.txt").write_text("A B\nB C\nC A\nA D\nA B\n")
    with pytest.warns(pc.InputWarning) as caught:
        result = pc.find_complexes(files / "ppi.txt", files / "go.txt", files / "truecomplex.txt")
    assert [str(w.message) for w in caught] == result.warnings
    done = run_program(["-q", "--ppi", str(files / "ppi.txt"), "--go", str(files / "go.txt"),
                        "--reference", str(files / "truecomplex.txt"), "-o", "results.txt"], files)
    assert done.returncode == 0
    assert done.stderr.decode().splitlines() == ["ppi-complexes: warning: " + line for line in result.warnings]


def test_names_that_are_not_utf8(tmp_path: Path) -> None:
    # Bytes that are not UTF-8 come back as lone surrogates, and such a name
    # cannot go back in: an exception, not a crash.
    (tmp_path / "ppi.txt").write_bytes(b"A\xe9 B\nB C\n")
    net = pc.read_network(tmp_path / "ppi.txt")
    assert net.proteins() == ["A\udce9", "B", "C"]
    with pytest.raises(UnicodeEncodeError):
        pc.Network.from_edges([("A\udce9", "B")])
