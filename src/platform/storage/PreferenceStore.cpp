/*
 * Keeps typed settings in a sorted map in memory and mirrors them to a JSON file. Load fills the
 * map through Parse; when that fails, the file goes to MoveAside and the store starts empty.
 * Setters run through Put, which marks the store dirty only on a real change, and the deletes
 * follow the same rule. Save, called directly, by FlushIfDue or by the destructor, turns the map
 * into text with ToJson and clears the mark only after a successful write. There is no lock here,
 * so one store must not be used from several threads at once while any of them changes it.
 */
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <system_error>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace korvath {

namespace {

using Json = nlohmann::json;

constexpr double kLongestRetryWait = 60.0;
// Bounds the search in MoveAside, so it ends even when every name it tries is taken.
constexpr int kMostAsideNames = 100000;

bool SameValue(const auto& a, const auto& b) {
    using A = std::decay_t<decltype(a)>;
    using B = std::decay_t<decltype(b)>;
    // Without this test an int 1 and a float 1 would compare equal, and Put would keep the old
    // type instead of replacing it.
    if constexpr (!std::is_same_v<A, B>) return false;
    // Bitwise for floats: -0 differs from 0 in the file.
    else if constexpr (std::is_same_v<A, float>) return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    else return a == b;
}

// Renames without replacing an existing entry; errno EEXIST when `to` exists.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two errors mean that the flag or the call is unsupported; any other is a real
    // failure, left in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse to replace by itself.
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing entry.
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
    // The result is dropped because nothing is left to retry: changes that fail to be written here
    // are lost.
    if (dirty_) Save();
}

void PreferenceStore::Load() {
    // Cleared before reading, so each early return below leaves an empty, clean store. Changes not
    // yet saved are discarded.
    values_.clear();
    dirty_ = false;
    std::error_code error;
    std::optional<std::string> text = AtomicFile::Read(file_, error);
    if (!text) {
        // A missing file is normal before the first save and passes without a warning.
        if (error != std::errc::no_such_file_or_directory) MoveAside("cannot be read (" + error.message() + ")");
        return;
    }
    std::string fault;
    try {
        // Syntax errors come back as a fault text, but conversions and allocations inside Parse
        // can still throw; both end in the same handling below.
        fault = Parse(*text);
    } catch (const std::exception& e) {
        fault = std::string("cannot be read (") + e.what() + ")";
    }
    if (!fault.empty()) {
        values_.clear();
        MoveAside(fault);
    }
}

std::string PreferenceStore::Parse(const std::string& text) {
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return "is not valid JSON";
    if (!root.is_object()) return "is not a JSON object";

    // Collected apart from values_, which is replaced only when every section is good, so a fault
    // never leaves half a file loaded.
    std::map<std::string, Value, std::less<>> read;
    auto section = [&](const char* name, auto&& convert) -> std::string {
        auto it = root.find(name);
        // A missing section counts as empty, and sections with other names are ignored.
        if (it == root.end()) return {};
        if (!it->is_object()) return std::string("has \"") + name + "\" that is not an object";
        for (auto& [key, value] : it->items()) {
            std::optional<Value> v = convert(value);
            if (!v) return std::string("has a bad value at \"") + name + "\".\"" + key + "\"";
            // Keys within one section are already unique after parsing, so a failed insert means
            // that an earlier section holds the same key.
            if (!read.emplace(key, std::move(*v)).second) return "has the key \"" + key + "\" under two types";
        }
        return {};
    };

    std::string fault = section("ints", [](const Json& v) -> std::optional<Value> {
        // The parser stores non-negative integers as unsigned. Checking them as uint64_t first
        // keeps huge values from wrapping into range: 2147483647 is accepted and 2147483648
        // refused. Negative numbers take the other branch, and 1.0 is refused as it is not an
        // integer.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u <= uint64_t(std::numeric_limits<int32_t>::max())) return Value(int32_t(u));
        } else if (v.is_number_integer()) {
            const auto i = v.get<int64_t>();
            if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
                return Value(int32_t(i));
        }
        return std::nullopt;
    });
    if (fault.empty())
        fault = section("floats", [](const Json& v) -> std::optional<Value> {
            // Any number will do here, so a hand-written 1 loads as 1.0f.
            if (!v.is_number()) return std::nullopt;
            const double d = v.get<double>();
            // Saved floats come back exactly: the file holds the double of the float.
            if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) return std::nullopt;
            return Value(float(d));
        });
    if (fault.empty())
        fault = section("strings", [](const Json& v) -> std::optional<Value> {
            if (!v.is_string()) return std::nullopt;
            return Value(v.get<std::string>());
        });
    if (fault.empty()) values_ = std::move(read);
    return fault;
}

