/*
 * Gives each bus event the number under which EventDispatcher files its listeners. Values must
 * stay distinct, because two names sharing one would share a listener list.
 */
#pragma once
// The numbers of the app's bus events.

#include <cstdint>

enum class EventID : int32_t {
    None = 0,
    FadeInUI = 1,
    ZoomLetter = 2,
    ZoomOutLetter = 3,
    SwitchPage = 4,
    FadeOutUI = 5,
    ResetOriginAlpha = 6,
    ChangeEnvelope = 7,
    ChangeGameMode = 8,
    HideBottomNav = 9,
    ShowBottmNav = 10,
    DeleteMyVideo = 11,
    HideTutorialPopup = 12,
    SendMessage = 13,
    SelectMinuteItem = 14,
    SelectSecondItem = 15,
    OpenCallScene = 16,
    ChangeUICallScene = 17,
};
