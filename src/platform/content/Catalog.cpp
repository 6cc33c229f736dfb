/*
 * Builds a list of content entries from a package folder, writes it as JSON and reads it back with
 * its fields checked. Load and Build both sort the entries by key before returning, because Find
 * is a binary search. Save writes them in that held order, and KeyForFile decides the keys Build
 * gives out.
 */
#include "platform/content/Catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/Sha256.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace korvath {

namespace fs = std::filesystem;

std::optional<Catalog> Catalog::Load(const fs::path& file) {
    auto text = AtomicFile::Read(file);
    if (!text) {
        Log::Error(file.string(), ": the content catalog cannot be read");
        return std::nullopt;
    }
    Catalog c;
    // A missing member or a value of the wrong type throws from at() or get(), so it ends in the
    // same catch as a syntax error.
    try {
        auto j = nlohmann::json::parse(*text);
        const auto& keys = j.at("keys");
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto& k = keys[i];
            CatalogEntry e;
            e.key = k.at("key").get<std::string>();
            e.file = k.at("file").get<std::string>();
            e.size = k.at("size").get<int64_t>();
            e.sha256 = k.at("sha256").get<std::string>();
            if (k.contains("dependencies")) e.dependencies = k.at("dependencies").get<std::vector<std::string>>();
            // The file is later joined to a package or cache folder, so it must stay relative and
            // may not climb out of it. The \"..\" test is a plain text search and also refuses a
            // name like \"a..b\". One bad entry refuses the whole catalog.
            if (e.key.empty() || e.file.empty() || e.size < 0 || e.sha256.size() != 64 ||
                e.file.find("..") != std::string::npos || e.file.front() == '/') {
                Log::Error(file.string(), ": entry ", i, " (\"", e.key, "\") is not a valid content entry");
                return std::nullopt;
            }
            c.entries_.push_back(std::move(e));
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error(file.string(), ": the content catalog is malformed: ", e.what());
        return std::nullopt;
    }
    std::sort(c.entries_.begin(), c.entries_.end(), [](auto& a, auto& b) { return a.key < b.key; });
    return c;
}

// \"prefabs/units/Unit_101.json\" becomes \"Unit_101\", while \"config/rules.json\" becomes
// \"config/rules\". A dot before the last slash belongs to a folder name and is not taken for an
// extension.
std::string Catalog::KeyForFile(std::string_view file) {
    std::string f(file);
    size_t dot = f.rfind('.');
    size_t slash = f.rfind('/');
    std::string withoutExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? f.substr(0, dot) : f;
    if (f.rfind("prefabs/", 0) == 0 || f.rfind("maps/", 0) == 0)
        return slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
    return withoutExtension;
}

Catalog Catalog::Build(const fs::path& dir) {
    Catalog c;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives the end iterator, so the loop adds
    // no entries.
    for (auto& item : fs::recursive_directory_iterator(dir, ec)) {
        if (!item.is_regular_file()) continue;
        std::string rel = fs::relative(item.path(), dir).generic_string();
        std::string name = item.path().filename().string();
        // The catalog cannot list its own checksum, so the one at the package root is left out.
        if (rel == kFileName || name == "README.md" || name.front() == '.') continue;
        CatalogEntry e;
        e.file = rel;
        e.key = KeyForFile(rel);
        e.size = int64_t(item.file_size());
        e.sha256 = Sha256File(item.path()).value_or("");
        c.entries_.push_back(std::move(e));
    }
    std::sort(c.entries_.begin(), c.entries_.end(), [](auto& a, auto& b) { return a.key < b.key; });
    if (auto rules = AtomicFile::Read(dir / "config" / "dependencies.json")) {
        try {
            auto j = nlohmann::json::parse(*rules);
            for (auto it = j.begin(); it != j.end(); ++it) {
                auto found = std::find_if(c.entries_.begin(), c.entries_.end(), [&](auto& e) { return e.key == it.key(); });
                if (found == c.entries_.end()) continue;
                // A pattern ending in a slash takes in each key below it: \"ui/\" matches
                // \"ui/icons\". Template keys carry no folder, so they have to be named in full.
                // The address test keeps an entry from depending on itself.
                for (const std::string& pattern : it.value().get<std::vector<std::string>>())
                    for (auto& e : c.entries_)
                        if (&e != &*found && (pattern.back() == '/' ? e.key.rfind(pattern, 0) == 0 : e.key == pattern))
                            found->dependencies.push_back(e.key);
            }
        } catch (const nlohmann::json::exception& e) {
            // Dependencies added before the error stay, and the catalog is still returned.
            Log::Error((dir / "config" / "dependencies.json").string(), ": malformed: ", e.what());
        }
    }
    return c;
}

bool Catalog::Save(const fs::path& file) const {
    // ordered_json keeps members in the order they are added, where plain json would sort them.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (auto& e : entries_) {
        nlohmann::ordered_json k;
        k["key"] = e.key;
        k["file"] = e.file;
        k["size"] = e.size;
        k["sha256"] = e.sha256;
        if (!e.dependencies.empty()) k["dependencies"] = e.dependencies;
        keys.push_back(std::move(k));
    }
    nlohmann::ordered_json j;
    j["version"] = 1;
    j["keys"] = std::move(keys);
    return AtomicFile::Write(file, j.dump(1) + "\n");
}

const CatalogEntry* Catalog::Find(std::string_view key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](auto& e, std::string_view k) { return e.key < k; });
    return it != entries_.end() && it->key == key ? &*it : nullptr;
}

} // namespace korvath
