'use strict';
// What a real service keeps across its restarts: users, the tokens it handed
// out and the orders it paid. Written whole to a temporary file beside FILE,
// flushed and renamed over it, so a kill at any moment leaves either the old
// state or the new one.
const fs = require('fs');
const path = require('path');

const KEPT = ['users', 'tokens', 'withdraws'];

// The kept parts of a state file; none when there is no file yet.
function read(file) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    if (e.code === 'ENOENT') return {};
    throw e;
  }
  const saved = JSON.parse(text);
  const out = {};
  for (const key of KEPT) {
    if (saved[key] !== undefined) out[key] = saved[key];
  }
  return out;
}

function write(file, state) {
  const kept = {};
  for (const key of KEPT) kept[key] = state[key];
  const temporary = path.join(path.dirname(file), `.${path.basename(file)}.${process.pid}.tmp`);
  const fd = fs.openSync(temporary, 'w');
  try {
    fs.writeSync(fd, JSON.stringify(kept));
    fs.fsyncSync(fd);
  } finally {
    fs.closeSync(fd);
  }
  fs.renameSync(temporary, file);
}

module.exports = { read, write };
