/*
 * Adds room sound to a mono signal one sample at a time: the input feeds eight damped feedback
 * combs in parallel, and their sum then runs through four all-passes in series. The constructor
 * sizes the delay lines, and Process keeps its history in them, so samples must arrive in order
 * and each instance serves one signal.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr int CombTunings[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int AllPassTunings[] = {556, 441, 341, 225};
} // namespace

// Feedback lands between 0.70 and 0.98, below 1 so the combs always decay.
Reverb::Reverb(int sampleRate, float roomSize, float damping, int spread)
    : _feedback(0.70f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)), _damping(std::clamp(damping, 0.0f, 1.0f)) {
    const float scale = static_cast<float>(sampleRate) / 44100.0f;
    for (int tuning : CombTunings) {
        Comb comb;
        // Tunings are delays in samples at 44100 Hz: at 22050 Hz the first comb gets 1116 * 0.5 =
        // 558. The floor of one sample keeps Buffer[Index] valid.
        comb.Buffer.assign(static_cast<size_t>(std::max(1.0f, (tuning + spread) * scale)), 0.0f);
        _combs.push_back(std::move(comb));
    }
    for (int tuning : AllPassTunings) {
        AllPass pass;
        pass.Buffer.assign(static_cast<size_t>(std::max(1.0f, (tuning + spread) * scale)), 0.0f);
        _allPasses.push_back(std::move(pass));
    }
}

float Reverb::Process(float input) {
    const float in = input * 0.015f;
    float out = 0.0f;
    for (auto& comb : _combs) {
        const float delayed = comb.Buffer[comb.Index];
        // Damping low-passes what is fed back, so high frequencies die away sooner than low ones.
        comb.Store = delayed * (1.0f - _damping) + comb.Store * _damping;
        comb.Buffer[comb.Index] = in + comb.Store * _feedback;
        if (++comb.Index >= comb.Buffer.size()) comb.Index = 0;
        out += delayed;
    }
    for (auto& pass : _allPasses) {
        const float delayed = pass.Buffer[pass.Index];
        pass.Buffer[pass.Index] = out + delayed * 0.5f;
        if (++pass.Index >= pass.Buffer.size()) pass.Index = 0;
        out = delayed - out;
    }
    return out;
}

} // namespace Engine