void PreferenceStore::MoveAside(const std::string& fault) {
    const std::string base = file_.string() + ".corrupt-";
    int error = 0;
    // Tries numbers upwards until one is free: with ".corrupt-1" and ".corrupt-2" present, the
    // file becomes ".corrupt-3".
    for (int n = 1; n <= kMostAsideNames; ++n) {
        const std::filesystem::path aside = base + std::to_string(n);
        if (RenameNoReplace(file_, aside)) {
            Log::Warning("Preferences file \"", file_.string(), "\" ", fault, "; moved to \"", aside.string(),
                         "\", starting empty");
            return;
        }
        // Copied at once, since later calls such as the logging may change errno.
        error = errno;
        // Only a taken name is worth another number; other errors, such as a missing permission,
        // would repeat for each one.
        if (error != EEXIST && error != ENOTEMPTY) break;
    }
    Log::Warning("Preferences file \"", file_.string(), "\" ", fault, "; it cannot be moved aside (",
                 std::error_code(error, std::generic_category()).message(), "), starting empty");
}

std::string PreferenceStore::ToJson() const {
    // Created as objects so that an empty section is written as {}. A default Json would be null,
    // which Parse refuses.
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    // Widening a float to double is exact, so 0.1f is written as 0.10000000149011612 and Parse
    // narrows it back to the same float.
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int32_t>(&value)) ints[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) floats[key] = double(*f);
        else strings[key] = std::get<std::string>(value);
    }
    Json root = Json::object();
    root["floats"] = std::move(floats);
    root["ints"] = std::move(ints);
    root["strings"] = std::move(strings);
    // Invalid UTF-8 in a text becomes U+FFFD rather than failing the save.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    // On failure dirty_ stays set, so a later Save or FlushIfDue tries again with the contents of
    // that time.
    if (!AtomicFile::Write(file_, ToJson())) return false;
    dirty_ = false;
    return true;
}

void PreferenceStore::FlushIfDue(double realTimeNow) {
    if (!dirty_) return;
    // A clock that went back (a new world on this store) counts as due.
    if (realTimeNow >= lastFlush_ && realTimeNow - lastFlush_ < retryWait_) return;
    // Set before the attempt whatever its outcome, so failed saves are spaced out too. It starts
    // far in the past, which makes the first change due at once. Direct calls to Save do not move
    // it.
    lastFlush_ = realTimeNow;
    // A success returns the wait to 0.5 seconds. Failures in a row make it 1, 2, 4, 8, 16, 32 and
    // then 60, where the cap replaces 64.
    retryWait_ = Save() ? kFlushInterval : std::min(retryWait_ * 2, kLongestRetryWait);
}

void PreferenceStore::Put(std::string_view key, Value value) {
    // The map's std::less<> compares a string_view directly, so a lookup builds no string.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Setting the value a key already has leaves dirty_ alone, so code that repeats a setting
        // every frame causes no writes.
        if (std::visit([](const auto& a, const auto& b) { return SameValue(a, b); }, it->second, value)) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    // Null both for an absent key and for one holding another type, so the two cases share the
    // default.
    const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("PreferenceStore SetFloat \"", key, "\": ", value, " cannot be stored; the key is unchanged");
        return;
    }
    Put(key, value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// True whatever type the key holds, so a getter of another type can still give its default.
bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing and must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

} // namespace korvath
