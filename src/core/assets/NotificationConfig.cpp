/*
 * Finds a reminder entry by kind; the pointer goes stale if dataList reallocates.
 */
#include "core/assets/NotificationConfig.h"

const NotificationConfig::NotiData* NotificationConfig::FindByType(NotiType type) const {
    for (const NotiData& entry : dataList)
        if (entry.notiType == type) return &entry;
    return nullptr;
}
