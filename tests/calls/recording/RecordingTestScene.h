#pragma once
// The hub with the real call screens over a call clip of eight seconds, a screen that paints
// a new colour each time it is read, the simulated microphone, and a data folder of the
// test's own where recordings and thumbnails go.

#include <filesystem>
#include <map>
#include <sstream>

#include "calls/calling/CallingTestScene.h"
#include "calls/myvideos/MyVideoData.h"
#include "calls/recording/ReplayCam.h"
#include "platform/backend/sdl/render/PngWriter.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/shell/IScreenCapture.h"
#include "platform/testing/system/ManualLocalClock.h"

// Paints the whole screen one colour that changes on every read, so that consecutive frames
// of a recording differ.
// When `inside` is set, the screen outside that object is pure green (margins, the ad slot).
class PaintedScreen : public Shell::IScreenCapture {
public:
    int reads = 0;
    int everyFrameHolders = 0;
    Engine::Ref<UI::RectTransform> inside;
    bool ReadScreen(Engine::Texture& into) override {
        into.Resize(540, 960);
        auto& pixels = into.MutablePixels();
        const uint8_t shade = static_cast<uint8_t>(reads++ * 7);
        Engine::Vector2 from{0, 0}, to{540, 960};
        if (inside) {
            const Engine::Rect r = inside->WorldRect();
            const float s = 540.0f / static_cast<float>(UI::Screen::width());
            from = UI::Screen::CanvasToScreen({r.xMin(), r.yMax()}) * s;
            to = UI::Screen::CanvasToScreen({r.xMax(), r.yMin()}) * s;
        }
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const bool in = x >= from.x && x < to.x && y >= from.y && y < to.y;
                uint8_t* p = &pixels[(static_cast<size_t>(y) * 540 + x) * 4];
                if (in) p[0] = shade, p[1] = 90, p[2] = 200;
                else p[0] = 0, p[1] = 255, p[2] = 0;
                p[3] = 255;
            }
        return true;
    }
    void NeedEveryFrame(bool on) override { everyFrameHolders += on ? 1 : -1; }
    Engine::System::Status WritePng(const Engine::Texture& picture, const std::string& path) override {
        std::string why;
        return Render::WritePng(picture, path, why) ? Engine::System::Status::Ok() : Engine::System::Status::Fail(why);
    }
};

inline const std::string& LongClipFolder() {
    struct Folder {
        std::filesystem::path dir;
        Folder() {
            namespace fs = std::filesystem;
            dir = fs::temp_directory_path() / ("nocturo-recording-clip-" + std::to_string(getpid()));
            fs::create_directories(dir / "videos");
            std::string command =
                "ffmpeg -nostdin -v error -y -f lavfi -i color=c=purple:s=64x64:r=30:d=8 "
                "-f lavfi -i sine=frequency=330:sample_rate=48000:duration=8 "
                "-c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
                (dir / "videos" / "santa_1.mp4").string() + "' 2>&1";
            if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make the test clip");
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Folder folder;
    static const std::string path = folder.dir.string();
    return path;
}

inline ClipContent LongCallContent() {
    ClipContent content(LongClipFolder());
    content.files = SmallContent().files;
    content.files["catalogues/call_skins.json"] = SmallCallSkins();
    return content;
}

// A data folder of the test's own, made before the hub so the saved-video list uses it.
struct RecordingFolder {
    std::filesystem::path dir;
    RecordingFolder() {
        dir =
            std::filesystem::temp_directory_path() / ("nocturo-recording-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~RecordingFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

class DataFolderStore : public MemoryFileStore {
public:
    explicit DataFolderStore(std::string root) : root_(std::move(root)) {}
    const std::string& Root() const override { return root_; }

private:
    std::string root_;
};

class RecordingTestScene : protected RecordingFolder, protected CallsAdServices, public CallsTestScene {
protected:
    static constexpr double kClipSeconds = 8.0;
    static constexpr const char* kMicrophone = ReplayCam::kMicrophonePermission;

    RecordingTestScene() : CallsTestScene(true, LongCallContent()) {
        permissions.SetGranted(kCameraPermission, true);
        permissions.SetGranted(kMicrophone, true);
        media->SetRecordingDirectory(dir.string());
        localClock.Set(Engine::System::LocalDateTime::Of(2024, 3, 5, 9, 30));
    }

    void BuildRecordingHub() {
        BuildHub();
        DisarmRandomCall();
        // Small pictures keep the encoder quick; the format is the app's.
        Cam()->videoWidth = 180;
        Cam()->videoHeight = 320;
    }

    ScreenCallingUI* Screen() const { return dynamic_cast<ScreenCallingUI*>(hud->ScreenCalling.Get()); }
    ReplayCam* Cam() const { return Screen()->gameObject()->GetComponentInChildren<ReplayCam>(true); }
    MyVideoData* Videos() const { return dynamic_cast<MyVideoData*>(hud->Data.get()); }

    // Rings Santa with the messenger skin and answers, as the request form's call does.
    void Answer() {
        hud->callType = CallType::videoCall;
        ASSERT_TRUE(hud->UpdateCharacterId(0));
        hud->UpdateCurrentAppId(0);
        if (auto* ringing = FeatureOf<ICallScreen>(hud->Call)) ringing->SetUpUI(0);
        Screen()->Init();
        hud->OpenCall();
        RunFor(0.5);
        hud->AcceptCall();
    }
    // Lets the encoder finish the file it was closing and the app take it in.
    void LetTheFileFinish() {
        ReplayCam* cam = Cam();
        if (cam->finishing()) cam->finishedFile().wait();
        RunFor(0.2);
    }
    // Answers, lets the clip play to its end and the file finish.
    void RecordWholeCall() {
        Answer();
        RunFor(kClipSeconds + 1);
        LetTheFileFinish();
    }

    // ffprobe's view of a file: "video.codec_name", "audio.codec_name", "format.duration", ...
    static std::map<std::string, std::string> Probe(const std::string& path) {
        std::string command =
            "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,sample_rate,"
            "bit_rate:format=duration -of compact=p=0:nk=0 '" +
            path + "' 2>&1";
        std::map<std::string, std::string> values;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return values;
        char buffer[512];
        std::string out;
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            std::map<std::string, std::string> fields;
            std::istringstream parts(line);
            std::string part;
            while (std::getline(parts, part, '|')) {
                auto eq = part.find('=');
                if (eq != std::string::npos) fields[part.substr(0, eq)] = part.substr(eq + 1);
            }
            const std::string type = fields.count("codec_type") ? fields["codec_type"] : "format";
            for (auto& [key, value] : fields) values[type + "." + key] = value;
        }
        return values;
    }

    PaintedScreen screen;
    Engine::ScopedService<Shell::IScreenCapture> screenService{&screen};
    DataFolderStore files{dir.string()};
    Engine::ScopedService<Engine::System::IFileStore> filesService{&files};
    Engine::System::ManualLocalClock localClock;
    Engine::ScopedService<Engine::System::ILocalClock> clockService{&localClock};
};
