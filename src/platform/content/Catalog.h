#pragma once
// Catalog: every key of a content package with its file, size and SHA-256,
// and the keys it needs with it. Written by `korvath-sim content catalog`,
// read by the content store from "<package>/catalog.json".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

struct CatalogEntry {
    std::string key;
    std::string file;  // relative to the package folder, with forward slashes
    int64_t size = 0;
    std::string sha256;
    std::vector<std::string> dependencies;
};

class Catalog {
public:
    static constexpr const char* kFileName = "catalog.json";

    // Null (one error naming the file logged) when it cannot be read or is malformed.
    static std::optional<Catalog> Load(const std::filesystem::path& file);
    // Scans a package folder: templates (prefabs/, maps/) are keyed by file
    // name, every other file by its path without extension; dependencies come
    // from config/dependencies.json ({"Key": ["key or prefix/", ...]}).
    static Catalog Build(const std::filesystem::path& packageDir);
    bool Save(const std::filesystem::path& file) const;

    const CatalogEntry* Find(std::string_view key) const;
    const std::vector<CatalogEntry>& entries() const { return entries_; }

    // The key a package file gets.
    static std::string KeyForFile(std::string_view relativeFile);

private:
    std::vector<CatalogEntry> entries_;  // sorted by key
};

} // namespace korvath
