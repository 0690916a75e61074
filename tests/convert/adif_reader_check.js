// Reads an ADIF file with a real ADIF reader and prints what it found: the
// header's fields, then one line per record, "name=value" joined by "|".
// The reader counts lengths in the characters of a string, so the file is
// read byte for byte (latin1) and each value turned back into UTF-8 text:
// a length that counted characters instead of bytes shows as a wrong value.
// Usage: node adif_reader_check.js NODE_MODULES_DIR FILE.adi
'use strict';
const fs = require('fs');
const path = require('path');
const { AdifParser } = require(path.join(process.argv[2], 'adif-parser-ts'));

const bytes = fs.readFileSync(process.argv[3]).toString('latin1');
const parsed = AdifParser.parseAdi(bytes);
const text = (value) => Buffer.from(value, 'latin1').toString('utf8');
const line = (fields) =>
  Object.entries(fields)
    .filter(([name]) => name !== 'text')
    .map(([name, value]) => `${name}=${text(value)}`)
    .join('|');
console.log(`header ${line(parsed.header || {})}`);
for (const record of parsed.records || []) console.log(line(record));
