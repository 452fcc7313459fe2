#include "engine/audio/MusicComposer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicTheory.h"
#include "engine/audio/NoiseSource.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/SineTable.h"

namespace Engine {

namespace {
using json = nlohmann::json;

// A missing key and a value of the wrong type both give the fallback, so a faulty optional field
// doesn't reject the track.
float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
int Integer(const json& j, const char* key, int fallback) {
    auto it = j.find(key);
    // Read as a double and cut toward zero, so 2.7 counts as 2.
    return it != j.end() && it->is_number() ? static_cast<int>(it->get<double>()) : fallback;
}

// Stereo buffer that wraps: a note that rings past the end of the loop continues at its start.
class LoopBuffer {
public:
    // The frame count must be above zero because Add takes the remainder by it; Render passes at
    // least 1.
    explicit LoopBuffer(size_t frames) : _frames(frames), _left(frames, 0.0f), _right(frames, 0.0f) {}
    void Add(size_t frame, float left, float right) {
        frame %= _frames;
        _left[frame] += left;
        _right[frame] += right;
    }
    size_t Frames() const { return _frames; }
    std::vector<float>& Left() { return _left; }
    std::vector<float>& Right() { return _right; }

private:
    size_t _frames;
    std::vector<float> _left, _right;
};

struct Voicing {
    std::vector<int> Tones; // MIDI notes, low to high
    int BassNote = 0;
};

// Close voicing around a centre note keeps the voices moving by small steps from chord to chord.
Voicing Voice(const MusicTheory::Chord& chord, int centre, int bassOctave) {
    Voicing v;
    // Moves each tone by octaves into the twelve semitones from centre - 6 up to centre + 5, where
    // each pitch class has exactly one place. With centre 67, Root 0 and intervals 0, 4, 7 the
    // notes become 72, 64 and 67, sorted to 64, 67, 72.
    for (int interval : chord.Intervals) {
        int note = chord.Root + interval;
        while (note < centre - 6) note += 12;
        while (note >= centre + 6) note -= 12;
        v.Tones.push_back(note);
    }
    std::sort(v.Tones.begin(), v.Tones.end());
    // Intervals an octave apart land on the same note, which would otherwise sound twice as loud.
    v.Tones.erase(std::unique(v.Tones.begin(), v.Tones.end()), v.Tones.end());
    // A chord with its own bass uses that, the others their root. The bass isn't folded around the
    // centre: octave 2 with root 0 gives MIDI note 36.
    v.BassNote = (bassOctave + 1) * 12 + chord.Bass.value_or(chord.Root);
    return v;
}

// Equal-power panning: the squares of both gains add up to 1, so loudness stays even across the
// field. Pan 0 gives about 0.707 on each side, -1 gives left 1 and right 0.
void Pan(float pan, float& left, float& right) {
    const float p = std::clamp(pan, -1.0f, 1.0f) * 0.5f + 0.5f;
    left = std::cos(p * 1.5707963f);
    right = std::sin(p * 1.5707963f);
}

// Adds one sustained tone made of two slightly detuned oscillators, each with a quiet octave
// above. The tone lasts seconds plus the release, so it fades out under the next chord, and at the
// loop's end under the first.
void RenderPadTone(LoopBuffer& out, int rate, size_t start, float seconds, int note, const MusicTrack::PadPart& pad,
                   float pan) {
    const double f = MusicTheory::Frequency(note);
    // Detune is in cents, 1200 to the octave: 8 cents give a factor of about 1.0046. The slow
    // beating between the two oscillators is what gives the pad its movement.
    const double detune = std::pow(2.0, pad.Detune / 1200.0);
    const size_t frames = static_cast<size_t>((seconds + pad.Release) * rate);
    float l, r;
    Pan(pan, l, r);
    // Phases are counted in turns. The second starts elsewhere in its cycle so the two don't begin
    // exactly in step.
    double phaseA = 0.0, phaseB = 0.37;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        float env = t < pad.Attack ? t / pad.Attack : 1.0f;
        // Smooths the linear rise at both ends; a finished attack stays at 1, since 1 * 1 * (3 -
        // 2) is 1.
        env = env * env * (3.0f - 2.0f * env);
        if (t > seconds) env *= std::max(0.0f, 1.0f - (t - seconds) / pad.Release);
        phaseA += f / rate;
        phaseB += f * detune / rate;
        const float s = SineTable::Turns(phaseA) + SineTable::Turns(phaseB) +
                        0.12f * (SineTable::Turns(2.0 * phaseA) + SineTable::Turns(2.0 * phaseB));
        const float v = s * env * pad.Gain * 0.5f;
        out.Add(start + i, v * l, v * r);
    }
}

// Adds one plucked or bell note: a fundamental and two overtones that die away faster than it
// does, so the sound grows duller as it fades. A bell has stronger overtones, and its third is
// slightly off the exact multiple for a metallic ring.
void RenderStruck(LoopBuffer& out, int rate, size_t start, int note, float gain, float decay, float pan, bool bell) {
    const double f = MusicTheory::Frequency(note);
    // After five decay times the level is e^-5, under 1% of the start, so cutting the note there
    // isn't heard.
    const size_t frames = static_cast<size_t>(decay * 5.0f * rate);
    float l, r;
    Pan(pan, l, r);
    // Levels fall by a constant factor a sample: the exponential decays without an exp() per sample.
    const double ratio3 = bell ? 3.01 : 3.0;
    float level1 = gain, level2 = gain * (bell ? 0.35f : 0.28f), level3 = gain * (bell ? 0.12f : 0.07f);
    // The factor for one sample; multiplied over decay seconds it comes to 1/e.
    const float fade1 = std::exp(-1.0f / (decay * rate));
    const float fade2 = fade1 * std::exp(-(bell ? 3.0f : 5.0f) / rate);
    const float fade3 = fade1 * std::exp(-(bell ? 6.0f : 10.0f) / rate);
    // A rise of 6 ms, 264 samples at 44100 Hz, avoids the click of a note that starts at full
    // level.
    const size_t attack = static_cast<size_t>(0.006f * rate);
    double phase = 0.0;
    const double step = f / rate;
    for (size_t i = 0; i < frames; ++i) {
        phase += step;
        const float s = level1 * SineTable::Turns(phase) + level2 * SineTable::Turns(2.0 * phase) +
                        level3 * SineTable::Turns(ratio3 * phase);
        const float v = i < attack ? s * static_cast<float>(i) / attack : s;
        out.Add(start + i, v * l, v * r);
        level1 *= fade1;
        level2 *= fade2;
        level3 *= fade3;
    }
}

// Entries that aren't numbers are left out, and anything but an array gives an empty list.
std::vector<int> Ints(const json& j) {
    std::vector<int> out;
    if (!j.is_array()) return out;
    for (const auto& v : j)
        if (v.is_number()) out.push_back(static_cast<int>(v.get<double>()));
    return out;
}
} // namespace

