#pragma once
// PreferenceStore: the player's settings (volumes, language, tutorial flags)
// as integers, floats and strings by key, kept in one JSON file:
//   {"floats": {...}, "ints": {...}, "strings": {...}}
// with keys sorted so that files diff well. A key holds one type at a time:
// setting it as another type replaces it, reading it as another type gives
// the default.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace korvath {

class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);
    // Saves when dirty.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Replaces the contents with the file's. A missing file is an empty
    // store; an unreadable or malformed one is logged once, moved aside to
    // "<file>.corrupt-<n>" (a new n each time, never overwriting an earlier
    // one), and the store starts empty.
    void Load();
    // Writes the file atomically if anything changed since the last save or
    // load; false when that write failed (the error is logged).
    bool Save();
    // Called every frame: saves when dirty and at least kFlushInterval of
    // real time passed since its last save, so that dragging a slider does
    // not flush the disk every frame. After a failed save the wait doubles
    // (up to a minute), so a read-only folder does not flood the log.
    void FlushIfDue(double realTimeNow);
    static constexpr double kFlushInterval = 0.5;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    // NaN and infinities cannot be written to the file: refused with a warning.
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

    // The file's text for the current contents.
    std::string ToJson() const;

private:
    using Value = std::variant<int32_t, float, std::string>;

    void Put(std::string_view key, Value value);
    // Empty when the text is a valid file, else what is wrong with it.
    std::string Parse(const std::string& text);
    void MoveAside(const std::string& fault);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    double lastFlush_ = -1e300;
    double retryWait_ = kFlushInterval;
};

} // namespace korvath
