/*
 * Runs the curl based HTTP client against real sockets on the loopback interface. A server inside
 * the test process offers one path for each behaviour: whole, held back, cut short, slow,
 * oversized or redirected bodies; a second, raw socket server resets its connection. The tests
 * start a request, let the client's worker transfer it, and call Poll on their own thread to see
 * progress and results. Gates in the server hold a transfer at a known point, so that tests can
 * look at it midway. The last test checks the address policy without any network.
 */
#include "platform/backend/desktop/system/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <thread>

#include "TempDir.h"
#include "platform/backend/desktop/system/UrlPolicy.h"
#include "support/Descriptors.h"

using Engine::System::CurlHttpClient;
using Engine::System::HttpRequest;
using Engine::System::HttpRequestOptions;
using Engine::System::HttpState;

// POSIX leaves the declaration of this variable to the program. It is copied further down to give
// a child process the same environment plus one entry.
extern char** environ;

namespace {

// The sizes are tied to the tests: the body is held at half, 50000 bytes; 200 trickled bytes at 50
// ms each take 10 s; the big one, 2097152 bytes, is twice the memory limit it is tested against.
constexpr size_t kBodySize = 100000;
constexpr size_t kTrickleSize = 200;
constexpr size_t kBigSize = 2 * 1024 * 1024;

// Gives a, h, o, v, c and so on. As 7 and 26 share no factor the run repeats after 26 bytes, so a
// block written at a wrong offset shows up in a comparison unless it is off by a multiple of 26.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7) % 26);
    return bytes;
}

// A latch the server's handlers wait on, so a test decides when a body goes on.
class Gate {
public:
    // There is no way to close the gate again: once open, present and later waiters pass straight
    // through.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // The condition makes it harmless if Open came first or the wait wakes without a
        // notification.
        changed_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// Serves the test paths from a thread of its own while the test body acts as the client. The
// constructor returns with the server accepting, so Url can be used at once. The destructor has to
// release blocked handlers before it stops the server, because joining would otherwise wait for a
// handler that waits for a gate.
class LoopbackServer {
public:
    LoopbackServer() : body_(Pattern(kBodySize)) {
        server_.Get("/ok", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                kBodySize, "application/octet-stream", [this](size_t offset, size_t length, httplib::DataSink& sink) {
                    // The provider is called again with a growing offset until the promised length
                    // is sent. The call at 50000 stops here until a test opens the gate.
                    if (offset >= kBodySize / 2) halfway_.Wait();
                    // Ends each write at the midpoint at the latest: at offset 0 it allows
                    // min(100000, 50000) = 50000 bytes, and at 50000 the other 50000. Without this
                    // the first write could carry the whole body past the gate.
                    size_t part = std::min<size_t>(length, kBodySize / 2 - offset % (kBodySize / 2));
                    return sink.write(body_.data() + offset, part);
                });
        });
        server_.Get("/small", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such file", "text/plain");
        });
        server_.Get("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        server_.Get("/truncated", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(kBodySize, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset > 0) return false;  // hang up after a third
                                              // The header promised 100000 bytes and 33333 arrive,
                                              // which the client has to notice although the status
                                              // was 200.
                                              return sink.write(body_.data(), kBodySize / 3);
                                          });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(kBodySize, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset > 0) {
                                                  // The gate opens in the destructor alone, so after
                                                  // its first 1000 bytes this transfer hangs until the
                                                  // server goes away. Tests that cancel or destroy a
                                                  // client rely on that.
                                                  slow_.Wait();
                                                  return false;
                                              }
                                              return sink.write(body_.data(), 1000);
                                          });
        });
        // One byte every 50 ms, for at most 10 s; ends at once when the server stops.
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(kTrickleSize, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              // Atomic because the destructor sets it on the
                                              // test's thread while a handler reads it here. The
                                              // check is made before each byte, so stopping costs
                                              // about 50 ms instead of the rest of the 10 s.
                                              if (stopping_ || offset >= kTrickleSize) return false;
                                              std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                              return sink.write("t", 1);
                                          });
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(kBigSize, 'b'), "application/json");
        });
        // The same without a length up front: chunked, so only the bytes as they come tell.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/json",
                                                  [sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                                      // The count lives in the lambda itself and starts at
                                                      // 0 for each reply. 32 chunks of 65536 bytes make
                                                      // exactly 2097152, the size the download test
                                                      // expects on disk.
                                                      if (sent >= kBigSize) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      std::string chunk(64 * 1024, 'c');
                                                      sent += chunk.size();
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://192.0.2.1/elsewhere");  // a documentation address
        });
        // The system picks a free port, so parallel runs do not collide. Binding happens before
        // the thread starts, which makes the port known to Url.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the listener runs is lost and would leave it accepting forever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // The order matters: the flag ends the trickle, the gates free handlers that are waiting,
        // and then the server can stop and its thread be joined.
        stopping_ = true;
        halfway_.Open();
        slow_.Open();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    const std::string& Body() const { return body_; }
    Gate& Halfway() { return halfway_; }

