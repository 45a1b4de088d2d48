'use strict';
// Plain files by address, outside the protocol, for the web-image cache:
//   PUT /__peer/files/NAME   stores the request body under NAME
//   GET /files/NAME          answers the stored bytes (404 when none), counted
//   GET /__peer/files-hits   {NAME: number of GETs}
const PUT_PREFIX = '/__peer/files/';
const GET_PREFIX = '/files/';
const HITS = '/__peer/files-hits';

function createFiles() {
  return { stored: new Map(), hits: {} };
}

// True when the request was a files request and has been answered.
function serveFiles(files, req, res, body) {
  const url = req.url.split('?')[0];
  if (req.method === 'PUT' && url.startsWith(PUT_PREFIX)) {
    files.stored.set(decodeURIComponent(url.slice(PUT_PREFIX.length)), body);
    res.writeHead(200, { 'content-length': 0 });
    res.end();
    return true;
  }
  if (req.method === 'GET' && url === HITS) {
    const text = JSON.stringify(files.hits);
    res.writeHead(200, { 'content-type': 'application/json', 'content-length': Buffer.byteLength(text) });
    res.end(text);
    return true;
  }
  if (req.method === 'GET' && url.startsWith(GET_PREFIX)) {
    const name = decodeURIComponent(url.slice(GET_PREFIX.length));
    files.hits[name] = (files.hits[name] || 0) + 1;
    const data = files.stored.get(name);
    if (!data) {
      res.writeHead(404, { 'content-length': 0 });
      res.end();
    } else {
      res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': data.length });
      res.end(data);
    }
    return true;
  }
  return false;
}

module.exports = { createFiles, serveFiles };
