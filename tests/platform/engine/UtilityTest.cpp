/*
 * Tests independent helpers: the opaque mark on textures, log formatting, random ranges, the
 * service locator and the log file sink. The random generator and the service slot are static
 * state, so the tests seed the first and hand back the second through scoped objects. The sink
 * test lists the process's descriptors through /proc and needs a system that has it.
 */
#include <fcntl.h>
#include <unistd.h>
#include "EngineFixture.h"
#include "platform/engine/Texture.h"

#include <filesystem>
#include <fstream>
#include <vector>

using namespace Engine;

namespace {

// A producer's promise that a picture is opaque holds only for the pixels it wrote: every
// other way of writing them takes it back.
TEST(Texture, AnOpaqueMarkLastsUntilThePixelsAreWrittenAgain) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*write)(Texture&);
    };
    const Case cases[] = {
        {"pixels taken for writing", [](Texture& t) { t.MutablePixels()[3] = 0; }},
        {"touched after a later write", [](Texture& t) { t.Touch(); }},
        {"filled", [](Texture& t) { t.Fill(Color(1, 1, 1, 0.5f)); }},
        {"resized", [](Texture& t) { t.Resize(2, 2); }},
        {"made a deferred picture",
         [](Texture& t) { t.SetDeferred(2, 2, [](std::vector<uint8_t>&) { return true; }); }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh texture, so a mark dropped by one way of writing cannot hide that
        // another keeps it.
        Texture texture(4, 4);
        texture.MarkOpaque();
        EXPECT_TRUE(texture.knownOpaque()) << c.how;
        (void)texture.pixels();  // reading keeps it
        EXPECT_TRUE(texture.knownOpaque()) << c.how;
        c.write(texture);
        EXPECT_FALSE(texture.knownOpaque()) << c.how;
    }
}

TEST(LogFormat, PlaceholdersAndArgumentStyles) {
    struct Case {
        std::string got, want;
    };
    // A bool prints as True and 3.0 without a fraction. In the last case only one argument is
    // given, so index 2, a name and an unclosed brace stay as they were written.
    const Case cases[] = {
        {Log::Format("Missing GameData: {0}", "DataUser"), "Missing GameData: DataUser"},
        {Log::Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {Log::Format("flag {0}", true), "flag True"},
        {Log::Format("value {0}", 0.5f), "value 0.5"},
        {Log::Format("whole {0}", 3.0), "whole 3"},
        {Log::Format("kept {2} {x} {", 1), "kept {2} {x} {"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(RandomRanges, IntegersExcludeTheTopAndFloatsIncludeBothEnds) {
    Random::InitState(42);
    bool sawMin = false;
    // Four values are possible, 3 to 6, so 2000 draws that never give 3 would point to a wrong
    // lower bound, not to chance.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        float f = Random::Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range gives its lower bound, though the top is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a) << "a seed repeats the sequence";
}

struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Hello() const = 0;
};
struct Plain : Greeter {
    std::string Hello() const override { return "plain"; }
};
struct Loud : Greeter {
    std::string Hello() const override { return "LOUD"; }
};

TEST(ServiceLocator, ScopedProvisionRestoresThePreviousImplementation) {
    // Greeter lives in this unnamed namespace, so no other source file can have provided one
    // before.
    EXPECT_EQ(Service<Greeter>::TryGet(), nullptr);
    EXPECT_THROW(Service<Greeter>::Get(), ServiceMissingError);
    // The locator is handed bare pointers, so both objects are declared outside the scopes and
    // outlive them.
    Plain plain;
    Loud loud;
    {
        ScopedService<Greeter> outer(&plain);
        {
            // Each scope puts back what it found: the end of inner brings back plain, the end of
            // outer leaves nothing.
            ScopedService<Greeter> inner(&loud);
            EXPECT_EQ(Service<Greeter>::Get().Hello(), "LOUD");
        }
        EXPECT_EQ(Service<Greeter>::Get().Hello(), "plain");
    }
    EXPECT_EQ(Service<Greeter>::TryGet(), nullptr);
}

}  // namespace

namespace {

// The descriptors of this process open on path, with whether each is closed on exec.
std::vector<bool> CloseOnExecOf(const std::string& path) {
    std::vector<bool> flags;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // An entry whose link cannot be read, such as a descriptor closed meanwhile, gives an
        // empty path here and is skipped instead of throwing.
        if (std::filesystem::read_symlink(entry.path(), ec) != path) continue;
        int fd = std::stoi(entry.path().filename().string());
        flags.push_back((fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
    }
    return flags;
}

TEST(FileLogSink, AppendsLinesToAFileThatAStartedProgramDoesNotInherit) {
    // The process id keeps test runs that go on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("nocturo-log-" + std::to_string(getpid()) + ".log")).string();
    {
        FileLogSink sink(path);
        ASSERT_TRUE(sink.IsOpen());
        sink.Write(LogEntry{LogLevel::Warning, "disk is full"});
        // Asked while the sink is still open; one element means a single descriptor on the file,
        // and true that it closes on exec.
        EXPECT_EQ(CloseOnExecOf(path), std::vector<bool>{true});
    }
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("disk is full"), std::string::npos) << line;
    std::filesystem::remove(path);
}

}  // namespace
