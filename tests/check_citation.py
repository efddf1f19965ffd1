#!/usr/bin/env python3
"""Checks CITATION.cff against the rules of the Citation File Format 1.2.0
that a citing tool relies on: read by PyYAML, validated with jsonschema
against the keys, types and patterns below (the schema's required keys, its
person and entity shapes, the reference types used, DOI and date patterns).
Exits with 1 and one line per problem otherwise.
usage: check_citation.py CITATION.cff"""
import datetime
import sys

import jsonschema
import yaml

DOI = r"^10\.\d{4,9}(\.\d+)?/[A-Za-z0-9:/_;\-\.\(\)\[\]\\]+$"
PERSON = {
    "type": "object",
    "additionalProperties": False,
    "required": ["family-names"],
    "properties": {k: {"type": "string", "minLength": 1} for k in (
        "family-names", "given-names", "name-particle", "name-suffix", "affiliation", "email", "orcid",
        "website", "alias", "address", "city", "country")},
}
ENTITY = {
    "type": "object",
    "additionalProperties": False,
    "required": ["name"],
    "properties": {k: {"type": "string", "minLength": 1} for k in (
        "name", "address", "city", "country", "email", "orcid", "website", "alias")},
}
AUTHORS = {"type": "array", "minItems": 1, "items": {"oneOf": [PERSON, ENTITY]}}
NUMBER_OR_TEXT = {"anyOf": [{"type": "integer"}, {"type": "string", "minLength": 1}]}
REFERENCE = {
    "type": "object",
    "additionalProperties": False,
    "required": ["authors", "title", "type"],
    "properties": {
        "type": {"enum": ["article", "book", "software", "conference-paper", "report", "thesis", "generic"]},
        "title": {"type": "string", "minLength": 1},
        "authors": AUTHORS,
        "journal": {"type": "string", "minLength": 1},
        "volume": NUMBER_OR_TEXT,
        "issue": NUMBER_OR_TEXT,
        "start": NUMBER_OR_TEXT,
        "end": NUMBER_OR_TEXT,
        "year": {"type": "integer"},
        "doi": {"type": "string", "pattern": DOI},
        "url": {"type": "string", "pattern": "^https?://"},
    },
}
SCHEMA = {
    "type": "object",
    "additionalProperties": False,
    "required": ["authors", "cff-version", "message", "title"],
    "properties": {
        "cff-version": {"type": "string", "pattern": r"^1\.2\.0$"},
        "message": {"type": "string", "minLength": 1},
        "type": {"enum": ["software", "dataset"]},
        "title": {"type": "string", "minLength": 1},
        "abstract": {"type": "string", "minLength": 1},
        "authors": AUTHORS,
        "version": NUMBER_OR_TEXT,
        "date-released": {"type": "string", "pattern": r"^\d{4}-\d{2}-\d{2}$"},
        "doi": {"type": "string", "pattern": DOI},
        "license": {"type": "string", "minLength": 1},
        "repository-code": {"type": "string", "pattern": "^https?://"},
        "url": {"type": "string", "pattern": "^https?://"},
        "keywords": {"type": "array", "items": {"type": "string", "minLength": 1}},
        "references": {"type": "array", "items": REFERENCE},
        "preferred-citation": REFERENCE,
    },
}


def main(path):
    with open(path, encoding="utf-8") as file:
        document = yaml.safe_load(file)
    # YAML reads an unquoted date as a date; CFF wants the text.
    if isinstance(document, dict) and isinstance(document.get("date-released"), datetime.date):
        document["date-released"] = document["date-released"].isoformat()
    validator = jsonschema.Draft7Validator(SCHEMA)
    problems = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
    for problem in problems:
        where = "/".join(str(part) for part in problem.path) or "(top)"
        print(f"{path}: {where}: {problem.message}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
