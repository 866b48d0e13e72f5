/*
 * Gives access to the linked level screen and fills in a missing content reference from the node
 * "Content". A reference that is already set is kept, and if no such node is found it stays empty.
 */
#include "knockdoor/KnockDoorGroup.h"

#include "knockdoor/KnockDoorLevelScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

::KnockDoorLevelScreen* KnockDoorGroup::KnockDoorLevelScreen() const { return knockDoorLevelScreen.Get(); }

void KnockDoorGroup::LoadComponents() {
    if (content) return;
    Engine::Log::Info("Reset content in {0}", GetTypeName());
    if (Engine::GameObject* found = gameObject()->Find("Content")) content = UI::RectTransform::Of(found);
}
