/*
 * Fetches files one at a time in a single coroutine. DownloadVideo and Hurry put file names in
 * queue_, IERun takes out the first one that is due, and the result goes to entries_ and, on
 * success, to the settings store. The same name is queue item, map key, store key and the tail of
 * the address. queue_ holds just the names waiting for a turn, while entries_ keeps phase and
 * tries after a name has left it. PhaseOf and ProgressOf look for the cached file first and fall
 * back on entries_.
 */
#include "videos/WebRequestManager.h"

#include <algorithm>

#include "core/assets/SettingsAccess.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "videos/FileDownload.h"
#include "videos/VideoCache.h"

void WebRequestManager::Awake() {
    if (!instance) instance = this;
}

void WebRequestManager::OnDestroy() {
    // A component that does not hold the slot must not clear it for the one that does.
    if (instance.Get() == this) instance.Reset();
}

void WebRequestManager::Start() { StartCoroutine(IEStart()); }

Engine::IEnumerator WebRequestManager::IEStart() {
    co_await Engine::WaitForSecondsRealtime(kStartDelay);
    DownloadVideo();
}

void WebRequestManager::DownloadVideo() {
    Engine::DontDestroyOnLoad(gameObject());
    if (::KnockDoorAsset* doors = KnockDoorAsset.Get()) {
        for (const auto& door : doors->dataList)
            if (door) DownloadAudio(door->urlToDowload, door->VideoClip.IsSet());
    }
    if (::ScaryCharacterAsset* characters = ScaryCharacterAsset.Get()) {
        for (const auto& character : characters->dataList) {
            if (!character) continue;
            for (const std::string& url : character->videoURL) DownloadAudio(url, !character->clip.empty());
        }
    }
}

bool WebRequestManager::DownloadAudio(const std::string& url, bool isHavingVideo) {
    // A name that is empty or would leave the data folder is never asked for.
    if (!VideoCache::IsFetchable(url)) return false;
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    // An existing key decides before isHavingVideo does: with its file gone, the name is queued
    // even if a clip ships.
    if (store.HasKey(url)) {
        // A stored path counts only while its file is there.
        if (!VideoCache::CachedCallFile(url).empty()) return false;
    } else if (isHavingVideo) {
        return false;
    }
    Enqueue(url);
    return true;
}

void WebRequestManager::Enqueue(const std::string& key) {
    Entry& entry = entries_[key];
    // A running name is already out of queue_, so the search below would miss it and queue it a
    // second time.
    if (entry.phase == Phase::Running) return;
    entry.phase = Phase::Waiting;
    if (std::find(queue_.begin(), queue_.end(), key) == queue_.end()) queue_.push_back(key);
    // On an inactive object the name stays queued until a later Enqueue or Hurry starts the
    // runner.
    if (!runner_.IsRunning() && gameObject()->activeInHierarchy()) runner_ = StartCoroutine(IERun());
}

std::deque<std::string>::iterator WebRequestManager::NextDue() {
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    return std::find_if(queue_.begin(), queue_.end(),
                        [&](const std::string& key) { return entries_[key].notBefore <= now + 1e-9; });
}

Engine::IEnumerator WebRequestManager::IERun() {
    while (!queue_.empty()) {
        auto next = NextDue();
        if (next == queue_.end()) {
            // Every queued name is still in its pause. Ending here instead would strand them until
            // another call started the runner.
            co_await Engine::NextFrame();
            continue;
        }
        // Copied, because the erase destroys the string that next points to.
        const std::string key = *next;
        queue_.erase(next);
        Entry& entry = entries_[key];
        entry.phase = Phase::Running;
        entry.progress = 0;
        ++entry.tries;
        ++requests_;
        const std::string path = VideoCache::CallPath(key);
        FileDownload download(videoUrl + key, path);
        while (download.Check() == FileDownload::Outcome::Running) {
            entries_[key].progress = download.Progress();
            co_await Engine::NextFrame();
        }
        switch (download.Check()) {
            case FileDownload::Outcome::Done:
                entries_[key].progress = 1;
                SaveVideoToDisk(path, key);
                break;
            case FileDownload::Outcome::NotFound:
                Engine::Log::Warning("The content server has no {0}", key);
                Failed(key, false);
                break;
            default:
                if (download.WriteFailed()) Engine::Log::Error("Full Disk");
                else Engine::Log::Warning("Could not fetch {0}: {1}", key, download.Error());
                Failed(key, true);
                break;
        }
    }
}

// Expects the name to be off queue_ already and tries to include the attempt that just failed.
// With kFirstPause 2 and kTriesPerRun 3, the first failure pauses 2 s, the second 4 s, and the
// third ends in Phase::Failed.
void WebRequestManager::Failed(const std::string& key, bool tryAgain) {
    Entry& entry = entries_[key];
    entry.progress = 0;
    if (!tryAgain || entry.tries >= kTriesPerRun) {
        entry.phase = Phase::Failed;
        return;
    }
    entry.phase = Phase::Waiting;
    float pause = kFirstPause;
    for (int i = 1; i < entry.tries; ++i) pause *= 2;
    entry.notBefore = Engine::Time::realtimeSinceStartupAsDouble() + pause;
    queue_.push_back(key);
}

void WebRequestManager::SaveVideoToDisk(const std::string& path, const std::string& key) {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    store.SetString(key, path);
    // When the save fails the key is taken out again, so the store does not keep a path that was
    // not written, and no retry is queued.
    if (!store.Save()) {
        Engine::Log::Error("Full Disk");
        store.DeleteKey(key);
        entries_[key].phase = Phase::Failed;
        return;
    }
    entries_[key].phase = Phase::Ready;
}

DownloadTracker::Phase WebRequestManager::PhaseOf(const std::string& key) const {
    if (!VideoCache::CachedCallFile(key).empty()) return Phase::Ready;
    auto it = entries_.find(key);
    if (it == entries_.end()) return Phase::Waiting;
    // A file recorded in this run that has gone since reads as waiting for its next turn.
    return it->second.phase == Phase::Ready ? Phase::Waiting : it->second.phase;
}

float WebRequestManager::ProgressOf(const std::string& key) const {
    if (!VideoCache::CachedCallFile(key).empty()) return 1;
    auto it = entries_.find(key);
    return it == entries_.end() ? 0.f : it->second.progress;
}

// Walks backwards because each name goes to the front: for {a, b}, b is pushed first and then a,
// giving a, b and the rest. Tries and pause start over, so a name that had failed gets a full set
// of tries again.
void WebRequestManager::Hurry(const std::vector<std::string>& keys) {
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (!VideoCache::IsFetchable(*key) || !VideoCache::CachedCallFile(*key).empty()) continue;
        Entry& entry = entries_[*key];
        if (entry.phase == Phase::Running) continue;
        entry.tries = 0;
        entry.notBefore = 0;
        entry.phase = Phase::Waiting;
        queue_.erase(std::remove(queue_.begin(), queue_.end(), *key), queue_.end());
        queue_.push_front(*key);
    }
    if (!queue_.empty() && !runner_.IsRunning() && gameObject()->activeInHierarchy()) runner_ = StartCoroutine(IERun());
}
