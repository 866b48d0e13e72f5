/*
 * Runs transfers on one worker thread with curl's multi interface and hands the results over when
 * the caller polls. Get checks the address, fills a Transfer and queues it in incoming_, while
 * live_ keeps the request and its transfer paired on the caller's side. The worker drives curl,
 * whose callbacks put the bytes in memory or in a temporary file, and ends each queued transfer
 * through Finish. Poll then copies progress or the final result into the request. live_ has no
 * lock, so Get, Poll and WaitUntilFinished must be called from one thread.
 */
#include "platform/backend/desktop/system/CurlHttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/backend/desktop/system/AtomicFile.h"
#include "platform/backend/desktop/system/UrlPolicy.h"
#include "platform/engine/Log.h"

namespace Engine::System {

// Shared by the main thread and the worker. The counters are atomics because the worker
// updates them for every chunk; the rest changes once, under the mutex, when the transfer ends.
struct CurlHttpClient::Transfer {
    // Get fills the fields from here to lowSpeedWindow before it queues the transfer. The worker
    // reads them without a lock, so they must not change after that.
    std::string url;
    UrlPolicy::Scheme scheme = UrlPolicy::Scheme::Https;
    std::string destination;
    uint64_t maxBodyBytes = 0;
    std::chrono::milliseconds deadline{0};
    uint64_t lowSpeedBytesPerSecond = 0;
    std::chrono::milliseconds lowSpeedWindow{0};

    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> received{0};
    // Stays -1 until curl reports a length above zero.
    std::atomic<int64_t> total{-1};
    std::atomic<long> status{0};
    std::atomic<int64_t> retryAfter{0};

    std::mutex mutex;
    bool finished = false;  // guarded by mutex, as are the results below
    HttpState state = HttpState::Running;
    std::string error;
    std::string resultBody;
    std::string resultPath;

    // Worker only.
    CURL* easy = nullptr;
    // Set when the transfer has a destination. OnData takes a null file to mean that the body is
    // collected in memory.
    std::unique_ptr<AtomicFile> file;
    std::string body;
    // curl writes into this buffer while the easy handle lives, so it sits in the transfer, which
    // outlives the handle. It starts empty, which DescribeFailure reads as no further detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool writeFailed = false;
    bool bodyTooLarge = false;
};

namespace {

using Transfer = CurlHttpClient::Transfer;

// curl calls this on the worker from within curl_multi_perform. Returning fewer bytes than were
// given makes curl abort with a general write error, so the flags set here are what lets
// DescribeFailure name the real cause.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->cancel.load(std::memory_order_relaxed)) return 0;
    // maxBodyBytes bounds bodies held in memory; a download to a file is not measured against it.
    // With a limit of 100 and 90 bytes held, a chunk of 10 still fits, while one of 11 is refused
    // whole.
    if (transfer->file) {
        if (!transfer->file->Append(data, bytes)) {
            transfer->writeFailed = true;
            return 0;
        }
    } else {
        // Checked as it arrives: an answer without a length (chunked) is cut at the limit too.
        if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
            transfer->bodyTooLarge = true;
            return 0;
        }
        transfer->body.append(data, bytes);
    }
    transfer->received.fetch_add(bytes, std::memory_order_relaxed);
    return bytes;
}

// Connections are opened close-on-exec, so a program the app starts never holds one.
curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address) {
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// The descriptors of this process that a started program would inherit.
std::vector<int> InheritableDescriptors() {
    std::vector<int> fds;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = std::atoi(entry.path().filename().c_str());
        int flags = ::fcntl(fd, F_GETFD);
        if (fd > STDERR_FILENO && flags >= 0 && !(flags & FD_CLOEXEC)) fds.push_back(fd);
    }
    return fds;
}

// curl calls this during a transfer even when no data arrives, so a cancel is noticed without
// waiting for OnData. A nonzero return aborts the transfer.
int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (total > 0) transfer->total.store(total, std::memory_order_relaxed);
    return transfer->cancel.load(std::memory_order_relaxed) ? 1 : 0;
}

