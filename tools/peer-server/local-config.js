'use strict';
// The game's local module configuration is the service's own: this writes
// the document built from data/modules.json into the SDK configuration
// resource (localValueConfig of assets/Resources/QORConfig.json).
//
//   node local-config.js            prints the document
//   node local-config.js --write    writes it into the resource
const fs = require('fs');
const path = require('path');
const data = require('./data');

const RESOURCE = path.join(__dirname, '..', '..', 'assets', 'Resources', 'QORConfig.json');

const document = data.moduleDocument();
if (process.argv.includes('--write')) {
  const config = JSON.parse(fs.readFileSync(RESOURCE, 'utf8'));
  config.localValueConfig = document;
  fs.writeFileSync(RESOURCE, `${JSON.stringify(config, null, 2)}\n`);
} else {
  process.stdout.write(`${document}\n`);
}
