# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an ADX file with Python's XML parser, checks it against ADX's own
rules, and prints the header's fields, then one line per record,
"name=value" sorted by name and joined by "|".  Exits with a message on
the first rule broken.  Usage: python3 adx_check.py FILE.adx

The rules: the root is ADX holding HEADER, then RECORDS of RECORD
elements; every field is an element named in upper case without children;
only APP (with PROGRAMID, FIELDNAME and TYPE) and USERDEF (with FIELDID
and TYPE in the header, FIELDNAME in a record) carry attributes, and an
application's field is never an element named APP_...; fields of the
String types hold printable ASCII only, the _INTL fields any character but
a line break (the three multiline ones CR LF pairs as well); the dates
and times of a contact are of ADIF's Date and Time types (YYYYMMDD of a
real day from 1930, HHMM or HHMMSS of a real time of day); the header
names ADIF_VER."""
import datetime
import re
import sys
import xml.etree.ElementTree as ET

HEADER_FIELDS = {"ADIF_VER", "CREATED_TIMESTAMP", "PROGRAMID", "PROGRAMVERSION", "USERDEF", "APP"}
MULTILINE_INTL = {"ADDRESS_INTL", "NOTES_INTL", "QSLMSG_INTL"}
DATE_FIELDS = {"QSO_DATE", "QSO_DATE_OFF"}
TIME_FIELDS = {"TIME_ON", "TIME_OFF"}
NAME = re.compile(r"[A-Z][A-Z0-9_]*\Z")


def fail(text):
    sys.exit("adx_check: " + text)


def is_date(value):
    if not re.fullmatch(r"[0-9]{8}", value) or int(value[:4]) < 1930:
        return False
    try:
        datetime.date(int(value[:4]), int(value[4:6]), int(value[6:]))
    except ValueError:
        return False
    return True


def is_time(value):
    if not re.fullmatch(r"[0-9]{4}([0-9]{2})?", value):
        return False
    seconds = int(value[4:]) if len(value) == 6 else 0
    return int(value[:2]) < 24 and int(value[2:4]) < 60 and seconds < 60


def check_field(element, where):
    name = element.tag
    if not NAME.match(name):
        fail(f"{where}: field name {name!r} is not upper case")
    if name.startswith("APP_"):
        fail(f"{where}: {name} must be an APP element with PROGRAMID and FIELDNAME")
    if len(element):
        fail(f"{where}: field {name} holds elements")
    wanted = set()
    if name == "APP":
        wanted = {"PROGRAMID", "FIELDNAME", "TYPE"}
    elif name == "USERDEF":
        wanted = {"FIELDID", "TYPE"} if where == "HEADER" else {"FIELDNAME"}
    if not wanted <= set(element.attrib) or set(element.attrib) - wanted - {"ENUM", "RANGE"}:
        fail(f"{where}: field {name} has attributes {sorted(element.attrib)}")
    value = element.text or ""
    if name.endswith("_INTL"):
        bare = value.replace("\r\n", "") if name in MULTILINE_INTL else value
        if "\r" in bare or "\n" in bare:
            fail(f"{where}: {name} holds a line break")
    elif any(not 32 <= ord(c) <= 126 for c in value):
        fail(f"{where}: {name} holds characters other than printable ASCII: {value!r}")
    if name in DATE_FIELDS and not is_date(value):
        fail(f"{where}: {name} {value!r} is no ADIF date")
    if name in TIME_FIELDS and not is_time(value):
        fail(f"{where}: {name} {value!r} is no ADIF time")
    return name.lower(), value


def line(fields):
    return "|".join(f"{name}={value}" for name, value in sorted(fields))


def main():
    root = ET.parse(sys.argv[1]).getroot()
    if root.tag != "ADX":
        fail(f"the root is {root.tag}, not ADX")
    if [child.tag for child in root] != ["HEADER", "RECORDS"]:
        fail(f"ADX holds {[child.tag for child in root]}, not HEADER and RECORDS")
    header, records = root
    fields = [check_field(field, "HEADER") for field in header]
    for field in header:
        if field.tag not in HEADER_FIELDS:
            fail(f"HEADER: {field.tag} is no header field")
    if "adif_ver" not in dict(fields):
        fail("HEADER: no ADIF_VER")
    print("header " + line(fields))
    for number, record in enumerate(records, 1):
        if record.tag != "RECORD":
            fail(f"RECORDS holds {record.tag}")
        print(line(check_field(field, f"RECORD {number}") for field in record))


main()
