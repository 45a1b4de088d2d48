'use strict';
// A local stand-in for the maker's services: it decrypts and verifies every
// request (headers, signature, envelope, token rule) and answers in the
// encrypted envelope. Node built-ins only.
//
//   node server.js [--port N] [--app-key K] [--app-secret S] [--token T]...
//                  [--data DIR] [--state FILE] [--delay-ms N] [--http-error STATUS]
//                  [--garbage] [--wrong-key]
//
// --port 0 (the default) takes a free loopback port; the port is printed as
// "peer-server listening on 127.0.0.1:PORT". --token adds a user token that
// is accepted besides the ones login hands out. --data names the data folder
// (default ./data). --state keeps users, the tokens handed out and the paid
// orders in FILE across restarts (without it they live as long as the
// process). The last four make every answer late, an HTTP error,
// undecryptable text, or encrypted under another key.
//
// Two plain-JSON control paths stand outside the protocol, for tests and
// for a look at what the service received:
//   GET  /__peer/state    everything recorded (logins, pushes, withdraws, statistics, ...)
//   POST /__peer/control  {"loginFaults": [...], "withdrawFaults": ["reject"|"drop", ...],
//                          "expireTokens": true,
//                          "strategies": {code: entries|null},
//                          "gameConfigs": {code: text|null},
//                          "statFault": {"delayMs": N, "httpError": STATUS, "absent": bool}}
// expireTokens makes every token handed out so far invalid, as a service
// that forgot them does. statFault scripts the statistics service alone:
// late answers (the lines are stored on arrival, as by a service that
// answers slowly), an HTTP error status without storing, or a connection
// closed with no answer at all.
//
// Outside the protocol too, a plain GET of an H5 page that the "h5Control"
// module names answers with that page (recorded under h5Visits); any other
// path below /h5/ is not found.

const http = require('http');
const P = require('./protocol');
const cipher = require('./cipher');
const handlers = require('./handlers');
const { createFiles, serveFiles } = require('./files');

const CODE = Object.freeze({
  unreadable: 1000,
  headers: 1001,
  signature: 1002,
  envelope: 1003,
  unknownCall: 1004,
  token: P.tokenRefusedCode,
  handlerFailed: 1006,
});

const CONTROL_PREFIX = '/__peer/';
const CONTROL_STATE = '/__peer/state';
const CONTROL_CHANGE = '/__peer/control';
const H5_PREFIX = '/h5/';

class Rejection extends Error {
  constructor(code, msg) {
    super(msg);
    this.code = code;
  }
}

// A scripted statistics outage: no handler runs.
class StatOutage extends Error {
  constructor(fault) {
    super('statistics outage');
    this.fault = fault;
  }
}

function parseArgs(argv) {
  const o = {
    port: 0, appKey: 'zemora-app-key', appSecret: 'zemora-app-secret', tokens: [], dataDir: undefined,
    stateFile: undefined, delayMs: 0, httpError: 0, garbage: false, wrongKey: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--port') o.port = Number(next());
    else if (a === '--app-key') o.appKey = next();
    else if (a === '--app-secret') o.appSecret = next();
    else if (a === '--token') o.tokens.push(next());
    else if (a === '--data') o.dataDir = next();
    else if (a === '--state') o.stateFile = next();
    else if (a === '--delay-ms') o.delayMs = Number(next());
    else if (a === '--http-error') o.httpError = Number(next());
    else if (a === '--garbage') o.garbage = true;
    else if (a === '--wrong-key') o.wrongKey = true;
    else throw new Error(`unknown option ${a}`);
  }
  return o;
}

