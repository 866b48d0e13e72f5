#pragma once
// Puts the recording run on the hub's running-call screen: the REC mark drawn over the call
// and the ReplayCam that records it; and makes the hub's saved-video list.

#include <memory>

class HUD;
class ReplayCam;
class MyVideoData;

namespace RecordingPrefab {

// The saved-video list over the app's data folder (deletes stay inside it).
std::shared_ptr<MyVideoData> SavedVideos();
// The recording run on hud.ScreenCalling; null when the hub has no running-call screen of
// its own.
ReplayCam* Attach(HUD& hud);

}  // namespace RecordingPrefab
