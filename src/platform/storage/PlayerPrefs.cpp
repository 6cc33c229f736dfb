/*
 * Forwards each call to the preference store that is current on the calling thread, looked up
 * afresh every time, so one call can reach a different store than the last as scopes begin and
 * end. Reads fall back to the caller's default on their own, while changes and Save go through
 * StoreToChange, which reports a missing store.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/log/Log.h"

namespace korvath {

namespace {

// Never reset, so a thread that loses its store a second time stays silent.
thread_local bool reportedMissingStore = false;

// The store to change, or null after reporting (once per thread) that there is none.
PreferenceStore* StoreToChange() {
    PreferenceStore* store = PlayerPrefs::Current();
    if (!store && !reportedMissingStore) {
        reportedMissingStore = true;
        Log::Error("PlayerPrefs used without a preference store");
    }
    return store;
}

} // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    // Reads use Current rather than StoreToChange, so reading without a store logs nothing and
    // does not use up the thread's one report.
    PreferenceStore* store = Current();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (PreferenceStore* store = StoreToChange()) store->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PreferenceStore* store = Current();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PreferenceStore* store = StoreToChange()) store->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PreferenceStore* store = Current();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = StoreToChange()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PreferenceStore* store = Current();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = StoreToChange()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PreferenceStore* store = StoreToChange()) store->DeleteAll();
}

bool PlayerPrefs::Save() {
    // Saving without a store is reported like a dropped change, besides returning false.
    PreferenceStore* store = StoreToChange();
    return store && store->Save();
}

} // namespace korvath
