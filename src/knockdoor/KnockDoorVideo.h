#pragma once
// Where a door's video comes from: the clip that ships with the app, or the file a finished
// download left (its path is stored in the settings store under the door's download key). A
// door is playable when it has either; an empty value or a file that has gone since counts as
// not downloaded. Every part of the game asks this one test.

#include <string>

struct KnockDoorData;

namespace KnockDoorVideo {

// The downloaded file of the door, or empty.
std::string DownloadedFile(const KnockDoorData& door);
bool IsPlayable(const KnockDoorData& door);

}  // namespace KnockDoorVideo
