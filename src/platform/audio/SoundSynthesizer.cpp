/*
 * Turns a JSON description of a sound into 16-bit samples. Parse checks keys and ranges and
 * expands note text into timed notes; Duration and SampleCount derive the length from the result;
 * Render then mixes the layers and the sequence into one float buffer, adds echo, fades the ends
 * and scales to the wanted peak. Rendering divides by values such as the tempo and the base
 * frequency, so it counts on the ranges Parse enforces. Random numbers come only from seeds in the
 * description, so the same description gives the same samples on each run.
 */
#include "platform/audio/SoundSynthesizer.h"

// Sections: small helpers (random numbers, band-limited waves, filter,
// envelope); rendering one tone; sequences and echo; the whole sound;
// reading descriptions and note text.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvath {

namespace {

using json = nlohmann::json;
using Synth = SoundSynthesizer;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Synth::kSampleRate;
constexpr double kNyquist = kRate * 0.5;

// --- helpers

// xorshift32: tiny, and the same on every platform.
struct Rng {
    uint32_t s;
    // A state of 0 would stay 0 for ever under shifts and xors, so a zero seed is replaced.
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Dividing by 2^32 keeps the result below 1, as a phase needs.
    double Unit() { return Next() / 4294967296.0; }
    double Bipolar() { return Unit() * 2.0 - 1.0; }
};

// Joins two numbers into one seed. The shifts and multiplications at the end spread each input bit
// widely, so neighbouring indexes such as 0 and 1 give unrelated random sequences. Calls are
// nested to mix in more than two values.
uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// Softens the jump of a saw or square wave so it does not alias into a buzz.
double PolyBlep(double t, double dt) {
    // `dt` is the phase step of one sample, so only a sample within one step of the jump is
    // corrected. At t = 0 the result is -1, which moves a saw from -1 to 0, the middle of its
    // jump; at t = dt the correction has faded to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // The mirrored half for the sample just before the jump: half a step ahead of it the result is
    // 0.25, and half a step after it -0.25.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One turn of a sine, read with linear interpolation: far cheaper than std::sin per sample.
struct SineTable {
    static constexpr int kSize = 4096;
    // The extra entry repeats the start of the turn, so a phase just below 1, which falls in slot
    // 4095, can still read its right-hand neighbour.
    double values[kSize + 1];
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values[i] = std::sin(2.0 * kPi * i / kSize);
    }
    double operator()(double phase) const {  // phase in [0, 1)
        double x = phase * kSize;
        int i = int(x);
        double f = x - i;
        return values[i] + (values[i + 1] - values[i]) * f;
    }
};
const SineTable& Sine() {
    // Built on first use; the language makes sure that only one thread builds it.
    static const SineTable table;
    return table;
}

double Oscillator(Synth::Wave wave, double phase, double dt, double duty) {
    switch (wave) {
    case Synth::Wave::Sine: return Sine()(phase);
    // Runs from -1 at phase 0 up to 1 at phase 0.5 and back. It has no jump, so it needs no
    // correction.
    case Synth::Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Synth::Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Synth::Wave::Square: {
        // The wave rises at phase 0 and falls at `duty`, so it has two jumps to soften.
        double v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        // Moves the phase so that the falling edge lands on 0, where PolyBlep expects a jump. With
        // a duty of 0.25, phase 0.25 becomes 1.0 and wraps to 0.
        double shifted = phase + 1.0 - duty;
        v -= PolyBlep(shifted - std::floor(shifted), dt);
        return v;
    }
    // RenderVoice draws noise from its random numbers and does not come here for it.
    case Synth::Wave::Noise: return 0.0;
    }
    return 0.0;
}

// The usual two-pole filter, with its coefficients recomputed as the cutoff sweeps.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. Set leaves them alone, so the cutoff can move in the middle
    // of a tone without restarting the filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Set(Synth::Filter::Type type, double cutoff, double q) {
        // Keeps a sweep below half the sample rate, where the formulas stop making sense, and
        // above 20 Hz.
        cutoff = std::clamp(cutoff, 20.0, kNyquist * 0.9);
        double w0 = 2.0 * kPi * cutoff / kRate;
        double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * std::max(q, 0.05));
        double a0 = 1.0 + alpha;
        switch (type) {
        case Synth::Filter::Type::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
        case Synth::Filter::Type::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
        case Synth::Filter::Type::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
        case Synth::Filter::Type::None: b0 = a0; b1 = b2 = 0; break;
        }
        a1 = -2.0 * c;
        a2 = 1.0 - alpha;
        // The cases above give coefficients that are not yet divided by a0, so this has to come
        // last. For the low-pass, the sums of both sides are then equal and a constant input
        // passes at gain 1.
        b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
    }
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value is overwritten first; in the other order both slots would hold the
        // newest sample.
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

