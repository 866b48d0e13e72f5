#pragma once
// Flushes the event files of the analytics and attribution stand-ins when the app is paused
// and when it quits, so a run that ends in the background loses nothing. Put it on an object
// that survives scene changes.

#include <memory>
#include <vector>

#include "platform/backend/desktop/sdk/JsonLinesFile.h"
#include "platform/engine/Component.h"

namespace Sdk {

class FlushOnPause : public Engine::Component {
    ENGINE_TYPE("Sdk.FlushOnPause")
public:
    void Add(std::weak_ptr<JsonLinesFile> file) { files_.push_back(std::move(file)); }
    void FlushAll();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::vector<std::weak_ptr<JsonLinesFile>> files_;
};

}  // namespace Sdk
