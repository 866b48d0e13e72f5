/*
 * Publishes one holder through a static reference, keeps it across scenes and brings the video
 * marks in line with the saved level. Awake takes the reference; Start then keeps the referenced
 * holder or removes itself, and only the kept one touches settings and videos. SetVideoAsset later
 * changes the mode and the chosen video together.
 */
#include "core/global/GloabalVirable.h"

#include "core/assets/SettingsAccess.h"

void GloabalVirable::Awake() { instance = this; }

void GloabalVirable::Start() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    Engine::DontDestroyOnLoad(instance->gameObject());
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    // With indexMode 0 the key is "0_level"; a missing key reads as level 0.
    const int level = store.GetInt(Engine::Log::Format("{0}_level", indexMode), 0);
    CheckVideoWatched(level, videoDatasList.Get());
    // Only the key's presence counts, not its value, so this runs once per settings store. It
    // comes after CheckVideoWatched and so clears the marks that call has just made.
    if (!store.HasKey("new_update")) {
        store.SetInt("new_update", 0);
        if (VideoAsset* videos = videoDatasList.Get()) {
            for (const auto& video : videos->dataList) {
                if (!video) continue;
                video->isWatched = false;
                video->isPreview = false;
            }
        }
    }
}

void GloabalVirable::CheckVideoWatched(int level, VideoAsset* videoAsset) {
    if (!videoAsset) return;
    for (const auto& video : videoAsset->dataList) {
        // The level itself is included: level 3 covers index 3 and leaves index 4 alone.
        if (!video || video->index > level) continue;
        if (video->isLock) {
            video->isWatched = false;
            video->isPreview = true;
        } else {
            video->isPreview = true;
            video->isLock = false;
            video->isWatched = true;
        }
    }
}

void GloabalVirable::SetVideoAsset(int index) {
    indexMode = index;
    // Without a catalogue the choice becomes null, though indexMode has already changed.
    videoData = videoDatasList ? videoDatasList->GetData(index) : nullptr;
}