// The level before the release: linear attack, then a rounded fall to the sustain level.
double Held(const Synth::Envelope& e, double t) {
    // The strict comparison means an attack of 0 is never divided by; the decay below works alike.
    if (t < e.attack) return t / e.attack;
    double td = t - e.attack;
    if (td < e.decay) {
        double x = 1.0 - td / e.decay;
        // With a sustain of 0.5, the level halfway through the decay is 0.5 + 0.5 × 0.25 = 0.625,
        // already three quarters of the way down.
        return e.sustain + (1.0 - e.sustain) * x * x;
    }
    return e.sustain;
}

// The release starts from the level the tone had when its gate closed, even in the middle of the
// attack or decay, so there is no jump at that point. Halfway through the release a quarter of
// that level is left.
double EnvelopeAt(const Synth::Envelope& e, double t, double gate, double levelAtGate) {
    if (t < gate) return Held(e, t);
    // Without a release the tone ends with its gate, and the division below is not reached.
    if (e.release <= 0) return 0;
    double x = (t - gate) / e.release;
    if (x >= 1) return 0;
    return levelAtGate * (1.0 - x) * (1.0 - x);
}

// --- one tone

std::vector<float> RenderVoice(const Synth::Voice& v, double freq, double gate, double velocity, uint32_t seed) {
    // The tone lasts for its gate plus its release, rounded up to whole samples.
    size_t n = size_t(std::ceil((gate + v.env.release) * kRate));
    std::vector<float> out(n, 0.0f);
    Rng rng(seed);

    // The ratio comes from the instrument's own frequencies, so each note sweeps by the same
    // interval. An instrument going from 400 to 200 Hz makes a note at 300 Hz end near 150 Hz.
    const double sweepRatio = v.freqEnd > 0 ? v.freqEnd / v.freq : 1.0;
    // Without a glide time the sweep lasts as long as the gate, but at least one sample, which
    // keeps the length above 0.
    const double glideTime = v.glide > 0 ? v.glide : std::max(gate, 1.0 / kRate);
    const size_t glideSamples = size_t(glideTime * kRate);
    // The factor for one sample: multiplied once per glide sample, it adds up to the whole ratio.
    // The pitch thus moves by equal intervals in equal times.
    const double glideStep = std::pow(sweepRatio, 1.0 / std::max(1.0, glideTime * kRate));
    const double levelAtGate = Held(v.env, gate);

    const int unison = std::max(1, v.unison);
    std::vector<double> spread(size_t(unison), 1.0), phase(size_t(unison), 0.0);
    for (int u = 0; u < unison; ++u) {
        // `detune` is the full width in cents, spread evenly around the pitch. Three voices with a
        // detune of 20 sit at -10, 0 and +10. A single voice is handled apart, since unison - 1
        // would be 0.
        double cents = unison == 1 ? 0.0 : v.detune * (double(u) / (unison - 1) - 0.5);
        spread[size_t(u)] = std::pow(2.0, cents / 1200.0);
        // Random start phases keep the voices of a unison from starting in step and adding up to
        // one loud peak. A single voice starts at phase 0.
        phase[size_t(u)] = unison == 1 ? 0.0 : rng.Unit();
    }
    // Voices that are out of step add up in power rather than in amplitude, so four of them are
    // scaled by 0.5 and not by 0.25.
    const double unisonGain = 1.0 / std::sqrt(double(unison));

    struct Partial { double ratio, amp, phase, level, fade; };
    std::vector<Partial> partials;
    // The fade is a factor per sample and grows with the ratio, so higher partials die sooner.
    // With a partialDecay of 2, ratio 3 falls by exp(-4) in a second, while ratios up to 1 do not
    // fade at all.
    for (auto [ratio, amp] : v.partials)
        partials.push_back({ratio, amp, 0.0, 1.0, std::exp(-v.partialDecay * std::max(0.0, ratio - 1.0) / kRate)});

    Biquad filter;
    const bool filtered = v.filter.type != Synth::Filter::Type::None;
    // A cutoffEnd of 0 means no sweep, and the ratio of 1 then holds the cutoff still.
    const double cutoffRatio = v.filter.cutoffEnd > 0 ? v.filter.cutoffEnd / v.filter.cutoff : 1.0;

    const SineTable& sine = Sine();
    const bool vibrato = v.vibratoRate > 0 && v.vibratoDepth > 0;
    double vibratoFactor = 1;
    double f = freq;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // Slow changes (vibrato, the filter's sweep) are updated every few samples.
        if (vibrato && i % 16 == 0)
            vibratoFactor = std::pow(2.0, v.vibratoDepth * std::sin(2.0 * kPi * v.vibratoRate * t) / 12.0);
        // Vibrato is applied to a copy. `f` carries only the glide, so the wobble does not pile up
        // from sample to sample. The depth is in semitones, hence the division by 12 above.
        double fi = f * vibratoFactor;

        double s = 0;
        if (v.wave == Synth::Wave::Noise) {
            s = rng.Bipolar();
        } else {
            for (int u = 0; u < unison; ++u) {
                double dt = fi * spread[size_t(u)] / kRate;
                // A step of half a turn or more lies at or above half the sample rate and would
                // fold back as a false lower tone. Such a voice is left out, and its phase waits
                // until the pitch comes down.
                if (dt >= 0.5) continue;
                double& p = phase[size_t(u)];
                s += Oscillator(v.wave, p, dt, v.duty);
                p += dt;
                p -= std::floor(p);
            }
            s *= unisonGain;
        }
        // Partials are added on top of any wave, noise included. One that is too high is muted,
        // but its phase and fade go on, so it comes back at the right place if the pitch falls.
        for (auto& p : partials) {
            double dt = fi * p.ratio / kRate;
            if (dt < 0.5) s += p.amp * p.level * sine(p.phase);
            p.phase += dt;
            p.phase -= std::floor(p.phase);
            p.level *= p.fade;
        }
        if (filtered) {
            // The first sample is a multiple of 16 too, so the coefficients are set before the
            // filter first runs.
            if (i % 16 == 0) {
                // Progress covers the whole tone with its release, and the power makes the sweep
                // even in pitch: from 4000 to 1000 Hz the cutoff passes 2000 Hz halfway.
                double progress = n > 1 ? double(i) / double(n - 1) : 0.0;
                filter.Set(v.filter.type, v.filter.cutoff * std::pow(cutoffRatio, progress), v.filter.q);
            }
            s = filter.Run(s);
        }
        // The envelope comes after the filter, so the filter's ringing fades out with the tone.
        out[i] = float(s * EnvelopeAt(v.env, t, gate, levelAtGate) * v.amp * velocity);
        // After the glide the frequency stays at the value it has reached.
        if (i < glideSamples) f *= glideStep;
    }
    return out;
}

