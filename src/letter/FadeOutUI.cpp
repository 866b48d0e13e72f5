/*
 * Ties a canvas group's alpha to two events: FadeOutUI takes it to 0 over time, and
 * ResetOriginAlpha sets it to 1 at once.
 */
#include "letter/FadeOutUI.h"

#include "core/framework/EventDispatcher.h"
#include "platform/tween/Tween.h"

void FadeOutUI::Start() {
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::FadeOutUI, EventCallback([this](const std::any&) {
                                                  if (cvGroup) Tween::Fade(cvGroup, 0, 1).SetUpdate(true);
                                              }).BoundTo(this));
    bus->RegisterListener(EventID::ResetOriginAlpha, EventCallback([this](const std::any&) {
                                                         if (!cvGroup) return;
                                                         // The fade is ended before the alpha is set, or one
                                                         // still running would carry it back down to 0.
                                                         Tween::Kill(cvGroup);
                                                         cvGroup->SetAlpha(1);
                                                     }).BoundTo(this));
}
