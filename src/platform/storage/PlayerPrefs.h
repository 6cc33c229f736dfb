#pragma once
// PlayerPrefs: gameplay's door to the player's settings, the thread's current
// preference store (see PlayerPrefsScope; the world makes its own current).
// With no store, getters give the default and every change is dropped with
// one error per thread, "PlayerPrefs used without a preference store".

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/PlayerPrefsScope.h"
#include "platform/storage/PreferenceStore.h"

namespace korvath {

class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store's file now if anything changed; false when that failed
    // or there is no store.
    static bool Save();

    // The thread's current store, or null.
    static PreferenceStore* Current() { return PlayerPrefsScope::Active(); }
};

} // namespace korvath
