/*
 * Shared support for the media tests. Fixture makes media files with the ffmpeg command once and
 * reuses them, and FrameNumberIn reads back the number that NumberedClip draws into each picture.
 * MediaFixture owns the runtime and a headless media context that depends on it, so the context is
 * always destroyed first.
 */
#include "MediaTestSupport.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/backend/sdl/media/FfmpegCodecs.h"

namespace fs = std::filesystem;

namespace MediaTest {

std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    // The output was read to its end first; closing the pipe early could kill the command with
    // SIGPIPE and give a bad status.
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

static fs::path FixtureDir() {
    // Beside the test executable, so that every build (and every worktree) has its own.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = (ec ? fs::temp_directory_path() : exe.parent_path()) / "test-media";
    fs::create_directories(dir);
    return dir;
}

std::string Fixture(const std::string& fileName, const std::string& ffmpegArgs) {
    // The file name is the only key: an existing file is returned whatever the arguments are. New
    // arguments need a new name, or the old file removed.
    fs::path target = FixtureDir() / fileName;
    if (fs::exists(target)) return target.string();
    // Written under a private name and renamed, so a parallel test never reads half a file.
    fs::path partial = FixtureDir() / (std::to_string(getpid()) + "-" + fileName);
    // The process id goes in front of the name because ffmpeg picks the format from the extension.
    Run("ffmpeg -nostdin -v error -y " + ffmpegArgs + " '" + partial.string() + "' 2>&1");
    fs::rename(partial, target);
    return target.string();
}

// Five seconds at 30 fps, 150 frames. The left half's grey holds N mod 16 and the right half's N /
// 16, as 22 + 13k: frame 37 has 5 and 2, so greys 87 and 48.
std::string NumberedClip() {
    return Fixture("numbered.mp4",
                   "-f lavfi -i \"color=c=black:s=64x64:r=30:d=5,format=yuv420p,"
                   "geq=lum='22+13*if(lt(X\\,32)\\,mod(N\\,16)\\,floor(N/16))':cb=128:cr=128\" "
                   "-f lavfi -i \"sine=frequency=440:sample_rate=48000:duration=5\" "
                   "-c:v libx264 -crf 4 -g 30 -bf 2 -pix_fmt yuv420p -c:a aac -shortest");
}

int FrameNumberIn(const Engine::Texture& texture) {
    // Read in the middle of each half, so a picture made smaller still gives its number.
    auto level = [&](int x) {
        int r = texture.pixels()[(static_cast<size_t>(texture.height() / 2) * texture.width() + x) * 4];
        // Limited-range grey 22 + 13k decodes to about 7 + 15.1k.
        return static_cast<int>(std::lround((r - 7) / 15.13));
    };
    // For frame 37 the halves read about 83 and 37, which round to 5 and 2, and 5 + 16 * 2 = 37.
    return level(texture.width() / 4) + 16 * level(texture.width() * 3 / 4);
}

// The condition may run many times, so any side effects in it must allow that.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::string TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep parallel runs apart; outside a running test there is no info.
    fs::path dir = fs::temp_directory_path() /
                   ("nocturo-media-" + std::to_string(getpid()) + "-" + (info ? info->name() : "test"));
    fs::create_directories(dir);
    return dir.string();
}

void MediaFixture::SetUp() {
    Engine::Log::SetStderrEnabled(false);
    runtime = std::make_unique<Engine::Runtime>(clock);
    media = Engine::Media::CreateHeadlessMedia(*runtime, Engine::Media::CreateFfmpegCodecs());
}

void MediaFixture::Recreate(const Engine::Media::HeadlessMediaOptions& options) {
    // The old context goes before the new one is built, so two never share the runtime. Clock and
    // runtime carry on.
    media.reset();
    media = Engine::Media::CreateHeadlessMedia(*runtime, Engine::Media::CreateFfmpegCodecs(), options);
}

void MediaFixture::TearDown() {
    media.reset();
    runtime.reset();
}

void MediaFixture::Tick(double dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(dt);
        runtime->Tick();
    }
}

}  // namespace MediaTest
