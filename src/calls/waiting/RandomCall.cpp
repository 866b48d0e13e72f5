#include "calls/waiting/RandomCall.h"

#include <numeric>
#include <utility>
#include <vector>

#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "ui/HUD.h"
#include "ui/HomeUI.h"

namespace {

int CatalogueCount() {
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    return characters ? characters->GetCount() : 0;
}

}  // namespace

void RandomCall::Awake() { Instance = this; }

void RandomCall::CancelRandomCall() {
    if (randomSequence) StopCoroutine(randomSequence);
    randomSequence = {};
}

bool RandomCall::CanCall(int index) {
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    HUD* hud = HUD::Instance();
    if (!characters || !hud || !characters->GetConfig(index)) return false;
    // Only a character the user has unlocked calls by surprise.
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    Nocturo::DataUser* user = manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
    if (!user || !user->IsCharacterUnlock(index)) return false;
    // Only asked here: the clip is chosen and opened when the call rings.
    if (!hud->CanSetUpCall(index)) return false;
    hud->characterCallID = index;
    return true;
}

int RandomCall::DrawCallable() {
    // A catalogue without any callable character (nothing shipped, nothing downloaded yet)
    // must not keep the draw going for ever: every index gets one try.
    std::vector<int> order(static_cast<size_t>(CatalogueCount()));
    std::iota(order.begin(), order.end(), 0);
    for (size_t i = order.size(); i > 1; --i) {
        size_t j = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(i)));
        std::swap(order[i - 1], order[j]);
    }
    for (int index : order)
        if (CanCall(index)) return index;
    return -1;
}

void RandomCall::OnRandomCall() {
    CancelRandomCall();
    HUD* hud = HUD::Instance();
    int before = hud ? hud->characterCallID : 0;
    int id = DrawCallable();
    if (id < 0) {
        // The tries must not leave the hub on whichever character was tried last.
        if (hud) hud->characterCallID = before;
        Engine::Log::Warning("No character can call yet: no random call this time");
        return;
    }
    randomSequence = StartCoroutine(StartCall(id));
}

Engine::IEnumerator RandomCall::StartCall(int id) {
    int seconds = Engine::Random::Range(kShortestWait, kLongestWait + 1);
    co_await Engine::WaitForSecondsRealtime(static_cast<float>(seconds));
    // The ring disarms the random call; this sequence is the one ending, nothing to stop.
    randomSequence = {};
    Ring(id);
}

void RandomCall::Call() {
    CancelRandomCall();
    int id = Engine::Random::Range(0, CatalogueCount());
    if (!CanCall(id)) return;
    Ring(id);
}

void RandomCall::Ring(int id) {
    HUD* hud = HUD::Instance();
    if (!hud) return;
    // Prepared again in full when it rings: a pick made on a list meanwhile changed the hub's
    // character and clip, and the call must show, play and name the one who calls.
    if (!hud->PrepareCall(id, hud->currentAppId, hud->callType)) {
        Engine::Log::Warning("The random call of {0} has no clip to play any more", id);
        return;
    }
    if (auto* home = dynamic_cast<HomeUI*>(hud->Home.Get())) home->OpenRandomCallScene();
}
