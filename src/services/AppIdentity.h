#pragma once
// Who the app is to the device and the store: the name it shows and its package identifier.

namespace AppIdentity {

// The product name of the installed app, the title of its reminders.
inline constexpr const char* kProductName = "Nocturo";
// The package identifier of the store listing.
inline constexpr const char* kApplicationIdentifier = "com.nocturo.prankcalls";

}  // namespace AppIdentity
