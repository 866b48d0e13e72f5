/*
 * Keeps the list of saved recordings, their running number and their files in step with the
 * settings store. Add checks the file and appends an entry, Remove drops an entry and deletes its
 * two files, and both finish with Save, which writes Index and Videos through the Info snapshot.
 * Load replaces the list in memory with the stored one, so it belongs before the first Add, whose
 * Save would otherwise overwrite what was stored.
 */
#include "calls/myvideos/MyVideoData.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/ILocalClock.h"
#include "platform/system/ISettingsStore.h"

namespace fs = std::filesystem;

MyVideoData::MyVideoData(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::string MyVideoData::FormatLength(int seconds) {
    seconds = std::max(0, seconds);
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // Minutes do not roll over into hours: 3725 seconds gives "62:05".
    return two(seconds / 60) + ":" + two(seconds % 60);
}

std::string MyVideoData::ThumbnailFor(const std::string& mp4Path) const {
    const fs::path folder = dataFolder_.empty() ? fs::path(mp4Path).parent_path() : fs::path(dataFolder_);
    // "recording_4.mp4" has the thumbnail "image_4.png"; other names keep their whole stem.
    std::string stem = fs::path(mp4Path).stem().string();
    const std::string prefix = "recording_";
    // The prefix is cut only when digits alone follow it: "recording_4b.mp4" keeps its stem and
    // gives "image_recording_4b.png".
    if (stem.starts_with(prefix) && stem.size() > prefix.size() &&
        std::all_of(stem.begin() + static_cast<long>(prefix.size()), stem.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        stem = stem.substr(prefix.size());
    return (folder / ("image_" + stem + ".png")).string();
}

bool MyVideoData::Add(const std::string& url, int time, const std::string& thumbPath) {
    std::error_code ec;
    // file_size reports failure through ec, so ec is tested last, after that call has set it.
    if (url.empty() || !fs::is_regular_file(url, ec) || fs::file_size(url, ec) == 0 || ec) {
        Engine::Log::Error("The recording {0} is missing or empty; no video is saved", url);
        return false;
    }
    // Numbers run on from Index rather than from the list's size: with videos 1 to 3, removing 2
    // makes the next one 4, not a second 3. An empty list starts again at 1.
    Index = Videos.empty() ? 1 : Index + 1;
    Engine::System::LocalDateTime now;
    if (auto* clock = Engine::Service<Engine::System::ILocalClock>::TryGet()) now = clock->Now();
    const std::string des = std::to_string(now.month) + "-" + std::to_string(now.day) + "-" + std::to_string(now.year) +
                            " | " + FormatLength(time);
    Videos.emplace_back("Video " + std::to_string(Index), des, url, thumbPath);
    Save();
    return true;
}

bool MyVideoData::Inside(const std::string& path) const {
    if (dataFolder_.empty()) return false;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(dataFolder_, ec);
    if (ec) return false;
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares whole path components, so with the root /data/app the file /data/app2/x.png is
    // outside. The root itself does not count as inside, since something must follow it.
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return r == root.end() && f != file.end();
}

void MyVideoData::DeleteFile(const std::string& path) const {
    if (path.empty()) return;
    if (!Inside(path)) {
        Engine::Log::Warning("Not deleting {0}: it is outside the data folder", path);
        return;
    }
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) Engine::Log::Warning("Cannot delete {0}: {1}", path, ec.message());
}

void MyVideoData::Remove(const MyVideoItemData& entry) {
    // A copy: the caller may pass an entry of the list itself, which the erase below frees.
    const MyVideoItemData item = entry;
    auto found = std::find(Videos.begin(), Videos.end(), item);
    if (found == Videos.end()) return;
    Videos.erase(found);
    // Current is a copy, so it has to be cleared apart from the erase.
    if (Current && *Current == item) Current.reset();
    DeleteFile(item.Url);
    DeleteFile(item.UrlThumb);
    Save();
}

void MyVideoData::Load() {
    Videos.clear();
    auto* store = Engine::Service<Engine::System::ISettingsStore>::TryGet();
    const std::string text = store ? store->GetString(kKey, "") : std::string();
    if (!text.empty()) {
        auto info = Engine::System::JsonText::Read<MyVideoInfo>(text);
        if (info) {
            Videos = info.value().Videos;
            Index = info.value().Index;
        } else {
            Engine::Log::Warning("The saved videos cannot be read: {0}", info.error());
        }
    }
    // A missing store, unreadable text and an empty list all end here with Index at 0.
    if (Videos.empty()) Index = 0;
    Info = MyVideoInfo{Index, Videos};
}

void MyVideoData::Save() {
    Info = MyVideoInfo{Index, Videos};
    auto* store = Engine::Service<Engine::System::ISettingsStore>::TryGet();
    if (!store) return;
    store->SetString(kKey, Engine::System::JsonText::Write(Info));
    store->Save();
}
