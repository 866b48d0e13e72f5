#pragma once
// One scripted chat exchange: what the user asks and what the character answers.

#include <string>

#include "platform/system/Json.h"

struct QuestionAndAnswerData {
    int ID = 0;
    std::string Question;
    std::string Answer;
};
ENGINE_JSON_FIELDS(QuestionAndAnswerData, ID, Question, Answer)
