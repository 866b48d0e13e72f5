#pragma once
// A list of scripted answers by id.

#include <string>
#include <vector>

#include "platform/engine/ScriptableObject.h"
#include "platform/system/Json.h"

struct AnswerItem {
    int Id = 0;
    std::string Answer;
};
ENGINE_JSON_FIELDS(AnswerItem, Id, Answer)

class Answer : public Engine::ScriptableObject {
    ENGINE_TYPE("Answer")
public:
    std::vector<AnswerItem> Data;
};