function requireHeaders(req, options) {
  const h = req.headers;
  const credentials = P.credentialsPrefix +
    Buffer.from(options.appKey + P.credentialsSeparator + options.appSecret, 'utf8').toString('base64');
  if (h[P.headerFixed] !== P.headerFixedValue) throw new Rejection(CODE.headers, 'fixed header is wrong');
  if (h[P.headerCredentials] !== credentials) throw new Rejection(CODE.headers, 'credentials are wrong');
  for (const name of [P.headerToken, P.headerAttribution, P.headerVersionName, P.headerSign]) {
    if (h[name] === undefined) throw new Rejection(CODE.headers, `header ${name} is missing`);
  }
  if (!P.platforms.includes(h[P.headerPlatform])) throw new Rejection(CODE.headers, 'platform is wrong');
  if (!/^[0-9a-f]{32}$/.test(h[P.headerNonce] || '')) throw new Rejection(CODE.headers, 'nonce is wrong');
  // The client's fixed headers come first, then the per-request ones in this order.
  const names = req.rawHeaders.filter((_, i) => i % 2 === 0).map((n) => n.toLowerCase());
  const order = [P.headerFixed, P.headerCredentials, P.headerToken, P.headerAttribution, P.headerVersionName,
    P.headerPlatform, P.headerNonce, P.headerSign].map((n) => names.indexOf(n));
  if (order.some((at, i) => i > 0 && at < order[i - 1])) throw new Rejection(CODE.headers, 'headers are out of order');
}

// Headers that only some clients fill in their Init, by envelope method.
function requireClientHeaders(req, method) {
  for (const name of P.clientHeaders[method] || []) {
    if (req.headers[name] === undefined) throw new Rejection(CODE.headers, `header ${name} is missing`);
  }
  if (method === 'game_config' && req.headers[P.headerEmpty] !== '') {
    throw new Rejection(CODE.headers, `header ${P.headerEmpty} must be empty`);
  }
}

function requireSign(req, plain) {
  const expected = plain.length === 0 ? '' : cipher.md5(plain);
  if (req.headers[P.headerSign] !== expected) throw new Rejection(CODE.signature, 'signature does not match');
}

function requireToken(req, api, tokenFree, options, state) {
  if (tokenFree.some((f) => api.includes(f))) return;
  const token = req.headers[P.headerToken];
  if (!options.tokens.includes(token) && !state.tokens.includes(token)) {
    throw new Rejection(CODE.token, 'user token is not valid');
  }
}

function isNonce(v) {
  return typeof v === 'string' && /^(0|[1-9][0-9]{0,5})$/.test(v) && Number(v) <= 999998;
}

function decryptOrReject(text, key) {
  try {
    return cipher.decrypt(text, key);
  } catch (e) {
    throw new Rejection(CODE.unreadable, `payload does not decrypt: ${e.message}`);
  }
}

// A typed body request (or Post): the route is the envelope's method.
function handleBody(req, text, key, state, options, context) {
  const plain = decryptOrReject(text, key);
  requireSign(req, plain);
  let members;
  try {
    members = JSON.parse(plain);
  } catch (e) {
    throw new Rejection(CODE.envelope, 'payload is not JSON');
  }
  if (members === null || typeof members !== 'object' || Array.isArray(members)) {
    throw new Rejection(CODE.envelope, 'payload is not an object');
  }
  if (!isNonce(members[P.nonceKey])) throw new Rejection(CODE.envelope, 'envelope random is wrong');
  if (members[P.tagKey] === P.postTag) {
    const api = String(members[P.postApiKey] || '');
    requireToken(req, api, P.tokenFreeJson, options, state);
    const handler = handlers.query[api];
    if (!handler) throw new Rejection(CODE.unknownCall, `no call at ${api}`);
    return handler(members, state);
  }
  if (typeof members.new !== 'string' || typeof members.method !== 'string') {
    throw new Rejection(CODE.envelope, 'envelope new and method are required');
  }
  const api = P.methods[members.method];
  const handler = handlers.body[members.method];
  if (!api || !handler) throw new Rejection(CODE.unknownCall, `no call named ${members.method}`);
  requireClientHeaders(req, members.method);
  requireToken(req, api, P.tokenFreeTyped, options, state);
  if (members.method === 'stat') {
    const fault = state.statFault;
    if (fault.absent || fault.httpError) throw new StatOutage(fault);
    context.delayMs = fault.delayMs;
  }
  return handler(members, state, context);
}

