#pragma once
// Builds the two character lists of the hub: "OtherCharacter", the characters who can call
// (with native-ad slots and their loader), and "ChatCharacter", the characters to chat with.
// Each is a night-sky page with a title bar and a back button over a scrolling column of
// character cards; the cards are pooled rows whose parts carry the names the rows look up
// ("Icon", "ImageIcon", "btnLock", "Name", "Avatar").

#include "platform/engine/GameObject.h"

class UIBase;

namespace CharacterPickerPrefab {

UIBase* BuildCallList(Engine::GameObject* hud);
UIBase* BuildChatList(Engine::GameObject* hud);
// The native-ad slot of the lists, a card that looks like a row (980 x 210), for other lists
// that carry native ads.
Engine::GameObject* NativeAdRow(Engine::GameObject* parent);

}  // namespace CharacterPickerPrefab
