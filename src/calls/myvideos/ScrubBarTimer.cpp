/*
 * Turns slider moves into a time label and pointer releases into seeks. Each move rewrites the
 * label and restarts a countdown, and Update blanks the label when it runs out.
 */
#include "calls/myvideos/ScrubBarTimer.h"

#include <algorithm>
#include <cmath>

#include "calls/myvideos/NewVideoUrlManager.h"
#include "platform/engine/Time.h"

std::string ScrubBarTimer::Format(float seconds) {
    // Rounds down and clamps: 75.9 gives "01 : 15" and -3 gives "00 : 00". Minutes are not split
    // into hours, so 3600 gives "60 : 00".
    const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(whole / 60) + " : " + two(whole % 60);
}

void ScrubBarTimer::Start() {
    if (m_ScrubTime) m_ScrubTime->SetText("");
    if (hooked_ || !m_ScrubBarSlider) return;
    hooked_ = true;
    m_ScrubBarSlider->onValueChanged.AddListener(this, [this](float) { OnScrubBarSliderMove(); });
}

void ScrubBarTimer::OnScrubBarSliderMove() {
    if (m_ScrubTime && m_ScrubBarSlider) m_ScrubTime->SetText(Format(m_ScrubBarSlider->value()));
    m_CurrentTimer = m_CooldownTime;
}

void ScrubBarTimer::OnEndDrag(UI::PointerEventData&) {
    if (newVideoUrlManager) newVideoUrlManager->ScrubBarHeadMove();
}

void ScrubBarTimer::OnPointerUp(UI::PointerEventData& e) {
    // A release that ends a drag is left to OnEndDrag, otherwise it would seek twice.
    if (!e.dragging && newVideoUrlManager) newVideoUrlManager->ScrubBarHeadMove();
}

void ScrubBarTimer::Update() {
    if (m_CurrentTimer <= 0) return;
    m_CurrentTimer -= Engine::Time::deltaTime();
    if (m_CurrentTimer <= 0 && m_ScrubTime) m_ScrubTime->SetText("");
}
