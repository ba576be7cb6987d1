#!/usr/bin/env python3
"""Validates JSON documents against a JSON Schema: validate-json.py SCHEMA DOCUMENT...

Ends with 0 when the schema is a valid one and every document holds to it, 1 (saying which and
why on standard output) when not, and 77 when the jsonschema module is not installed."""
import json
import sys

try:
    import jsonschema
except ImportError:
    print("the jsonschema module (Debian package python3-jsonschema) is not installed")
    sys.exit(77)


def main(schema_path, document_paths):
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema, format_checker=jsonschema.FormatChecker())
    failed = False
    for path in document_paths:
        with open(path, encoding="utf-8") as document_file:
            document = json.load(document_file)
        for error in validator.iter_errors(document):
            failed = True
            where = "/".join(str(part) for part in error.absolute_path)
            print(f"{path}: at '{where}': {error.message}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
