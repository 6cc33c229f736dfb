/*
 * Finds content keys in the embedded and remote packages, checks the files behind them, and runs
 * size queries, downloads, loads and instantiations over frames. The start methods only fill an
 * operation and queue it in running_; BeginFrame later passes it to Advance, which does the work
 * and marks it done. Checksum results are shared through checked_, so a file is hashed once and
 * then answered from memory. Queued operations point into the catalogs held here, so
 * SetRemotePackage has to come before the size queries and downloads that use that package.
 */
#include "platform/content/ContentStore.h"

#include <algorithm>

#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/content/Sha256.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace korvath {

namespace fs = std::filesystem;

ContentStore::ContentStore() {
    const WorldOptions& o = World::Current().options();
    if (!o.contentDir.empty() && fs::exists(o.contentDir / Catalog::kFileName))
        if (auto c = Catalog::Load(o.contentDir / Catalog::kFileName)) embedded_ = Source{o.contentDir, std::move(*c)};
    // Without a data folder cacheDir_ stays empty; Available then answers false for remote
    // entries, and a download that still has files to move fails.
    if (o.dataDir) cacheDir_ = *o.dataDir / "ContentCache";
}

ContentStore& ContentStore::Current() { return World::Current().Service<ContentStore>(); }

bool ContentStore::SetRemotePackage(const fs::path& dir) {
    // The new catalog is loaded before remote_ is touched, so a failed load leaves the earlier
    // package in use.
    auto c = Catalog::Load(dir / Catalog::kFileName);
    if (!c) return false;
    remote_ = Source{dir, std::move(*c)};
    return true;
}

const CatalogEntry* ContentStore::EntryOf(std::string_view key, const Source** from) const {
    // The embedded package is asked first, so a key listed in both resolves to the embedded entry.
    for (const auto* s : {embedded_ ? &*embedded_ : nullptr, remote_ ? &*remote_ : nullptr}) {
        if (!s) continue;
        if (const CatalogEntry* e = s->catalog.Find(key)) {
            if (from) *from = s;
            return e;
        }
    }
    return nullptr;
}

bool ContentStore::Knows(std::string_view key) const { return EntryOf(key) != nullptr; }

// The answer is remembered by file path, a mismatch included, which is why its error is logged
// once. A missing file is not remembered, so the next call looks again after a download. A file
// changed on disk after its check keeps the old answer until Fetch replaces it.
bool ContentStore::Check(const fs::path& file, const CatalogEntry& entry) {
    std::string id = file.string();
    if (auto it = checked_.find(id); it != checked_.end()) return it->second;
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;  // not there yet: nothing to report
    auto hash = Sha256File(file);
    bool ok = hash && *hash == entry.sha256 && int64_t(fs::file_size(file, ec)) == entry.size;
    if (!ok) Log::Error("Content file ", id, " does not match its catalog checksum; it is refused");
    checked_[id] = ok;
    return ok;
}

// The source is recognised by its address, so `from` must be the pointer EntryOf handed out; a
// copy of the embedded Source would be looked up in the cache instead. `where` is filled before
// the check and means something only when the result is true.
bool ContentStore::Available(const CatalogEntry& entry, const Source& from, fs::path* where) {
    fs::path inPackage = from.dir / entry.file;
    if (&from == (embedded_ ? &*embedded_ : nullptr)) {
        if (where) *where = inPackage;
        return Check(inPackage, entry);
    }
    if (cacheDir_.empty()) return false;
    fs::path cached = cacheDir_ / entry.file;
    if (where) *where = cached;
    return Check(cached, entry);
}

bool ContentStore::IsOnDevice(std::string_view key) {
    const Source* from = nullptr;
    const CatalogEntry* e = EntryOf(key, &from);
    return e && Available(*e, *from);
}

std::optional<fs::path> ContentStore::ResolveFile(std::string_view key) {
    const Source* from = nullptr;
    const CatalogEntry* e = EntryOf(key, &from);
    fs::path where;
    if (!e || !Available(*e, *from, &where)) return std::nullopt;
    return where;
}

// A failed start is never queued. Its handle is done at once, and that is what
// DownloadDependencies and InstantiateAsync test to tell it from a queued operation.
ContentStore::Handle ContentStore::Failed(std::string error) {
    auto op = std::make_shared<ContentOperation>();
    op->done_ = true;
    op->percent_ = 1;
    op->error_ = std::move(error);
    return op;
}

