#pragma once
// PlayerPrefsScope: makes a preference store the thread's current one (the
// one PlayerPrefs reads and writes) while it lives; the world makes its own
// store current this way. Scopes nest and end in the reverse order of their making.

namespace korvath {

class PreferenceStore;

class PlayerPrefsScope {
public:
    explicit PlayerPrefsScope(PreferenceStore& store);
    ~PlayerPrefsScope();
    PlayerPrefsScope(const PlayerPrefsScope&) = delete;
    PlayerPrefsScope& operator=(const PlayerPrefsScope&) = delete;

private:
    friend class PlayerPrefs;
    // The innermost scope's store on this thread, or null.
    static PreferenceStore* Active();

    PreferenceStore* previous_;
    PreferenceStore* store_;
};

} // namespace korvath
