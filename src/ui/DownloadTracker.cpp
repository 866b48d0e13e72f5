/*
 * Folds the phases of several files into one answer for a notice that needs just one of them.
 */
#include "ui/DownloadTracker.h"

#include <algorithm>

DownloadTracker::Phase DownloadTracker::PhaseOfAny(const std::vector<std::string>& keys, float* progress) {
    DownloadTracker* tracker = instance.Get();
    float best = 0;
    bool running = false, waiting = false;
    Phase result = Phase::Failed;
    for (const std::string& key : keys) {
        if (!tracker) break;
        Phase phase = tracker->PhaseOf(key);
        if (phase == Phase::Ready) {
            best = 1;
            result = Phase::Ready;
            break;
        }
        if (phase == Phase::Running) running = true;
        if (phase == Phase::Waiting) waiting = true;
        best = std::max(best, tracker->ProgressOf(key));
    }
    // Running outranks waiting: a waiting file at 0.3 and a running one at 0.6 give Running, 0.6.
    // No keys or no tracker gives Failed, 0.
    if (result != Phase::Ready) result = running ? Phase::Running : (waiting ? Phase::Waiting : Phase::Failed);
    if (progress) *progress = best;
    return result;
}
