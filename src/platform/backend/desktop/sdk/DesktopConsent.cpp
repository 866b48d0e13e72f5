/*
 * Works out whether ads may be requested from the region setting, the user's kept choice and the
 * status derived from them. The constructor restores the choice, Update derives the status, and
 * the two form methods open a form only when that status allows it. A button press on the form
 * sets and saves the choice, then closes the form. Callers' callbacks run from work posted to the
 * main thread, never inside the call that was given them. Update has to finish before the consent
 * form can appear, since only it sets the status to Required.
 */
#include "platform/backend/desktop/sdk/DesktopConsent.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/backend/desktop/system/AtomicFile.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace Sdk {

namespace FormErrorCode {
constexpr int Internal = 1;
constexpr int Network = 2;
constexpr int InvalidOperation = 3;
}  // namespace FormErrorCode

DesktopConsent::DesktopConsent(SdkOverlay& overlay, Settings settings)
    : overlay_(overlay), settings_(std::move(settings)) {
    LoadChoice();
    // A choice loaded from the file wins over the preset, which is saved so that later runs load
    // it like a real one.
    if (!choice_ && settings_.presetChoice) {
        choice_ = settings_.presetChoice;
        SaveChoice();
    }
    // What the user chose on an earlier run holds before the information is refreshed.
    if (choice_) status_ = ConsentStatus::Obtained;
}

// The form's button handler captures this object, so an open form must close with it.
DesktopConsent::~DesktopConsent() { overlay_.Close(formId_); }

bool DesktopConsent::CanRequestAds() const {
    // Obtained means that a choice was made, not which one, so ads may be requested after a
    // refusal too. Unknown and Required hold them back.
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

void DesktopConsent::Later(std::function<void()> fn) {
    // The weak pointer expires with this object, so posted work that captured it is dropped
    // instead of running on a destroyed one.
    std::weak_ptr<int> alive = alive_;
    Engine::MainThreadDispatcher::Post([alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void DesktopConsent::Answer(Callback& onDone, std::optional<FormError> error) {
    if (onDone) Engine::Guard("consent callback", [&] { onDone(error); });
}

void DesktopConsent::Update(const ConsentRequestParameters& parameters, Callback onDone) {
    parameters_ = parameters;
    Later([this, onDone]() mutable {
        // Offline the status stays as it was, so a choice from an earlier run still allows ads.
        if (settings_.isOnline && !settings_.isOnline()) {
            Answer(onDone, FormError{FormErrorCode::Network, "Error making request: the device is offline"});
            return;
        }
        bool inRegion = settings_.inConsentRegion;
        // The debug geography overrides the setting in both directions; other values leave it in
        // force.
        if (parameters_.Geography == DebugGeography::EEA) inRegion = true;
        if (parameters_.Geography == DebugGeography::NotEEA) inRegion = false;
        // Outside the region a kept choice is not erased, so a later update inside it gives
        // Obtained without asking again.
        if (!inRegion) status_ = ConsentStatus::NotRequired;
        else status_ = choice_ ? ConsentStatus::Obtained : ConsentStatus::Required;
        Answer(onDone, std::nullopt);
    });
}

void DesktopConsent::LoadAndShowConsentFormIfRequired(Callback onDone) {
    // An Unknown status, before the first update, also ends here: the caller gets no error and no
    // form is shown.
    if (status_ != ConsentStatus::Required) {
        Later([this, onDone]() mutable { Answer(onDone, std::nullopt); });
        return;
    }
    OpenForm(Form::Consent, std::move(onDone));
}

void DesktopConsent::ShowPrivacyOptionsForm(Callback onDone) {
    // Only a choice already made can be changed here; a first choice belongs to the consent form.
    if (status_ != ConsentStatus::Obtained) {
        Later([this, onDone]() mutable {
            Answer(onDone, FormError{FormErrorCode::InvalidOperation, "Privacy options form is not required"});
        });
        return;
    }
    OpenForm(Form::PrivacyOptions, std::move(onDone));
}

void DesktopConsent::OpenForm(Form form, Callback onDone) {
    Later([this, form, onDone]() mutable {
        SdkOverlayView view;
        view.kind = form == Form::Consent ? SdkOverlayKind::ConsentForm : SdkOverlayKind::PrivacyOptionsForm;
        view.title = form == Form::Consent ? "Your privacy matters" : "Privacy options";
        view.body =
            "This app and its ad partners would like to show ads that suit you. "
            "You can change your choice later in the app.";
        view.color = Engine::Color(0.12f, 0.12f, 0.18f);
        view.buttons = {{"ConsentAccept", "Consent"}, {"ConsentDecline", "Do not consent"}};
        uint64_t id = overlay_.Open(std::move(view), [this, onDone](const std::string& button) mutable {
            // Any button other than ConsentAccept counts as a refusal.
            choice_ = button == "ConsentAccept";
            status_ = ConsentStatus::Obtained;
            SaveChoice();
            overlay_.Close(formId_);
            formId_ = 0;
            Later([this, onDone]() mutable { Answer(onDone, std::nullopt); });
        });
        // An id of 0 means that the form was not opened. formId_ is left alone, as it may belong
        // to a form that is still open.
        if (id == 0) {
            Answer(onDone, FormError{FormErrorCode::Internal, "Another form or ad is on screen"});
            return;
        }
        formId_ = id;
    });
}

// Forgets the choice in memory and on disk, so the next run does not restore it. The status
// returns to Unknown, so an update is needed before the consent form can show again. The preset is
// not applied here, only in the constructor.
void DesktopConsent::Reset() {
    overlay_.Close(formId_);
    formId_ = 0;
    choice_.reset();
    status_ = ConsentStatus::Unknown;
    if (!settings_.storagePath.empty()) {
        std::error_code ec;
        // With an error code passed, a missing file or a failed removal does not throw.
        std::filesystem::remove(settings_.storagePath, ec);
    }
}

void DesktopConsent::LoadChoice() {
    if (settings_.storagePath.empty()) return;
    std::ifstream in(settings_.storagePath, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    // Parsing without exceptions turns broken text into a value that is not an object, which ends
    // in the warning below with the choice still unset.
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    auto it = root.is_object() ? root.find("personalisedAds") : root.end();
    if (root.is_object() && it != root.end() && it->is_boolean()) {
        choice_ = it->get<bool>();
    } else {
        Engine::Log::Warning("Consent: ignoring unreadable {0}", settings_.storagePath);
    }
}

void DesktopConsent::SaveChoice() {
    if (settings_.storagePath.empty() || !choice_) return;
    // Through the atomic writer (file and folder synced), so a crash or a full disk never
    // leaves half a record under the real name.
    Engine::System::Status written = Engine::System::WriteFileAtomically(
        settings_.storagePath, nlohmann::json{{"personalisedAds", *choice_}}.dump());
    // A failed write is only logged; the choice still holds in memory for this run.
    if (!written) Engine::Log::Error("Consent: cannot write {0}: {1}", settings_.storagePath, written.error());
}

}  // namespace Sdk