// Builds a track from one bank entry. Only a non-object, a missing name, an unknown chord or an
// empty progression rejects it, with the reason in error. Other fields fall back to the track's
// defaults or are clamped into the range Render can work with.
std::optional<MusicTrack> MusicComposer::Parse(const json& item, std::string& error) {
    if (!item.is_object()) {
        error = "a track must be an object";
        return std::nullopt;
    }
    MusicTrack track;
    track.Name = item.value("Name", std::string());
    if (track.Name.empty()) {
        error = "a track needs a Name";
        return std::nullopt;
    }
    // Render divides by the tempo, so the lower limit also keeps zero out.
    track.Tempo = std::clamp(Number(item, "Tempo", track.Tempo), 30.0f, 200.0f);
    track.BeatsPerBar = std::clamp(Integer(item, "BeatsPerBar", track.BeatsPerBar), 2, 8);
    track.BarsPerChord = std::clamp(Integer(item, "BarsPerChord", track.BarsPerChord), 1, 4);
    track.Repeats = std::clamp(Integer(item, "Repeats", track.Repeats), 1, 8);
    track.Seed = static_cast<std::uint32_t>(Integer(item, "Seed", 1));
    if (auto p = item.find("Progression"); p != item.end() && p->is_array()) {
        for (const auto& c : *p) {
            // Checked here so that Render can use the parsed chord without testing it again.
            if (!c.is_string() || !MusicTheory::ParseChord(c.get<std::string>())) {
                error = "track " + track.Name + ": unknown chord " + c.dump();
                return std::nullopt;
            }
            track.Progression.push_back(c.get<std::string>());
        }
    }
    if (track.Progression.empty()) {
        error = "track " + track.Name + " has no Progression";
        return std::nullopt;
    }
    if (auto p = item.find("Pad"); p != item.end() && p->is_object()) {
        track.Pad.Gain = Number(*p, "Gain", track.Pad.Gain);
        track.Pad.Octave = Integer(*p, "Octave", track.Pad.Octave);
        // Attack and release are divisors in the pad's envelope, so neither may reach zero.
        track.Pad.Attack = std::max(0.01f, Number(*p, "Attack", track.Pad.Attack));
        track.Pad.Release = std::max(0.01f, Number(*p, "Release", track.Pad.Release));
        track.Pad.Detune = Number(*p, "Detune", track.Pad.Detune);
    }
    if (auto p = item.find("Arpeggio"); p != item.end() && p->is_object()) {
        auto& a = track.Arpeggio;
        a.Gain = Number(*p, "Gain", a.Gain);
        a.Octave = Integer(*p, "Octave", a.Octave);
        a.StepsPerBeat = std::clamp(Number(*p, "StepsPerBeat", a.StepsPerBeat), 0.25f, 8.0f);
        a.Decay = std::max(0.05f, Number(*p, "Decay", a.Decay));
        a.Humanize = std::clamp(Number(*p, "Humanize", a.Humanize), 0.0f, 0.5f);
        a.Pan = Number(*p, "Pan", a.Pan);
        if (auto pats = p->find("Patterns"); pats != p->end() && pats->is_array()) {
            // A Patterns array replaces the defaults altogether; an empty one turns the arpeggio
            // off. Empty patterns inside it are skipped, because Render takes a remainder by the
            // pattern's size.
            a.Patterns.clear();
            for (const auto& pat : *pats) {
                auto steps = Ints(pat);
                if (!steps.empty()) a.Patterns.push_back(steps);
            }
        }
    }
    if (auto p = item.find("Bass"); p != item.end() && p->is_object()) {
        track.Bass.Gain = Number(*p, "Gain", track.Bass.Gain);
        track.Bass.Octave = Integer(*p, "Octave", track.Bass.Octave);
        track.Bass.Decay = std::max(0.05f, Number(*p, "Decay", track.Bass.Decay));
        if (auto beats = p->find("Beats"); beats != p->end() && beats->is_array()) {
            // The given beats replace the defaults rather than adding to them, so an empty array
            // leaves the bass silent.
            track.Bass.Beats.clear();
            for (const auto& b : *beats)
                if (b.is_number()) track.Bass.Beats.push_back(b.get<float>());
        }
    }
    if (auto p = item.find("Bell"); p != item.end() && p->is_object()) {
        track.Bell.Gain = Number(*p, "Gain", track.Bell.Gain);
        track.Bell.Octave = Integer(*p, "Octave", track.Bell.Octave);
        track.Bell.Chance = std::clamp(Number(*p, "Chance", track.Bell.Chance), 0.0f, 1.0f);
    }
    if (auto p = item.find("Melody"); p != item.end() && p->is_object()) {
        auto& m = track.Melody;
        m.Gain = Number(*p, "Gain", m.Gain);
        m.Octave = Integer(*p, "Octave", m.Octave);
        m.Rest = std::clamp(Number(*p, "Rest", m.Rest), 0.0f, 1.0f);
        m.Decay = std::max(0.05f, Number(*p, "Decay", m.Decay));
        if (auto rhythm = p->find("Rhythm"); rhythm != p->end() && rhythm->is_array()) {
            // As with the bass beats, the rhythm given replaces the default, and an empty one
            // means no melody.
            m.Rhythm.clear();
            for (const auto& b : *rhythm)
                if (b.is_number()) m.Rhythm.push_back(b.get<float>());
        }
    }
    if (auto p = item.find("Reverb"); p != item.end() && p->is_object()) {
        track.ReverbMix = std::clamp(Number(*p, "Mix", track.ReverbMix), 0.0f, 1.0f);
        track.ReverbSize = Number(*p, "Size", track.ReverbSize);
        track.ReverbDamping = Number(*p, "Damping", track.ReverbDamping);
    }
    track.Peak = std::clamp(Number(item, "Peak", track.Peak), 0.05f, 0.95f);
    return track;
}

