// Loopback echo server for the web request tests. Listens on a free port and
// prints it on stdout. Every answer is JSON: method, path, raw headers in
// arrival order, and the body (as text and as hex).
// Query options: status=N answers with that status; delay=MS waits first;
// redirect=PATH answers 302 to PATH.
'use strict';
const http = require('http');

const server = http.createServer((req, res) => {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    const query = new URL(req.url, 'http://localhost').searchParams;
    const body = Buffer.concat(chunks);
    const headers = [];
    for (let i = 0; i < req.rawHeaders.length; i += 2) headers.push([req.rawHeaders[i], req.rawHeaders[i + 1]]);
    const answer = () => {
      if (query.has('redirect')) {
        res.writeHead(302, { Location: query.get('redirect') });
        res.end('moved');
        return;
      }
      const text = JSON.stringify({
        method: req.method,
        path: req.url,
        headers,
        body: body.toString('utf8'),
        bodyHex: body.toString('hex'),
      });
      res.writeHead(Number(query.get('status') || 200), { 'Content-Type': 'application/json', 'X-Echo': 'yes' });
      res.end(text);
    };
    const delay = Number(query.get('delay') || 0);
    if (delay > 0) setTimeout(answer, delay); else answer();
  });
});

server.listen(0, '127.0.0.1', () => {
  process.stdout.write(`${server.address().port}\n`);
});

// A test that crashes cannot stop its server; one left behind would hold the
// test's output open and keep the runner waiting. Leave with the parent.
const parentAtStart = process.ppid;
setInterval(() => {
  if (process.ppid !== parentAtStart || process.ppid === 1) process.exit(0);
}, 500).unref();
