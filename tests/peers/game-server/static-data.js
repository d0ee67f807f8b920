'use strict';
// Reads the tables of the sample static data's SQL text (CREATE TABLE and INSERT INTO ... VALUES
// statements) into rows keyed by column name, so that the server can price and fill what it
// hands out the way the client's database describes it. Anything it cannot read is left out: a
// missing file gives no tables, and every user of a table falls back to its own defaults.
const fs = require('fs');

// Splits the SQL text into statements, keeping quoted texts (with '' for a quote) whole.
function statements(text) {
  const out = [];
  let current = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      current += c;
      if (c === "'") {
        if (text[i + 1] === "'") { current += "'"; i++; } else quoted = false;
      }
    } else if (c === "'") {
      quoted = true;
      current += c;
    } else if (c === '-' && text[i + 1] === '-') {
      while (i < text.length && text[i] !== '\n') i++;
      current += ' ';
    } else if (c === ';') {
      out.push(current.trim());
      current = '';
    } else {
      current += c;
    }
  }
  if (current.trim()) out.push(current.trim());
  return out;
}

// The values of "(a, 'b', 3.5), (...)" as arrays of numbers, texts and nulls.
function tuples(text) {
  const rows = [];
  let row = null;
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (c === '(') { row = []; i++; continue; }
    if (c === ')') { if (row) rows.push(row); row = null; i++; continue; }
    if (!row || c === ',' || /\s/.test(c)) { i++; continue; }
    if (c === "'") {
      let value = '';
      i++;
      while (i < text.length) {
        if (text[i] === "'" && text[i + 1] === "'") { value += "'"; i += 2; continue; }
        if (text[i] === "'") { i++; break; }
        value += text[i++];
      }
      row.push(value);
      continue;
    }
    let token = '';
    while (i < text.length && !/[,()\s]/.test(text[i])) token += text[i++];
    row.push(/^null$/i.test(token) ? null : Number(token));
  }
  return rows;
}

function parse(text) {
  const tables = {};
  for (const s of statements(text)) {
    let m = /^CREATE TABLE\s+(\w+)\s*\(([\s\S]*)\)$/i.exec(s);
    if (m) {
      const columns = m[2].split(',').map((c) => c.trim().split(/\s+/)[0])
        .filter((c) => c && !/^(PRIMARY|UNIQUE|FOREIGN|CHECK|CONSTRAINT)$/i.test(c));
      tables[m[1]] = { columns, rows: [] };
      continue;
    }
    m = /^INSERT INTO\s+(\w+)\s+VALUES\s*([\s\S]*)$/i.exec(s);
    if (m && tables[m[1]]) {
      const t = tables[m[1]];
      for (const values of tuples(m[2])) {
        t.rows.push(Object.fromEntries(t.columns.map((c, k) => [c, values[k] === undefined ? null : values[k]])));
      }
    }
  }
  return tables;
}

// Rows of every table of the file; {} when it cannot be read.
function load(file) {
  try {
    return parse(fs.readFileSync(file, 'utf8'));
  } catch (e) {
    return {};
  }
}

function rowsOf(tables, name) {
  return (tables[name] && tables[name].rows) || [];
}

module.exports = { load, parse, rowsOf };
