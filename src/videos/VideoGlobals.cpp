#include "videos/VideoGlobals.h"

#include "core/assets/ContentCatalogues.h"
#include "core/global/GloabalVirable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Service.h"
#include "platform/system/ContentServer.h"

namespace VideoGlobals {

GloabalVirable* Ensure() {
    if (GloabalVirable* global = GloabalVirable::instance.Get()) return global;
    // Made earlier in a build that has not finished: its Awake has not run yet.
    if (auto* pending = Engine::Runtime::Current().FindObjectOfType<GloabalVirable>(true)) return pending;
    Engine::GameObject* go = Engine::GameObject::Create("GloabalVirable");
    auto* global = go->AddComponent<GloabalVirable>();
    global->videoDatasList = ContentCatalogues::Videos();
    // A stored address points the video scene at another server.
    if (auto* store = Engine::Service<Engine::System::ISettingsStore>::TryGet())
        global->url = Engine::System::ContentServer::Load(*store, {global->url, global->url + "nocturo/"}).videoBase;
    return global;
}

}  // namespace VideoGlobals