// Adds `event` at `start`; past the end it wraps (loops) or is cut.
void AddAt(std::vector<float>& buffer, const std::vector<float>& event, size_t start, bool wrap, float gain = 1) {
    const size_t n = buffer.size();
    // An empty buffer has to be caught here, before the remainder by n below.
    if (n == 0) return;
    for (size_t i = 0; i < event.size(); ++i) {
        size_t at = start + i;
        if (at >= n) {
            if (!wrap) break;
            // In a loop of 100 samples, an event of 30 that starts at 90 puts its last 20 samples
            // at 0 to 19. The remainder also handles an event longer than the whole loop.
            at %= n;
        }
        buffer[at] += event[i] * gain;
    }
}

void ApplyEcho(std::vector<float>& buffer, const Synth::Echo& echo, bool wrap) {
    const size_t n = buffer.size();
    const size_t delay = size_t(std::lround(echo.time * kRate));
    // An echo whose delay is as long as the buffer or longer is skipped, for loops too.
    if (delay == 0 || delay >= n || echo.mix <= 0) return;
    // The echoes are gathered apart, so `buffer` stays dry while it is being read and the result
    // does not depend on when the mix is added.
    std::vector<float> wet(n, 0.0f);
    // A loop's echo comes round again from its own end: a few passes reach the steady state.
    const int passes = wrap ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < n; ++i) {
            // An index of n stands for no source, which is the case for the first `delay` samples
            // of a sound that does not loop.
            size_t from = i >= delay ? i - delay : (wrap ? i + n - delay : n);
            // Each echo is fed by the one before it. With a feedback of 0.5 and a mix of 0.4, a
            // click is followed by repeats at 0.4, 0.2 and 0.1.
            wet[i] = from < n ? float(buffer[from] + echo.feedback * wet[from]) : 0.0f;
        }
    for (size_t i = 0; i < n; ++i) buffer[i] += float(echo.mix) * wet[i];
}

double EchoTail(const Synth::Echo& echo) {
    if (echo.time <= 0 || echo.mix <= 0) return 0;
    // Counts the repeats until the feedback has brought them down to a hundredth. A feedback of
    // 0.5 gives 7, so a delay of 0.25 s has a tail of 0.25 × 8 = 2 s. The feedback must stay below
    // 1 for the logarithm to be negative; the reader allows 0.9 at most.
    double repeats = echo.feedback > 0.01 ? std::ceil(std::log(0.01) / std::log(echo.feedback)) : 1;
    return std::min(4.0, echo.time * (repeats + 1));
}

double BeatSeconds(const Synth::Sequence& s) { return 60.0 / s.bpm; }

// Every note a track plays in one run of the sequence, its passes repeated.
template <class F>
void ForEachNote(const Synth::Sequence& s, const Synth::Track& track, F&& visit) {
    for (double pass = 0;; pass += track.passBeats) {
        for (const auto& note : track.notes) {
            double beat = pass + note.beat;
            // Leaving at the first note past the end relies on the notes being in order of their
            // beats, which is how ParseGroup appends them. The small margin stops rounding in
            // summed beats from letting in one more note right at the end.
            if (beat >= s.beats - 1e-9) return;
            visit(note, beat);
        }
        // A track without length is run once, as `pass` could not move on. Otherwise a pass of 4
        // beats is played four times in a sequence of 16.
        if (track.passBeats <= 0) return;
    }
}

