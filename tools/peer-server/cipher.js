'use strict';
// The payload cipher: AES-128-CBC, PKCS#7, key and IV the two halves of the
// hex MD5 of the address's registrable domain, used as ASCII bytes.
const crypto = require('crypto');

const SUFFIXES = '.com.cn|.gov.cn|.cn|.com|.net|.org|.so|.co|.mobi|.tel|.biz|.info|.name|.me|.cc|.tv|.asiz|.hk|.xyz|.top|.vip|.club|.online|.live|.nl|.la|.tangclub'.split('|');

function topDomain(address) {
  let s = address.trim().toLowerCase();
  for (const scheme of ['http://', 'https://', 'www.']) {
    if (s.startsWith(scheme)) s = s.split(scheme).join('');
  }
  const slash = s.indexOf('/');
  if (slash > 0) s = s.slice(0, slash);
  for (const suffix of SUFFIXES) {
    if (!s.endsWith(suffix)) continue;
    let rest = s.split(suffix).join('');
    const dot = rest.lastIndexOf('.');
    if (dot > 0) rest = rest.split(rest.slice(0, dot + 1)).join('');
    return rest + suffix;
  }
  return '';
}

function md5(text) {
  return crypto.createHash('md5').update(text, 'utf8').digest('hex');
}

function keyFor(address) {
  const h = md5(topDomain(address));
  return { key: Buffer.from(h.slice(0, 16), 'ascii'), iv: Buffer.from(h.slice(16, 32), 'ascii') };
}

function encrypt(text, k) {
  const c = crypto.createCipheriv('aes-128-cbc', k.key, k.iv);
  return Buffer.concat([c.update(text, 'utf8'), c.final()]).toString('base64');
}

// Throws on text that is not strict Base64 or does not decrypt.
function decrypt(base64, k) {
  if (!/^[A-Za-z0-9+/]*={0,2}$/.test(base64) || base64.length % 4 !== 0 || base64.length === 0) {
    throw new Error('not Base64');
  }
  const d = crypto.createDecipheriv('aes-128-cbc', k.key, k.iv);
  const plain = Buffer.concat([d.update(Buffer.from(base64, 'base64')), d.final()]);
  return new TextDecoder('utf-8', { fatal: true }).decode(plain);
}

function fromUrlSafe(text) {
  let s = text.replace(/-/g, '+').replace(/_/g, '/');
  while (s.length % 4 !== 0) s += '=';
  return s;
}

module.exports = { topDomain, md5, keyFor, encrypt, decrypt, fromUrlSafe };
