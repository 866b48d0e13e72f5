/*
 * Gives a test an empty folder under the system temp directory for the life of one object.
 */
#pragma once
// A fresh folder for one test, removed afterwards.

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace SdkTest {

class TempDir {
public:
    // tag tells apart several folders of one test.
    explicit TempDir(const std::string& tag = "") {
        // This is null outside a running test, so objects belong inside tests.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + tag;
        // Parameterised test names contain '/', which would make nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / ("nocturo-sdk-" + name + "-" + std::to_string(::getpid()));
        // Two objects with the same tag in one test share this path, and the second empties it.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // This overload reports a failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace SdkTest
