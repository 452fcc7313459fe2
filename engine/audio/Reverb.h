#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

// A small Schroeder/Moorer room (parallel damped combs into series all-passes). Soft chimes and the
// table music get their space from it; `spread` offsets the delay lines for the second stereo side.
class Reverb {
public:
    Reverb(int sampleRate, float roomSize, float damping, int spread = 0);
    float Process(float input);

private:
    struct Comb {
        std::vector<float> Buffer;
        std::size_t Index = 0;
        float Store = 0;
    };
    struct AllPass {
        std::vector<float> Buffer;
        std::size_t Index = 0;
    };
    std::vector<Comb> _combs;
    std::vector<AllPass> _allPasses;
    float _feedback;
    float _damping;
};

} // namespace Engine
