'use strict';
// The service's data: tools/peer-server/data/ (or --data DIR). The module
// configuration document is built from modules.json; "@modules" in the
// strategy and game configuration files stands for it. The H5 pages that the
// "h5Control" module names are written at PAGE_ORIGIN, the address of the
// service as scripts/play starts it; a server elsewhere puts its own address
// in their place.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const DEFAULT_DIR = path.join(__dirname, 'data');
const MODULES_MARK = '@modules';
const PAGE_ORIGIN = 'http://127.0.0.1:8787';
const H5_MODULE = 'h5Control';

function readJson(dir, name) {
  return JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8'));
}

function modules(dir, origin) {
  const text = JSON.stringify(readJson(dir, 'modules.json'));
  return JSON.parse(origin === PAGE_ORIGIN ? text : text.split(PAGE_ORIGIN).join(origin));
}

// Base64 of gzip of the compact JSON. Node writes mtime 0, so the text is
// the same on every run.
function moduleDocument(dir = DEFAULT_DIR, origin = PAGE_ORIGIN) {
  const text = JSON.stringify(modules(dir, origin));
  return zlib.gzipSync(Buffer.from(text, 'utf8')).toString('base64');
}

// The H5 pages the configuration names, by the path of their address.
function h5Pages(dir, origin) {
  const pages = {};
  for (const entry of modules(dir, origin).moduleConfigs) {
    if (entry.name !== H5_MODULE) continue;
    for (const page of entry.extraJson.UrlConfigs || []) {
      let url;
      try {
        url = new URL(page.url);
      } catch (e) {
        continue;
      }
      if (url.origin === origin) pages[url.pathname] = { id: page.id, friendlyName: String(page.friendlyName || '') };
    }
  }
  return pages;
}

function resolve(value, document) {
  if (value === MODULES_MARK) return document;
  return typeof value === 'string' ? value : JSON.stringify(value);
}

function load(dir = DEFAULT_DIR, origin = PAGE_ORIGIN) {
  const document = moduleDocument(dir, origin);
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
  return { document, strategies, gameConfigs, h5Pages: h5Pages(dir, origin) };
}

module.exports = { DEFAULT_DIR, PAGE_ORIGIN, moduleDocument, load };