namespace {
std::string UnknownKeys(const std::vector<std::string>& unknown) {
    std::string text = "unknown content key";
    if (unknown.size() > 1) text += "s";
    for (size_t i = 0; i < unknown.size(); ++i) text += (i ? ", \"" : " \"") + unknown[i] + "\"";
    return text;
}
} // namespace

std::vector<const CatalogEntry*> ContentStore::ClosureOf(const std::vector<std::string>& keys,
                                                       std::vector<std::string>& unknown) const {
    // A key's dependencies may live in either package; each entry is counted once.
    std::vector<const CatalogEntry*> out;
    std::vector<std::string> todo = keys;
    for (size_t i = 0; i < todo.size(); ++i) {
        const CatalogEntry* e = EntryOf(todo[i]);
        if (!e) {
            // Only the caller's own keys are reported as unknown; a dependency found in neither
            // package is passed over.
            if (i < keys.size()) unknown.push_back(todo[i]);
            continue;
        }
        if (std::find(out.begin(), out.end(), e) != out.end()) continue;
        out.push_back(e);
        for (const auto& d : e->dependencies) todo.push_back(d);
    }
    return out;
}

// Only collects the entries; the bytes are added up in Advance, against what is on the device by
// then.
ContentStore::Handle ContentStore::GetDownloadSize(const std::vector<std::string>& keys) {
    std::vector<std::string> unknown;
    auto entries = ClosureOf(keys, unknown);
    if (!unknown.empty()) return Failed(UnknownKeys(unknown));
    auto op = std::make_shared<ContentOperation>();
    op->kind_ = ContentOperation::Kind::Size;
    op->entries_ = std::move(entries);
    op->startFrame_ = Time::frameCount();
    running_.push_back(op);
    return op;
}

// Takes over the operation that GetDownloadSize has just queued and turns it into a download. This
// works because nothing advances before the next BeginFrame.
ContentStore::Handle ContentStore::DownloadDependencies(const std::vector<std::string>& keys) {
    auto op = GetDownloadSize(keys);
    if (op->isDone()) return op;
    op->kind_ = ContentOperation::Kind::Download;
    // What is on the device already is not moved again.
    std::erase_if(op->entries_, [&](const CatalogEntry* e) {
        const Source* from = nullptr;
        EntryOf(e->key, &from);
        return Available(*e, *from);
    });
    for (auto* e : op->entries_) op->total_ += e->size;
    // The size operation is already queued, so it has to be taken out before a failed handle is
    // returned in its place. With nothing left to move no remote package is needed, and the
    // operation succeeds in a later frame.
    if (!op->entries_.empty() && !remote_) {
        std::erase(running_, op);
        return Failed("no package to download from");
    }
    return op;
}

ContentStore::Handle ContentStore::LoadAsset(std::string_view key) {
    if (!Knows(key)) return Failed(UnknownKeys({std::string(key)}));
    auto op = std::make_shared<ContentOperation>();
    op->kind_ = ContentOperation::Kind::Load;
    op->key_ = std::string(key);
    op->startFrame_ = Time::frameCount();
    running_.push_back(op);
    return op;
}

ContentStore::Handle ContentStore::InstantiateAsync(std::string_view key, glm::vec3 position, glm::quat rotation,
                                                    Transform* parent) {
    auto op = LoadAsset(key);
    // Done here means the key was unknown, so the error handle goes back as it is.
    if (op->isDone()) return op;
    op->kind_ = ContentOperation::Kind::Instantiate;
    op->position_ = position;
    op->rotation_ = rotation;
    op->parent_ = parent;
    // A destroyed parent leaves parent_ empty, just like no parent at all; this flag lets Advance
    // tell the two apart.
    op->hasParent_ = parent != nullptr;
    return op;
}

bool ContentStore::ReleaseInstance(GameObject& object) {
    auto it = std::find_if(instances_.begin(), instances_.end(), [&](const Ref<GameObject>& r) { return r.get() == &object; });
    if (it == instances_.end()) return false;
    instances_.erase(it);
    Destroy(object);
    return true;
}

void ContentStore::ReleaseAsset(std::string_view key) { PrefabLibrary::Current().Unload(key); }

