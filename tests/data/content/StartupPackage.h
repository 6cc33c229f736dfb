#pragma once
// Content packages for the start-up tests: the fixture tables, the table
// object and unit templates, written into a folder with its catalog.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/content/ServerDataProcessor.h"
#include "data/content/UnitPrefabAddressableManager.h"
#include "platform/content/Catalog.h"
#include "platform/content/ContentStore.h"
#include "platform/core/GameObject.h"
#include "shell/DownloadReminderManager.h"
#include "shell/SceneController.h"
#include "support/TestWorld.h"

namespace korvath::test {

struct StartupPackage {
    StartupPackage(bool withTables, std::vector<std::string> small = {}, std::string padded = {}, int64_t bytes = 0)
        : tables(withTables), templates(std::move(small)), paddedTemplate(std::move(padded)), paddedBytes(bytes) {}

    bool tables;                          // server_data/ and the table object
    std::vector<std::string> templates;   // keys of small templates ("Unit_101", "Squad_101")
    std::string paddedTemplate;           // one more template, padded to paddedBytes
    int64_t paddedBytes;
};

inline void WritePackageFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline void MakeStartupPackage(const std::filesystem::path& dir, const StartupPackage& p) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    if (p.tables) {
        fs::copy(fs::path(KORVATH_TEST_DATA) / "tables", dir / "server_data", fs::copy_options::recursive);
        WritePackageFile(dir / "prefabs/ServerDataAddressableObj.json",
                         R"({"name":"ServerDataAddressableObj","components":[{"type":"ServerDataAddressableObj"}]})");
        WritePackageFile(dir / "config/dependencies.json", R"({"ServerDataAddressableObj": ["server_data/"]})");
    }
    for (const std::string& key : p.templates)
        WritePackageFile(dir / "prefabs" / (key + ".json"), R"({"name":")" + key + R"("})");
    if (!p.paddedTemplate.empty()) {
        std::string text = R"({"name":")" + p.paddedTemplate + R"("})";
        ASSERT_LE(int64_t(text.size()), p.paddedBytes);
        text.append(size_t(p.paddedBytes) - text.size(), ' ');
        WritePackageFile(dir / "prefabs" / (p.paddedTemplate + ".json"), text);
    }
    ASSERT_TRUE(Catalog::Build(dir).Save(dir / Catalog::kFileName));
}

// A login-scene start-up on an embedded package (and optionally a remote one):
// the scene controller, the download reminder and both content managers.
class StartupTest : public WorldTest {
protected:
    TempFolder packages_;
    std::filesystem::path embedded_ = packages_.path() / "embedded";
    std::filesystem::path remote_ = packages_.path() / "remote";
    // Every status text shown, in order, without repeats.
    std::vector<std::string> texts_;
    int32_t heldJob_ = -1;

    void StartWorld(const StartupPackage& embedded, const StartupPackage* remote = nullptr,
                    int64_t bytesPerFrame = 0) {
        MakeStartupPackage(embedded_, embedded);
        if (remote) MakeStartupPackage(remote_, *remote);
        world_.reset();
        WorldOptions o;
        o.dataDir = data_.path();
        o.contentDir = embedded_;
        o.seed = 12345;
        world_ = std::make_unique<World>(o);
        if (remote) {
            ASSERT_TRUE(ContentStore::Current().SetRemotePackage(remote_));
        }
        if (bytesPerFrame > 0) ContentStore::Current().SetBytesPerFrame(bytesPerFrame);
        GameObject::Create("SceneController").AddComponent<SceneController>();
        // Another load keeps the screen up, as the login's others do: a job's last
        // report otherwise hides the screen, and hiding clears the text it just set.
        heldJob_ = controller().StartNewLoadingJob(false, false);
        GameObject::Create("DownloadReminder").AddComponent<DownloadReminderManager>();
        GameObject::Create("ServerDataProcessor").AddComponent<ServerDataProcessor>();
        GameObject::Create("UnitPrefabAddressableManager").AddComponent<UnitPrefabAddressableManager>();
    }

    SceneController& controller() { return *SceneController::instance; }
    DownloadReminderManager& reminder() { return *DownloadReminderManager::instance; }

    // Steps frame by frame, recording the status text, until `done` holds; false if it never does.
    template <class Pred>
    bool RunUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            const std::string& text = controller().loadingProgressText;
            if (!text.empty() && (texts_.empty() || texts_.back() != text)) texts_.push_back(text);
        }
        return done();
    }

    // The logged lines whose text is one of `wanted`, in log order.
    std::vector<std::string> LinesAmong(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const auto& line : log_.lines())
            for (const auto& w : wanted)
                if (line.text == w) out.push_back(w);
        return out;
    }
};

} // namespace korvath::test