// Publishes the outcome. The commit, which waits for the disk, runs before the mutex is taken, so
// a Poll on the caller's thread is not held up by it. A failed commit turns a success into a
// failure, and resultPath is set only when the file is really in place.
void Finish(Transfer& transfer, HttpState state, std::string error) {
    std::string path;
    if (transfer.file) {
        if (state == HttpState::Succeeded) {
            Status committed = transfer.file->Commit();
            if (committed) {
                path = transfer.destination;
            } else {
                state = HttpState::Failed;
                error = committed.error();
            }
        }
        transfer.file.reset();  // an uncommitted temporary file is removed here
    }
    std::lock_guard lock(transfer.mutex);
    transfer.state = state;
    transfer.error = std::move(error);
    if (transfer.bodyTooLarge) transfer.body.clear();  // no half of an oversized answer is kept
    transfer.resultBody = std::move(transfer.body);
    transfer.resultPath = std::move(path);
    // Set under the same lock as the results, so whoever sees finished as true also sees all of
    // them.
    transfer.finished = true;
}

// Prepares the easy handle on the worker. It can fail after the handle exists, when the temporary
// file cannot be created, so the caller has to clean up transfer.easy on failure.
bool Setup(Transfer& transfer, std::string& error) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        error = "cannot create a transfer";
        return false;
    }
    transfer.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    // curl must not use signals for its timeouts in a process with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 1024L * 1024);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled or trickling server fails the request instead of holding it forever.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, transfer.deadline.count())));
    if (transfer.lowSpeedBytesPerSecond > 0) {
        // curl counts this window in whole seconds, so milliseconds are rounded up: 1500 gives
        // (1500 + 999) / 1000 = 2. The minimum of 1 covers a window of 0.
        long windowSeconds = static_cast<long>(std::max<int64_t>(1, (transfer.lowSpeedWindow.count() + 999) / 1000));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(transfer.lowSpeedBytesPerSecond));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, windowSeconds);
    }
    // An announced length over the limit is refused before any of the body is read.
    if (transfer.destination.empty())
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    switch (transfer.scheme) {
        case UrlPolicy::Scheme::Https:
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
            // Redirects may only go to https, so a server cannot bounce us to a plain address.
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
            break;
        case UrlPolicy::Scheme::LoopbackHttp:
            // Plain http is allowed for the first address only; a redirect has to go to https. The
            // "*" for no proxy makes curl connect directly, so loopback requests are not sent to a
            // proxy set in the environment.
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
            break;
        case UrlPolicy::Scheme::File:
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "file");
            break;
    }
    if (!transfer.destination.empty()) {
        Result<AtomicFile*> file = AtomicFile::Create(transfer.destination);
        if (!file) {
            error = file.error();
            return false;
        }
        transfer.file.reset(file.value());
    }
    return true;
}

std::string DescribeFailure(Transfer& transfer, CURLcode code) {
    // The transfer's own flags come first, because curl's code for a refused chunk does not tell a
    // full disk from an oversized body.
    if (transfer.writeFailed) return "cannot write " + transfer.destination;
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "the answer is larger than the limit of " + std::to_string(transfer.maxBodyBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) {
        // curl reports both bounds with one code; its message tells which one was hit.
        if (std::string(transfer.errorBuffer).find("too slow") != std::string::npos)
            return "the server sent less than " + std::to_string(transfer.lowSpeedBytesPerSecond) + " bytes/s for " +
                   std::to_string(transfer.lowSpeedWindow.count()) + " ms";
        return "the request passed its deadline of " + std::to_string(transfer.deadline.count()) + " ms";
    }
    // The general text for the code comes first, then curl's detail for this transfer when it left
    // one.
    std::string text = curl_easy_strerror(code);
    if (transfer.errorBuffer[0] != '\0') text += ": " + std::string(transfer.errorBuffer);
    return text;
}

