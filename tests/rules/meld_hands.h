#pragma once
// Random hands for comparing the meld search with its oracle: ordinary deals, and meld-rich hands
// drawn from few neighbouring ranks or few suits, where runs and sets overlap and tie-breaks matter.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "rules/Card.h"

namespace CorvaneLab::TestHands {

inline Card CardAt(int index) {
    return Card(static_cast<CardSuit>(index / 13 + 1), static_cast<CardType>(index % 13 + 1));
}

inline int Below(std::mt19937_64& rng, int bound) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(rng));
}

// `size` distinct cards drawn from `pool` (shuffled), the rest from the whole deck.
inline std::vector<Card> DrawFrom(std::mt19937_64& rng, std::vector<int> pool, int size) {
    std::shuffle(pool.begin(), pool.end(), rng);
    std::vector<bool> taken(52, false);
    std::vector<Card> hand;
    for (int index : pool) {
        if (static_cast<int>(hand.size()) == size) break;
        if (taken[index]) continue;
        taken[index] = true;
        hand.push_back(CardAt(index));
    }
    while (static_cast<int>(hand.size()) < size) {
        const int index = Below(rng, 52);
        if (taken[index]) continue;
        taken[index] = true;
        hand.push_back(CardAt(index));
    }
    return hand;
}

inline std::vector<Card> Ordinary(std::mt19937_64& rng, int size) {
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    return DrawFrom(rng, deck, size);
}

inline std::vector<Card> MeldRich(std::mt19937_64& rng, int size) {
    std::vector<int> pool;
    switch (Below(rng, 4)) {
    case 0: {  // a window of 3 to 5 neighbouring ranks in all suits
        const int width = 3 + Below(rng, 3);
        const int low = Below(rng, 14 - width);
        for (int s = 0; s < 4; ++s)
            for (int r = low; r < low + width; ++r) pool.push_back(s * 13 + r);
        break;
    }
    case 1: {  // a long stretch in two suits
        const int width = 6 + Below(rng, 4);
        const int low = Below(rng, 14 - width);
        const int s1 = Below(rng, 4);
        const int s2 = (s1 + 1 + Below(rng, 3)) % 4;
        for (int r = low; r < low + width; ++r) {
            pool.push_back(s1 * 13 + r);
            pool.push_back(s2 * 13 + r);
        }
        break;
    }
    case 2: {  // three or four scattered ranks, all suits
        const int ranks = 3 + Below(rng, 2);
        for (int k = 0; k < ranks; ++k) {
            const int r = Below(rng, 13);
            for (int s = 0; s < 4; ++s) pool.push_back(s * 13 + r);
        }
        break;
    }
    default: {  // two neighbouring windows
        for (int w = 0; w < 2; ++w) {
            const int low = Below(rng, 11);
            for (int s = 0; s < 4; ++s)
                for (int r = low; r < low + 3; ++r) pool.push_back(s * 13 + r);
        }
        break;
    }
    }
    return DrawFrom(rng, pool, size);
}

// Every other hand meld-rich.
inline std::vector<Card> Mixed(std::mt19937_64& rng, int size, std::uint64_t index) {
    return index % 2 == 0 ? Ordinary(rng, size) : MeldRich(rng, size);
}

} // namespace CorvaneLab::TestHands
