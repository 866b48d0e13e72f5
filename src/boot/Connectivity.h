#pragma once
// Whether the device has a network now, as the reachability service reports it. Without the
// service (tools and tests that set none up) the device counts as connected.

namespace Connectivity {

bool IsReachable();

}  // namespace Connectivity
