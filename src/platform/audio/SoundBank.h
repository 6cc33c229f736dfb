#pragma once
// SoundBank: the world's sounds from the content package's sounds/ files,
// each a named clip made by the synthesiser with its playback settings and
// the list it belongs to. A file is
//   { "list": "sfxAudios", "sounds": [ { "name": "click", "volume": 0.6,
//     "pitch": 1, "loop": false, "synth": { ...see SoundSynthesizer... } } ] }
// Clips are rendered when first played and shared by every world of the
// process. A bad sound is reported once with its file and key and left out.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/WorldService.h"

namespace korvath {

class SoundBank : public WorldService {
public:
    struct Entry {
        std::string name;
        std::string list;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        std::shared_ptr<const AudioClip> clip;
        std::string file;  // package-relative, for reports
    };
    struct Fault {
        std::string file;
        std::string cause;
    };

    // Reads the current world's content package.
    SoundBank();
    static SoundBank& Current();

    // In file order (files by name), then in each file's order.
    const std::vector<Entry>& sounds() const { return sounds_; }
    const Entry* Find(std::string_view name) const;

    // Reads one sound file's text: appends its sounds (names not yet in
    // `out`) and a fault for every bad sound or a bad file.
    static void Read(const std::string& file, std::string_view text, std::vector<Entry>& out, std::vector<Fault>& faults);
    // Every fault of a package's sound files, without rendering anything.
    static std::vector<Fault> Check(const std::filesystem::path& packageDir);

private:
    std::vector<Entry> sounds_;
};

} // namespace korvath
