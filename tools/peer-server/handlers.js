'use strict';
// One handler per call. Body calls are keyed by the envelope's method, query
// calls by their path. A handler gets the request's members and the server
// state and returns { code, msg, data }. Data lives in memory only.

const MODULE_CONFIG =
  'H4sIAAAAAAACA6tWys1PKc1Jdc7PS8tML1ayiq5WykvMTVWyUkpU0lFKrSgpSvQqzs9TsqpWqlCyMqyt1cGrwKi2NrYWAAtgCJ1VAAAA';

function createState() {
  return {
    gameConfigs: {
      module_config: MODULE_CONFIG,
      game_records: JSON.stringify({ levels: [1, 2, 3] }),
    },
    appsflyerIds: [],
  };
}

const body = {
  game_config(members, state) {
    const codes = String(members.bizCodes || '').split(',').filter((c) => c.length > 0);
    const list = codes
      .filter((c) => Object.prototype.hasOwnProperty.call(state.gameConfigs, c))
      .map((c) => ({ bCode: c, configContent: state.gameConfigs[c], tempInt: 0 }));
    return { code: 0, msg: '', data: { list, tempInt: 0 } };
  },
};

const query = {
  '/pev/afid'(members, state) {
    if (!members.id) return { code: 2001, msg: 'id is missing', data: null };
    state.appsflyerIds.push(members.id);
    return { code: 0, msg: '', data: null };
  },
};

module.exports = { createState, body, query };
