#pragma once
// The texts, channels and icons of the reminders, one entry per reminder kind, authored in
// the content's notification catalogue.

#include <cstdint>
#include <string>
#include <vector>

#include "core/assets/NotiType.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/system/Json.h"

class NotificationConfig : public Engine::ScriptableObject {
    ENGINE_TYPE("NotificationConfig")
public:
    // One reminder kind. The schedule uses the channel, the content and the icons; the badge,
    // light and vibration settings, the explicit id, the title and the group are carried for
    // the catalogue but not applied (the title shown is the app's name).
    struct NotiData {
        std::string channelID;
        std::string channelName;
        std::string channelDes;
        bool canShowBadge = false;
        bool canBypassDnd = false;
        bool enableLights = false;
        bool enableVibration = false;
        std::vector<int64_t> virationPattern;
        int32_t explicitID = 0;
        std::string title;
        std::string content;
        std::string group;
        // Names of pictures in "pictures/icons/" without ".png".
        std::string smallIconName;
        std::string largeIconName;
        NotiType notiType = NotiType::NONE;
    };

    std::vector<NotiData> dataList;

    // The first entry of that kind, or null.
    const NotiData* FindByType(NotiType type) const;
};

ENGINE_JSON_FIELDS(NotificationConfig::NotiData, channelID, channelName, channelDes, canShowBadge, canBypassDnd,
                   enableLights, enableVibration, virationPattern, explicitID, title, content, group, smallIconName,
                   largeIconName, notiType)
