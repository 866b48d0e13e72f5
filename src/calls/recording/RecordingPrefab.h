#pragma once
// Makes the hub's running call the recording call screen when "Record this call" is on: the
// REC mark drawn over the call, the ReplayCam that records it and the VideoCallUI that runs
// it; and makes the hub's saved-video list.

#include <memory>

class HUD;
class VideoCallUI;
class MyVideoData;

namespace RecordingPrefab {

// The saved-video list over the app's data folder (deletes stay inside it).
std::shared_ptr<MyVideoData> SavedVideos();
// The recording on hud.ScreenCalling; null when the hub has no running-call screen of its own.
VideoCallUI* Attach(HUD& hud);

}  // namespace RecordingPrefab
