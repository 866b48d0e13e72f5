/*
 * Holds a chat script as shared exchanges; GetData returns the listed record itself, so a change
 * through it alters the script for every holder.
 */
#pragma once
// A character's chat script.

#include <memory>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/assets/QuestionAndAnswerData.h"
#include "platform/engine/Object.h"

class QuestionAndAnswerAsset : public GameAsset {
    ENGINE_TYPE("QuestionAndAnswerAsset")
public:
    std::vector<std::shared_ptr<QuestionAndAnswerData>> dataList;

    std::shared_ptr<QuestionAndAnswerData> GetData(int index) const;
};
