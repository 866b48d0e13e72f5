#pragma once
// What the hub and the home screen ask of the features around them. A feature's screen or
// helper implements its interface; the hub finds it on the object it holds, so a screen that
// is still a plain placeholder (its feature not built yet) is simply opened and closed, and
// the calls meant for it do nothing.

#include <functional>
#include <memory>
#include <string>

#include "ads/ICollapsibleMrec.h"
#include "core/assets/ScaryCharacter.h"
#include "platform/engine/TaskScope.h"
#include "ui/HubEnums.h"

struct CharacterConfig;
struct HorrorSoundData;

// The random-call timer: it runs only while the home screen or a character picker shows.
class IRandomCall {
public:
    virtual ~IRandomCall() = default;
    virtual void CancelRandomCall() = 0;
    virtual void OnRandomCall() = 0;
};

class IChatScreen {
public:
    virtual ~IChatScreen() = default;
    virtual void SetChatOpenFrom(ChatOpenFrom chatOpenFrom) = 0;
    virtual void SetCharacterType(ScaryCharacter scaryCharacter) = 0;
    // Opens the chat on the conversation a message popup announced (content is its line,
    // already in the conversation).
    virtual void OpenFromMessage(const std::string& content) = 0;
};

// The incoming-call screen.
class ICallScreen {
public:
    virtual ~ICallScreen() = default;
    // Shows the calling character's picture and name.
    virtual void Init(int characterIndex) = 0;
    // Prepares the messenger skin appId (0, 1 or 2) for the hub's current character.
    virtual void SetUpUI(int appId) = 0;
    // The running call tells the ringing screen that the call has ended.
    virtual void UnlockScene(bool force) = 0;
};

// The running call.
class IScreenCalling {
public:
    virtual ~IScreenCalling() = default;
    // Sets up the character's call video; whether one is available.
    virtual bool SetUpVideoCall(int characterIndex) = 0;
    // Whether SetUpVideoCall would find a video, without choosing or opening one.
    virtual bool CanSetUpVideoCall(int characterIndex) const = 0;
    virtual void SetupUIApp() = 0;
    virtual void ChangeUIApp() = 0;
    // The camera permission and the search for the devices, before the call rings.
    virtual void Init() = 0;
    virtual void InitCamera() = 0;
};

class IRequestScreen {
public:
    virtual ~IRequestScreen() = default;
    virtual void RequestPermission() = 0;
    // Asks for the camera a video call uses, unless it is granted or was refused, and runs
    // then once answered (whatever the answer), within scope.
    virtual void AskForCamera(Engine::TaskScope& scope, std::function<void()> then) = 0;
};

class IWaitingScreen {
public:
    virtual ~IWaitingScreen() = default;
    virtual void Active(int time, std::shared_ptr<CharacterConfig> character, std::function<void()> onTimeUp) = 0;
};

// The sound player.
class ISoundScreen {
public:
    virtual ~ISoundScreen() = default;
    virtual void SetSound(std::shared_ptr<HorrorSoundData> horrorSoundData) = 0;
};

class IRateManager {
public:
    virtual ~IRateManager() = default;
    virtual void ShowPopup(bool isShow) = 0;
};

// The record of the user's saved videos, kept by the hub while the main scene runs.
class IMyVideoRecord {
public:
    virtual ~IMyVideoRecord() = default;
    // Adds a finished recording of `time` whole seconds; false when nothing was added.
    virtual bool Add(const std::string& url, int time, const std::string& thumbPath) = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
};

// The no-internet notice that buttons needing the network open while the device is offline.
class IInternetNotice {
public:
    virtual ~IInternetNotice() = default;
    // Shows the notice for the feature (the screen the child is on), unless the child closed it
    // for that feature while the device stayed offline.
    virtual void Offer(const std::string& feature) = 0;
    virtual bool IsShown() const = 0;
    // The back key while it is shown.
    virtual void Back() = 0;
};
