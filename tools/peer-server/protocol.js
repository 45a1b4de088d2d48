'use strict';
// The protocol texts the client declares in sdk/ProtocolTexts.h, declared
// again here so that the server checks them rather than borrowing them.

module.exports = Object.freeze({
  methodBody: 'POST',
  methodQuery: 'GET',

  headerFixed: 'content-type',
  headerFixedValue: 'text/plain; charset=utf-8',
  headerCredentials: 'authorization',
  credentialsPrefix: 'Basic ',
  credentialsSeparator: ':',
  headerAppVersion: 'x-app-version',
  headerEmpty: 'x-ext',
  headerToken: 'token',
  headerAttribution: 'x-af-source',
  headerVersionName: 'x-version-name',
  headerPlatform: 'x-platform',
  headerNonce: 'x-nonce',
  headerSign: 'x-sign',
  platforms: ['android', 'ios'],

  keyValueSeparator: '=',
  pairSeparator: '&',
  wrapperSeparator: '?',
  queryPathSuffix: '?data=',

  nonceKey: 'random',
  firstDropKey: 'new',
  secondDropKey: 'method',
  wrapperKey: 'wrap',
  tagKey: 'tag',
  queryTag: 'get',
  postTag: 'post',
  postApiKey: 'api',
  // The withdraw request's order id: each order is paid once.
  withdrawOrderIdKey: 'orderId',

  // The answer code of a call whose user token is not (or no longer) valid:
  // the client logs in again.
  tokenRefusedCode: 1005,
  // The payout service's own refusals of a payout, the only answers that the
  // client takes as a definite no.
  withdrawRefusalCodes: Object.freeze({ invalid: 2005, refused: 2007, noChannel: 2008 }),
  // The payment channels a payout may name.
  paymentChannels: Object.freeze(['payerMax-DANA', 'payerMax-PagBank', 'Paypal', 'payerMax-PIX', 'QlWl', 'Sberbank']),

  // Envelope method of each typed call, and the path that names it.
  methods: {
    login: '/pev/login',
    push_add: '/pev/push/add',
    withdraw: '/pev/withdraw',
    game_config: '/game/config',
    strategy: '/strategy/fetch',
    stat: '/stat/upload',
  },
  // Headers of the client that sends each typed call, beyond the common ones.
  clientHeaders: {
    login: ['x-app-version'],
    push_add: ['x-app-version'],
    withdraw: ['x-app-version'],
    game_config: ['x-app-version', 'x-ext'],
  },
  tokenFreeTyped: ['/pev/login', '/stat/', '/strategy/'],
  tokenFreeJson: ['/pev/afid'],
});
