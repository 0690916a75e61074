# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a CSV channel list by the rules CHIRP (every build since 2023)
applies when it loads one, and prints "channels N" for the rows it would
take; exits with a message naming the line on the first row it would
refuse, and when it would take none ("No channels found").
Usage: python3 chirp_csv_check.py FILE.csv

The rules: Location is an integer (int() of the text); Frequency and
Offset are MHz with at most 6 decimals (or "N MHz", "N kHz"); Duplex is
empty, "+", "-", "split" or "off"; Tone one of CHIRP's tone modes; the
tone frequencies CHIRP's tones; Mode one of CHIRP's modes; TStep a number;
Skip empty, "S" or "P"; Power digits (watts), or a number with an optional
"W" - an empty Power is refused, as CHIRP refuses it with its "Invalid
power" error, and so is another unit; DtcsCode one of the DCS codes;
DtcsPolarity two of N and R; every row as many fields as the header."""
import csv
import re
import sys

MODES = {"WFM", "FM", "NFM", "AM", "NAM", "DV", "USB", "LSB", "CW", "RTTY", "DIG", "PKT", "NCW",
         "NCWR", "CWR", "P25", "Auto", "RTTYR", "FSK", "FSKR", "DMR", "DN", "NXDN"}
TONE_MODES = {"", "Tone", "TSQL", "DTCS", "DTCS-R", "TSQL-R", "Cross"}
DUPLEXES = {"", "+", "-", "split", "off"}
CROSS_MODES = {"Tone->Tone", "DTCS->", "->DTCS", "Tone->DTCS", "DTCS->Tone", "->Tone",
               "DTCS->DTCS", "Tone->"}


def freq(text):
    text = text.strip()
    if text == "":
        return 0
    if text.endswith(" MHz"):
        return freq(text.split(" ")[0])
    if text.endswith(" kHz"):
        return int(text.split(" ")[0]) * 1000
    if "." in text:
        mhz, khz = text.split(".")
        if len(khz.ljust(6, "0")) > 6:
            raise ValueError(f"Invalid kHz value: {khz}")
        return int(mhz or "0") * 1000000 + int(khz.ljust(6, "0"))
    return int(text) * 1000000


def power(text):
    if text.isdigit():
        return int(text)
    match = re.match(r"^\s*([0-9.]+)\s*([Ww]?)\s*$", text)
    if not match:
        raise ValueError(f"Invalid power: {text!r}")
    return float(match.group(1))


def one_of(values):
    def check(text):
        if text not in values:
            raise ValueError(f"{text!r} is not in the valid list")
        return text
    return check


def tone(text):
    if not 50 < float(text) < 300:
        raise ValueError(f"{text!r} is not a valid tone")
    return text


def dtcs(text):
    if any(c not in "01234567" for c in text) or int(text) > 777:
        raise ValueError(f"{text!r} is not a DCS code")
    return text


COLUMNS = {
    "Location": int, "Frequency": freq, "Duplex": one_of(DUPLEXES), "Offset": freq,
    "Tone": one_of(TONE_MODES), "rToneFreq": tone, "cToneFreq": tone, "DtcsCode": dtcs,
    "DtcsPolarity": one_of({"NN", "NR", "RN", "RR"}), "RxDtcsCode": dtcs,
    "CrossMode": one_of(CROSS_MODES), "Mode": one_of(MODES), "TStep": float,
    "Skip": one_of({"", "S", "P"}), "Power": power,
}


def main():
    with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    header, taken = rows[0], 0
    for number, row in enumerate(rows[1:], 2):
        if row and row[0].startswith("#"):
            continue
        if len(row) != len(header):
            sys.exit(f"line {number}: {len(row)} fields under a header of {len(header)}")
        values = dict(zip(header, row))
        for column, check in COLUMNS.items():
            if column not in values:
                continue
            try:
                check(values[column])
            except ValueError as error:
                sys.exit(f"line {number}: [{column}] {error}")
        if freq(values.get("Frequency", "")) != 0:
            taken += 1
    if taken == 0:
        sys.exit("No channels found")
    print(f"channels {taken}")


main()
