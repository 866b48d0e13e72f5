/*
 * Flushes the registered files on pause and quit, not on resume, dropping those whose owners are
 * gone.
 */
#include "platform/backend/desktop/sdk/FlushOnPause.h"

namespace Sdk {

void FlushOnPause::FlushAll() {
    std::erase_if(files_, [](const auto& f) { return f.expired(); });
    for (auto& f : files_)
        if (auto file = f.lock()) file->Flush();
}

void FlushOnPause::OnApplicationPause(bool paused) {
    if (paused) FlushAll();
}

void FlushOnPause::OnApplicationQuit() { FlushAll(); }

}  // namespace Sdk