void RenderSequence(const Synth::Description& d, std::vector<float>& mix) {
    const Synth::Sequence& s = *d.sequence;
    const double beat = BeatSeconds(s);
    for (size_t ti = 0; ti < s.tracks.size(); ++ti) {
        const Synth::Track& track = s.tracks[ti];
        // Each track gets a buffer of its own, so its echo repeats that track alone before it is
        // added to the mix.
        std::vector<float> bus(mix.size(), 0.0f);
        // Repeated notes sound the same: render each distinct one once.
        std::map<std::tuple<long long, long long, long long>, std::vector<float>> rendered;
        ForEachNote(s, track, [&](const Synth::Note& note, double at) {
            // At 120 bpm a beat is 0.5 s, so a note of 2 beats with a gate of 0.9 is held for 0.9
            // s. The step to the next note does not depend on the gate.
            double gate = note.beats * beat * track.gate;
            // Worked out from the beat each time and not by adding up lengths in samples, so
            // rounding does not drift over a long sequence.
            size_t start = size_t(std::lround(at * beat * kRate));
            for (double f : note.freqs) {
                // A frequency of 0 comes from the token "x" and stands for the instrument's own
                // pitch.
                double freq = f > 0 ? f : track.instrument.freq;
                // Whole numbers make the key exact to compare: thousandths of a hertz, samples of
                // gate and thousandths of velocity.
                auto key = std::make_tuple(std::llround(freq * 1000), std::llround(gate * kRate),
                                           std::llround(note.velocity * 1000));
                auto it = rendered.find(key);
                if (it == rendered.end()) {
                    // The seed depends on the track and the pitch but not on length or velocity,
                    // so a louder repeat uses the same random numbers. The offset of 1000 sets
                    // track numbers apart from the layer numbers used in Render.
                    uint32_t seed = Mix(Mix(d.seed, uint32_t(1000 + ti)), uint32_t(std::get<0>(key)));
                    it = rendered.emplace(key, RenderVoice(track.instrument, freq, gate, note.velocity, seed)).first;
                }
                AddAt(bus, it->second, start, d.loop);
            }
        });
        ApplyEcho(bus, track.echo, d.loop);
        for (size_t i = 0; i < mix.size(); ++i) mix[i] += float(track.amp) * bus[i];
    }
}

} // namespace

// --- the whole sound

