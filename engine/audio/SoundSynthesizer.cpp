/*
 * Turns a JSON sound description into a recipe, and a recipe into a finished mono clip. Parse
 * checks and clamps the values that Render later relies on. Render sizes the buffer from the layer
 * that ends last, lets each layer add itself into it, then applies the room, the peak gain and the
 * end fades, in that order. Resample works on a finished clip and knows nothing of recipes. The
 * random part of the noise comes from seeds derived from the recipe, which is what makes a render
 * repeatable.
 */
#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicTheory.h"
#include "engine/audio/NoiseSource.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/SineTable.h"

namespace Engine {

namespace {
using json = nlohmann::json;

// A missing key and a value of another type both give the fallback, without an error.
float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// The floors keep attack, decay and curve above zero whatever the asset says: an Attack of 0
// becomes 0.0005 s. Anything but an object leaves the default envelope.
Envelope ParseEnvelope(const json& j) {
    Envelope e;
    if (!j.is_object()) return e;
    e.Attack = std::max(0.0005f, Number(j, "Attack", e.Attack));
    e.Hold = std::max(0.0f, Number(j, "Hold", e.Hold));
    e.Decay = std::max(0.001f, Number(j, "Decay", e.Decay));
    e.Curve = std::max(0.1f, Number(j, "Curve", e.Curve));
    return e;
}

// Only an unknown mode fails. The reason carries no sound name, because Parse puts that in front.
bool ParseFilter(const json& j, SoundRecipe::Filter& filter, std::string& error) {
    const std::string mode = j.value("Mode", std::string("LowPass"));
    if (mode == "LowPass") filter.Mode = StateVariableFilter::Mode::LowPass;
    else if (mode == "BandPass") filter.Mode = StateVariableFilter::Mode::BandPass;
    else if (mode == "HighPass") filter.Mode = StateVariableFilter::Mode::HighPass;
    else {
        error = "unknown filter mode " + mode;
        return false;
    }
    filter.From = Number(j, "From", filter.From);
    // The fallback is the From just read, so a filter that gives only From 800 stays at 800 Hz
    // instead of sweeping to the default.
    filter.To = Number(j, "To", filter.From);
    filter.Q = Number(j, "Q", filter.Q);
    return true;
}

// Partial ratios, levels and how fast each fades (1/s) per waveform: upper partials fade faster than
// the fundamental, as in struck and plucked instruments.
struct Partial {
    // Multiplies the note's phase, so it need not be a whole number.
    double Ratio;
    float Level;
    // The level falls as exp(-Fade * t): a fade of 6 leaves about 5% after half a second, and 0
    // leaves the partial to the envelope alone.
    float Fade;
};
std::vector<Partial> Partials(SoundRecipe::Layer::Waveform wave) {
    using W = SoundRecipe::Layer::Waveform;
    switch (wave) {
    case W::Sine: return {{1.0, 1.0f, 0.0f}};
    // The first three odd terms of the triangle series: levels of 1/n² with alternating signs, so
    // 1/9 for the third and 1/25 for the fifth.
    case W::Triangle: return {{1.0, 1.0f, 0.0f}, {3.0, -1.0f / 9.0f, 0.0f}, {5.0, 1.0f / 25.0f, 0.0f}};
    case W::Keys: return {{1.0, 1.0f, 0.0f}, {2.0, 0.30f, 6.0f}, {3.0, 0.10f, 12.0f}};
    // The ratios 3.01 and 4.16 lie off the whole-number harmonics, which gives the slightly
    // clashing ring of struck metal.
    case W::Bell: return {{1.0, 1.0f, 0.0f}, {2.0, 0.45f, 4.0f}, {3.01, 0.20f, 7.0f}, {4.16, 0.10f, 11.0f}};
    case W::Pluck: return {{1.0, 1.0f, 0.0f}, {2.0, 0.5f, 30.0f}, {3.0, 0.25f, 50.0f}};
    }
    return {{1.0, 1.0f, 0.0f}};
}

// Adds the layer to what is already in the buffer and stops at the buffer's end, so layers can
// overlap in any order.
void RenderNoise(const SoundRecipe::Layer& layer, std::uint32_t seed, int rate, std::vector<float>& out) {
    NoiseSource noise(seed);
    std::optional<StateVariableFilter> filter;
    if (layer.Filtering) filter.emplace(layer.Filtering->Mode, static_cast<float>(rate));
    const int start = static_cast<int>(layer.Start * rate);
    const float length = layer.Shape.Length();
    const int frames = static_cast<int>(length * rate);
    for (int i = 0; i < frames && start + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        float s = 0.0f;
        switch (layer.Color) {
        case SoundRecipe::Layer::NoiseColor::White: s = noise.White(); break;
        case SoundRecipe::Layer::NoiseColor::Pink: s = noise.Pink(); break;
        case SoundRecipe::Layer::NoiseColor::Brown: s = noise.Brown(); break;
        }
        if (filter) {
            // The cutoff is updated every eighth sample, which spares a pow and a tan on the other
            // seven. Frame 0 is included, so the filter has its coefficients before the first
            // Process call.
            if ((i & 7) == 0) {
                const float x = length > 0 ? t / length : 0.0f;
                const auto& f = *layer.Filtering;
                // Equal times give equal frequency ratios: a sweep from 4000 to 1000 Hz passes
                // 2000 Hz halfway, not 2500.
                filter->SetCutoff(f.From * std::pow(f.To / f.From, x), f.Q);
            }
            s = filter->Process(s);
        }
        out[start + i] += s * layer.Shape.At(t) * layer.Gain;
    }
}

// Plays the notes one after another into the buffer. Notes longer than Spacing overlap and add up,
// since each one runs for the full envelope.
void RenderTone(const SoundRecipe::Layer& layer, int rate, std::vector<float>& out) {
    const float length = layer.Shape.Length();
    const int frames = static_cast<int>(length * rate);
    const auto partials = Partials(layer.Wave);
    const int voices = layer.Detune != 0.0f ? 2 : 1;
    // 1200 cents make an octave, so a detune of 12 gives a ratio of about 1.00696.
    const double detune = std::pow(2.0, layer.Detune / 1200.0);
    // The per-frame factor whose product over a whole note is Glide: a Glide of 2 over 1000 frames
    // is about 1.000693 a frame, doubling the frequency by the end.
    const double glideStep = frames > 0 ? std::pow(static_cast<double>(layer.Glide), 1.0 / frames) : 1.0;
    // Every note uses the same envelope, so it is worked out once here and not again for each
    // note.
    std::vector<float> envelope(static_cast<size_t>(std::max(0, frames)));
    for (int i = 0; i < frames; ++i) envelope[i] = layer.Shape.At(static_cast<float>(i) / rate);
    std::vector<float> levels(partials.size()), fades(partials.size());
    // Multiplying by this factor once per frame replaces an exp call in the inner loop: after one
    // second the product is exp(-Fade).
    for (size_t p = 0; p < partials.size(); ++p) fades[p] = std::exp(-partials[p].Fade / rate);
    float gain = layer.Gain;
    // The gain changes by a ratio from note to note: 0.8 with a step of 0.5 gives 0.8, 0.4, 0.2.
    for (size_t n = 0; n < layer.Frequencies.size(); ++n, gain *= layer.NoteGainStep) {
        const int start = static_cast<int>((layer.Start + layer.Spacing * n) * rate);
        // The loop below wears the levels down, so each note must start again from the full ones.
        for (size_t p = 0; p < partials.size(); ++p) levels[p] = partials[p].Level;
        double f = layer.Frequencies[n];
        // The second voice starts a quarter turn ahead, so the two do not begin in step. With one
        // voice it still advances but is not heard.
        double phase[2] = {0.0, 0.25};
        // Sharing the gain between the voices keeps a detuned tone from reaching twice the level
        // of a plain one.
        const float voiceGain = gain / voices;
        for (int i = 0; i < frames && start + i < static_cast<int>(out.size()); ++i) {
            // Phase is counted in turns, as SineTable expects: 441 Hz at 44100 Hz adds 0.01 a
            // frame. Adding it up, rather than computing f * t, keeps the wave continuous while f
            // glides.
            phase[0] += f / rate;
            phase[1] += f * detune / rate;
            f *= glideStep;
            float s = 0.0f;
            for (int v = 0; v < voices; ++v)
                for (size_t p = 0; p < partials.size(); ++p) s += levels[p] * SineTable::Turns(partials[p].Ratio * phase[v]);
            for (size_t p = 0; p < partials.size(); ++p) levels[p] *= fades[p];
            out[start + i] += s * envelope[i] * voiceGain;
        }
    }
}
} // namespace

// Stops at the first fatal problem and leaves the reason in error; on success error is not
// touched.
std::optional<SoundRecipe> SoundSynthesizer::Parse(const json& item, std::string& error) {
    if (!item.is_object()) {
        error = "a sound must be an object";
        return std::nullopt;
    }
    SoundRecipe recipe;
    auto name = item.find("Name");
    if (name == item.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = "a sound needs a Name";
        return std::nullopt;
    }
    recipe.Name = name->get<std::string>();
    recipe.Volume = std::clamp(Number(item, "Volume", 1.0f), 0.0f, 1.0f);
    recipe.VolumeVariation = std::clamp(Number(item, "VolumeVariation", 0.0f), 0.0f, 0.9f);
    recipe.PitchVariation = std::clamp(Number(item, "PitchVariation", 0.0f), 0.0f, 0.5f);
    recipe.Peak = std::clamp(Number(item, "Peak", recipe.Peak), 0.05f, 0.99f);
    recipe.Tail = std::clamp(Number(item, "Tail", 0.0f), 0.0f, 5.0f);
    recipe.Seed = static_cast<std::uint32_t>(Number(item, "Seed", 1.0f));
    if (auto reverb = item.find("Reverb"); reverb != item.end() && reverb->is_object()) {
        recipe.ReverbMix = std::clamp(Number(*reverb, "Mix", 0.0f), 0.0f, 1.0f);
        recipe.ReverbSize = Number(*reverb, "Size", recipe.ReverbSize);
        recipe.ReverbDamping = Number(*reverb, "Damping", recipe.ReverbDamping);
    }
    auto layers = item.find("Layers");
    if (layers == item.end() || !layers->is_array() || layers->empty()) {
        error = "sound " + recipe.Name + " has no Layers";
        return std::nullopt;
    }
    for (const auto& l : *layers) {
        // A stray entry is skipped and does not fail the whole sound.
        if (!l.is_object()) continue;
        SoundRecipe::Layer layer;
        const std::string type = l.value("Type", std::string("Noise"));
        if (type == "Noise") layer.Type = SoundRecipe::Layer::Kind::Noise;
        else if (type == "Tone") layer.Type = SoundRecipe::Layer::Kind::Tone;
        else {
            error = "sound " + recipe.Name + ": unknown layer type " + type;
            return std::nullopt;
        }
        layer.Start = std::max(0.0f, Number(l, "Start", 0.0f));
        layer.Gain = Number(l, "Gain", layer.Gain);
        if (auto env = l.find("Envelope"); env != l.end()) layer.Shape = ParseEnvelope(*env);
        if (auto f = l.find("Filter"); f != l.end() && f->is_object()) {
            SoundRecipe::Filter filter;
            if (!ParseFilter(*f, filter, error)) {
                error = "sound " + recipe.Name + ": " + error;
                return std::nullopt;
            }
            layer.Filtering = filter;
        }
        const std::string color = l.value("Color", std::string("White"));
        // An unknown color quietly becomes White and an unknown wave below becomes Sine, whereas
        // an unknown layer type or filter mode rejects the sound.
        layer.Color = color == "Pink"    ? SoundRecipe::Layer::NoiseColor::Pink
                      : color == "Brown" ? SoundRecipe::Layer::NoiseColor::Brown
                                         : SoundRecipe::Layer::NoiseColor::White;
        const std::string wave = l.value("Wave", std::string("Sine"));
        using W = SoundRecipe::Layer::Waveform;
        layer.Wave = wave == "Triangle" ? W::Triangle
                     : wave == "Keys"   ? W::Keys
                     : wave == "Bell"   ? W::Bell
                     : wave == "Pluck"  ? W::Pluck
                                        : W::Sine;
        if (auto notes = l.find("Notes"); notes != l.end() && notes->is_array()) {
            // Numbers are taken as frequencies in Hz and strings as note names, and one list may
            // mix both. Entries of other types are passed over.
            for (const auto& n : *notes) {
                if (n.is_number()) {
                    layer.Frequencies.push_back(n.get<float>());
                } else if (n.is_string()) {
                    auto midi = MusicTheory::NoteNumber(n.get<std::string>());
                    if (!midi) {
                        error = "sound " + recipe.Name + ": unknown note " + n.get<std::string>();
                        return std::nullopt;
                    }
                    layer.Frequencies.push_back(MusicTheory::Frequency(*midi));
                }
            }
        }
        // Checked after the list is read, so it also catches Notes that held nothing usable. Noise
        // layers need none.
        if (layer.Type == SoundRecipe::Layer::Kind::Tone && layer.Frequencies.empty()) {
            error = "sound " + recipe.Name + ": a tone layer needs Notes";
            return std::nullopt;
        }
        layer.Spacing = std::max(0.0f, Number(l, "Spacing", 0.0f));
        // Glide must stay positive because RenderTone takes a fractional power of it.
        layer.Glide = std::clamp(Number(l, "Glide", 1.0f), 0.05f, 20.0f);
        layer.Detune = Number(l, "Detune", 0.0f);
        layer.NoteGainStep = Number(l, "NoteGainStep", 1.0f);
        recipe.Layers.push_back(std::move(layer));
    }
    return recipe;
}

AudioClip SoundSynthesizer::Render(const SoundRecipe& recipe, int sampleRate) {
    AudioClip clip;
    clip.SampleRate = sampleRate;
    clip.Channels = 1;
    float end = 0.0f;
    for (const auto& layer : recipe.Layers) {
        // The last note starts count - 1 spacings in: three notes 0.2 s apart add 0.4 s before the
        // final envelope. Taking at least 1 first keeps the unsigned subtraction from wrapping on
        // an empty list.
        const float notes = layer.Type == SoundRecipe::Layer::Kind::Tone
                                ? static_cast<float>(std::max<size_t>(1, layer.Frequencies.size()) - 1)
                                : 0.0f;
        end = std::max(end, layer.Start + layer.Spacing * notes + layer.Shape.Length());
    }
    end += recipe.Tail;
    // Rounding up and adding one sample means the buffer is never empty, even for a recipe without
    // layers.
    clip.Samples.assign(static_cast<size_t>(std::ceil(end * sampleRate)) + 1, 0.0f);
    // Unsigned arithmetic wraps by definition, so large seeds are fine. Each noise layer takes the
    // next value, which keeps two layers of one sound from sharing a seed.
    std::uint32_t seed = recipe.Seed * 2654435761u + 1u;
    for (const auto& layer : recipe.Layers) {
        if (layer.Type == SoundRecipe::Layer::Kind::Noise) RenderNoise(layer, seed++, sampleRate, clip.Samples);
        else RenderTone(layer, sampleRate, clip.Samples);
    }
    if (recipe.ReverbMix > 0.0f) {
        Reverb room(sampleRate, recipe.ReverbSize, recipe.ReverbDamping);
        // The dry signal keeps its full level and the room is added on top. The loop also runs
        // through the silent Tail, where the delay lines ring out.
        for (float& s : clip.Samples) s += recipe.ReverbMix * room.Process(s);
    }
    float peak = 0.0f;
    for (float s : clip.Samples) peak = std::max(peak, std::abs(s));
    // Measured after the reverb, so the final mix meets the requested peak: 0.35 with a Peak of
    // 0.7 gives a gain of 2. A near-silent clip gets 0, avoiding a division by almost nothing.
    const float gain = peak > 1e-6f ? recipe.Peak / peak : 0.0f;
    // Short fades at both ends so no sound starts or stops with a click.
    const size_t fadeIn = static_cast<size_t>(0.001f * sampleRate);
    // About 441 samples at 44100 Hz, but no more than the clip holds. The last sample has fromEnd
    // 0 and so ends at exactly zero.
    const size_t fadeOut = std::min(clip.Samples.size(), static_cast<size_t>(0.01f * sampleRate));
    for (size_t i = 0; i < clip.Samples.size(); ++i) {
        float g = gain;
        if (i < fadeIn) g *= static_cast<float>(i) / fadeIn;
        const size_t fromEnd = clip.Samples.size() - 1 - i;
        if (fromEnd < fadeOut) g *= static_cast<float>(fromEnd) / fadeOut;
        clip.Samples[i] *= g;
    }
    return clip;
}

// Steps through the source at a stride of ratio and keeps the sample rate, so length and pitch
// change together: a ratio of 2 turns 1000 frames into 500, an octave higher. An empty clip or a
// ratio of zero or less gives a clip without samples.
AudioClip SoundSynthesizer::Resample(const AudioClip& clip, float ratio) {
    AudioClip out;
    out.SampleRate = clip.SampleRate;
    out.Channels = clip.Channels;
    if (ratio <= 0.0f || clip.Empty()) return out;
    const int channels = std::max(1, clip.Channels);
    const int frames = clip.Frames();
    const int outFrames = static_cast<int>(frames / ratio);
    out.Samples.resize(static_cast<size_t>(outFrames) * channels);
    for (int i = 0; i < outFrames; ++i) {
        // Computed from i each time, so rounding errors do not build up over a long clip.
        const double pos = i * static_cast<double>(ratio);
        const int a = static_cast<int>(pos);
        // The last frame has no successor to blend with: 100 frames at ratio 0.5 reach position
        // 99.5, where both neighbours become frame 99.
        const int b = std::min(a + 1, frames - 1);
        const float frac = static_cast<float>(pos - a);
        for (int c = 0; c < channels; ++c) {
            const float sa = clip.Samples[static_cast<size_t>(a) * channels + c];
            const float sb = clip.Samples[static_cast<size_t>(b) * channels + c];
            out.Samples[static_cast<size_t>(i) * channels + c] = sa + (sb - sa) * frac;
        }
    }
    return out;
}

} // namespace Engine