// Decides how a transfer that curl has ended turns out. The easy handle must still exist, since
// the status is read from it.
void Complete(Transfer& transfer, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.status.store(status);
    curl_off_t retryAfter = 0;
    if (curl_easy_getinfo(transfer.easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
        transfer.retryAfter.store(static_cast<int64_t>(retryAfter));
    // Cancel is tested before the code, because a cancelled transfer reaches here as a curl error
    // from a callback. One that finished just as it was cancelled also counts as cancelled.
    if (transfer.cancel.load()) {
        Finish(transfer, HttpState::Cancelled, "cancelled");
    } else if (code != CURLE_OK) {
        Finish(transfer, HttpState::Failed, DescribeFailure(transfer, code));
    } else if (transfer.scheme != UrlPolicy::Scheme::File && (status < 200 || status >= 300)) {
        Finish(transfer, HttpState::Failed, "HTTP " + std::to_string(status));
    } else {
        Finish(transfer, HttpState::Succeeded, {});
    }
}

void InitCurlOnce() {
    // curl's global setup has to happen once before other use of the library, however many clients
    // are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    InitCurlOnce();
    // curl makes the pair of sockets that wakes the worker without close-on-exec; whatever
    // came new is marked here (marking one that another thread just opened only helps).
    std::vector<int> before = InheritableDescriptors();
    multi_ = curl_multi_init();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    for (int fd : InheritableDescriptors())
        if (std::find(before.begin(), before.end(), fd) == before.end()) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Started last, because Run uses multi_ from its first round.
    worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    // The worker uses multi_ until Run returns, so the join must come before the cleanup.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    // Every transfer has ended by now; this hands the results over and cuts the cancel hooks,
    // which point at this client.
    Poll();
}

void CurlHttpClient::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, HttpRequestOptions options) {
    auto request = std::make_shared<HttpRequest>(url, std::move(options));
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->destination = request->Options().destinationPath;
    transfer->maxBodyBytes = request->Options().maxBodyBytes;
    transfer->deadline = request->Options().deadline;
    transfer->lowSpeedBytesPerSecond = request->Options().lowSpeedBytesPerSecond;
    transfer->lowSpeedWindow = request->Options().lowSpeedWindow;
    Result<UrlPolicy::Scheme> scheme = UrlPolicy::Check(url);
    std::string refused = scheme ? std::string() : scheme.error();
    if (scheme && *scheme == UrlPolicy::Scheme::File) {
        // The transfer reads the file the check resolved, not whatever the address spells.
        Result<std::string> file = UrlPolicy::ConfineFile(url, fileFolder_);
        if (file) transfer->url = *file;
        else refused = file.error();
    }
    if (!refused.empty()) {
        // Refused before any connection is made; the caller sees the failure on the next Poll.
        std::lock_guard lock(transfer->mutex);
        transfer->state = HttpState::Failed;
        transfer->error = refused;
        transfer->finished = true;
    } else {
        transfer->scheme = *scheme;
        std::lock_guard lock(mutex_);
        // From here the worker may run and even finish the transfer before live_ holds it. That
        // does no harm, since the result waits in the transfer until Poll.
        incoming_.push_back(transfer);
    }
    // The hook is stored in the request, so a weak pointer keeps it from holding the transfer
    // alive once Poll has let it go.
    std::weak_ptr<Transfer> weak = transfer;
    request->SetCancelHook([this, weak] {
        if (auto alive = weak.lock()) {
            alive->cancel.store(true);
            Wake();
        }
    });
    // Refused transfers are added as well, although the worker never sees them; this is how Poll
    // finds and reports them.
    live_.emplace_back(request, transfer);
    Wake();
    return request;
}

// Passes progress to running requests and completes the finished ones. Requests change here, on
// the caller's thread, and not on the worker.
void CurlHttpClient::Poll() {
    // Taken out first: an onDone handler may start new requests.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::shared_ptr<Transfer>>> done;
    for (auto it = live_.begin(); it != live_.end();) {
        auto& [request, transfer] = *it;
        HttpSnapshot snapshot;
        snapshot.statusCode = transfer->status.load();
        snapshot.bytesReceived = transfer->received.load();
        snapshot.bytesTotal = transfer->total.load();
        bool finished;
        {
            std::lock_guard lock(transfer->mutex);
            finished = transfer->finished;
            if (finished) {
                snapshot.state = transfer->state;
                snapshot.error = transfer->error;
            }
        }
        if (finished) {
            done.push_back(std::move(*it));
            it = live_.erase(it);
        } else {
            request->Apply(snapshot);
            ++it;
        }
    }
    for (auto& [request, transfer] : done) {
        // The counters are read again because the first reading came before the finished check and
        // may miss the last chunk. After finished was seen under the mutex, these values are
        // final.
        HttpSnapshot snapshot;
        snapshot.statusCode = transfer->status.load();
        snapshot.bytesReceived = transfer->received.load();
        snapshot.bytesTotal = transfer->total.load();
        snapshot.retryAfterSeconds = transfer->retryAfter.load();
        std::string body, path;
        {
            std::lock_guard lock(transfer->mutex);
            snapshot.state = transfer->state;
            snapshot.error = transfer->error;
            body = std::move(transfer->resultBody);
            path = std::move(transfer->resultPath);
        }
        // The hook points at this client, while the caller may keep the request for longer than
        // the client lives.
        request->SetCancelHook({});
        request->Complete(snapshot, std::move(body), std::move(path));
    }
}

// Waits for the worker to finish the transfer but does not complete the request; a Poll is still
// needed for that. A request that is no longer in live_ answers at once with its own state.
bool CurlHttpClient::WaitUntilFinished(const HttpRequest& request, std::chrono::milliseconds timeout) {
    std::shared_ptr<Transfer> transfer;
    for (auto& [live, candidate] : live_)
        if (live.get() == &request) transfer = candidate;
    if (!transfer) return request.IsDone();
    std::unique_lock lock(transfer->mutex);
    // The wait releases the transfer's mutex, which Finish needs to set finished. The predicate
    // also covers a transfer that ended before the wait began, and wakeups meant for another one.
    return finished_.wait_for(lock, timeout, [&] { return transfer->finished; });
}

void CurlHttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::shared_ptr<Transfer>> active;
    auto notify = [this] { finished_.notify_all(); };
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> arrived;
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            // The queue is swapped out so that the mutex is not held during setup, which may touch
            // the disk.
            arrived.swap(incoming_);
            stopping = stopping_;
        }
        if (stopping) {
            // Transfers that were queued but never set up are ended too, so that nobody waits for
            // a result that cannot come. They have no easy handle yet.
            for (auto& transfer : arrived) active.push_back(transfer);
            for (auto& transfer : active) {
                if (transfer->easy) {
                    curl_multi_remove_handle(multi, transfer->easy);
                    curl_easy_cleanup(transfer->easy);
                    transfer->easy = nullptr;
                }
                Finish(*transfer, HttpState::Cancelled, "the HTTP client was shut down");
            }
            notify();
            return;
        }
        for (auto& transfer : arrived) {
            std::string error;
            if (transfer->cancel.load()) {
                Finish(*transfer, HttpState::Cancelled, "cancelled");
            } else if (!Setup(*transfer, error)) {
                if (transfer->easy) curl_easy_cleanup(transfer->easy);
                transfer->easy = nullptr;
                Finish(*transfer, HttpState::Failed, error);
            } else {
                curl_multi_add_handle(multi, transfer->easy);
                // active keeps the transfer alive while curl holds raw pointers to it.
                active.push_back(transfer);
                continue;
            }
            notify();
        }
        // A cancelled transfer stops at once, even when its server has gone quiet.
        for (auto it = active.begin(); it != active.end();) {
            Transfer& transfer = **it;
            if (!transfer.cancel.load()) {
                ++it;
                continue;
            }
            // A handle has to leave the multi handle before it is cleaned up.
            curl_multi_remove_handle(multi, transfer.easy);
            curl_easy_cleanup(transfer.easy);
            transfer.easy = nullptr;
            Finish(transfer, HttpState::Cancelled, "cancelled");
            notify();
            it = active.erase(it);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The handle and code are copied out first, because the message does not survive
            // curl_multi_remove_handle.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = std::find_if(active.begin(), active.end(), [&](auto& t) { return t->easy == easy; });
            curl_multi_remove_handle(multi, easy);
            if (it == active.end()) {
                curl_easy_cleanup(easy);
                continue;
            }
            Complete(**it, code);
            curl_easy_cleanup(easy);
            (*it)->easy = nullptr;
            active.erase(it);
            notify();
        }
        // Sleeps until a socket is ready, a curl timer is due, Wake is called or a second has
        // passed. A wakeup sent before this call is remembered and makes it return at once, so a
        // request queued after the swap above is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace Engine::System
