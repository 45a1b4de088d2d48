'use strict';
// The service's data: tools/peer-server/data/ (or --data DIR). The module
// configuration document is built from modules.json; "@modules" in the
// strategy and game configuration files stands for it.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const DEFAULT_DIR = path.join(__dirname, 'data');
const MODULES_MARK = '@modules';

function readJson(dir, name) {
  return JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8'));
}

// Base64 of gzip of the compact JSON. Node writes mtime 0, so the text is
// the same on every run.
function moduleDocument(dir = DEFAULT_DIR) {
  const text = JSON.stringify(readJson(dir, 'modules.json'));
  return zlib.gzipSync(Buffer.from(text, 'utf8')).toString('base64');
}

function resolve(value, document) {
  if (value === MODULES_MARK) return document;
  return typeof value === 'string' ? value : JSON.stringify(value);
}

function load(dir = DEFAULT_DIR) {
  const document = moduleDocument(dir);
  const strategies = {};
  for (const [code, entries] of Object.entries(readJson(dir, 'strategy.json'))) {
    strategies[code] = entries.map((e) => ({
      vid: String(e.vid),
      fields: e.fields.map((f) => ({ fkey: f.fkey, fvalue: resolve(f.fvalue, document) })),
    }));
  }
  const gameConfigs = {};
  for (const [code, content] of Object.entries(readJson(dir, 'gameConfig.json'))) {
    gameConfigs[code] = resolve(content, document);
  }
  return { document, strategies, gameConfigs };
}

module.exports = { DEFAULT_DIR, moduleDocument, load };