// The render's state between steps: the loop being filled, the chord reached, the random stream, and
// the room's passes.
struct MusicComposer::Job::State {
    State(const MusicTrack& t, int rate)
        : Track(t), SampleRate(rate), Beat(60.0f / t.Tempo), ChordSeconds(Beat * t.BeatsPerBar * t.BarsPerChord),
          TotalFrames(std::max<size_t>(1, static_cast<size_t>(std::lround(t.Seconds() * rate)))), Out(TotalFrames),
          Random(t.Seed * 747796405u + 2891336453u), PadCentre((t.Pad.Octave + 1) * 12 + 7),
          ArpCentre((t.Arpeggio.Octave + 1) * 12 + 7), MelodyCentre((t.Melody.Octave + 1) * 12 + 7),
          MelodyNote(MelodyCentre) {}

    float Chance() { return Random.White() * 0.5f + 0.5f; }
    // The next piece of the chord: one of its pad's tones, or the rest of it. True once it is done.
    bool ChordPiece(const std::string& symbol);
    // One stretch of the room's two passes over the loop; false when both are done.
    bool ReverbStretch();
    AudioClip Mix();

    static constexpr size_t ReverbStretchFrames = 1u << 16;

    MusicTrack Track;
    int SampleRate;
    float Beat;
    float ChordSeconds;
    size_t TotalFrames;
    LoopBuffer Out;
    NoiseSource Random;
    int PadCentre, ArpCentre, MelodyCentre;
    int MelodyNote;
    size_t ChordIndex = 0;
    size_t PadTone = 0;
    int Repeat = 0;
    size_t Symbol = 0;
    std::unique_ptr<Reverb> Left, Right;
    std::vector<float> WetL, WetR;
    int Pass = 0;
    size_t ReverbAt = 0;
    std::optional<AudioClip> Clip;
};

