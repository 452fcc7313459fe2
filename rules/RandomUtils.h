#pragma once
#include <stdexcept>
#include <vector>

#include "engine/platform/Random.h"

namespace CorvaneLab {

// Random draws from the platform's shared generator.
class RandomUtils {
public:
    // A uniform draw from [0, 1] below `probability`: 0 is never true.
    static bool True(float probability);

    // Each item appears weight times in a pool (weights <= 0 add nothing); one uniform draw picks.
    // Throws std::out_of_range when the pool is empty.
    template <class T, class GetProbability>
    static const T& PickRandomItem(const std::vector<T>& items, GetProbability&& getProbability) {
        long long poolSize = 0;
        for (const auto& item : items) {
            const long long weight = getProbability(item);
            if (weight > 0) poolSize += weight;
        }
        if (poolSize <= 0) throw std::out_of_range("PickRandomItem: the pool is empty");
        long long k = Engine::Random::Shared().Range(0, static_cast<int>(poolSize));
        for (const auto& item : items) {
            const long long weight = getProbability(item);
            if (weight <= 0) continue;
            if (k < weight) return item;
            k -= weight;
        }
        throw std::out_of_range("PickRandomItem: the pool is empty");
    }
};

} // namespace CorvaneLab