uint32_t SoundSynthesizer::SeedOf(std::string_view name) {
    // The 32-bit FNV-1a hash, written out because std::hash may differ between libraries. Changing
    // it would change the noise and the unison phases of each sound that sets no seed of its own.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

double SoundSynthesizer::Duration(const Description& d) {
    // A duration given in the description wins, even if it cuts tones off; 0 means the length is
    // derived.
    if (d.duration > 0) return d.duration;
    double end = 0;
    for (const auto& layer : d.layers) end = std::max(end, layer.start + layer.length + layer.voice.env.release);
    if (d.sequence) {
        const Sequence& s = *d.sequence;
        const double beat = BeatSeconds(s);
        if (d.loop) {
            // A looped sequence is exactly its beats long, such as 4 s for 8 beats at 120 bpm.
            // Releases and echoes that reach past the end wrap round to the start, so they add no
            // time.
            end = std::max(end, s.beats * beat);
        } else {
            for (const auto& track : s.tracks) {
                double trackEnd = 0;
                ForEachNote(s, track, [&](const Note& note, double at) {
                    if (!note.freqs.empty())
                        trackEnd = std::max(trackEnd, (at + note.beats * track.gate) * beat + track.instrument.env.release);
                });
                // Without a loop, a track ends when its last note has been released and its echo
                // has died away.
                end = std::max(end, trackEnd + EchoTail(track.echo));
            }
        }
    }
    if (!d.loop) end += EchoTail(d.echo);
    return end;
}

// Render uses this count as well, so the length SoundBank gives a clip in advance matches the
// samples made later.
size_t SoundSynthesizer::SampleCount(const Description& d) { return size_t(std::lround(Duration(d) * kRate)); }

std::vector<int16_t> SoundSynthesizer::Render(const Description& d) {
    const size_t n = SampleCount(d);
    std::vector<float> mix(n, 0.0f);
    for (size_t li = 0; li < d.layers.size(); ++li) {
        const Layer& layer = d.layers[li];
        // A layer's gate is its length, and its number goes into the seed so that two noise layers
        // do not come out identical.
        auto tone = RenderVoice(layer.voice, layer.voice.freq, layer.length, 1.0, Mix(d.seed, uint32_t(li)));
        AddAt(mix, tone, size_t(std::lround(layer.start * kRate)), d.loop);
    }
    if (d.sequence) RenderSequence(d, mix);
    // Comes after all tones are in and before the fades and the scaling, so the echo takes part in
    // both.
    ApplyEcho(mix, d.echo, d.loop);

    // Loops are not faded, since a dip at the ends would be heard at each turn.
    if (!d.loop && n > 0) {
        // Ends that start or stop mid-wave click; a sound cut short by its duration fades out a little longer.
        const size_t in = std::min(n, size_t(0.001 * kRate)), out = std::min(size_t(0.02 * kRate), n / 10);
        // The first and the last sample are both set to 0. The fade-out takes up to 20 ms but no
        // more than a tenth of the sound, so a very short one keeps its body.
        for (size_t i = 0; i < in; ++i) mix[i] *= float(double(i) / double(in));
        for (size_t i = 0; i < out; ++i) mix[n - 1 - i] *= float(double(i) / double(out));
    }
    double peak = 0;
    for (float s : mix) peak = std::max(peak, double(std::abs(s)));
    // The loudest sample is brought to `peak`, up or down, so the amplitudes in a description
    // matter only relative to each other and a dense mix does not clip. A silent mix gets 0
    // instead of a division by nothing.
    const double scale = peak > 1e-9 ? d.peak / peak : 0.0;
    std::vector<int16_t> samples(n);
    for (size_t i = 0; i < n; ++i)
        samples[i] = int16_t(std::clamp(std::floor(mix[i] * scale * 32767.0 + 0.5), -32767.0, 32767.0));
    return samples;
}

// --- reading descriptions

namespace {

struct Reader {
    // Shared by all the checks below, and by Parse, which reads it after a failure.
    std::string& error;

    // Only the first message is kept, as it lies closest to the cause. Returning false lets a
    // check fail and report in one expression.
    bool Fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = path.empty() ? what : path + ": " + what;
        return false;
    }
    // The keys of a tone, allowed beside a layer's or an instrument's own keys.
    static constexpr std::string_view kVoiceKeys[] = {"wave", "freq", "freqEnd", "glide", "duty", "amp", "partials",
                                                      "partialDecay", "unison", "detune", "vibrato", "env", "filter"};

    bool Keys(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed,
              bool voiceKeys = false) {
        // Callers check the keys before they read values, so a misspelt key is reported instead of
        // silently leaving a default.
        if (!j.is_object()) return Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto known = [&](std::string_view k) { return it.key() == k; };
            if (std::none_of(allowed.begin(), allowed.end(), known) &&
                !(voiceKeys && std::any_of(std::begin(kVoiceKeys), std::end(kVoiceKeys), known)))
                return Fail(Join(path, it.key()), "unknown key");
        }
        return true;
    }
    static std::string Join(const std::string& path, std::string_view key) {
        // Builds the place shown in a message, such as "layers[0].env.attack".
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    bool Number(const json& j, const std::string& path, const char* key, double& out, double lo, double hi) {
        auto it = j.find(key);
        // A missing key is fine and leaves the default; `out` is written only once the value has
        // passed each check.
        if (it == j.end()) return true;
        if (!it->is_number()) return Fail(Join(path, key), "expected a number");
        double v = it->get<double>();
        if (!(v >= lo && v <= hi)) return Fail(Join(path, key), fmt::format("{} is outside {} to {}", v, lo, hi));
        out = v;
        return true;
    }

    bool Envelope(const json& j, const std::string& path, Synth::Envelope& e) {
        // The lower limits of attack and decay are above 0, so a tone read from a file always has
        // a short rise at its start.
        return Keys(j, path, {"attack", "decay", "sustain", "release"}) &&
               Number(j, path, "attack", e.attack, 0.0005, 10) && Number(j, path, "decay", e.decay, 0.001, 30) &&
               Number(j, path, "sustain", e.sustain, 0, 1) && Number(j, path, "release", e.release, 0, 30);
    }

    bool Filter(const json& j, const std::string& path, Synth::Filter& f) {
        if (!Keys(j, path, {"type", "cutoff", "cutoffEnd", "q"})) return false;
        auto type = j.find("type");
        // The type is the one key a filter must have; the others keep their defaults.
        if (type == j.end() || !type->is_string()) return Fail(Join(path, "type"), "expected lowpass, highpass or bandpass");
        const std::string t = type->get<std::string>();
        if (t == "lowpass") f.type = Synth::Filter::Type::LowPass;
        else if (t == "highpass") f.type = Synth::Filter::Type::HighPass;
        else if (t == "bandpass") f.type = Synth::Filter::Type::BandPass;
        else return Fail(Join(path, "type"), "unknown filter \"" + t + "\"");
        // A cutoffEnd of 0 is allowed because it means that the cutoff does not move.
        return Number(j, path, "cutoff", f.cutoff, 20, 11000) && Number(j, path, "cutoffEnd", f.cutoffEnd, 0, 11000) &&
               Number(j, path, "q", f.q, 0.1, 30);
    }

    bool Echo(const json& j, const std::string& path, Synth::Echo& e) {
        return Keys(j, path, {"time", "feedback", "mix"}) && Number(j, path, "time", e.time, 0, 2) &&
               Number(j, path, "feedback", e.feedback, 0, 0.9) && Number(j, path, "mix", e.mix, 0, 1);
    }

    // Voice keys sit beside the layer's or track's own keys.
    bool Voice(const json& j, const std::string& path, Synth::Voice& v) {
        // Unknown keys are not looked for here: the callers run Keys with the voice keys allowed
        // first, since only they know which other keys may stand beside these.
        if (auto w = j.find("wave"); w != j.end()) {
            const std::string name = w->is_string() ? w->get<std::string>() : "";
            if (name == "sine") v.wave = Synth::Wave::Sine;
            else if (name == "triangle") v.wave = Synth::Wave::Triangle;
            else if (name == "square") v.wave = Synth::Wave::Square;
            else if (name == "saw") v.wave = Synth::Wave::Saw;
            else if (name == "noise") v.wave = Synth::Wave::Noise;
            else return Fail(Join(path, "wave"), "unknown wave " + w->dump() + " (sine, triangle, square, saw, noise)");
        }
        // Read as a double so that 2.5 can be refused below and is not cut down to 2.
        double unison = v.unison;
        if (!Number(j, path, "freq", v.freq, 10, 10000) || !Number(j, path, "freqEnd", v.freqEnd, 0, 10000) ||
            !Number(j, path, "glide", v.glide, 0, 30) || !Number(j, path, "duty", v.duty, 0.05, 0.95) ||
            !Number(j, path, "amp", v.amp, 0, 4) || !Number(j, path, "partialDecay", v.partialDecay, 0, 200) ||
            !Number(j, path, "unison", unison, 1, 7) || !Number(j, path, "detune", v.detune, 0, 100))
            return false;
        if (unison != std::floor(unison)) return Fail(Join(path, "unison"), "expected a whole number");
        v.unison = int(unison);
        if (auto p = j.find("partials"); p != j.end()) {
            if (!p->is_array()) return Fail(Join(path, "partials"), "expected a list of [ratio, amplitude]");
            for (size_t i = 0; i < p->size(); ++i) {
                const json& e = (*p)[i];
                std::string at = Join(path, "partials") + fmt::format("[{}]", i);
                if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
                    return Fail(at, "expected [ratio, amplitude]");
                double ratio = e[0].get<double>(), amp = e[1].get<double>();
                // The ratio must be above 0, but an amplitude of 0 is accepted.
                if (!(ratio > 0 && ratio <= 32) || !(amp >= 0 && amp <= 4)) return Fail(at, "ratio or amplitude out of range");
                v.partials.emplace_back(ratio, amp);
            }
        }
        if (auto vib = j.find("vibrato"); vib != j.end()) {
            std::string at = Join(path, "vibrato");
            if (!Keys(*vib, at, {"rate", "depth"}) || !Number(*vib, at, "rate", v.vibratoRate, 0, 60) ||
                !Number(*vib, at, "depth", v.vibratoDepth, 0, 2))
                return false;
        }
        if (auto e = j.find("env"); e != j.end() && !Envelope(*e, Join(path, "env"), v.env)) return false;
        if (auto f = j.find("filter"); f != j.end() && !Filter(*f, Join(path, "filter"), v.filter)) return false;
        return true;
    }
};

double PitchFrequency(char letter, int accidental, int octave) {
    // Counted from C, where octaves begin, though the table is indexed from A. The letter must be
    // A to G, which ParseToken checks before it calls.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // A4 gives 12 × 5 + 9 = 69, which is 440 Hz, and C4 gives 60, about 261.6 Hz. An accidental
    // may cross the octave: Cb4 is 59, the same as B3.
    int midi = 12 * (octave + 1) + semitones[letter - 'A'] + accidental;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// One note token: "C#4+E4:1@0.8", "R:2", "x:0.5".
bool ParseToken(std::string_view token, double beat, double transpose, Synth::Note& note, std::string& error) {
    // The first example splits into the pitches "C#4+E4", the length 1 in beats and the velocity
    // 0.8.
    size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
        error = "note \"" + std::string(token) + "\" has no length (write it as C4:1)";
        return false;
    }
    std::string_view pitches = token.substr(0, colon), rest = token.substr(colon + 1);
    std::string_view length = rest, velocity;
    if (size_t at = rest.find('@'); at != std::string_view::npos) {
        length = rest.substr(0, at);
        velocity = rest.substr(at + 1);
    }
    auto number = [](std::string_view text, double& out) {
        auto r = std::from_chars(text.data(), text.data() + text.size(), out);
        // The whole text must be used up, so "1x" is refused and not read as 1.
        return r.ec == std::errc() && r.ptr == text.data() + text.size();
    };
    note = Synth::Note{};
    note.beat = beat;
    if (!number(length, note.beats) || !(note.beats > 0 && note.beats <= 256)) {
        error = "note \"" + std::string(token) + "\": bad length";
        return false;
    }
    // Without a velocity the note keeps its default.
    if (!velocity.empty() && (!number(velocity, note.velocity) || !(note.velocity >= 0 && note.velocity <= 2))) {
        error = "note \"" + std::string(token) + "\": bad velocity";
        return false;
    }
    // A rest has a length but no frequencies; ParseGroup moves on by its beats and does not store
    // it.
    if (pitches == "R" || pitches == "r") return true;
    // Running while start equals the size makes a trailing plus, as in "C4+", yield an empty last
    // pitch, which is then refused. Size + 1 marks that the last one is done.
    for (size_t start = 0; start <= pitches.size();) {
        size_t plus = pitches.find('+', start);
        std::string_view p = pitches.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        start = plus == std::string_view::npos ? pitches.size() + 1 : plus + 1;
        if (p == "x") {
            // Stored as 0, for the instrument's own pitch, and so not transposed.
            note.freqs.push_back(0);
            continue;
        }
        size_t i = 0;
        char letter = p.empty() ? '?' : char(std::toupper(uint8_t(p[0])));
        if (letter < 'A' || letter > 'G') {
            error = "note \"" + std::string(token) + "\": unknown pitch \"" + std::string(p) + "\"";
            return false;
        }
        ++i;
        int accidental = 0;
        // The letter has been taken already, so in "Bb3" the first character is the note and the
        // second the flat.
        if (i < p.size() && (p[i] == '#' || p[i] == 'b')) accidental = p[i++] == '#' ? 1 : -1;
        int octave = 0;
        auto r = std::from_chars(p.data() + i, p.data() + p.size(), octave);
        if (r.ec != std::errc() || r.ptr != p.data() + p.size() || octave < 0 || octave > 8) {
            error = "note \"" + std::string(token) + "\": bad octave in \"" + std::string(p) + "\"";
            return false;
        }
        // Transposing happens here, in semitones, so the stored frequencies are final.
        note.freqs.push_back(PitchFrequency(letter, accidental, octave) * std::pow(2.0, transpose / 12.0));
    }
    return true;
}

// Reads tokens up to the matching ")" (or the end), appending notes; `beat` advances.
bool ParseGroup(std::string_view text, size_t& pos, bool nested, double transpose, double& beat,
                std::vector<Synth::Note>& notes, std::string& error) {
    while (true) {
        while (pos < text.size() && (std::isspace(uint8_t(text[pos])) || text[pos] == '|')) ++pos;
        // Running out of text is a proper end only at the outermost level; inside a group the
        // closing bracket is missing.
        if (pos >= text.size()) {
            if (nested) error = "\"(\" without \")\"";
            return !nested;
        }
        if (text[pos] == ')') {
            if (!nested) {
                error = "\")\" without \"(\"";
                return false;
            }
            ++pos;
            return true;
        }
        if (text[pos] == '(') {
            ++pos;
            // The group is read with its own beats from 0, so that it can be copied to any place.
            std::vector<Synth::Note> inner;
            double innerBeat = 0;
            if (!ParseGroup(text, pos, true, transpose, innerBeat, inner, error)) return false;
            // A group without a star plays once.
            int times = 1;
            if (pos < text.size() && text[pos] == '*') {
                ++pos;
                auto r = std::from_chars(text.data() + pos, text.data() + text.size(), times);
                if (r.ec != std::errc() || times < 1 || times > 256) {
                    error = "bad repeat count after \")*\"";
                    return false;
                }
                pos = size_t(r.ptr - text.data());
            }
            for (int t = 0; t < times; ++t) {
                for (auto n : inner) {
                    // At beat 4, "(C4:1 R:1)*3" puts its note at 4, 6 and 8 and leaves the beat at
                    // 10. The rest counts because `innerBeat` includes it.
                    n.beat += beat;
                    notes.push_back(std::move(n));
                }
                beat += innerBeat;
            }
            continue;
        }
        // A token also ends at a bar or a bracket, so no space is needed before them.
        size_t end = pos;
        while (end < text.size() && !std::isspace(uint8_t(text[end])) && text[end] != '|' && text[end] != '(' &&
               text[end] != ')')
            ++end;
        Synth::Note note;
        if (!ParseToken(text.substr(pos, end - pos), beat, transpose, note, error)) return false;
        // Moved on for rests as well, and only after the token has been given its starting beat.
        beat += note.beats;
        if (!note.freqs.empty()) notes.push_back(std::move(note));
        pos = end;
    }
}

} // namespace