// Reads the whole file and compares it before writing, so bytes that do not match never reach the
// cache. Callers make sure that remote_ is set and cacheDir_ is not empty.
bool ContentStore::Fetch(const CatalogEntry& entry, ContentOperation& op) {
    auto bytes = AtomicFile::Read(remote_->dir / entry.file);
    if (!bytes || Sha256Hex(*bytes) != entry.sha256 || int64_t(bytes->size()) != entry.size) {
        op.error_ = "downloaded file " + entry.file + " does not match its catalog checksum";
        Log::Error("Content file ", (remote_->dir / entry.file).string(), " does not match its catalog checksum; it is refused");
        return false;
    }
    fs::path target = cacheDir_ / entry.file;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!AtomicFile::Write(target, *bytes)) {
        op.error_ = "cannot write " + target.string();
        return false;
    }
    // Replaces an earlier refusal of the same path, which Check would otherwise go on repeating.
    checked_[target.string()] = true;
    return true;
}

void ContentStore::Advance(ContentOperation& op) {
    auto finish = [&](bool ok) {
        op.done_ = true;
        op.succeeded_ = ok;
        op.percent_ = 1;
    };
    switch (op.kind_) {
        case ContentOperation::Kind::Size: {
            int64_t missing = 0;
            for (const CatalogEntry* e : op.entries_) {
                const Source* from = nullptr;
                EntryOf(e->key, &from);
                if (!Available(*e, *from)) missing += e->size;
            }
            op.bytes_ = missing;
            finish(true);
            break;
        }
        case ContentOperation::Kind::Download: {
            if (cacheDir_.empty() && !op.entries_.empty()) {
                op.error_ = "no data folder to download into";
                finish(false);
                break;
            }
            // The budget only paces progress; Fetch moves a file in one go once its full size has
            // been counted. At 4 MiB a frame, files of 1 and 10 MiB take three frames: the first
            // file and 3 MiB of the second, then 4 MiB, then the last 3.
            int64_t budget = bytesPerFrame_;
            while (op.next_ < op.entries_.size()) {
                const CatalogEntry& e = *op.entries_[op.next_];
                int64_t left = e.size - op.movedOfCurrent_;
                if (left > budget) {
                    op.movedOfCurrent_ += budget;
                    op.moved_ += budget;
                    break;
                }
                budget -= left;
                op.moved_ += left;
                op.movedOfCurrent_ = 0;
                if (!Fetch(e, op)) {
                    // Leaves the method, not just the loop, so that the percentage below does not
                    // overwrite the 1 set by finish.
                    finish(false);
                    return;
                }
                ++op.next_;
            }
            // Entries of size zero leave total_ at 0, which must not be divided by.
            op.percent_ = op.total_ > 0 ? float(double(op.moved_) / double(op.total_)) : 1.0f;
            if (op.next_ >= op.entries_.size()) finish(true);
            break;
        }
        case ContentOperation::Kind::Load:
        case ContentOperation::Kind::Instantiate: {
            // The file check comes first, so a refused file is never asked of the library.
            const Prefab* prefab = IsOnDevice(op.key_) ? PrefabLibrary::Current().Get(op.key_) : nullptr;
            if (!prefab) {
                op.error_ = "content \"" + op.key_ + "\" is not on the device or cannot be loaded";
                finish(false);
                break;
            }
            op.asset_ = prefab;
            if (op.kind_ == ContentOperation::Kind::Instantiate) {
                if (op.hasParent_ && !op.parent_) {
                    op.error_ = "the parent of \"" + op.key_ + "\" was destroyed";
                    finish(false);
                    break;
                }
                GameObject& o = Instantiate(*prefab, op.position_, op.rotation_, op.parent_.get());
                op.instance_ = &o;
                instances_.push_back(&o);
            }
            finish(true);
            break;
        }
    }
}

void ContentStore::BeginFrame() {
    // Operations started in a frame complete in a later one, as a real store's would.
    uint64_t frame = Time::frameCount();
    // Iterates over a copy, because building an object may run code that starts another operation
    // and grows running_.
    auto running = running_;
    for (auto& op : running)
        if (!op->done_ && op->startFrame_ < frame) Advance(*op);
    std::erase_if(running_, [](const Handle& op) { return op->done_; });
    // Objects destroyed by other means than ReleaseInstance drop out of the list here.
    std::erase_if(instances_, [](const Ref<GameObject>& r) { return !r; });
}

} // namespace korvath
