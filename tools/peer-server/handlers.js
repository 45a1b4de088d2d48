'use strict';
// One handler per call. Body calls are keyed by the envelope's method, query
// calls by their path. A handler gets the request's members and the server
// state and returns { code, msg, data }. State lives in memory; the control
// paths of server.js read it and script it. With a state file, users, tokens
// and paid orders are read from it at start and written to it after each
// change.

const crypto = require('crypto');
const data = require('./data');
const P = require('./protocol');
const stateFile = require('./state-file');

const ERROR = Object.freeze({
  missing: 2001,
  loginRefused: 2002,
  noPushTask: 2004,
  badWithdraw: P.withdrawRefusalCodes.invalid,
  badStat: 2006,
  withdrawRejected: P.withdrawRefusalCodes.refused,
  noChannel: P.withdrawRefusalCodes.noChannel,
});

function createState(dataDir, origin, stateFilePath) {
  const loaded = data.load(dataDir, origin);
  const kept = stateFilePath ? stateFile.read(stateFilePath) : {};
  const state = {
    document: loaded.document,
    h5Pages: loaded.h5Pages,  // by path
    h5Visits: [],       // every page fetched: { path, id }
    strategies: loaded.strategies,
    gameConfigs: loaded.gameConfigs,
    tokens: kept.tokens || [],  // handed out by login, accepted on later calls
    users: kept.users || {},    // by batId
    logins: [],         // every login request, answered or not
    loginFaults: [],    // scripted: each login takes the next one ("refuse", "no-data", "bad-extra")
    fbTokens: [],
    appsflyerIds: [],
    pushes: {},         // scheduled, by uniqueID
    cancelledPushes: [],
    withdraws: kept.withdraws || [],  // payouts made, one per order id
    withdrawRequests: 0,  // every withdraw request that reached the handler
    withdrawFaults: [],   // scripted: each withdraw takes the next one ("reject", "drop")
    stats: [],          // every statistics record as it arrived
    statLines: [],      // each statistics line once, by its own id, in arrival order
    statDuplicates: 0,  // lines that arrived again after they were stored
    statFault: { delayMs: 0, httpError: 0, absent: false },  // scripted: how statistics requests fare
  };
  // The ids of statLines, kept out of the state's JSON.
  Object.defineProperty(state, 'statIds', { value: new Set(), enumerable: false });
  // Called after every change of what the state file keeps.
  const persist = stateFilePath ? () => stateFile.write(stateFilePath, state) : () => {};
  Object.defineProperty(state, 'persist', { value: persist, enumerable: false });
  return state;
}

// The field separator of a statistics line and the line separator of a batch.
const STAT_FIELD = '\x01';
const STAT_LINE = '\x02';
// Where each line kind keeps its GUID, by field count: event 29, profile 45.
const STAT_ID_FIELD = { 29: 20, 45: 33 };

// A line's own id: its GUID, or the whole line when it has none.
function statLineId(line) {
  const fields = line.split(STAT_FIELD);
  const at = STAT_ID_FIELD[fields.length];
  return at !== undefined && fields[at] ? fields[at] : line;
}

function storeStatLines(state, tableName, logContent) {
  for (const line of logContent.split(STAT_LINE)) {
    const id = statLineId(line);
    if (state.statIds.has(id)) {
      state.statDuplicates += 1;
      continue;
    }
    state.statIds.add(id);
    state.statLines.push({ id, tableName, line });
  }
}

const ok = (payload = null, msg = '') => ({ code: 0, msg, data: payload });
const fail = (code, msg) => ({ code, msg, data: null });
const pad = (n) => String(n).padStart(2, '0');

// "yyyy-MM-dd HH:mm:ss" of the service's clock (UTC).
function serverNow(date = new Date()) {
  return `${date.getUTCFullYear()}-${pad(date.getUTCMonth() + 1)}-${pad(date.getUTCDate())} ` +
    `${pad(date.getUTCHours())}:${pad(date.getUTCMinutes())}:${pad(date.getUTCSeconds())}`;
}

