#pragma once
// ContentStore: the world's keyed content. Keys of the embedded package are on
// the device already; keys only a second (remote) package lists are
// downloaded into the data folder's content cache. Every file is checked
// against its catalog SHA-256 before first use; a file that fails is refused
// with an error naming it. Operations complete over frames and are polled:
//
//   auto size = ContentStore::Current().GetDownloadSize({"Unit_101"});
//   co_await Until([size] { return size->isDone(); });
//   if (size->bytes() > 0) { auto dl = store.DownloadDependencies({"Unit_101"}); ... }

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/content/Catalog.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldService.h"

namespace korvath {

class GameObject;
class Prefab;
class Transform;

// One running content operation. A start that fails is done at once, not
// succeeded, with the reason in error().
class ContentOperation {
public:
    bool isDone() const { return done_; }
    bool succeeded() const { return succeeded_; }
    // Done without success; right after a start, the start itself failed.
    bool failed() const { return done_ && !succeeded_; }
    // 0 to 1 while running, 1 when done.
    float percent() const { return percent_; }
    const std::string& error() const { return error_; }
    // Size query: bytes not yet on the device.
    int64_t bytes() const { return bytes_; }
    // Load: the template.
    const Prefab* asset() const { return asset_; }
    // Instantiate: the new object.
    GameObject* instance() const { return instance_.get(); }

private:
    friend class ContentStore;
    enum class Kind { Size, Download, Load, Instantiate } kind_ = Kind::Size;
    std::vector<const CatalogEntry*> entries_;
    std::string key_;
    glm::vec3 position_{0};
    glm::quat rotation_{1, 0, 0, 0};
    Ref<Transform> parent_;
    bool hasParent_ = false;
    int64_t total_ = 0, moved_ = 0, movedOfCurrent_ = 0;
    size_t next_ = 0;
    uint64_t startFrame_ = 0;
    bool done_ = false, succeeded_ = false;
    float percent_ = 0;
    std::string error_;
    int64_t bytes_ = 0;
    const Prefab* asset_ = nullptr;
    Ref<GameObject> instance_;
};

class ContentStore : public WorldService {
public:
    // The current world's embedded package (its content folder) and cache (<data>/ContentCache).
    ContentStore();
    static ContentStore& Current();

    // Where keys missing from the device come from: a package folder with its own catalog.
    bool SetRemotePackage(const std::filesystem::path& packageDir);
    // Download speed, so that progress shows over frames.
    void SetBytesPerFrame(int64_t bytes) { bytesPerFrame_ = bytes > 0 ? bytes : 1; }

    using Handle = std::shared_ptr<ContentOperation>;
    Handle GetDownloadSize(const std::vector<std::string>& keys);
    // Downloads the union of the keys and what they need; kept afterwards.
    Handle DownloadDependencies(const std::vector<std::string>& keys);
    Handle LoadAsset(std::string_view key);
    // The object appears in a later frame at the given place; instances are tracked for ReleaseInstance.
    Handle InstantiateAsync(std::string_view key, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
    // Destroys an object made by InstantiateAsync; false (nothing done) for any other.
    bool ReleaseInstance(GameObject& object);
    // Drops a loaded template; objects made from it stay.
    void ReleaseAsset(std::string_view key);

    bool Knows(std::string_view key) const;
    // The embedded package has a catalog (a package without one, as in some tests, is used unchecked).
    bool hasCatalog() const { return embedded_.has_value(); }
    bool IsOnDevice(std::string_view key);
    // The checked file of a key on the device, or null (a failed check is logged once).
    std::optional<std::filesystem::path> ResolveFile(std::string_view key);

    void BeginFrame() override;

private:
    struct Source {
        std::filesystem::path dir;
        Catalog catalog;
    };
    const CatalogEntry* EntryOf(std::string_view key, const Source** from = nullptr) const;
    std::vector<const CatalogEntry*> ClosureOf(const std::vector<std::string>& keys,
                                               std::vector<std::string>& unknown) const;
    bool Available(const CatalogEntry& entry, const Source& from, std::filesystem::path* where = nullptr);
    bool Check(const std::filesystem::path& file, const CatalogEntry& entry);
    void Advance(ContentOperation& op);
    bool Fetch(const CatalogEntry& entry, ContentOperation& op);
    Handle Failed(std::string error);

    std::optional<Source> embedded_;
    std::optional<Source> remote_;
    std::filesystem::path cacheDir_;
    int64_t bytesPerFrame_ = 4 * 1024 * 1024;
    std::map<std::string, bool, std::less<>> checked_;  // file path -> hash matched
    std::vector<Handle> running_;
    std::vector<Ref<GameObject>> instances_;
};

} // namespace korvath
