/*
 * Loads the sound files of a content package into a list of named entries, each with a clip that
 * is rendered from its synth description. The constructor finds the files, reads their text and
 * passes it to Read, which checks every sound, collects faults and gets clips from a cache shared
 * by the process. Check takes the same path through Read but returns the faults instead of logging
 * them. The list is filled once, when the world's bank is made, and is only searched after that.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundSynthesizer.h"
#include "platform/content/Catalog.h"
#include "platform/content/ContentStore.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace korvath {

namespace fs = std::filesystem;

namespace {

// Clips by what they were made from, so that many worlds (balance batches,
// tests) render each sound once.
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const AudioClip>>& ClipCache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}

std::shared_ptr<const AudioClip> ClipFor(const std::string& name, const nlohmann::json& synth,
                                         const SoundSynthesizer::Description& description) {
    // The name is part of the key because it seeds the sound's random numbers: two sounds with
    // equal synth text but different names can differ in their samples. Volume and pitch are left
    // out, as they belong to the entry and do not alter the clip.
    std::string key = name + '\n' + (description.loop ? "loop\n" : "once\n") + synth.dump();
    // Held over both the search and the insertion, so two threads asking for the same sound get
    // one clip.
    std::lock_guard lock(cacheMutex);
    auto& cache = ClipCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // The sample count is worked out now, while the samples come from a function that has its own
    // copy of the description, since the caller's copy ends with its loop step.
    auto clip = AudioClip::CreateRendered(name, SoundSynthesizer::kSampleRate, SoundSynthesizer::SampleCount(description),
                                          [description] { return SoundSynthesizer::Render(description); });
    cache.emplace(std::move(key), clip);
    return clip;
}

bool Playback(const nlohmann::json& s, const char* key, float& out, float lo, float hi, std::string& why) {
    auto it = s.find(key);
    // A missing key is no fault and leaves the default in `out`.
    if (it == s.end()) return true;
    if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi)) {
        why = fmt::format("{}: expected a number from {} to {}", key, lo, hi);
        return false;
    }
    out = it->get<float>();
    return true;
}

// The package's sound files with their package-relative names, by name: the
// catalog's checked files when the package has one, else the folder itself.
std::vector<std::pair<std::string, fs::path>> SoundFiles(const fs::path& packageDir, bool useCatalog) {
    std::vector<std::pair<std::string, fs::path>> files;
    if (useCatalog) {
        auto catalog = Catalog::Load(packageDir / Catalog::kFileName);
        if (!catalog) return files;
        ContentStore& store = ContentStore::Current();
        for (const CatalogEntry& e : catalog->entries()) {
            // Catalog names are package-relative, so the prefix picks the same folder that the
            // other branch lists.
            if (e.file.rfind("sounds/", 0) != 0 || !e.file.ends_with(".json")) continue;
            if (auto where = store.ResolveFile(e.key)) files.emplace_back(e.file, *where);
        }
    } else {
        // With the error code, a package that has no sounds folder gives an empty list instead of
        // an exception.
        std::error_code ec;
        for (auto& item : fs::directory_iterator(packageDir / "sounds", ec))
            if (item.is_regular_file() && item.path().extension() == ".json")
                files.emplace_back("sounds/" + item.path().filename().string(), item.path());
    }
    // Directory order differs between systems. Sorting fixes the order of the entries and decides
    // which of two sounds with the same name is kept.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

void SoundBank::Read(const std::string& file, std::string_view text, std::vector<Entry>& out, std::vector<Fault>& faults) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        faults.push_back({file, fmt::format("malformed: {}", e.what())});
        return;
    }
    if (!j.is_object() || !j.contains("list") || !j["list"].is_string() || !j.contains("sounds") || !j["sounds"].is_array()) {
        faults.push_back({file, "expected {\"list\": name, \"sounds\": [...]}"});
        return;
    }
    // An unknown key at the top is reported, but the file's sounds are still read.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "list" && it.key() != "sounds") faults.push_back({file, it.key() + ": unknown key"});
    const std::string list = j["list"].get<std::string>();
    const auto& sounds = j["sounds"];
    for (size_t i = 0; i < sounds.size(); ++i) {
        const auto& s = sounds[i];
        std::string at = fmt::format("sounds[{}]", i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
            faults.push_back({file, at + ": expected an object with a name"});
            continue;
        }
        Entry e;
        e.name = s["name"].get<std::string>();
        e.list = list;
        e.file = file;
        at += " (\"" + e.name + "\")";
        // The checks below run only while `why` is empty, so a sound gets one fault at most.
        std::string why;
        for (auto k = s.begin(); k != s.end(); ++k)
            if (k.key() != "name" && k.key() != "volume" && k.key() != "pitch" && k.key() != "loop" && k.key() != "synth")
                why = k.key() + ": unknown key";
        if (why.empty() && s.contains("loop")) {
            if (s["loop"].is_boolean()) e.loop = s["loop"].get<bool>();
            else why = "loop: expected true or false";
        }
        // The loop flag has to be read before the synth part, because Parse takes it as an
        // argument.
        if (why.empty() && Playback(s, "volume", e.volume, 0, 1, why)) Playback(s, "pitch", e.pitch, 0.1f, 3, why);
        if (why.empty() && !s.contains("synth")) why = "synth: missing";
        std::optional<SoundSynthesizer::Description> description;
        if (why.empty()) {
            std::string error;
            description = SoundSynthesizer::Parse(s["synth"], e.loop, SoundSynthesizer::SeedOf(e.name), error);
            if (!description) why = "synth." + error;
        }
        // `out` carries over from file to file, so a name is unique in the whole package and the
        // first good sound keeps it. A sound that failed an earlier check does not reserve its
        // name.
        if (why.empty() && std::any_of(out.begin(), out.end(), [&](const Entry& o) { return o.name == e.name; }))
            why = "the name is taken already";
        if (!why.empty()) {
            faults.push_back({file, at + ": " + why});
            continue;
        }
        e.clip = ClipFor(e.name, s["synth"], *description);
        out.push_back(std::move(e));
    }
}

std::vector<SoundBank::Fault> SoundBank::Check(const fs::path& packageDir) {
    std::vector<Entry> sounds;
    std::vector<Fault> faults;
    // Lists the folder itself and not the catalog, so files that no catalog names are checked too.
    for (auto& [file, path] : SoundFiles(packageDir, false)) {
        auto text = AtomicFile::Read(path);
        if (!text) faults.push_back({file, "cannot be read"});
        else Read(file, *text, sounds, faults);
    }
    return faults;
}

SoundBank::SoundBank() {
    const fs::path& content = World::Current().options().contentDir;
    // Without a content folder the bank stays empty and Find returns null for every name.
    if (content.empty()) return;
    std::vector<Fault> faults;
    for (auto& [file, path] : SoundFiles(content, ContentStore::Current().hasCatalog())) {
        auto text = AtomicFile::Read(path);
        if (!text) faults.push_back({file, "cannot be read"});
        else Read(file, *text, sounds_, faults);
    }
    for (const Fault& f : faults) Log::Error((content / f.file).string(), ": ", f.cause);
}

SoundBank& SoundBank::Current() { return World::Current().Service<SoundBank>(); }

const SoundBank::Entry* SoundBank::Find(std::string_view name) const {
    for (const Entry& e : sounds_)
        if (e.name == name) return &e;
    return nullptr;
}

} // namespace korvath
