#pragma once
// The small enumerations of the hub: what the screens are being used for, which kind of call
// is being prepared, and where the chat was opened from.

#include <cstdint>

enum class ModeOfGame : int32_t { NormalMode = 0, ChatMode = 1, OtherCharacterCallMode = 2 };

enum class CallType : int32_t { videoCall = 0, voiceCall = 1 };

enum class ChatOpenFrom : int32_t { SelectChat = 0, Call = 1 };

// What the camera-permission flow of the request form is heading for.
enum class checkPermissionScene : int32_t { Call = 0, Schedule = 1 };
