#pragma once
// The background fetcher of door and call videos. From 1.5 s after it starts it fetches, one
// file at a time, every door and call video the phone needs and does not have, into the data
// folder, and stores each file's path under its relative name in the settings store (the key
// the door and call screens look up). A video that ships with the app is fetched only when its
// key exists empty; a key whose file has gone is fetched again. A failed file is tried again
// after a growing pause, a few times a run; a file the server does not have is not asked for
// again in this run. It lives for the whole run.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/assets/KnockDoorAsset.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "ui/DownloadTracker.h"

class WebRequestManager : public DownloadTracker {
    ENGINE_TYPE("WebRequestManager")
public:
    static constexpr float kStartDelay = 1.5f;
    static constexpr int kTriesPerRun = 3;
    // The pause before the second try; it doubles for each try after.
    static constexpr float kFirstPause = 2.f;

    // The call-and-door base address, ending in "/".
    std::string videoUrl;
    Engine::Ref<::KnockDoorAsset> KnockDoorAsset;
    Engine::Ref<::ScaryCharacterAsset> ScaryCharacterAsset;

    // Queues every missing door and call video and starts fetching them; the component then
    // survives scene changes.
    void DownloadVideo();
    // Queues one file by the rules above (isHavingVideo: the door or character ships a clip);
    // false when it is not to be fetched.
    bool DownloadAudio(const std::string& url, bool isHavingVideo);
    // Records a finished file under its key and saves the store; "Full Disk" is logged when the
    // store cannot be written.
    void SaveVideoToDisk(const std::string& path, const std::string& key);

    Phase PhaseOf(const std::string& key) const override;
    float ProgressOf(const std::string& key) const override;
    void Hurry(const std::vector<std::string>& keys) override;

    // How many requests have been sent in this run (every try counts).
    int RequestCount() const { return requests_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Entry {
        Phase phase = Phase::Waiting;
        float progress = 0;
        int tries = 0;
        double notBefore = 0;  // real time before which it is not tried again
    };

    Engine::IEnumerator IEStart();
    Engine::IEnumerator IERun();
    // The next queued file that may be tried now, or the end of the queue.
    std::deque<std::string>::iterator NextDue();
    void Enqueue(const std::string& key);
    void Failed(const std::string& key, bool tryAgain);

    std::map<std::string, Entry> entries_;
    std::deque<std::string> queue_;
    Engine::Coroutine runner_;
    int requests_ = 0;
};
