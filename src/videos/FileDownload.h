#pragma once
// One file fetched with a plain GET straight to its place on disk. The body streams into a
// temporary file that the HTTP client renames onto the destination when the transfer ends
// well; a file shorter than the length the server announced is removed again, so a broken or
// cut transfer never leaves a file that counts as cached. Letting go of an unfinished download
// cancels it and writes nothing.

#include <cstdint>
#include <string>

#include "platform/system/HttpRequestOwner.h"

class FileDownload {
public:
    enum class Outcome { Running, Done, NotFound, Failed };

    FileDownload() = default;
    // Starts at once; without an HTTP client the download fails at its first check.
    FileDownload(const std::string& url, const std::string& destination);

    // Checks the transfer; call it once a frame (after the client's poll). Done only when the
    // whole file is on disk under the destination.
    Outcome Check();
    bool IsDone() const { return outcome_ != Outcome::Running; }
    // 0 to 1 while running; 1 once done.
    float Progress() const;
    const std::string& Error() const { return error_; }
    const std::string& Destination() const { return destination_; }
    // Whether the failure was the disk's (the file could not be written), not the network's.
    bool WriteFailed() const { return writeFailed_; }
    void Cancel();

private:
    void Settle();

    Engine::System::HttpRequestOwner request_;
    std::string destination_;
    Outcome outcome_ = Outcome::Running;
    std::string error_;
    bool writeFailed_ = false;
};
