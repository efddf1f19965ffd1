"""The table of runs that the workflow reads: one run per line, with its
three input files and its further options for ppi-complexes."""

import csv
import os
import shlex
from dataclasses import dataclass, field

COLUMNS = ("run", "ppi", "go", "reference", "options")

# The workflow names these outputs and inputs itself; a run that sets them
# would write where the workflow does not look.
MANAGED_OPTIONS = ("--ppi", "--go", "--reference", "-o", "--output", "--tsv", "--metrics", "--json", "--report",
                   "--write-network")


class RunTableError(Exception):
    """A message of the form 'FILE:LINE: what'."""


@dataclass
class Run:
    name: str
    ppi: str
    go: str
    reference: str
    options: list = field(default_factory=list)


def _check_name(name, where):
    # The name becomes a folder name and part of a Snakemake wildcard.
    if not name:
        raise RunTableError(f"{where}: empty run name")
    if name.startswith(".") or "/" in name or any(c.isspace() or ord(c) < 32 for c in name):
        raise RunTableError(f"{where}: run name '{name}' may not start with '.' or hold '/', blanks or control characters")


def _check_options(options, where):
    for option in options:
        name = option.split("=", 1)[0]
        if name in MANAGED_OPTIONS:
            raise RunTableError(f"{where}: option '{name}' is set by the workflow; give the file in its column instead")


def read_runs(path):
    """The runs of the table at `path`, in its order; relative input names
    are taken from the table's folder."""
    folder = os.path.dirname(os.path.abspath(path))
    runs = []
    seen = {}
    with open(path, newline="", encoding="utf-8") as table:
        rows = csv.reader(table, delimiter="\t", quoting=csv.QUOTE_NONE)
        header = next(rows, None)
        if header is None or tuple(h.strip() for h in header) != COLUMNS:
            raise RunTableError(f"{path}:1: the header must be the columns {' '.join(COLUMNS)}, separated by tabs")
        for line_number, row in enumerate(rows, start=2):
            if not row or all(not cell.strip() for cell in row):
                continue
            where = f"{path}:{line_number}"
            if len(row) == 4:
                row.append("")
            if len(row) != len(COLUMNS):
                raise RunTableError(f"{where}: {len(row)} columns, expected {len(COLUMNS)}")
            name, ppi, go, reference, options_text = (cell.strip() for cell in row)
            _check_name(name, where)
            if name in seen:
                raise RunTableError(f"{where}: run '{name}' is already on line {seen[name]}")
            seen[name] = line_number
            for column, value in (("ppi", ppi), ("go", go), ("reference", reference)):
                if not value:
                    raise RunTableError(f"{where}: no {column} file")
            try:
                options = shlex.split(options_text)
            except ValueError as error:
                raise RunTableError(f"{where}: options: {error}") from None
            _check_options(options, where)
            runs.append(Run(name, *(os.path.normpath(os.path.join(folder, f)) for f in (ppi, go, reference)), options))
    if not runs:
        raise RunTableError(f"{path}: no runs")
    return runs
