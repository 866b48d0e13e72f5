#pragma once
// The sound clip a catalogue entry names (a caller's greeting, the door knock, a prank sound),
// decoded when first played and shared by every screen that plays it. An unset or unreadable
// reference gives null (the failure is logged once), so a screen simply stays silent there.

#include <string>

#include "core/assets/ContentRef.h"
#include "platform/media/AudioClip.h"

namespace ContentSound {

Engine::Media::AudioClipPtr Load(const ContentRef& ref);
// Forgets the decoded clips (a test that loads another content pack).
void Clear();

}  // namespace ContentSound