bool MusicComposer::Job::State::ChordPiece(const std::string& symbol) {
    const MusicTrack& track = Track;
    const int sampleRate = SampleRate;
    const float beat = Beat;
    const float chordSeconds = ChordSeconds;
    LoopBuffer& out = Out;
    auto chance = [this] { return Chance(); };
    NoiseSource& random = Random;
    int& melodyNote = MelodyNote;
    const size_t chordIndex = ChordIndex;
    const int padCentre = PadCentre, arpCentre = ArpCentre, melodyCentre = MelodyCentre;
    const auto chord = MusicTheory::ParseChord(symbol);
    const float chordStart = chordIndex * chordSeconds;
    const size_t startFrame = static_cast<size_t>(chordStart * sampleRate);
    const Voicing pad = Voice(*chord, padCentre, track.Bass.Octave);
    const Voicing arp = Voice(*chord, arpCentre, track.Bass.Octave);

    // The pad's long tones one piece each, in their order (the sums come out the same as in one go).
    if (PadTone < pad.Tones.size()) {
        const size_t i = PadTone++;
        const float pan = pad.Tones.size() > 1 ? -0.5f + static_cast<float>(i) / (pad.Tones.size() - 1) : 0.0f;
        RenderPadTone(out, sampleRate, startFrame, chordSeconds, pad.Tones[i], track.Pad, pan);
        return false;
    }
    PadTone = 0;
    if (!track.Arpeggio.Patterns.empty() && track.Arpeggio.Gain > 0.0f) {
        const auto& pattern = track.Arpeggio.Patterns[chordIndex % track.Arpeggio.Patterns.size()];
        const int steps = static_cast<int>(track.BeatsPerBar * track.BarsPerChord * track.Arpeggio.StepsPerBeat);
        const float stepSeconds = beat / track.Arpeggio.StepsPerBeat;
        const int n = static_cast<int>(arp.Tones.size());
        for (int s = 0; s < steps; ++s) {
            const int index = pattern[s % pattern.size()];
            if (index < 0) continue; // a rest
            const int note = arp.Tones[index % n] + 12 * (index / n);
            const float accent = (s % static_cast<int>(std::max(1.0f, track.Arpeggio.StepsPerBeat))) == 0 ? 1.0f : 0.8f;
            const float velocity = accent * (1.0f + track.Arpeggio.Humanize * random.White());
            const float pan = track.Arpeggio.Pan * ((s % 2) ? 1.0f : -1.0f);
            RenderStruck(out, sampleRate, startFrame + static_cast<size_t>(s * stepSeconds * sampleRate), note,
                         track.Arpeggio.Gain * velocity, track.Arpeggio.Decay, pan, false);
        }
    }
    if (track.Bass.Gain > 0.0f) {
        for (float b : track.Bass.Beats) {
            RenderStruck(out, sampleRate, startFrame + static_cast<size_t>(b * beat * sampleRate), pad.BassNote,
                         track.Bass.Gain, track.Bass.Decay, 0.0f, false);
        }
    }
    if (track.Melody.Gain > 0.0f) {
        // A slow line over the chord tones that moves by the smallest steps it can, so it
        // sings rather than jumps.
        Voicing tones = Voice(*chord, melodyCentre, track.Bass.Octave);
        const size_t n = tones.Tones.size();
        for (size_t i = 0; i < n; ++i) tones.Tones.push_back(tones.Tones[i] + 12);
        for (float beatAt : track.Melody.Rhythm) {
            if (beatAt >= track.BeatsPerBar * track.BarsPerChord || chance() < track.Melody.Rest) continue;
            std::vector<int> candidates = tones.Tones;
            std::sort(candidates.begin(), candidates.end(), [&](int a, int b) {
                return std::abs(a - melodyNote) < std::abs(b - melodyNote);
            });
            // Mostly the nearest tone other than the one just sung, sometimes the next one.
            size_t pick = candidates.front() == melodyNote && candidates.size() > 1 ? 1 : 0;
            if (chance() < 0.35f && pick + 1 < candidates.size()) ++pick;
            melodyNote = candidates[pick];
            if (melodyNote > melodyCentre + 9) melodyNote -= 12;
            if (melodyNote < melodyCentre - 9) melodyNote += 12;
            const float velocity = 0.85f + 0.15f * chance();
            RenderStruck(out, sampleRate, startFrame + static_cast<size_t>(beatAt * beat * sampleRate), melodyNote,
                         track.Melody.Gain * velocity, track.Melody.Decay, 0.1f, false);
        }
    }
    if (track.Bell.Gain > 0.0f && chance() < track.Bell.Chance) {
        const int bellCentre = (track.Bell.Octave + 1) * 12 + 7;
        const Voicing bell = Voice(*chord, bellCentre, track.Bass.Octave);
        const int note = bell.Tones[static_cast<size_t>(chance() * bell.Tones.size()) % bell.Tones.size()];
        const float at = (1.0f + std::floor(chance() * (track.BeatsPerBar * track.BarsPerChord - 1))) * beat + beat * 0.5f;
        RenderStruck(out, sampleRate, startFrame + static_cast<size_t>(at * sampleRate), note, track.Bell.Gain,
                     1.6f, chance() - 0.5f, true);
    }
    return true;
}

