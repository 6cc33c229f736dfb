// The content store: catalog, sizes, downloads with progress, checksums, loads and instances.


#include <gtest/gtest.h>

#include "platform/content/Catalog.h"
#include "platform/content/ContentStore.h"
#include "platform/content/Prefab.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test::WriteFile;

// A package folder with the given templates and its catalog.
void MakePackage(const fs::path& dir, const std::vector<std::string>& keys) {
    // The files have to exist before Catalog::Build reads the folder. Tests that rewrite one later
    // rely on the catalog still describing this first text.
    for (const auto& k : keys) WriteFile(dir / "prefabs" / (k + ".json"), R"({"name":")" + k + R"(","children":[{"name":"Body"}]})");
    // A failed ASSERT leaves only this helper; the calling constructor carries on.
    ASSERT_TRUE(Catalog::Build(dir).Save(dir / Catalog::kFileName));
}

// Gives each test two packages with different keys. The world starts on the embedded one, and the
// remote one stays unknown to the store until a test calls SetRemotePackage.
class ContentStoreTest : public test::WorldTest {
protected:
    test::TempFolder packages_;
    // Both paths are built from packages_, so they have to stay declared after it.
    fs::path embedded_ = packages_.path() / "embedded";
    fs::path remote_ = packages_.path() / "remote";

    ContentStoreTest() {
        MakePackage(embedded_, {"Unit_101", "Unit_201"});
        MakePackage(remote_, {"Unit_301", "Unit_302"});
        // The fixture's world has no content folder; this test's world runs on the embedded package.
        world_.reset();
        WorldOptions o;
        o.dataDir = data_.path();
        o.contentDir = embedded_;
        // The fixture's world is gone by now, so two worlds never exist at once. Data still goes
        // to data_, where the tests look for ContentCache.
        world_ = std::make_unique<World>(o);
    }
    ContentStore& store() { return ContentStore::Current(); }
    // Runs frames until the operation ends, with a limit so that a stuck one fails the test
    // instead of hanging it. Done doesn't mean succeeded: callers check that themselves.
    void WaitFor(const ContentStore::Handle& op, int maxFrames = 100) {
        for (int i = 0; i < maxFrames && !op->isDone(); ++i) Frames(1);
        ASSERT_TRUE(op->isDone());
    }
};

TEST_F(ContentStoreTest, TheEmbeddedPackageNeedsNoDownloadAndInstancesAppearBelowTheField) {
    auto size = store().GetDownloadSize({"Unit_101", "Unit_201"});
    EXPECT_FALSE(size->isDone()) << "answers come in a later frame";
    WaitFor(size);
    EXPECT_TRUE(size->succeeded());
    EXPECT_EQ(size->bytes(), 0);

    auto made = store().InstantiateAsync("Unit_101", {0, -1000, 0}, glm::quat(1, 0, 0, 0));
    WaitFor(made);
    ASSERT_TRUE(made->succeeded()) << made->error();
    GameObject* unit = made->instance();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->name, "Unit_101");
    EXPECT_EQ(unit->transform().position(), glm::vec3(0, -1000, 0));

    // The Ref is what can still be asked after the release; unit itself must not be used once the
    // object is gone. The check waits a frame for that.
    Ref<GameObject> ref = unit;
    // An object the store didn't make is turned down and left alive, which the Find at the end
    // confirms.
    GameObject& other = GameObject::Create("NotFromTheStore");
    EXPECT_FALSE(store().ReleaseInstance(other));
    EXPECT_TRUE(store().ReleaseInstance(*unit));
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::Find("NotFromTheStore"), nullptr);
}

TEST_F(ContentStoreTest, MissingKeysAreSizedDownloadedWithProgressAndThenLoad) {
    ASSERT_TRUE(store().SetRemotePackage(remote_));
    // Unit_101 is in the embedded package and adds nothing, so the expected size is that of the
    // two remote files.
    auto size = store().GetDownloadSize({"Unit_301", "Unit_302", "Unit_101"});
    WaitFor(size);
    const int64_t expected = int64_t(fs::file_size(remote_ / "prefabs/Unit_301.json") + fs::file_size(remote_ / "prefabs/Unit_302.json"));
    EXPECT_EQ(size->bytes(), expected);
    EXPECT_FALSE(store().LoadAsset("Unit_301")->isDone());

    // Each template is 48 characters long, so both make 96 bytes, about six frames at 16 bytes
    // each. At a high rate there would be no progress to watch.
    store().SetBytesPerFrame(16);
    // Unit_301 is asked for twice; progress still has to climb without a step back and end at
    // exactly 1.
    auto download = store().DownloadDependencies({"Unit_301", "Unit_302", "Unit_301"});
    std::vector<float> seen;
    // The cap on samples ends the loop if the download never finishes, and the ASSERT after it
    // then fails.
    while (!download->isDone() && seen.size() < 1000) {
        Frames(1);
        seen.push_back(download->percent());
    }
    ASSERT_TRUE(download->succeeded()) << download->error();
    EXPECT_GT(seen.size(), 3u) << "a slow download reports progress over frames";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(fs::exists(data_.path() / "ContentCache/prefabs/Unit_301.json"));

    auto again = store().GetDownloadSize({"Unit_301"});
    WaitFor(again);
    EXPECT_EQ(again->bytes(), 0) << "downloads are kept";
    auto load = store().LoadAsset("Unit_302");
    WaitFor(load);
    ASSERT_TRUE(load->succeeded()) << load->error();
    EXPECT_EQ(load->asset()->root().name, "Unit_302");
}

