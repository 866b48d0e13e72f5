#pragma once
// The stand-ins' transport to the content server over the platform HTTP client, so every
// download of the app follows one address policy and one set of certificate checks.

#include "platform/backend/desktop/sdk/ContentFetch.h"
#include "platform/system/IHttpClient.h"

namespace Sdk {

// GETs through http, which must outlive every request made. The answer is handed over on the
// main thread, from the client's Poll. A file:// address that was read counts as status 200.
ContentFetch HttpClientFetch(Engine::System::IHttpClient& http);

}  // namespace Sdk