bool SoundSynthesizer::ParseNotes(std::string_view text, Track& track, std::string& error) {
    size_t pos = 0;
    double beat = 0;
    track.notes.clear();
    // The track's transpose must be set before this call, as it goes into the frequencies. On
    // failure the notes read so far may remain in the track.
    if (!ParseGroup(text, pos, false, track.transpose, beat, track.notes, error)) return false;
    // The length of a pass takes in rests at its end, which keeps repeats in time.
    track.passBeats = beat;
    return true;
}

std::optional<SoundSynthesizer::Description> SoundSynthesizer::Parse(const nlohmann::json& j, bool loop, uint32_t seed,
                                                                       std::string& error) {
    // Old text has to go first: Fail keeps a message that is already there, so a new fault would
    // not be reported.
    error.clear();
    Reader r{error};
    auto fail = [&](const std::string& path, const std::string& what) {
        r.Fail(path, what);
        return std::nullopt;
    };
    Description d;
    d.loop = loop;
    // The seed handed in is only a default; a "seed" key replaces it, which lets two sounds share
    // the same noise.
    d.seed = seed;
    if (!r.Keys(j, "", {"duration", "peak", "seed", "layers", "sequence", "echo"})) return std::nullopt;
    if (!r.Number(j, "", "duration", d.duration, 0, 120) || !r.Number(j, "", "peak", d.peak, 0.05, 1)) return std::nullopt;
    if (auto s = j.find("seed"); s != j.end()) {
        // Negative numbers and fractions are refused; a larger number keeps its low 32 bits.
        if (!s->is_number_unsigned()) return fail("seed", "expected a whole number");
        d.seed = uint32_t(s->get<uint64_t>());
    }
    if (auto e = j.find("echo"); e != j.end() && !r.Echo(*e, "echo", d.echo)) return std::nullopt;

    if (auto layers = j.find("layers"); layers != j.end()) {
        if (!layers->is_array()) return fail("layers", "expected a list");
        for (size_t i = 0; i < layers->size(); ++i) {
            const json& l = (*layers)[i];
            std::string path = fmt::format("layers[{}]", i);
            Layer layer;
            // A layer's own keys and the tone's keys share one object, so both sets are allowed
            // here.
            if (!r.Keys(l, path, {"start", "length"}, true) || !r.Voice(l, path, layer.voice) ||
                !r.Number(l, path, "start", layer.start, 0, 120) || !r.Number(l, path, "length", layer.length, 0, 120))
                return std::nullopt;
            d.layers.push_back(std::move(layer));
        }
    }

    if (auto seq = j.find("sequence"); seq != j.end()) {
        Sequence s;
        if (!r.Keys(*seq, "sequence", {"bpm", "beats", "tracks"}) || !r.Number(*seq, "sequence", "bpm", s.bpm, 20, 1200) ||
            !r.Number(*seq, "sequence", "beats", s.beats, 1, 1024))
            return std::nullopt;
        auto tracks = seq->find("tracks");
        if (tracks == seq->end() || !tracks->is_array()) return fail("sequence.tracks", "expected a list");
        for (size_t i = 0; i < tracks->size(); ++i) {
            const json& t = (*tracks)[i];
            std::string path = fmt::format("sequence.tracks[{}]", i);
            Track track;
            // A track keeps its tone under "instrument", so tone keys placed directly on the track
            // are unknown, apart from "amp", which here scales the whole track.
            if (!r.Keys(t, path, {"instrument", "notes", "gate", "amp", "transpose", "echo"}) ||
                !r.Number(t, path, "gate", track.gate, 0.05, 4) || !r.Number(t, path, "amp", track.amp, 0, 4) ||
                !r.Number(t, path, "transpose", track.transpose, -48, 48))
                return std::nullopt;
            if (auto e = t.find("echo"); e != t.end() && !r.Echo(*e, path + ".echo", track.echo)) return std::nullopt;
            auto instrument = t.find("instrument");
            if (instrument == t.end()) return fail(path + ".instrument", "missing");
            if (!r.Keys(*instrument, path + ".instrument", {}, true) ||
                !r.Voice(*instrument, path + ".instrument", track.instrument))
                return std::nullopt;
            auto notes = t.find("notes");
            std::string text;
            if (notes != t.end() && notes->is_string()) text = notes->get<std::string>();
            else if (notes != t.end() && notes->is_array() && std::all_of(notes->begin(), notes->end(), [](const json& x) { return x.is_string(); }))
                for (const auto& line : *notes) text += line.get<std::string>() + " ";
            else return fail(path + ".notes", "expected note text or a list of note texts");
            std::string why;
            // The parser of notes knows nothing of its place in the file, so its message goes into
            // `why` and gets its path here.
            if (!ParseNotes(text, track, why)) return fail(path + ".notes", why);
            s.tracks.push_back(std::move(track));
        }
        d.sequence = std::move(s);
    }
    if (d.layers.empty() && !d.sequence) return fail("", "no layers and no sequence");
    // Checked last, since the length depends on the layers, the notes and the echoes read above.
    if (Duration(d) <= 0) return fail("", "the sound has no length");
    return d;
}

} // namespace korvath