bool MusicComposer::Job::State::ReverbStretch() {
    // Room: two passes over the loop, keeping the second, so the reverb tail wraps into the start too.
    if (Track.ReverbMix <= 0.0f) return false;
    if (!Left) {
        Left = std::make_unique<Reverb>(SampleRate, Track.ReverbSize, Track.ReverbDamping, 0);
        Right = std::make_unique<Reverb>(SampleRate, Track.ReverbSize, Track.ReverbDamping, 23);
        WetL.assign(TotalFrames, 0.0f);
        WetR.assign(TotalFrames, 0.0f);
    }
    if (Pass >= 2) return false;
    const size_t end = std::min(TotalFrames, ReverbAt + ReverbStretchFrames);
    for (size_t i = ReverbAt; i < end; ++i) {
        const float mono = 0.5f * (Out.Left()[i] + Out.Right()[i]);
        WetL[i] = Left->Process(mono);
        WetR[i] = Right->Process(mono);
    }
    ReverbAt = end;
    if (ReverbAt == TotalFrames) {
        ReverbAt = 0;
        ++Pass;
    }
    return true;
}

AudioClip MusicComposer::Job::State::Mix() {
    const size_t totalFrames = TotalFrames;
    LoopBuffer& out = Out;
    if (Track.ReverbMix > 0.0f) {
        for (size_t i = 0; i < totalFrames; ++i) {
            out.Left()[i] += Track.ReverbMix * WetL[i];
            out.Right()[i] += Track.ReverbMix * WetR[i];
        }
    }
    float peak = 1e-6f;
    for (size_t i = 0; i < totalFrames; ++i) peak = std::max({peak, std::abs(out.Left()[i]), std::abs(out.Right()[i])});
    const float gain = Track.Peak / peak;
    AudioClip clip;
    clip.SampleRate = SampleRate;
    clip.Channels = 2;
    clip.Samples.resize(totalFrames * 2);
    for (size_t i = 0; i < totalFrames; ++i) {
        clip.Samples[2 * i] = out.Left()[i] * gain;
        clip.Samples[2 * i + 1] = out.Right()[i] * gain;
    }
    return clip;
}

MusicComposer::Job::Job(const MusicTrack& track, int sampleRate) : _state(std::make_unique<State>(track, sampleRate)) {}
MusicComposer::Job::~Job() = default;

bool MusicComposer::Job::Step() {
    State& s = *_state;
    if (s.Clip) return false;
    if (s.Repeat < s.Track.Repeats && s.Symbol < s.Track.Progression.size()) {
        if (!s.ChordPiece(s.Track.Progression[s.Symbol])) return true;
        ++s.ChordIndex;
        if (++s.Symbol == s.Track.Progression.size()) {
            s.Symbol = 0;
            ++s.Repeat;
        }
        return true;
    }
    if (s.ReverbStretch()) return true;
    s.Clip = s.Mix();
    return false;
}

AudioClip MusicComposer::Job::Take() {
    while (Step()) {
    }
    return std::move(*_state->Clip);
}

AudioClip MusicComposer::Render(const MusicTrack& track, int sampleRate) { return Job(track, sampleRate).Take(); }

} // namespace Engine
