/*
 * Downloads one URL to a file and reports the result by polling. The constructor either starts the
 * request or fails on the spot; after that the owner must keep calling Check(), because a finished
 * request gets its outcome only there, through Settle(). Once settled, the request is released and
 * later checks return the stored outcome.
 */
#include "videos/FileDownload.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Service.h"
#include "platform/system/IHttpClient.h"

FileDownload::FileDownload(const std::string& url, const std::string& destination) : destination_(destination) {
    auto* http = Engine::Service<Engine::System::IHttpClient>::TryGet();
    if (!http) {
        outcome_ = Outcome::Failed;
        error_ = "no HTTP client";
        return;
    }
    if (destination.empty()) {
        outcome_ = Outcome::Failed;
        error_ = "no place to keep " + url;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(destination).parent_path(), ec);
    Engine::System::HttpRequestOptions options;
    options.destinationPath = destination;
    request_ = Engine::System::HttpRequestOwner(http->Get(url, std::move(options)));
}

FileDownload::Outcome FileDownload::Check() {
    if (outcome_ == Outcome::Running && request_ && request_->IsDone()) Settle();
    return outcome_;
}

void FileDownload::Settle() {
    // Refers into request_, so releasing the request must stay the last step.
    const Engine::System::HttpRequest& request = *request_;
    if (request.Succeeded()) {
        std::error_code ec;
        const std::string& path = request.FilePath().empty() ? destination_ : request.FilePath();
        auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            outcome_ = Outcome::Failed;
            error_ = "the download left no file at " + path;
        } else if (request.BytesTotal() >= 0 && static_cast<int64_t>(size) != request.BytesTotal()) {
            // A file of the wrong size is removed so that it isn't taken for a whole one: 700
            // bytes against a total of 1000 ends here. A negative total skips the comparison.
            std::filesystem::remove(path, ec);
            outcome_ = Outcome::Failed;
            error_ = "the download ended after " + std::to_string(size) + " of " +
                     std::to_string(request.BytesTotal()) + " bytes";
        } else {
            outcome_ = Outcome::Done;
        }
    } else if (request.StatusCode() == 404 || request.Error().find("Couldn't read a file") != std::string::npos) {
        // The server has no such file (over file:// a missing file): asking again will not help.
        outcome_ = Outcome::NotFound;
        error_ = request.Error();
    } else {
        outcome_ = Outcome::Failed;
        error_ = request.Error();
        // Searching backwards from position 0 can match only at the start, so the first test is a
        // prefix test; the second matches anywhere.
        writeFailed_ = error_.rfind("cannot write", 0) == 0 || error_.find("No space") != std::string::npos;
    }
    // Hand the finished request back; nothing of it is needed any more.
    request_ = {};
}

// Done gives 1 from the outcome alone, as the request is gone by then; other settled outcomes give
// 0.
float FileDownload::Progress() const {
    if (outcome_ == Outcome::Done) return 1;
    if (!request_) return 0;
    float p = request_->Progress();
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}

// Only a running download becomes cancelled; one that is already Done stays Done.
void FileDownload::Cancel() {
    request_.Reset();
    if (outcome_ == Outcome::Running) {
        outcome_ = Outcome::Failed;
        error_ = "cancelled";
    }
}
