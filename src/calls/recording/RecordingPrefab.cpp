/*
 * Builds the recording parts on top of a call screen that already exists, and the list that holds
 * the finished videos. Attach puts a hidden REC mark and one new object under the running-call
 * screen, then wires that object's two components: ReplayCam does the recording, and VideoCallUI
 * watches the call and tells it when to start and stop. Nothing records at this point; that waits
 * for VideoCallUI's updates.
 */
#include "calls/recording/RecordingPrefab.h"

#include "calls/calling/ScreenCallingUI.h"
#include "calls/myvideos/MyVideoData.h"
#include "calls/recording/ReplayCam.h"
#include "calls/recording/VideoCallUI.h"
#include "platform/engine/Service.h"
#include "platform/gui/Image.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/MediaContext.h"
#include "platform/system/IFileStore.h"
#include "ui/HUD.h"
#include "ui/PrefabKit.h"

namespace RecordingPrefab {

using namespace PrefabKit;

std::shared_ptr<MyVideoData> SavedVideos() {
    std::string folder;
    // The file store's root wins; the media context's recording directory is asked only when there
    // is no file store.
    if (auto* files = Engine::Service<Engine::System::IFileStore>::TryGet()) folder = files->Root();
    else if (Engine::Media::MediaContext::HasCurrent())
        folder = Engine::Media::MediaContext::Current().recordingDirectory();
    return std::make_shared<MyVideoData>(folder);
}

VideoCallUI* Attach(HUD& hud) {
    // An unset screen and one of another type both give null here, before any object is created.
    auto* call = dynamic_cast<ScreenCallingUI*>(hud.ScreenCalling.Get());
    if (!call) return nullptr;
    Engine::GameObject* screen = call->gameObject();
    Engine::GameObject* mark = UI::Factory::CreateUIObject("recMark", screen);
    // The top-right corner stays clear of every skin's name, call time and camera picture.
    UI::Factory::Place(mark, {0, 0}, {0, 0}, {935, 1855}, {250, 90});
    Block("Plate", mark, {125, 45}, {250, 90}, Engine::Color(0, 0, 0, 0.55f));
    Block("Dot", mark, {50, 45}, {44, 44}, Engine::Color(0.92f, 0.12f, 0.15f, 1))->SetSprite(Disc(64));
    Label("Label", mark, "REC", {150, 45}, {140, 80}, 50, Engine::Color(0.95f, 0.2f, 0.2f, 1));
    // Hidden until ReplayCam::ForceStart shows it; Stop hides it again.
    mark->SetActive(false);

    Engine::GameObject* go = Engine::GameObject::Create("VideoCallUI", screen);
    auto* cam = go->AddComponent<ReplayCam>();
    cam->buttonAnim = call->m_UIButtonAnim;
    cam->recMark = mark;
    cam->area = UI::RectTransform::Of(screen);
    auto* recording = go->AddComponent<VideoCallUI>();
    recording->replayCam = cam;
    recording->call = call;
    recording->popupSaving = call->popupSaving;
    return recording;
}

}  // namespace RecordingPrefab
