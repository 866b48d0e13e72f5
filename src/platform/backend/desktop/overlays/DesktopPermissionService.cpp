/*
 * Requests whose permission has no final answer yet wait in a queue, and one dialog at a time is
 * built for the permission at its front. A button press goes to Answer, which stores the answer,
 * closes the dialog, calls back the waiting requests for that permission and then opens the dialog
 * for the next one. Requests already settled in the settings store skip the queue and are answered
 * through the main thread dispatcher.
 */
#include "platform/backend/desktop/overlays/DesktopPermissionService.h"

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/gui/Button.h"
#include "platform/gui/UIFactory.h"

namespace Engine::System {

namespace {

std::string Describe(const std::string& permission) {
    if (permission == kCameraPermission) return "Allow Nocturo to take pictures and record video?";
    return "Allow Nocturo to use " + permission + "?";
}

}  // namespace

DesktopPermissionService::DesktopPermissionService(ISettingsStore& settings, OverlayCanvas& overlay)
    : settings_(settings), overlay_(overlay) {}

// The dialog's buttons capture this service as a raw pointer, so the dialog must go when the
// service does.
DesktopPermissionService::~DesktopPermissionService() { CloseDialog(); }

DesktopPermissionService::Stored DesktopPermissionService::StoredAnswer(const std::string& permission) const {
    int value = settings_.GetInt(kKeyPrefix + permission, NotAsked);
    // A stored number outside 0 to 3, such as 7, reads as NotAsked, so the user is asked again.
    return value >= NotAsked && value <= DeniedForever ? static_cast<Stored>(value) : NotAsked;
}

bool DesktopPermissionService::HasPermission(const std::string& permission) const {
    return StoredAnswer(permission) == Granted;
}

void DesktopPermissionService::RequestPermission(const std::string& permission, PermissionCallbacks callbacks) {
    Stored stored = StoredAnswer(permission);
    // A stored Denied (2) falls through to the dialog just like NotAsked (0).
    if (stored == Granted || stored == DeniedForever) {
        PermissionAnswer answer =
            stored == Granted ? PermissionAnswer::Granted : PermissionAnswer::DeniedAndDontAskAgain;
        // Answers never come from inside the request, so callers see the same order either way.
        MainThreadDispatcher::Post([permission, callbacks, answer] { callbacks.Answer(permission, answer); });
        return;
    }
    waiting_.push_back({permission, std::move(callbacks)});
    // With a dialog already open the request only waits. If it is for the same permission, the
    // same press answers it.
    if (!IsDialogShown()) ShowNextDialog();
}

bool DesktopPermissionService::IsDialogShown() const {
    GameObject* dialog = dialog_.Get();
    return dialog && !dialog->IsMarkedForDestroy();
}

void DesktopPermissionService::ShowNextDialog() {
    if (waiting_.empty()) return;
    dialogFor_ = waiting_.front().permission;
    GameObject* dialog = OverlayStyle::CreateBackdrop("PermissionDialog", overlay_.Root());
    GameObject* panel = OverlayStyle::CreatePanel(dialog, 920, 760, false);
    OverlayStyle::AddLabel(panel, "Message", Describe(dialogFor_), 46, 230, 220);
    struct Choice {
        const char* name;
        const char* label;
        PermissionAnswer answer;
        float y;
    };
    // Centres 150 apart with buttons 120 high leave gaps of 30. The lowest button ends at -320,
    // which is 60 above the panel's bottom edge at -380.
    for (const Choice& choice : {Choice{"PermissionAllow", "While using the app", PermissionAnswer::Granted, 40},
                                 Choice{"PermissionDeny", "Don't allow", PermissionAnswer::Denied, -110},
                                 Choice{"PermissionDenyForever", "Don't allow and don't ask again",
                                        PermissionAnswer::DeniedAndDontAskAgain, -260}}) {
        GameObject* button = OverlayStyle::AddButton(panel, choice.name, choice.label, choice.y);
        // The listener gets its own copy because CloseDialog clears dialogFor_ while the press is
        // still being handled.
        std::string permission = dialogFor_;
        PermissionAnswer answer = choice.answer;
        button->GetComponent<UI::Button>()->onClick.AddListener(
            [this, permission, answer] { Answer(permission, answer); });
    }
    dialog_ = dialog;
}

void DesktopPermissionService::CloseDialog() {
    if (GameObject* dialog = dialog_.Get(); dialog && !dialog->IsMarkedForDestroy()) Destroy(dialog);
    dialog_ = nullptr;
    dialogFor_.clear();
}

void DesktopPermissionService::Answer(const std::string& permission, PermissionAnswer answer) {
    Stored stored = answer == PermissionAnswer::Granted  ? Granted
                    : answer == PermissionAnswer::Denied ? Denied
                                                         : DeniedForever;
    // The enum's numbers are what is kept between runs, so renumbering Stored would change the
    // meaning of answers already saved.
    settings_.SetInt(kKeyPrefix + permission, stored);
    // Saved at once: an answer the user gave is not asked for again after a crash.
    settings_.Save();
    // Automation may answer a permission other than the one on screen, and then the dialog stays
    // open.
    bool dialogWasFor = dialogFor_ == permission;
    if (dialogWasFor) CloseDialog();
    // Matching requests leave the queue before a callback runs, since a callback may request again
    // and so change waiting_. With camera, microphone, camera waiting, an answer for camera takes
    // out two and leaves microphone.
    std::vector<Waiting> answered;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->permission == permission) {
            answered.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Waiting& request : answered) request.callbacks.Answer(permission, answer);
    // A callback that made a new request may have opened a dialog already, so this must not put a
    // second one over it.
    if (!IsDialogShown()) ShowNextDialog();
}

}  // namespace Engine::System