private:
    std::string body_;
    httplib::Server server_;
    Gate halfway_, slow_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};

// Accepts one connection, answers with the start of a long body and resets the connection.
class ResettingServer {
public:
    ResettingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0 from the zeroed struct, so the kernel chooses one, and getsockname
        // reads it back below. Listening starts before the thread does, so a client may connect
        // before accept is reached.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            std::string request;
            // Reads up to the blank line that ends the request head, which may come in several
            // pieces. A closed or failed read ends the loop as well.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = read(client, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(2000, 'x');
            [[maybe_unused]] ssize_t sent = write(client, reply.data(), reply.size());
            // Lingering switched on with a time of zero makes close reset the connection instead
            // of ending it in the normal way.
            linger reset{1, 0};
            setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            close(client);
        });
    }
    ~ResettingServer() {
        // On Linux this wakes an accept that is still blocked, so the join below returns even if
        // no client ever connected.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/reset"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Waits for the worker (real sockets, so real waiting), polling as a frame loop would.
template <class Predicate>
bool PollUntil(CurlHttpClient& client, Predicate predicate) {
    // 5000 turns of 2 ms give at least 10 s. The predicate is tested right after each Poll, so it
    // sees the newest progress and may call ASSERT-free code only through its return value.
    for (int i = 0; i < 5000; ++i) {
        client.Poll();
        if (predicate()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Blocks until the worker is done with the request, then polls once so that the outcome and onDone
// reach the caller's thread. A failed ASSERT leaves this helper alone; the calling test goes on to
// its own checks.
void Finish(CurlHttpClient& client, const std::shared_ptr<HttpRequest>& request) {
    ASSERT_TRUE(client.WaitUntilFinished(*request, std::chrono::seconds(20))) << request->Url();
    client.Poll();
    ASSERT_TRUE(request->IsDone());
}

// Directory order is unspecified, so the tests compare the result when at most one file is
// expected.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

// Members go in reverse order: first the client, which drops its running transfers and their
// temporary files, then the folder, then the server.
class CurlHttpClientTest : public ::testing::Test {
protected:
    LoopbackServer server;
    TempDir dir;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, DownloadsToAFileWithProgressAndRenamesItAtTheEnd) {
    int doneCalls = 0;
    HttpRequestOptions options;
    options.destinationPath = dir / "clip.mp4";
    options.onDone = [&] { ++doneCalls; };
    auto request = client.Get(server.Url("/ok"), options);

    // The server is holding back the second half, so the values checked next stay put at 50000 of
    // 100000 bytes however slow the machine is.
    ASSERT_TRUE(PollUntil(client, [&] { return request->BytesReceived() >= kBodySize / 2; }));
    EXPECT_EQ(request->State(), HttpState::Running);
    EXPECT_FLOAT_EQ(request->Progress(), 0.5f);
    EXPECT_EQ(request->BytesTotal(), static_cast<int64_t>(kBodySize));
    EXPECT_FALSE(std::filesystem::exists(dir / "clip.mp4"));  // only the temporary file so far
    EXPECT_EQ(doneCalls, 0);

    server.Halfway().Open();
    Finish(client, request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->FilePath(), dir / "clip.mp4");
    EXPECT_EQ(TempDir::ReadAll(dir / "clip.mp4"), server.Body());
    // Exactly one name is left, which shows that the temporary file was renamed and not copied.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"clip.mp4"});
    EXPECT_TRUE(request->Error().empty());
    // One more Poll after the end must not call onDone a second time.
    client.Poll();
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(client.LiveRequestCount(), 0u);
}

TEST_F(CurlHttpClientTest, KeepsASmallBodyInMemory) {
    auto request = client.Get(server.Url("/small"));
    Finish(client, request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "hello");
    EXPECT_TRUE(request->FilePath().empty());
}

// One way for a download to fail: the server path, the status that the request must still report,
// and a piece of the error text. A piece is enough, so the rest of the message may change.
struct FailureCase {
    const char* name;
    const char* path;
    long status;
    const char* errorPart;
};

class CurlHttpFailure : public CurlHttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CurlHttpFailure, FailsWithTheReasonAndLeavesNoFile) {
    HttpRequestOptions options;
    options.destinationPath = dir / "video.mp4";
    auto request = client.Get(server.Url(GetParam().path), options);
    Finish(client, request);
    EXPECT_EQ(request->State(), HttpState::Failed);
    // State and status are separate: the truncated transfer reports 200 and has failed all the
    // same.
    EXPECT_EQ(request->StatusCode(), GetParam().status);
    EXPECT_NE(request->Error().find(GetParam().errorPart), std::string::npos) << request->Error();
    EXPECT_TRUE(request->FilePath().empty());
    EXPECT_TRUE(FilesIn(dir.path()).empty());
}

// GoogleTest finds this by argument lookup, so it must share the struct's namespace. Failures then
// print the case's name.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

// The redirect leads to plain HTTP outside the loopback range, so it is not followed and the
// status stays 302. Its error piece leaves out the first letter to match either case. The names at
// the end become part of the test names and must be letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CurlHttpFailure,
                         ::testing::Values(FailureCase{"NotFound", "/missing", 404, "HTTP 404"},
                                           FailureCase{"ServerError", "/error", 500, "HTTP 500"},
                                           FailureCase{"Truncated", "/truncated", 200, "ransferred a partial file"},
                                           FailureCase{"RedirectToPlainHttp", "/redirect", 302, "rotocol"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One path announces its length and the other sends chunks without a length, so both a check
// against the header and a count of arriving bytes are needed to pass.
TEST_F(CurlHttpClientTest, AnAnswerOverTheMemoryLimitFailsNamingItAndKeepsNothing) {
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        HttpRequestOptions options;
        options.maxBodyBytes = 1024 * 1024;
        auto request = client.Get(server.Url(path), options);
        Finish(client, request);
        EXPECT_EQ(request->State(), HttpState::Failed);
        EXPECT_NE(request->Error().find("larger than the limit of 1048576 bytes"), std::string::npos)
            << request->Error();
        EXPECT_TRUE(request->Body().empty());
        // The count stops at 1048576 or below, so the client does not take in the excess first and
        // reject it afterwards.
        EXPECT_LE(request->BytesReceived(), 1024u * 1024);
    }
    // Up to the limit is fine, and a download to a file is not bound by it.
    HttpRequestOptions exact;
    // The limit is inclusive: a body of 2097152 bytes passes a limit of 2097152.
    exact.maxBodyBytes = kBigSize;
    auto fits = client.Get(server.Url("/big"), exact);
    Finish(client, fits);
    EXPECT_TRUE(fits->Succeeded()) << fits->Error();
    EXPECT_EQ(fits->Body().size(), kBigSize);
    HttpRequestOptions toFile;
    // 1000 bytes is far below the 2 MiB body, so success here means that the limit was not applied
    // to a file.
    toFile.maxBodyBytes = 1000;
    toFile.destinationPath = dir / "big.json";
    auto download = client.Get(server.Url("/big-chunked"), toFile);
    Finish(client, download);
    EXPECT_TRUE(download->Succeeded()) << download->Error();
    EXPECT_EQ(std::filesystem::file_size(dir / "big.json"), kBigSize);
}

// The trickling server would take 10 s; both bounds cut it after about a second.
TEST_F(CurlHttpClientTest, ATricklingServerIsCutByTheDeadlineOrTheLowSpeedLimit) {
    // Each case leaves a single bound able to strike. With a low speed limit of 0 the 800 ms
    // deadline ends the transfer; with a deadline of one minute the rate does, as one byte every
    // 50 ms is about 20 bytes/s against the required 1000.
    struct Case {
        const char* name;
        std::chrono::milliseconds deadline;
        uint64_t lowSpeed;
        const char* errorPart;
    };
    for (const Case& c : {Case{"deadline", std::chrono::milliseconds(800), 0, "deadline of 800 ms"},
                          Case{"low speed", std::chrono::minutes(1), 1000, "less than 1000 bytes/s for 1000 ms"}}) {
        SCOPED_TRACE(c.name);
        HttpRequestOptions options;
        options.destinationPath = dir / "trickle.bin";
        options.deadline = c.deadline;
        options.lowSpeedBytesPerSecond = c.lowSpeed;
        options.lowSpeedWindow = std::chrono::seconds(1);
        auto started = std::chrono::steady_clock::now();
        auto request = client.Get(server.Url("/trickle"), options);
        Finish(client, request);
        EXPECT_EQ(request->State(), HttpState::Failed);
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        EXPECT_LT(request->BytesReceived(), kTrickleSize);
        // The margin is wide for slow machines but stays under the 10 s of a full trickle, so a
        // transfer that merely ran to its end would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
        EXPECT_TRUE(FilesIn(dir.path()).empty());
    }
}

// A failed request may still carry a body: the server's explanation remains readable next to the
// Failed state.
TEST_F(CurlHttpClientTest, AnErrorReplyKeepsItsBodyInMemory) {
    auto request = client.Get(server.Url("/missing"));
    Finish(client, request);
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_EQ(request->Body(), "no such file");
}

TEST_F(CurlHttpClientTest, AResetConnectionFailsAndLeavesNoFile) {
    // Declared in the test, so it is destroyed before the fixture's client; by then Finish has
    // already seen the transfer end.
    ResettingServer resetting;
    HttpRequestOptions options;
    options.destinationPath = dir / "video.mp4";
    auto request = client.Get(resetting.Url(), options);
    Finish(client, request);
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST_F(CurlHttpClientTest, CancellingASlowDownloadAbortsItAndWritesNothing) {
    int doneCalls = 0;
    HttpRequestOptions options;
    options.destinationPath = dir / "video.mp4";
    options.onDone = [&] { ++doneCalls; };
    auto request = client.Get(server.Url("/slow"), options);
    // Cancelling right away could come before the connection exists. Waiting for the first bytes
    // makes this an abort in the middle of a transfer with a file already on disk.
    ASSERT_TRUE(PollUntil(client, [&] { return request->BytesReceived() > 0; }));
    EXPECT_FALSE(FilesIn(dir.path()).empty());  // the temporary file exists while it runs

    request->Cancel();
    Finish(client, request);  // the server still holds the connection open: the abort is ours
    EXPECT_EQ(request->State(), HttpState::Cancelled);
    EXPECT_TRUE(FilesIn(dir.path()).empty());
    // A cancelled request calls onDone too, and does so once, so callers can do their clean-up in
    // one place.
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(CurlHttpClientTest, RefusesAddressesOutsideThePolicyWithoutConnecting) {
    for (const char* url :
         {"http://192.0.2.1/video.mp4", "http://example.invalid/x", "http://127.0.0.1.example.invalid/",
          "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url", ""}) {
        SCOPED_TRACE(url);
        HttpRequestOptions options;
        options.destinationPath = dir / "x";
        auto request = client.Get(url, options);
        // A single Poll with no waiting is enough, because these requests are turned down before a
        // transfer starts. That is also why the status is 0: there was no reply.
        client.Poll();
        EXPECT_EQ(request->State(), HttpState::Failed);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_EQ(request->StatusCode(), 0);
    }
    EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST_F(CurlHttpClientTest, ReadsFileAddresses) {
    TempDir::WriteAll(dir / "remote_config.json", "{\"a\":1}");
    // File addresses work just inside a folder that has been set, so this has to come before the
    // request.
    client.SetFileFolder(dir.path());
    auto request = client.Get("file://" + (dir / "remote_config.json"));
    Finish(client, request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "{\"a\":1}");
    auto missing = client.Get("file://" + (dir / "nothing.json"));
    Finish(client, missing);
    EXPECT_EQ(missing->State(), HttpState::Failed);
}

// Builds a folder next to a second one holding a secret, then asks for files by direct names,
// escapes, parent steps and links. What counts is where an address ends up after decoding and
// following links: a link or a ".." is fine as long as the final file lies inside the folder.
TEST_F(CurlHttpClientTest, FileAddressesReadOnlyInsideTheContentServerFolder) {
    namespace fs = std::filesystem;
    // Hides the fixture's server of the same name; in this test it is a path.
    const std::string server = dir / "content-server";
    const std::string outside = dir / "outside";
    fs::create_directories(server + "/videos");
    fs::create_directories(outside);
    fs::create_directories(server + "2");  // shares the folder's name as a prefix
    TempDir::WriteAll(server + "/videos/a b.json", "inside");
    TempDir::WriteAll(server + "/remote_config.json", "config");
    TempDir::WriteAll(outside + "/secret.json", "secret");
    TempDir::WriteAll(server + "2/secret.json", "secret");
    // Two links lead out, one to a file and one to a folder, and the third stays inside. The third
    // has a relative target, which resolves from the folder the link is in.
    fs::create_symlink(outside + "/secret.json", server + "/link.json");
    fs::create_symlink(outside, server + "/linked-folder");
    fs::create_symlink("videos/a b.json", server + "/inner-link.json");
    client.SetFileFolder(server + "/videos/..");  // the folder itself is resolved too

    struct Case {
        std::string url;
        const char* body;  // nullptr: refused
    };
    // %20 is decoded to a space and %2e, in either case, to a dot, so the escaped ".." must be
    // judged like a plain one. localhost counts as this machine while another host name is
    // refused, and an encoded zero byte is refused too.
    const Case cases[] = {
        {"file://" + server + "/videos/a%20b.json", "inside"},
        {"file://localhost" + server + "/remote_config.json", "config"},
        {"file://" + server + "/inner-link.json", "inside"},
        {"file://" + server + "/videos/../remote_config.json", "config"},
        {"file://" + server + "/../outside/secret.json", nullptr},
        {"file://" + server + "/videos/%2e%2e/%2E%2E/outside/secret.json", nullptr},
        {"file://" + server + "/link.json", nullptr},
        {"file://" + server + "/linked-folder/secret.json", nullptr},
        // A name that is not there, then "..": the link after it must still be followed.
        {"file://" + server + "/nothing/%2e%2e/linked-folder/secret.json", nullptr},
        {"file://" + server + "/nothing/%2e%2e/link.json", nullptr},
        {"file://" + server + "/missing.json", nullptr},
        {"file://" + server + "2/secret.json", nullptr},
        {"file://" + outside + "/secret.json", nullptr},
        {"file://" + server + "/videos/a%00b.json", nullptr},
        {"file://elsewhere.example" + server + "/remote_config.json", nullptr},
        {"file:///etc/passwd", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = client.Get(c.url);
        Finish(client, request);
        if (c.body) {
            EXPECT_TRUE(request->Succeeded()) << request->Error();
            EXPECT_EQ(request->Body(), c.body);
        } else {
            EXPECT_EQ(request->State(), HttpState::Failed);
            // Checked apart from the state, so that a request which fails but has already loaded
            // the file is caught as well.
            EXPECT_NE(request->Body(), "secret");
            EXPECT_FALSE(request->Error().empty());
        }
    }

    // A client that was given no folder reads no file at all.
    CurlHttpClient closed;
    auto request = closed.Get("file://" + server + "/remote_config.json");
    Finish(closed, request);
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_NE(request->Error().find("no folder is open to file addresses"), std::string::npos) << request->Error();
}

TEST_F(CurlHttpClientTest, ItsSocketsAreClosedOnExec) {
    // Taken before the client exists, so descriptors that were already open, such as the server's
    // listener, do not count against it.
    const std::set<int> before = TestSupport::InheritableDescriptors();
    CurlHttpClient local;
    HttpRequestOptions options;
    options.destinationPath = dir / "video.mp4";
    auto request = local.Get(server.Url("/slow"), options);
    // Held open midway: the connection, and the pair of sockets that wakes the worker.
    ASSERT_TRUE(PollUntil(local, [&] { return request->BytesReceived() > 0; }));
    // The server's end of the connection lives in this process too; only the client's counts.
    std::set<int> client;
    // getsockname gives the local address of a socket. The server's end of the connection has the
    // server's own port there, while the client's end has one picked by the system, so the port
    // tells them apart. Descriptors that are not sockets fail the call and are kept.
    for (int fd : TestSupport::InheritableDescriptors()) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        bool serverEnd =
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.ss_family == AF_INET &&
            server.Url("/") ==
                "http://127.0.0.1:" + std::to_string(ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)) + "/";
        if (!serverEnd) client.insert(fd);
    }
    EXPECT_EQ(TestSupport::NewDescriptors(before, client), "");
    request->Cancel();
}

// The request is shared and outlives the client. No Poll follows the inner block, so the client's
// destructor itself must set the final state and remove the temporary file.
TEST_F(CurlHttpClientTest, DestroyingTheClientCancelsWhatRuns) {
    std::shared_ptr<HttpRequest> request;
    {
        CurlHttpClient local;
        HttpRequestOptions options;
        options.destinationPath = dir / "video.mp4";
        request = local.Get(server.Url("/slow"), options);
        ASSERT_TRUE(PollUntil(local, [&] { return request->BytesReceived() > 0; }));
    }
    EXPECT_EQ(request->State(), HttpState::Cancelled);
    request->Cancel();  // harmless once the client is gone
    EXPECT_TRUE(FilesIn(dir.path()).empty());
}

// A download in a process that is killed midway leaves no file under the final name; the next
// run downloads it whole. The downloading process is this test binary started again (a fork of
// a process with threads could inherit a held lock); it sees the variable below before main.
constexpr const char* kChildVariable = "NOCTURO_TEST_DOWNLOAD_CHILD";

// Runs during static initialisation in each start of this binary. Without the variable it returns
// false and the tests run as usual. With it, the process becomes a downloader that leaves through
// _exit, so main and GoogleTest never start in the child.
[[maybe_unused]] const bool kRanAsDownloadChild = [] {
    const char* job = std::getenv(kChildVariable);  // "<ready fd> <url> <destination>"
    if (!job) return false;
    int readyFd = -1;
    char url[512] = {}, destination[512] = {};
    // The width 511 leaves room for the terminating zero in the 512 byte buffers. Fields end at
    // white space, so neither the address nor the path may contain any.
    if (std::sscanf(job, "%d %511s %511s", &readyFd, url, destination) != 3) _exit(2);
    CurlHttpClient downloader;
    HttpRequestOptions options;
    options.destinationPath = destination;
    auto request = downloader.Get(url, options);
    bool told = false;
    for (int i = 0; i < 10000; ++i) {  // the server holds the second half back until the kill
        downloader.Poll();
        // The parent is told once, with a single byte, that half the body has arrived. If the
        // write fails, told stays false and the next turn tries again.
        if (!told && request->BytesReceived() >= kBodySize / 2) {
            char ready = 1;
            told = write(readyFd, &ready, 1) == 1;
        }
        usleep(2000);
    }
    // Reached after at least 20 s if the parent has not killed the process, so an abandoned child
    // does not stay around.
    _exit(3);
}();

TEST_F(CurlHttpClientTest, AKilledDownloadLeavesNoFileUnderTheFinalName) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Must outlive the spawn call, since the environment list below holds a pointer into this
    // string and not a copy.
    std::string job = std::string(kChildVariable) + "=" + std::to_string(pipeFds[1]) + " " + server.Url("/ok") + " " +
                      (dir / "clip.mp4");
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
    environment.push_back(job.data());
    // posix_spawn finds the end of the list by this null pointer, as it does for argv.
    environment.push_back(nullptr);
    // On Linux this link names the running executable, so the child is the same build wherever the
    // binary lies.
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    char* argv[] = {self.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environment.data()), 0);
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0. Otherwise the read would block for good.
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1) << "the child never got halfway";
    close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Collects the child and makes sure that it is really gone before the folder is examined.
    waitpid(child, &status, 0);
    // Tells death by a signal from the child's own exits with 2 or 3, which would mean that it was
    // not cut off midway.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_FALSE(std::filesystem::exists(dir / "clip.mp4"));
    std::vector<std::string> left = FilesIn(dir.path());
    ASSERT_EQ(left.size(), 1u);  // the temporary file of the killed run
    // rfind from position 0 can match at the start alone, so this is a prefix check. The part
    // after the prefix is left open.
    EXPECT_EQ(left[0].rfind("clip.mp4.tmp-", 0), 0u) << left[0];

    // Lets the new download pass the midpoint. Its result must equal the whole body, although the
    // killed run's partial file still lies beside it.
    server.Halfway().Open();
    HttpRequestOptions options;
    options.destinationPath = dir / "clip.mp4";
    auto again = client.Get(server.Url("/ok"), options);
    Finish(client, again);
    ASSERT_TRUE(again->Succeeded()) << again->Error();
    EXPECT_EQ(TempDir::ReadAll(dir / "clip.mp4"), server.Body());
}

TEST(UrlPolicy, AllowsHttpsFileAndLoopbackHttpOnly) {
    using Engine::System::UrlPolicy::Scheme;
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : std::initializer_list<Case>{{"https://cdn.example.com/v.mp4", true},
                                                     {"file:///usr/share/nocturo/x.json", true},
                                                     {"http://127.0.0.1:8080/x", true},
                                                     {"http://127.200.3.4/x", true},
                                                     {"http://localhost/x", true},
                                                     {"http://LOCALHOST:9/x", true},
                                                     {"http://[::1]:8080/x", true},
                                                     {"HTTP://127.0.0.1/x", true},
                                                     {"http://128.0.0.1/x", false},
                                                     {"http://10.0.0.1/x", false},
                                                     {"http://[::2]/x", false},
                                                     {"http://[::ffff:127.0.0.1]/x", false},
                                                     {"http://localhost.example.com/x", false},
                                                     // The URL parser normalises numeric hosts before
                                                     // the check, and connects to what was checked.
                                                     {"http://127.1/x", true},
                                                     {"http://0x7f000001/x", true},
                                                     {"http://167772161/x", false},
                                                     {"http://user@10.0.0.1/x", false},
                                                     {"ws://127.0.0.1/x", false},
                                                     {"127.0.0.1/x", false}}) {
        EXPECT_EQ(static_cast<bool>(Engine::System::UrlPolicy::Check(c.url)), c.allowed) << c.url;
    }
}

}  // namespace
