// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an ADIF file with two ADIF readers and prints what each found: its
// name, the header's fields, then one line per record, "name=value" sorted
// by name and joined by "|". The file is read as UTF-8 text, the way
// applications read it, so a length that counts bytes where the reader
// counts characters shows as a wrong value or a lost record.
// tcadif checks every field's type and enumeration and fails the file on
// the first it refuses; it writes enumerations in upper case, which ADIF
// compares without regard to case, so BAND is shown in lower case.
// Usage: node adif_reader_check.js NODE_MODULES_DIR FILE.adi
'use strict';
const fs = require('fs');
const path = require('path');
const modules = process.argv[2];
const { AdifParser } = require(path.join(modules, 'adif-parser-ts'));
const { Field, Header, QSO } = require(path.join(modules, 'tcadif'));

const text = fs.readFileSync(process.argv[3], 'utf8');
const line = (fields) =>
  Object.entries(fields)
    .filter(([name]) => name.toLowerCase() !== 'text')
    .map(([name, value]) => [name.toLowerCase(), name.toLowerCase() === 'band' ? value.toLowerCase() : value])
    .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
    .map(([name, value]) => `${name}=${value}`)
    .join('|');

const parsed = AdifParser.parseAdi(text);
console.log('== adif-parser-ts');
console.log(`header ${line(parsed.header || {})}`);
for (const record of parsed.records || []) console.log(line(record));

// tcadif's own whole-file reader drops the header, so its pieces are used.
console.log('== tcadif');
let rest = text;
let fields = [];
for (let field = Field.parse(rest); field !== null; field = Field.parse(rest)) {
  rest = rest.slice(field.bytesConsumed);
  if (field.fieldName === 'EOH') {
    console.log(`header ${line(new Header(Object.fromEntries(fields)).toObject())}`);
    fields = [];
  } else if (field.fieldName === 'EOR') {
    console.log(line(new QSO(Object.fromEntries(fields)).toObject()));
    fields = [];
  } else {
    fields.push(field.toEntry());
  }
}
