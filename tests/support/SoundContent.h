/*
 * Writes a complete set of sound files and the catalogues that name them into a temporary folder,
 * which lives as long as the object. The constructor picks a folder from the test's name and the
 * process id, empties it, then fills it through the same two writers that tests can call later to
 * add or replace files. Code under test gets the folder from dir().
 */
#pragma once
// A small built content folder holding only the sound catalogues, with short generated WAV
// tones, for tests of the sound loading. Removed afterwards.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace TestSupport {

class SoundContent {
public:
    SoundContent() {
        // There is no current test outside a running one, so the object must be made inside a test
        // or its fixture. Two objects in one test would share a folder, and the second would empty
        // it.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / ("nocturo-sound-" + name + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(root_);
        for (const char* sound :
             {"music/home_theme", "music/song_a", "music/song_b", "ui/click", "call/click", "call/end_call",
              "call/message", "call/ring", "call/send_message", "call/long_end_call", "call/breaking"})
            WriteWav("sounds/" + std::string(sound) + ".wav");
        // Clip paths are relative to the root and must match the files written above.
        Write("catalogues/audio_asset.json", R"({"SoundType": {"BG_MUSIC": 1, "Click": 2}, "audioDataSet": [
            {"audioType": 1, "audioClip": "sounds/music/home_theme.wav"},
            {"audioType": 2, "audioClip": "sounds/ui/click.wav"}]})");
        Write("catalogues/sound_manager.json",
              R"({"click": "sounds/call/click.wav", "endCall": "sounds/call/end_call.wav",
            "message": "sounds/call/message.wav", "ring": "sounds/call/ring.wav",
            "sendMessage": "sounds/call/send_message.wav", "longEndCall": "sounds/call/long_end_call.wav",
            "breakingSound": "sounds/call/breaking.wav"})");
        Write("catalogues/background_music.json",
              R"({"Song": ["sounds/music/song_a.wav", "sounds/music/song_b.wav"]})");
    }
    ~SoundContent() {
        // With an error code the removal reports failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::string dir() const { return root_.string(); }

    // Makes missing parent folders and replaces an existing file, so a test can swap a catalogue
    // after construction.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    // A tenth of a second of a mono 8 kHz 16-bit square tone.
    void WriteWav(const std::string& relative) const {
        const uint32_t rate = 8000, frames = 800;
        std::vector<char> bytes;
        // Appends the low size bytes of value, lowest first, as WAV requires: 8000 in two bytes
        // becomes 40 1f in hex.
        auto put = [&](uint32_t value, int size) {
            for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        };
        auto tag = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
        // The RIFF size leaves out its own 8-byte header: 36 + 1600 = 1636 for a file of 1644
        // bytes.
        tag("RIFF"), put(36 + frames * 2, 4), tag("WAVE");
        tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
        tag("data"), put(frames * 2, 4);
        // The sign flips every 20 frames, so a period is 40 frames, or 200 Hz at 8000 frames a
        // second. The cast keeps the two's complement bits of -8000.
        for (uint32_t i = 0; i < frames; ++i) put(static_cast<uint16_t>((i / 20) % 2 ? 8000 : -8000), 2);
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path root_;
};

}  // namespace TestSupport
