// Downloads over real HTTP from a server on 127.0.0.1: a whole file arrives under its name, a
// missing one, a failing server, a cut-off answer and a cancelled transfer leave no file, and
// a slow server reports its progress on the way.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <httplib.h>

#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/engine/Service.h"
#include "videos/FileDownload.h"
#include "videos/TempDataFolder.h"

namespace {

// A server whose answers the test sets per path, on a free port.
class TestServer {
public:
    // Binds before the thread starts, so the port is known as soon as the constructor returns. The
    // wait at the end keeps a test from sending a request before the server is running.
    TestServer() {
        // One request a connection, so stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // The order matters. release comes first because the stalled answer loops until it is set;
    // stop then makes the listening call return, and join waits for the thread, since destroying a
    // joinable std::thread ends the program.
    ~TestServer() {
        release = true;
        server_.stop();
        thread_.join();
    }
    httplib::Server& server() { return server_; }
    // path must begin with a slash, as it is put straight after the port.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Atomic because the test's thread sets it while a server thread reads it.
    std::atomic<bool> release{false};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Repeats a to z, so lost or swapped pieces show up in a comparison. The second 4096-byte piece
// starts at letter 4096 % 26 = 14, an 'o', where the first starts with an 'a'.
std::string Body(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

class FileDownloadTest : public ::testing::Test {
protected:
    // Polls as the frame loop does until the download ends (or a generous bound passes).
    FileDownload::Outcome Finish(FileDownload& download, float* midway = nullptr) {
        // The steady clock is not moved by changes to the system time.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            http.Poll();
            // Asks Check twice, so it must give the same outcome again after the end.
            if (download.Check() != FileDownload::Outcome::Running) return download.Check();
            // Keeps the highest progress below 1. A value of 1 counts as 0 here, so samples of
            // 0.25, 0.5 and 1 leave 0.5, and a download seen only when complete leaves the
            // caller's starting value.
            if (midway) *midway = std::max(*midway, download.Progress() < 1 ? download.Progress() : 0.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // After the time limit this can still be Running, which no caller expects, so a hanging
        // download fails the test instead of blocking it.
        return download.Check();
    }
    std::string Destination(const std::string& name) const { return data.Root() + "/nocturo/calls/" + name; }
    // Looks at the whole data folder and not just the destination, so a leftover partial file
    // counts too.
    bool NoFiles() const { return data.Files().empty(); }

    TempDataFolder data;
    Engine::System::CurlHttpClient http;
    // Members are destroyed in reverse order: the server stops first, then this registration ends,
    // and only then does the client it points to go.
    Engine::ScopedService<Engine::System::IHttpClient> httpService{&http};
    TestServer server;
};

TEST_F(FileDownloadTest, AWholeFileArrivesUnderItsNameAndNothingElseStays) {
    const std::string body = Body(300 * 1024);
    server.server().Get("/bat.mp4",
                        [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "video/mp4"); });
    FileDownload download(server.Url("/bat.mp4"), Destination("bat.mp4"));
    ASSERT_EQ(Finish(download), FileDownload::Outcome::Done) << download.Error();
    EXPECT_EQ(download.Progress(), 1.f);
    EXPECT_EQ(data.Read("nocturo/calls/bat.mp4").value(), body);
    // Comparing the full list also rules out a temporary file beside the finished one.
    EXPECT_EQ(data.Files(), std::vector<std::string>{"nocturo/calls/bat.mp4"});
}

TEST_F(FileDownloadTest, MissingFailingAndCutOffAnswersLeaveNoFile) {
    server.server().Get("/missing.mp4", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.server().Get("/broken.mp4", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        // The error answer has a body, which must not end up saved as the video.
        res.set_content("oops", "text/plain");
    });
    // Announces 100000 bytes and stops after 1000.
    server.server().Get("/cut.mp4", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100000, "video/mp4", [](size_t offset, size_t, httplib::DataSink& sink) {
            // The first call has offset 0 and sends 1000 bytes. The next has offset 1000 and
            // returns false, which breaks off the answer 99000 bytes short.
            if (offset >= 1000) return false;
            std::string part(1000, 'x');
            sink.write(part.data(), part.size());
            return true;
        });
    });
    struct Case {
        const char* path;
        FileDownload::Outcome outcome;
    } cases[] = {{"/missing.mp4", FileDownload::Outcome::NotFound},
                 {"/broken.mp4", FileDownload::Outcome::Failed},
                 {"/cut.mp4", FileDownload::Outcome::Failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // path + 1 skips the slash, so "/cut.mp4" is stored as "cut.mp4".
        FileDownload download(server.Url(c.path), Destination(std::string(c.path + 1)));
        EXPECT_EQ(Finish(download), c.outcome);
        EXPECT_FALSE(download.Error().empty());
        // Checked while download still exists, so the cleaning up cannot be left to its
        // destructor.
        EXPECT_TRUE(NoFiles());
    }
}

TEST_F(FileDownloadTest, ARefusedConnectionFailsWithoutAFile) {
    // Counts on nothing listening on port 1. There is no HTTP status in this case, so the outcome
    // is Failed and not NotFound.
    FileDownload download("http://127.0.0.1:1/bat.mp4", Destination("bat.mp4"));
    EXPECT_EQ(Finish(download), FileDownload::Outcome::Failed);
    EXPECT_TRUE(NoFiles());
}

TEST_F(FileDownloadTest, ASlowServerShowsProgressOnTheWayAndTheFileArrivesWhole) {
    const std::string body = Body(64 * 1024);
    server.server().Get("/slow.mp4", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(body.size(), "video/mp4", [&](size_t offset, size_t, httplib::DataSink& sink) {
            // 65536 bytes make 16 pieces of 4096. With 15 ms before each, the answer takes at
            // least 240 ms, while Finish looks about every 2 ms and so sees values in between. The
            // minimum keeps a shorter last piece inside body.
            size_t n = std::min<size_t>(4096, body.size() - offset);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            sink.write(body.data() + offset, n);
            return true;
        });
    });
    FileDownload download(server.Url("/slow.mp4"), Destination("slow.mp4"));
    float midway = 0;
    ASSERT_EQ(Finish(download, &midway), FileDownload::Outcome::Done) << download.Error();
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 1.f);
    EXPECT_EQ(data.Read("nocturo/calls/slow.mp4").value(), body);
}

TEST_F(FileDownloadTest, LettingGoOfAnUnfinishedDownloadWritesNothing) {
    server.server().Get("/stall.mp4", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100000, "video/mp4", [&](size_t offset, size_t, httplib::DataSink& sink) {
            // Sends 1000 of 100000 bytes, then holds the connection open, so the download can
            // neither finish nor fail by itself.
            if (offset == 0) {
                std::string part(1000, 'x');
                sink.write(part.data(), part.size());
                return true;
            }
            while (!server.release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        });
    });
    {
        // The inner scope is the point of the test: leaving it destroys the download while its
        // transfer is running.
        FileDownload download(server.Url("/stall.mp4"), Destination("stall.mp4"));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits until some bytes have arrived, so that there is a started transfer to cancel.
        while (download.Progress() <= 0 && std::chrono::steady_clock::now() < until) {
            http.Poll();
            download.Check();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GT(download.Progress(), 0.f);
    }
    // The client finishes the cancelled transfer and removes what it had written.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The request outlives the download object and needs further polling to end. The server is
    // still holding its answer, so the end has to come from the client's side.
    while (http.LiveRequestCount() > 0 && std::chrono::steady_clock::now() < until) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(NoFiles());
    // Set only after the check. Any earlier, the server could have broken off the transfer itself
    // and the cancelling would not have been tested.
    server.release = true;
}

}  // namespace
