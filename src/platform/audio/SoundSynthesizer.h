#pragma once
// SoundSynthesizer: turns a sound's parameter description (JSON, from the
// content package's sounds/ files) into samples. A sound is a set of layers,
// each one tone or noise burst with an envelope, a filter and a pitch sweep,
// and optionally a note sequence of instrument tracks (the music). Rendering
// is deterministic: the same description and seed give the same samples, and
// every sound is scaled to the same peak so that none clips.
//
//   { "layers": [ { "wave": "noise", "length": 0.05,
//                   "env": { "attack": 0.002, "decay": 0.04, "sustain": 0, "release": 0.02 },
//                   "filter": { "type": "bandpass", "cutoff": 2500, "cutoffEnd": 900, "q": 2 } } ] }
//
// Notes: "C4:1 E4:0.5@0.8 C4+E4+G4:2 R:1 x:0.25 (A3:1 B3:1)*2 |" — pitch and
// octave (or R for a rest, x for the instrument's own pitch, + for a chord),
// length in beats, optional velocity; brackets repeat, bars are ignored. A
// track's notes repeat until the sequence's beats are filled.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace korvath {

class SoundSynthesizer {
public:
    static constexpr int kSampleRate = 22050;

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Envelope {
        double attack = 0.005;
        double decay = 0.1;
        double sustain = 0.7;  // level, 0 to 1
        double release = 0.05;
    };

    struct Filter {
        enum class Type { None, LowPass, HighPass, BandPass };
        Type type = Type::None;
        double cutoff = 1000;
        double cutoffEnd = 0;  // > 0: sweeps there over the tone
        double q = 0.707;
    };

    // One tone: an oscillator (with optional extra sine partials) or noise,
    // shaped by an envelope and a filter.
    struct Voice {
        Wave wave = Wave::Sine;
        double freq = 440;
        double freqEnd = 0;   // > 0: exponential sweep to this, scaled with the note's pitch
        double glide = 0;     // seconds of the sweep; 0: over the held part
        double duty = 0.5;    // square waves
        double amp = 1;
        std::vector<std::pair<double, double>> partials;  // (frequency ratio, amplitude)
        double partialDecay = 0;  // upper partials fade faster: per second per ratio above 1
        int unison = 1;
        double detune = 0;    // cents between the outermost unison voices
        double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
        Envelope env;
        Filter filter;
    };

    struct Echo {
        double time = 0;  // seconds; 0: none
        double feedback = 0;
        double mix = 0;
    };

    struct Layer {
        Voice voice;
        double start = 0;   // seconds
        double length = 0.1;  // held seconds, before the release
    };

    struct Note {
        double beat = 0;
        double beats = 1;
        std::vector<double> freqs;  // empty: rest; 0: the instrument's own pitch
        double velocity = 1;
    };

    struct Track {
        Voice instrument;
        double gate = 0.9;  // part of each note that is held
        double amp = 1;
        double transpose = 0;  // semitones, applied as the notes are read
        Echo echo;
        std::vector<Note> notes;  // one pass; repeated to fill the sequence
        double passBeats = 0;
    };

    struct Sequence {
        double bpm = 120;
        double beats = 16;
        std::vector<Track> tracks;
    };

    struct Description {
        std::vector<Layer> layers;
        std::optional<Sequence> sequence;
        Echo echo;            // over the whole mix
        double duration = 0;  // seconds; 0: from the layers and the sequence
        double peak = 0.8;    // highest sample, as a fraction of full scale
        uint32_t seed = 0;
        bool loop = false;    // tails past the end wrap to the start, for seamless loops
    };

    // Reads a description. `loop` comes from the sound's playback settings;
    // `seed` is used unless the description names its own. On a bad value,
    // none, with `error` naming the key path and the fault.
    static std::optional<Description> Parse(const nlohmann::json& synth, bool loop, uint32_t seed, std::string& error);
    // Parses note text into `track` (notes and passBeats); false with `error` on a bad token.
    static bool ParseNotes(std::string_view text, Track& track, std::string& error);

    static size_t SampleCount(const Description& description);
    static std::vector<int16_t> Render(const Description& description);

    // Seconds of the sound as rendered.
    static double Duration(const Description& description);
    // A stable seed from a sound's name.
    static uint32_t SeedOf(std::string_view name);
};

} // namespace korvath
