#pragma once
// The rating prompt: once in the life of an install, after a call has ended or been declined,
// a bottom sheet asks for one to five stars. The fifth star asks the grown-up gate, then hands
// over to the platform's in-app review (the store page when that fails) and closes; a lower
// star turns the sheet into a thank-you for the feedback, which stays until the dimmed area
// around the sheet is tapped (or Submit). The remote settings choose the occasion it shows on
// (`level_show_rate`, the first by default) and can switch it off (`show_rate_off_country`);
// "done_rate" in the settings store counts the occasions.

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/system/IInAppReview.h"
#include "platform/tween/Handle.h"
#include "ui/HubFeatures.h"

namespace UI {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace UI

namespace Zeph::Rate {

class RateManager : public Engine::Component, public IRateManager {
    ENGINE_TYPE("Zeph.Rate.RateManager")
public:
    static constexpr const char* kDoneRateKey = "done_rate";

    // --- The sheet, wired by its prefab.
    // The lit state of the five stars, in star order.
    std::vector<Engine::Ref<Engine::GameObject>> starsOn;
    Engine::Ref<UI::RectTransform> starRow;
    Engine::Ref<Engine::GameObject> feedbackObj;
    Engine::Ref<Engine::GameObject> titleObject;
    Engine::Ref<UI::RectTransform> container;
    // Where the star row goes in the feedback view.
    Engine::Ref<UI::RectTransform> topPoint;
    Engine::Ref<UI::Canvas> canvas;
    Engine::Ref<UI::CanvasGroup> canvasGroup;
    Engine::Ref<UI::Button> btnBackdrop;
    Engine::Ref<Engine::GameObject> objSubmitGray;
    Engine::Ref<Engine::GameObject> objSubmitGreen;

    // --- Settings and state.
    float effectTime = 0.2f;
    Tween::Handle sequence1;  // show and hide
    Tween::Handle sequence2;  // the feedback view
    bool showFB = false;
    float panelHeight = 852;
    bool reShowMrec = false;
    Engine::System::IInAppReview* _reviewManager = nullptr;
    std::optional<Engine::System::ReviewInfo> _playReviewInfo;

    // The occasion: counts it and shows the sheet when it is the chosen one.
    void ShowPopup(bool reShowMrec) override;
    void HidePopup();
    // value: the star's position, 0 to 4.
    void OnStarClick(int value);
    void ShowFeedback();
    void RateAndReview();
    // The store's web page of the app.
    void DirectlyOpen();
    Engine::IEnumerator InitReview(bool force);
    Engine::IEnumerator LaunchReview();
    // The Submit button: it closes the sheet once a star has been chosen.
    void OnSubmit();

    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // What one request for a review flow answered.
    struct ReviewAnswer {
        bool answered = false;
        std::optional<Engine::System::ReviewInfo> info;
    };
    Engine::System::IInAppReview* ReviewManager();
    void SetStars(int value);
    void SetSubmitReady(bool ready);
    void ResetFeedbackView();
    // The back key while the sheet is up and nothing lies over it: it goes, as a tap beside
    // it sends it, and the screen beneath does not see the key.
    bool TakeBack();
    void ListenForBack();
    void StopListeningForBack();

    Engine::Coroutine initReview_;
    Engine::Coroutine launchReview_;
    float restY_ = 0;
    Engine::Vector2 starRowRest_;
    uint64_t backdropListener_ = 0;
    uint64_t backHandler_ = 0;
};

}  // namespace Zeph::Rate
