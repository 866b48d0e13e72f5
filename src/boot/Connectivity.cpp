/*
 * Asks for the reachability service anew on each call and stores no answer, so a caller that polls
 * sees a change at its next call.
 */
#include "boot/Connectivity.h"

#include "platform/engine/Service.h"
#include "platform/system/IReachability.h"

namespace Connectivity {

bool IsReachable() {
    auto* reachability = Engine::Service<Engine::System::IReachability>::TryGet();
    return !reachability || reachability->IsReachable();
}

}  // namespace Connectivity
