#pragma once
// The user's saved videos: one entry per recorded call (its MP4 and its PNG thumbnail), held
// by the hub and kept in the settings store as JSON under "vd". The list is written after
// every change as well as on pause and quit, so a crash never loses a recording.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Json.h"
#include "ui/HubFeatures.h"

struct MyVideoItemData {
    // A picture of the entry; the app never sets one, the thumbnail file is shown instead.
    Engine::System::InstanceRef Icon;
    std::string Name;
    // Date and length: "3-5-2024 | 00:07".
    std::string Des;
    std::string Url;
    std::string UrlThumb;

    MyVideoItemData() = default;
    MyVideoItemData(std::string name, std::string des, std::string url, std::string urlThumb)
        : Name(std::move(name)), Des(std::move(des)), Url(std::move(url)), UrlThumb(std::move(urlThumb)) {}
    bool operator==(const MyVideoItemData&) const = default;
};
ENGINE_JSON_FIELDS(MyVideoItemData, Icon, Name, Des, Url, UrlThumb)

struct MyVideoInfo {
    int Index = 0;
    std::vector<MyVideoItemData> Videos;
};
ENGINE_JSON_FIELDS(MyVideoInfo, Index, Videos)

class MyVideoData : public IMyVideoRecord {
public:
    static constexpr const char* kKey = "vd";

    // dataFolder: the only folder whose files a delete may remove ("" removes none).
    explicit MyVideoData(std::string dataFolder = {});

    MyVideoInfo Info;
    // The number given to the newest entry.
    int Index = 0;
    // Oldest first.
    std::vector<MyVideoItemData> Videos;
    // The entry last opened in the preview.
    std::optional<MyVideoItemData> Current;

    // Adds "Video n" for a finished recording of `time` whole seconds; false (and nothing
    // added) when the file is missing or empty, so a failed recording never shows as a row.
    bool Add(const std::string& url, int time, const std::string& thumbPath) override;
    // Removes the entry and its files (only files inside the data folder).
    void Remove(const MyVideoItemData& item);
    void Load() override;
    void Save() override;

    // "mm:ss" of whole seconds, never below "00:00".
    static std::string FormatLength(int seconds);
    // The thumbnail of a recording, named after its MP4 ("recording_4.mp4": "image_4.png") in
    // the data folder, so names never clash after deletions.
    std::string ThumbnailFor(const std::string& mp4Path) const;
    const std::string& dataFolder() const { return dataFolder_; }

private:
    bool Inside(const std::string& path) const;
    void DeleteFile(const std::string& path) const;

    std::string dataFolder_;
};
