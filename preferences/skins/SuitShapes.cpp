/*
 * Appends suit outlines to a path. Add sets a transform that scales and places the unit box, runs
 * the suit's drawing function in box coordinates, then restores the caller's transform; Make does
 * the same on a fresh path.
 */
#include "preferences/skins/SuitShapes.h"

namespace CorvaneLab {

namespace {
void Heart(VectorPath& p) {
    p.MoveTo(0.0f, -0.52f);
    p.CubicTo(0.12f, -0.92f, 0.62f, -1.02f, 0.86f, -0.82f);
    p.CubicTo(1.10f, -0.62f, 1.08f, -0.22f, 0.90f, 0.04f);
    p.CubicTo(0.70f, 0.36f, 0.28f, 0.62f, 0.0f, 1.0f);
    p.CubicTo(-0.28f, 0.62f, -0.70f, 0.36f, -0.90f, 0.04f);
    p.CubicTo(-1.08f, -0.22f, -1.10f, -0.62f, -0.86f, -0.82f);
    p.CubicTo(-0.62f, -1.02f, -0.12f, -0.92f, 0.0f, -0.52f);
    p.Close();
}

void Diamond(VectorPath& p) {
    p.MoveTo(0.0f, -1.0f);
    p.QuadTo(0.30f, -0.42f, 0.78f, 0.0f);
    p.QuadTo(0.30f, 0.42f, 0.0f, 1.0f);
    p.QuadTo(-0.30f, 0.42f, -0.78f, 0.0f);
    p.QuadTo(-0.30f, -0.42f, 0.0f, -1.0f);
    p.Close();
}

// The top is tucked inside the body drawn before it, so the two overlap without a seam. Both run
// clockwise and unite under the non-zero rule.
void Stem(VectorPath& p, float top) {
    p.MoveTo(0.10f, top);
    p.CubicTo(0.12f, 0.62f, 0.26f, 0.86f, 0.50f, 1.0f);
    p.LineTo(-0.50f, 1.0f);
    p.CubicTo(-0.26f, 0.86f, -0.12f, 0.62f, -0.10f, top);
    p.Close();
}

void Spade(VectorPath& p) {
    p.MoveTo(0.0f, -1.0f);
    p.CubicTo(0.26f, -0.62f, 0.98f, -0.30f, 0.98f, 0.16f);
    p.CubicTo(0.98f, 0.50f, 0.66f, 0.66f, 0.42f, 0.62f);
    p.CubicTo(0.22f, 0.58f, 0.10f, 0.46f, 0.04f, 0.36f);
    p.LineTo(-0.04f, 0.36f);
    p.CubicTo(-0.10f, 0.46f, -0.22f, 0.58f, -0.42f, 0.62f);
    p.CubicTo(-0.66f, 0.66f, -0.98f, 0.50f, -0.98f, 0.16f);
    p.CubicTo(-0.98f, -0.30f, -0.26f, -0.62f, 0.0f, -1.0f);
    p.Close();
    Stem(p, 0.2f);
}

void Club(VectorPath& p) {
    const float r = 0.44f;
    p.AddCircle(0.0f, -0.50f, r);
    p.AddCircle(-0.52f, 0.12f, r);
    p.AddCircle(0.52f, 0.12f, r);
    // Fill the gap where the three leaves meet.
    p.MoveTo(0.0f, -0.3f).LineTo(0.3f, 0.12f).LineTo(0.0f, 0.3f).LineTo(-0.3f, 0.12f).Close();
    Stem(p, 0.1f);
}
} // namespace

void SuitShapes::Add(VectorPath& path, CardSuit suit, float cx, float cy, float size, bool upsideDown) {
    // A size of 40 gives half = 20, so the heart's tip (0, 1) lands 20 below cy, or 20 above when
    // upside down. Negating both axes is a half turn, not a mirror image, so contours keep their
    // direction.
    const float half = size * 0.5f * (upsideDown ? -1.0f : 1.0f);
    const Engine::Affine2D saved = path.Transform();
    path.SetTransform(saved * Engine::Affine2D{half, 0, 0, half, cx, cy});
    switch (suit) {
    case CardSuit::Hearts: Heart(path); break;
    case CardSuit::Diamonds: Diamond(path); break;
    case CardSuit::Spades: Spade(path); break;
    case CardSuit::Clubs: Club(path); break;
    case CardSuit::None: break;
    }
    // Points were mapped as they were added, so restoring the transform doesn't move the symbol.
    path.SetTransform(saved);
}

VectorPath SuitShapes::Make(CardSuit suit, float cx, float cy, float size, bool upsideDown) {
    VectorPath path;
    Add(path, suit, cx, cy, size, upsideDown);
    return path;
}

float SuitShapes::Aspect(CardSuit suit) {
    switch (suit) {
    case CardSuit::Diamonds: return 0.78f;
    case CardSuit::Clubs: return 0.96f;
    default: return 1.0f;
    }
}

} // namespace CorvaneLab
