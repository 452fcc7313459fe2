#pragma once
#include <array>
#include <cmath>

namespace Engine {

// Table sine with linear interpolation: music generation calls it tens of millions of times at start.
class SineTable {
public:
    static constexpr int Size = 4096;

    // Sine of a phase given in turns (1.0 = one full cycle); any real phase.
    static float Turns(double phase) {
        static const Table table;
        const double wrapped = phase - std::floor(phase);
        const double pos = wrapped * Size;
        const int i = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i);
        return table.Values[i] + (table.Values[i + 1] - table.Values[i]) * frac;
    }

private:
    struct Table {
        std::array<float, Size + 1> Values{};
        Table() {
            for (int i = 0; i <= Size; ++i) Values[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * i / Size));
        }
    };
};

} // namespace Engine