// Splits "k=v&k=v&" at each pair's first "=". Values are not escaped, so a
// value holding "&" cannot be read; the protocol sends none.
function readPairs(text) {
  const out = {};
  for (const pair of text.split(P.pairSeparator)) {
    if (pair.length === 0) continue;
    const at = pair.indexOf(P.keyValueSeparator);
    const key = at < 0 ? pair : pair.slice(0, at);
    if (!(key in out)) out[key] = at < 0 ? '' : pair.slice(at + 1);
  }
  return out;
}

// A Get: path + "?data=" + URL-safe cipher of
//   <members>&wrap=<path>?<wrapped members>&tag=get&
// The wrapped members are the members without the last "&", with an empty
// "method" among them when the record's envelope left it null (it is
// dropped only after the wrapper is built).
function handleQuery(req, key, state, options) {
  const at = req.url.indexOf(P.queryPathSuffix);
  if (at < 0) throw new Rejection(CODE.envelope, 'no query payload');
  const path = req.url.slice(0, at);
  const plain = decryptOrReject(cipher.fromUrlSafe(req.url.slice(at + P.queryPathSuffix.length)), key);
  requireSign(req, plain);
  const wrapAt = plain.indexOf(P.wrapperKey + P.keyValueSeparator);
  if (wrapAt <= 0 || plain[wrapAt - 1] !== P.pairSeparator) throw new Rejection(CODE.envelope, 'wrapper is missing');
  const prefix = plain.slice(0, wrapAt);
  const members = readPairs(prefix);
  const tail = P.pairSeparator + P.tagKey + P.keyValueSeparator + P.queryTag + P.pairSeparator;
  const wrapper = plain.slice(wrapAt + P.wrapperKey.length + P.keyValueSeparator.length, plain.length - tail.length);
  const head = path + P.wrapperSeparator;
  const expected = prefix.slice(0, -1);
  const wrapped = wrapper.startsWith(head) ? wrapper.slice(head.length) : null;
  const droppedEmpty = P.secondDropKey + P.keyValueSeparator;
  const withoutDropped = (wrapped || '').split(P.pairSeparator).filter((p, i, all) => p !== droppedEmpty ||
    all.indexOf(droppedEmpty) !== i).join(P.pairSeparator);
  if (!plain.endsWith(tail) || wrapped === null || (wrapped !== expected && withoutDropped !== expected)) {
    throw new Rejection(CODE.envelope, 'query does not follow its wrapper');
  }
  if (!isNonce(members[P.nonceKey])) throw new Rejection(CODE.envelope, 'nonce member is wrong');
  requireToken(req, path, P.tokenFreeJson, options, state);
  const handler = handlers.query[path];
  if (!handler) throw new Rejection(CODE.unknownCall, `no call at ${path}`);
  return handler(members, state);
}

function answer(res, req, envelope, key, options, extraDelayMs = 0) {
  const send = () => {
    if (options.httpError) {
      res.writeHead(options.httpError, { 'content-type': 'text/plain' });
      res.end(cipher.encrypt(`injected failure ${options.httpError}`, key));
      return;
    }
    let body;
    if (options.garbage) body = 'this is no encrypted answer';
    else body = cipher.encrypt(JSON.stringify(envelope), options.wrongKey ? cipher.keyFor('https://example.com') : key);
    res.writeHead(200, { 'content-type': 'text/plain' });
    res.end(body);
  };
  const delay = options.delayMs + extraDelayMs;
  if (delay > 0) setTimeout(send, delay);
  else send();
}

