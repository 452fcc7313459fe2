#pragma once
#include "preferences/skins/VectorPath.h"
#include "rules/Card.h"

namespace CorvaneLab {

// The four suit symbols as smooth outlines. Each is designed in a box from -1 to 1 (y down) and is
// placed with its centre at (cx, cy), `size` pixels tall; `upsideDown` turns it for the lower half.
class SuitShapes {
public:
    static void Add(VectorPath& path, CardSuit suit, float cx, float cy, float size, bool upsideDown = false);
    static VectorPath Make(CardSuit suit, float cx, float cy, float size, bool upsideDown = false);
    // Width of the symbol relative to its height (to lay pips out).
    static float Aspect(CardSuit suit);
};

} // namespace CorvaneLab
