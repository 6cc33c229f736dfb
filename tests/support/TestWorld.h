#pragma once
// A headless world for tests: fixed seed, a temporary data folder (removed
// afterwards) and a log capture, stepped by frames or seconds.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/LogCapture.h"

namespace korvath::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes `text` to `file` as it is, making the folders on the way.
void WriteFile(const std::filesystem::path& file, const std::string& text);

class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    World& world() { return *world_; }
    void Frames(int n) { world_->StepFrames(n); }
    void Seconds(double s) { world_->StepSeconds(s); }
    // Starts the world again on a content package (the same data folder and seed).
    void UseContent(const std::filesystem::path& contentDir);

    TempFolder data_;
    LogCapture log_;
    std::unique_ptr<World> world_;
};

} // namespace korvath::test
