/*
 * Gives a test its own temporary folder and a World that keeps its data there. UseContent rebuilds
 * the world from the same options plus a content folder.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace korvath::test {

TempFolder::TempFolder() {
    // The process ID keeps parallel runs apart, and the counter keeps folders within one process
    // apart.
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = info ? std::string(info->test_suite_name()) + "." + info->name() : "korvath";
    for (char& c : stem)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("korvath-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + stem);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error code overload reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

WorldTest::WorldTest() {
    WorldOptions options;
    options.dataDir = data_.path();
    options.seed = 12345;
    world_ = std::make_unique<World>(options);
}

void WorldTest::UseContent(const std::filesystem::path& contentDir) {
    WorldOptions options = world_->options();
    options.contentDir = contentDir;
    // The old world is gone before its successor opens the same data folder.
    world_.reset();
    world_ = std::make_unique<World>(options);
}

WorldTest::~WorldTest() { world_.reset(); }

} // namespace korvath::test
