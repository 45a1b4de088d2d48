#pragma once

namespace QOR {

class HttpClientBase;

// The fixed request headers a client's Init fills, in the pipeline's order.
namespace ClientHeaders {
void SetFixed(HttpClientBase& client);
// Basic credentials of QORConfig's app key and secret.
void SetCredentials(HttpClientBase& client);
void SetAppVersion(HttpClientBase& client);
void SetEmpty(HttpClientBase& client);
}  // namespace ClientHeaders

}  // namespace QOR