function control(req, res, text, state) {
  const reply = (status, value) => {
    const text = JSON.stringify(value);
    res.writeHead(status, { 'content-type': 'application/json', 'content-length': Buffer.byteLength(text) });
    res.end(text);
  };
  try {
    if (req.method === 'GET' && req.url === CONTROL_STATE) return reply(200, state);
    if (req.method === 'POST' && req.url === CONTROL_CHANGE) {
      handlers.applyControl(state, JSON.parse(text || '{}'));
      return reply(200, { ok: true });
    }
    return reply(404, { error: `no control at ${req.url}` });
  } catch (e) {
    return reply(400, { error: String(e && e.message) });
  }
}

function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function h5Page(req, res, state) {
  const path = req.url.split('?')[0];
  const page = req.method === 'GET' ? state.h5Pages[path] : undefined;
  if (!page) {
    res.writeHead(404, { 'content-type': 'text/plain' });
    res.end(`no H5 page at ${path}`);
    return;
  }
  state.h5Visits.push({ path, id: page.id });
  const name = escapeHtml(page.friendlyName);
  const html = '<!doctype html>\n<html><head><meta charset="utf-8"><title>' + name + '</title></head>' +
    '<body><h1>' + name + '</h1><p>Stay on this page to collect your reward.</p></body></html>\n';
  res.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'content-length': Buffer.byteLength(html) });
  res.end(html);
}

function serve(options) {
  // Made once the port is known: the pages' addresses name it.
  let state;
  const files = createFiles();
  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      if (serveFiles(files, req, res, Buffer.concat(chunks))) return;
      if (req.url.startsWith(H5_PREFIX)) {
        h5Page(req, res, state);
        return;
      }
      if (req.url.startsWith(CONTROL_PREFIX)) {
        control(req, res, Buffer.concat(chunks).toString('utf8'), state);
        return;
      }
      const key = cipher.keyFor(`http://${req.headers.host || ''}`);
      const context = { delayMs: 0, drop: false };
      let envelope;
      try {
        requireHeaders(req, options);
        if (req.method === P.methodBody) {
          envelope = handleBody(req, Buffer.concat(chunks).toString('utf8'), key, state, options, context);
        } else if (req.method === P.methodQuery) {
          envelope = handleQuery(req, key, state, options);
        } else {
          throw new Rejection(CODE.envelope, `method ${req.method} is not spoken`);
        }
      } catch (e) {
        if (e instanceof StatOutage) {
          if (e.fault.absent) {
            req.socket.destroy();
          } else {
            res.writeHead(e.fault.httpError, { 'content-type': 'text/plain' });
            res.end(cipher.encrypt(`statistics failure ${e.fault.httpError}`, key));
          }
          return;
        }
        envelope = e instanceof Rejection
          ? { code: e.code, msg: e.message, data: null }
          : { code: CODE.handlerFailed, msg: String(e && e.message), data: null };
      }
      if (context.drop) {
        // A started answer that breaks off: a client cannot take it for a
        // connection that died before the request, and retry on its own.
        res.writeHead(200, { 'content-type': 'text/plain', 'content-length': '64' });
        res.write('cut');
        setImmediate(() => req.socket.destroy());
        return;
      }
      answer(res, req, envelope, key, options, context.delayMs);
    });
  });
  server.listen(options.port, '127.0.0.1', () => {
    state = handlers.createState(options.dataDir, `http://127.0.0.1:${server.address().port}`, options.stateFile);
    process.stdout.write(`peer-server listening on 127.0.0.1:${server.address().port}\n`);
  });
  return server;
}

if (require.main === module) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (e) {
    process.stderr.write(`peer-server: ${e.message}\n`);
    process.exit(2);
  }
  serve(options);
}

module.exports = { serve, parseArgs, CODE };

// A test that crashes cannot stop its server; one left behind would hold the
// test's output open and keep the runner waiting. Leave with the parent.
const parentAtStart = process.ppid;
setInterval(() => {
  if (process.ppid !== parentAtStart || process.ppid === 1) process.exit(0);
}, 500).unref();