function userFor(state, batId, country, now) {
  let user = state.users[batId];
  if (!user) {
    user = {
      userKey: `u${crypto.randomBytes(6).toString('hex')}`,
      inviteCode: crypto.randomBytes(4).toString('hex').toUpperCase().slice(0, 6),
      country: country || 'US',
      createTime: Math.floor(now.getTime() / 1000),
      loginDays: [],
    };
    state.users[batId] = user;
  }
  const day = serverNow(now).slice(0, 10);
  if (!user.loginDays.includes(day)) user.loginDays.push(day);
  return user;
}

function loginAnswer(state, user, now, fault) {
  const token = crypto.randomBytes(16).toString('hex');
  state.tokens.push(token);
  const registerDays = Math.floor((now.getTime() / 1000 - user.createTime) / 86400) + 1;
  const extra = {
    activeDays: String(user.loginDays.length),
    registerDays: String(registerDays),
    createTime: String(user.createTime),
  };
  if (fault === 'bad-extra') extra.activeDays = 'many';
  return ok({
    token, userKey: user.userKey, userType: 0, inviteCode: user.inviteCode, nickname: '', serverNow: serverNow(now),
    country: user.country, region: '', language: '', extra, tempInt: 0, remark: '',
  });
}

function splitCodes(text) {
  return String(text || '').split(',').map((c) => c.trim()).filter((c) => c.length > 0);
}

const body = {
  login(members, state) {
    state.logins.push(members);
    if (!members.batId) return fail(ERROR.missing, 'device id is missing');
    const fault = state.loginFaults.shift();
    if (fault === 'refuse') return fail(ERROR.loginRefused, 'login is refused for now');
    if (fault === 'no-data') return ok(null);
    const now = new Date();
    const answer = loginAnswer(state, userFor(state, members.batId, members.country, now), now, fault);
    state.persist();
    return answer;
  },

  push_add(members, state) {
    if (!members.pevAPPID || !members.fbToken) return fail(ERROR.missing, 'app id and messaging token are required');
    if (!/^[0-9a-f]{32}$/.test(members.uniqueID || '')) return fail(ERROR.missing, 'push unique id is wrong');
    if (typeof members.delayTime !== 'number' || members.delayTime < 0) return fail(ERROR.missing, 'delay is wrong');
    state.pushes[members.uniqueID] = {
      pevAPPID: members.pevAPPID, fbToken: members.fbToken, delayTime: members.delayTime,
      pushTitle: members.pushTitle, pushContent: members.pushContent, pushData: members.pushData,
    };
    return ok(null, 'push scheduled');
  },

  // An order already paid is answered as paid again, and not paid twice.
  // A payment type that is no channel is refused. "drop" pays and then
  // closes the connection without an answer.
  withdraw(members, state, context) {
    state.withdrawRequests += 1;
    if (members.typeCode !== 7) return fail(ERROR.badWithdraw, 'type code is wrong');
    if (typeof members.amount !== 'number' || !(members.amount > 0)) return fail(ERROR.badWithdraw, 'amount is wrong');
    if (!members.paymentType || !members.account) return fail(ERROR.badWithdraw, 'payment type and account are required');
    const orderId = members[P.withdrawOrderIdKey];
    if (typeof orderId !== 'string' || orderId.length === 0) return fail(ERROR.badWithdraw, 'order id is required');
    if (state.withdraws.some((w) => w.orderId === orderId)) return ok(null, 'order already paid');
    if (!P.paymentChannels.includes(members.paymentType)) return fail(ERROR.noChannel, 'payment type is no channel');
    const fault = state.withdrawFaults.shift();
    if (fault === 'reject') return fail(ERROR.withdrawRejected, 'payout refused');
    const record = {
      id: state.withdraws.length + 1, orderId, assetsType: members.assetsType, amount: members.amount,
      paymentType: members.paymentType, account: members.account, name: members.name,
      thirdPartyAccountType: members.thirdPartyAccountType, personalId: members.personalId,
      status: 'pending', createTime: serverNow(),
    };
    state.withdraws.push(record);
    state.persist();
    process.stdout.write(`peer-server: paid order ${orderId}, ${members.amount} by ${members.paymentType}` +
      `${fault === 'drop' ? ' (answer dropped)' : ''}\n`);
    if (fault === 'drop' && context) context.drop = true;
    return ok(null);
  },

  game_config(members, state) {
    const list = splitCodes(members.bizCodes)
      .filter((c) => Object.prototype.hasOwnProperty.call(state.gameConfigs, c))
      .map((c) => ({ bCode: c, configContent: state.gameConfigs[c], tempInt: 0 }));
    return ok({ list, tempInt: 0 });
  },

  strategy(members, state) {
    const codes = splitCodes(members.bizCodes);
    if (codes.length === 0) return fail(ERROR.missing, 'business codes are missing');
    const entries = codes.flatMap((c) => state.strategies[c] || []).map((e) => ({
      vid: e.vid, fields: e.fields.map((f) => ({ fkey: f.fkey, fvalue: f.fvalue, tempInt: 0 })), tempInt: 0,
    }));
    return ok(entries);
  },

  stat(members, state) {
    if (!members.cst || !members.tableName) return fail(ERROR.badStat, 'cst and table are required');
    if (members.versioncode !== 13 && members.versioncode !== 15) return fail(ERROR.badStat, 'version code is wrong');
    if (typeof members.logContent !== 'string' || members.logContent.length === 0) {
      return fail(ERROR.badStat, 'log content is empty');
    }
    state.stats.push({
      cst: members.cst, tableName: members.tableName, versioncode: members.versioncode, logContent: members.logContent,
    });
    storeStatLines(state, members.tableName, members.logContent);
    return ok(null);
  },
};

