/*
 * Shuffles, searches, sums and removes elements of vectors, mostly through a function the caller
 * supplies. The pointer forms forward to the reference forms and treat a null list as an empty
 * one: Any gives false, Sum gives 0 and Remove does nothing.
 */
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"

namespace CorvaneLab {

// Generic list operations shared by the game.
class ListExtensions {
public:
    // Forward Fisher-Yates with the platform's shared generator: for each i, swap with j in [i, count).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        auto& random = Engine::Random::Shared();
        for (int i = 0; i < count; ++i) {
            T value = std::move(list[i]);
            // Called once per element, even for the last, where j can only equal i; when the two
            // are equal, value puts the element back. With 4 elements the ranges start at 0, 1, 2
            // and 3.
            const int j = random.Range(i, count);
            list[i] = std::move(list[j]);
            list[j] = std::move(value);
        }
    }

    template <class T, class Predicate>
    static bool Any(const std::vector<T>& list, Predicate&& predicate) {
        for (const auto& item : list)
            if (predicate(item)) return true;
        return false;
    }
    template <class T, class Predicate>
    static bool Any(const std::vector<T>* list, Predicate&& predicate) {
        return list != nullptr && Any(*list, std::forward<Predicate>(predicate));
    }

    template <class T, class Func>
    static std::int32_t Sum(const std::vector<T>& list, Func&& func) {
        std::int32_t sum = 0;
        // Each result is cast before it is added, so fractions are lost per item: 1.5 and 1.5 sum
        // to 2, not 3.
        for (const auto& item : list) sum += static_cast<std::int32_t>(func(item));
        return sum;
    }
    template <class T, class Func>
    static std::int32_t Sum(const std::vector<T>* list, Func&& func) {
        return list == nullptr ? 0 : Sum(*list, std::forward<Func>(func));
    }

    // Removes the last element that satisfies the predicate, if any.
    template <class T, class Predicate>
    static void Remove(std::vector<T>& list, Predicate&& predicate) {
        // Among several matches the one nearest the end goes; earlier ones stay.
        for (auto i = list.size(); i-- > 0;) {
            if (predicate(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    template <class T, class Predicate>
    static void Remove(std::vector<T>* list, Predicate&& predicate) {
        if (list != nullptr) Remove(*list, std::forward<Predicate>(predicate));
    }
};

} // namespace CorvaneLab
