#pragma once
// What the hub's download notice asks of the background fetcher of door and call videos: how
// far the files of a character (or door) have come, and to fetch them next. The fetcher sets
// the slot when it starts; without one every file reads as failed.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DownloadTracker : public Engine::Component {
    ENGINE_TYPE("DownloadTracker")
public:
    enum class Phase { Ready, Waiting, Running, Failed };

    static inline Engine::Ref<DownloadTracker> instance;

    virtual Phase PhaseOf(const std::string& key) const = 0;
    // 0 to 1: how much of the file has arrived.
    virtual float ProgressOf(const std::string& key) const = 0;
    // Puts the files first in line; files given up on for this run are tried again.
    virtual void Hurry(const std::vector<std::string>& keys) = 0;

    // Ready when any file is, failed when all have failed, else waiting or running; with the
    // progress of the furthest file.
    static Phase PhaseOfAny(const std::vector<std::string>& keys, float* progress = nullptr);
};
