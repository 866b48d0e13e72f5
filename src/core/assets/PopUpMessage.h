#pragma once
// A list of pop-up message texts by id.

#include <string>
#include <vector>

#include "platform/engine/ScriptableObject.h"
#include "platform/system/Json.h"

struct PopUpMessItem {
    int Id = 0;
    std::string Message;
};
ENGINE_JSON_FIELDS(PopUpMessItem, Id, Message)

class PopUpMessage : public Engine::ScriptableObject {
    ENGINE_TYPE("PopUpMessage")
public:
    std::vector<PopUpMessItem> Data;
};
