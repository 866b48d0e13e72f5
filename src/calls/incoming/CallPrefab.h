#pragma once
// Builds the ringing screen under the hub: the caller layer, the front-camera view, the three
// messenger skins (the first one named "WhatApps"), the declined view and the cracked screen.
// The skins take their pictures from catalogues/call_skins.json of the content pack and fall
// back to plain coloured shapes without one. Objects carry the names of the fields they
// stand for, so tests and flows find them by id.

#include "platform/engine/GameObject.h"

class CallUI;

namespace CallPrefab {

CallUI* Build(Engine::GameObject* hud);

}  // namespace CallPrefab
