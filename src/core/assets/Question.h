/*
 * Keeps scripted questions as plain values in list order.
 */
#pragma once
// A list of scripted questions by id.

#include <string>
#include <vector>

#include "platform/engine/ScriptableObject.h"
#include "platform/system/Json.h"

struct QuestionItem {
    int Id = 0;
    std::string Question;
};
// The JSON keys are the member names, so Id and Question must keep their spelling.
ENGINE_JSON_FIELDS(QuestionItem, Id, Question)

class Question : public Engine::ScriptableObject {
    ENGINE_TYPE("Question")
public:
    std::vector<QuestionItem> Data;
};
