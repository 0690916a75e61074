# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a CSV file with Python's csv module and prints the header, then one
line per row, "column=value" joined by "|", each value with repr() so that
blanks and line ends show.  Usage: python3 csv_reader_check.py FILE.csv"""
import csv
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, strict=True))
print("header " + "|".join(rows[0]))
for row in rows[1:]:
    if len(row) != len(rows[0]):
        sys.exit(f"a row of {len(row)} fields under a header of {len(rows[0])}")
    print("|".join(f"{name}={value!r}" for name, value in zip(rows[0], row) if value))
