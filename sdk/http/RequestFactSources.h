#pragma once

namespace QOR {

// Hands the HTTP pipeline its per-request facts: the attribution source, the
// app's version name, the device id and the login token. Start-up calls it
// when it creates the clients.
void HandInRequestFacts();

}  // namespace QOR