const query = {
  '/pev/afid'(members, state) {
    if (!members.id) return fail(ERROR.missing, 'id is missing');
    state.appsflyerIds.push(members.id);
    return ok(null);
  },

  '/pev/fbtoken'(members, state) {
    if (!members.fbToken) return fail(ERROR.missing, 'messaging token is missing');
    state.fbTokens.push({ fbToken: members.fbToken, fbappID: members.fbappID });
    return ok(null);
  },

  '/pev/push/cancel'(members, state) {
    const id = members.fbTaskUniqueID;
    if (!id || !state.pushes[id]) return fail(ERROR.noPushTask, 'no push task with this id');
    delete state.pushes[id];
    state.cancelledPushes.push(id);
    return ok(null, 'push cancelled');
  },

  '/pev/withdraw/record'(members, state) {
    if (members.assetsType !== '8' || members.typeCode !== '7') return fail(ERROR.badWithdraw, 'record query is wrong');
    const records = state.withdraws.map((w) => ({
      id: w.id, amount: w.amount, paymentType: w.paymentType, status: w.status, createTime: w.createTime,
    }));
    return ok({ records });
  },
};

// Control: replaces parts of the state for the next calls.
// "@modules" stands for the module configuration document, as in the data files.
function applyControl(state, change) {
  const text = (v) => (v === '@modules' ? state.document : v);
  if (Array.isArray(change.loginFaults)) state.loginFaults = change.loginFaults.slice();
  if (Array.isArray(change.withdrawFaults)) state.withdrawFaults = change.withdrawFaults.slice();
  if (change.expireTokens === true) {
    state.tokens = [];
    state.persist();
  }
  for (const [code, entries] of Object.entries(change.strategies || {})) {
    if (entries === null) delete state.strategies[code];
    else state.strategies[code] = entries.map((e) => ({ vid: String(e.vid), fields: e.fields.map((f) => ({ fkey: f.fkey, fvalue: text(f.fvalue) })) }));
  }
  for (const [code, content] of Object.entries(change.gameConfigs || {})) {
    if (content === null) delete state.gameConfigs[code];
    else state.gameConfigs[code] = text(content);
  }
  if (change.statFault) {
    const f = change.statFault;
    state.statFault = {
      delayMs: Number(f.delayMs) || 0, httpError: Number(f.httpError) || 0, absent: f.absent === true,
    };
  }
}

module.exports = { createState, body, query, applyControl, serverNow, ERROR };