TEST_F(ContentStoreTest, AFileThatFailsItsChecksumIsRefusedAndNamed) {
    // The catalog was saved before this write, so its checksum belongs to the old text.
    WriteFile(embedded_ / "prefabs/Unit_201.json", R"({"name":"Tampered"})");
    auto load = store().LoadAsset("Unit_201");
    WaitFor(load);
    EXPECT_FALSE(load->succeeded());
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains("prefabs/Unit_201.json does not match its catalog checksum"));
    // Asking again starts a new operation that also answers later. The frame that follows gives it
    // time to log, and the count must stay at 1.
    EXPECT_FALSE(store().LoadAsset("Unit_201")->isDone());
    Frames(1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "a refused file is reported once";

    WriteFile(remote_ / "prefabs/Unit_302.json", R"({"name":"Tampered too"})");
    ASSERT_TRUE(store().SetRemotePackage(remote_));
    auto download = store().DownloadDependencies({"Unit_302"});
    WaitFor(download);
    EXPECT_FALSE(download->succeeded());
    EXPECT_NE(download->error().find("Unit_302.json"), std::string::npos);
    // A refused file must not stay in the cache, where a later request could take it for a
    // finished download.
    EXPECT_FALSE(fs::exists(data_.path() / "ContentCache/prefabs/Unit_302.json"));
}

TEST_F(ContentStoreTest, UnknownKeysFailToStart) {
    // One unknown key fails the whole request although Unit_101 exists, and it does so at once,
    // with no frame run.
    auto size = store().GetDownloadSize({"Unit_101", "Unit_999"});
    EXPECT_TRUE(size->isDone());
    EXPECT_FALSE(size->succeeded());
    EXPECT_EQ(size->error(), "unknown content key \"Unit_999\"");
    EXPECT_FALSE(store().InstantiateAsync("Nope", {}, glm::quat(1, 0, 0, 0))->succeeded());
}

TEST(CatalogTest, KeysComeFromFileNamesAndDependencyRules) {
    test::TempFolder dir;
    // Files under prefabs and maps get their bare file name as key, whatever folder they are in.
    // Those under server_data keep their path without the extension.
    WriteFile(dir.path() / "prefabs/units/Unit_101.json", "{}");
    WriteFile(dir.path() / "maps/Map_a.json", "{}");
    WriteFile(dir.path() / "server_data/unit_stat.json", "[]");
    WriteFile(dir.path() / "server_data/stages/stage_-1.csv", "x");
    WriteFile(dir.path() / "prefabs/ServerDataAddressableObj.json", "{}");
    // A rule maps a key to path prefixes. "server_data/" expands to both data files, listed in
    // sorted order and not in the order they were written.
    WriteFile(dir.path() / "config/dependencies.json", R"({"ServerDataAddressableObj": ["server_data/"]})");
    Catalog c = Catalog::Build(dir.path());
    ASSERT_NE(c.Find("Unit_101"), nullptr);
    EXPECT_EQ(c.Find("Unit_101")->file, "prefabs/units/Unit_101.json");
    EXPECT_EQ(c.Find("Unit_101")->size, 2);
    // The digest of the two bytes "{}", so it changes with the text written above.
    EXPECT_EQ(c.Find("Unit_101")->sha256, "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a");
    EXPECT_NE(c.Find("Map_a"), nullptr);
    EXPECT_NE(c.Find("server_data/stages/stage_-1"), nullptr);
    ASSERT_NE(c.Find("ServerDataAddressableObj"), nullptr);
    EXPECT_EQ(c.Find("ServerDataAddressableObj")->dependencies,
              (std::vector<std::string>{"server_data/stages/stage_-1", "server_data/unit_stat"}));

    ASSERT_TRUE(c.Save(dir.path() / "catalog.json"));
    // Saving and loading has to keep the expanded dependencies, as the loaded catalog is compared
    // with the built one.
    auto back = Catalog::Load(dir.path() / "catalog.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries().size(), c.entries().size());
    EXPECT_EQ(back->Find("ServerDataAddressableObj")->dependencies, c.Find("ServerDataAddressableObj")->dependencies);
}

} // namespace
} // namespace korvath
