/*
 * Scans the script in list order, skipping null entries; index is matched against ID, not
 * position.
 */
#include "core/assets/QuestionAndAnswerAsset.h"

std::shared_ptr<QuestionAndAnswerData> QuestionAndAnswerAsset::GetData(int index) const {
    for (auto& entry : dataList)
        if (entry && entry->ID == index) return entry;
    return nullptr;
}
