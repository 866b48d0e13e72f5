#pragma once
// A chat script imported from tab-separated text (ID, Question, Answer). Its records have no
// key, so they keep the order of the text.

#include "core/assets/BYDataTable.h"
#include "core/assets/QuestionAndAnswerData.h"

class QuestionAndAnswerAssetClone : public BYDataTable<QuestionAndAnswerData> {
    ENGINE_TYPE("QuestionAndAnswerAssetClone")
public:
    ConfigCompare<QuestionAndAnswerData> DefineCompare() override { return ConfigCompare<QuestionAndAnswerData>({}); }
};
