/*
 * Paints the tutorial's pointing hand from vector shapes laid out in design units. MakeSprite
 * stores a callback that calls Paint with the requested pixel size; Paint scales the design to
 * that size and fills the shapes from back to front: tap rings, shadow, outline, glove, details
 * and cuff. AddGlove gives the shadow, outline and glove the same silhouette, so a change there
 * alters all three.
 */
#include "table/PointingHandPainter.h"

#include "preferences/skins/VectorCanvas.h"
#include "preferences/skins/VectorPath.h"

namespace CorvaneLab {
namespace {

using Engine::Color;

constexpr Color Outline = Color::FromBytes(0x1B, 0x22, 0x1E);
constexpr Color Glove = Color::FromBytes(0xFF, 0xFF, 0xFF);
constexpr Color GloveShade = Color::FromBytes(0xD9, 0xDE, 0xE3);
constexpr Color Cuff = Color::FromBytes(0xE3, 0xC9, 0x8A);
constexpr Color Ring = Color::FromBytes(0xFF, 0xE4, 0x5C);

// The glove's shapes in design units; `grow` widens every shape (the outline is the grown glove).
void AddGlove(VectorPath& p, float fingerTop, float grow) {
    const float g = grow;
    // The height is worked out so that the finger's lower end stays at 128 wherever the tip is: a
    // tip at 26 gives a height of 102, a tip at 36 gives 92. The finger therefore stays joined to
    // the palm, which starts at 104.
    p.AddRoundedRect(63 - g, fingerTop - g, 34 + 2 * g, 118 - fingerTop + 10 + 2 * g, 17 + g); // index finger
    p.AddRoundedRect(38 - g, 104 - g, 100 + 2 * g, 96 + 2 * g, 30 + g);                      // palm
    // The tops lie at 108, 132 and 156 with a height of 26, so neighbours overlap by 2 units and
    // leave no gap.
    for (int i = 0; i < 3; ++i)                                                                // folded fingers
        p.AddRoundedRect(95 - g + 0.0f * i, 108 + 24.0f * i - g, 50 + 2 * g, 26 + 2 * g, 13 + g);
    p.AddRoundedRect(22 - g, 128 - g, 34 + 2 * g, 58 + 2 * g, 17 + g); // thumb
}

Engine::Bitmap Paint(bool tapping, int width, int height) {
    VectorCanvas canvas(width, height);
    // Pixels per design unit on each axis: a width of 320 gives 2. The axes scale separately, so a
    // size with other proportions stretches the hand.
    const Engine::Affine2D scale{width / PointingHandPainter::DesignWidth, 0, 0,
                                 height / PointingHandPainter::DesignHeight, 0, 0};
    // Tapping lowers the tip by 10 units, while the rings below stay centred on the raised
    // fingertip's place.
    const float fingerTop = tapping ? PointingHandPainter::FingertipY + 10 : PointingHandPainter::FingertipY;
    if (tapping) {
        // Rings round the fingertip: the tap.
        for (float r : {20.0f, 30.0f}) {
            VectorPath ring(scale), hole(scale);
            ring.AddCircle(80, PointingHandPainter::FingertipY, r);
            hole.AddCircle(80, PointingHandPainter::FingertipY, r - 4);
            // The reversed inner circle cuts a hole, leaving a band 4 units wide: the first ring
            // covers radii 16 to 20, the second 26 to 30.
            ring.AddReversed(hole);
            canvas.Fill(ring, Ring.WithAlpha(r < 25 ? 0.95f : 0.6f));
        }
    }
    // The shift of 5 right and 7 down is part of the transform and so is in pixels; it is
    // multiplied by the scale to keep its proportion at other sizes.
    VectorPath shadow(Engine::Affine2D{scale.A, 0, 0, scale.D, 5 * scale.A, 7 * scale.D});
    AddGlove(shadow, fingerTop, 5);
    canvas.Fill(shadow, Color{0, 0, 0, 0.28f});
    VectorPath outline(scale);
    // Grown by 5 units and filled before the plain glove, which covers the middle and leaves a rim
    // of 5 units.
    AddGlove(outline, fingerTop, 5);
    canvas.Fill(outline, Outline);
    VectorPath glove(scale);
    AddGlove(glove, fingerTop, 0);
    // The gradient's end points are given in pixels, so they are scaled by hand, while the path's
    // points go through its transform.
    canvas.FillLinear(glove, {0, 60 * scale.D}, Glove, {0, 200 * scale.D}, GloveShade);
    // Creases between the folded fingers and the nail of the index finger.
    for (int i = 1; i < 3; ++i) {
        VectorPath crease(scale);
        crease.AddLine(100, 108 + 24.0f * i, 140, 108 + 24.0f * i, 3);
        canvas.Fill(crease, Outline.WithAlpha(0.55f));
    }
    VectorPath nail(scale);
    nail.AddRoundedRect(70, fingerTop + 6, 20, 16, 8);
    canvas.Fill(nail, GloveShade);
    // Painted last to cover the lower edge of the palm, which ends at 200. The outer shape is 4
    // units larger on each side, and that margin is the cuff's outline.
    VectorPath cuffOutline(scale), cuff(scale);
    cuffOutline.AddRoundedRect(41, 192, 98, 34, 10);
    cuff.AddRoundedRect(45, 196, 90, 26, 8);
    canvas.Fill(cuffOutline, Outline);
    canvas.FillLinear(cuff, {0, 196 * scale.D}, Cuff, {0, 222 * scale.D}, Color::FromBytes(0xB8, 0x97, 0x4E));
    return canvas.Take();
}

} // namespace

Engine::SpritePtr PointingHandPainter::MakeSprite(bool tapping) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = tapping ? "tutorial-hand-tap" : "tutorial-hand";
    sprite->Width = DesignWidth;
    sprite->Height = DesignHeight;
    // The flag is captured by value because the sprite keeps the callback after this method has
    // returned.
    sprite->Paint = [tapping](int width, int height) { return Paint(tapping, width, height); };
    return sprite;
}

} // namespace CorvaneLab
