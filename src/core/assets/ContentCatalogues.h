#pragma once
// Reads the catalogues of the content folder into their assets at start-up and registers them
// (and every chat script they name) with Resources. Chat scripts are JSON files or
// tab-separated files ("*.tsv": ID, Question, Answer under a header row). The first problem
// is reported with its file, entry and field; the app must not start on half a catalogue.

#include <string>
#include <string_view>
#include <vector>

#include "core/assets/ContentRef.h"
#include "platform/system/IFileStore.h"
#include "platform/system/Result.h"

class GameAsset;
class ScaryCharacterAsset;
class SelfieAsset;
class HorrorSoundAsset;
class KnockDoorAsset;
class VideoAsset;
class LetterBorder;
class CustomEnvelope;
class CallSkinAsset;
class NotificationConfig;

namespace ContentCatalogues {

// Catalogue files, relative to the content folder.
inline constexpr std::string_view kCharacters = "catalogues/characters.json";
inline constexpr std::string_view kSelfies = "catalogues/selfies.json";
inline constexpr std::string_view kHorrorSounds = "catalogues/horror_sounds.json";
inline constexpr std::string_view kDoors = "catalogues/doors.json";
inline constexpr std::string_view kVideos = "catalogues/videos.json";
inline constexpr std::string_view kLetterBorders = "catalogues/letter_borders.json";
inline constexpr std::string_view kEnvelopes = "catalogues/envelopes.json";
inline constexpr std::string_view kCallSkins = "catalogues/call_skins.json";
inline constexpr std::string_view kNotifications = "catalogues/notifications.json";
// Where the reminder icons of the notification catalogue are: folder + name + ".png".
inline constexpr std::string_view kNotificationIcons = "pictures/icons/";

// The Resources path of a loaded catalogue ("Catalogues/ScaryCharacterAsset").
std::string PathOf(std::string_view typeName);

// Loads every catalogue from the content folder that content reads from.
Engine::System::Status LoadAll(const Engine::System::IFileStore& content);

// The absolute path of a file an entry of the loaded pack names; empty when the reference is
// not set, no pack is loaded, or the name would leave the content folder.
std::string FileOf(const ContentRef& ref);

// The loaded catalogues (null before LoadAll succeeded).
ScaryCharacterAsset* Characters();
SelfieAsset* Selfies();
HorrorSoundAsset* HorrorSounds();
KnockDoorAsset* Doors();
VideoAsset* Videos();
LetterBorder* LetterBorders();
CustomEnvelope* Envelopes();
// The call skins, in app-id order.
CallSkinAsset* CallSkins();
NotificationConfig* Notifications();

// The catalogues the game-data manager looks up by type: characters, selfies, sounds, doors.
std::vector<GameAsset*> GameAssets();

}  // namespace ContentCatalogues
