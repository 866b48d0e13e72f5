#include "services/GDPRManager.h"

#include "platform/engine/Log.h"

void GDPRManager::StartRequest() {
    ++requestCount_;
    Engine::Log::Info("GDPRManager.StartRequest: the consent form is not part of this build yet");
}
