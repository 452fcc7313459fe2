/*
 * Paints each emoji from simple shapes in a unit square, where x and y run from 0 to 1 and y grows
 * downwards. The sprite holds a callback rather than pixels, and each call of it paints a fresh
 * bitmap of the size asked for. Every emoji starts from the same face; its features go on top, so
 * the order of the fills decides what covers what.
 */
#include "online/EmojiPainter.h"

#include <memory>
#include <string>

#include "online/ShapePainter.h"

namespace CorvaneLab {

namespace {

using S = ShapePainter;
const Engine::Color Ink{0.36f, 0.20f, 0.06f, 1};
const Engine::Color Mouth{0.55f, 0.12f, 0.10f, 1};
const Engine::Color Tongue{0.96f, 0.45f, 0.52f, 1};
const Engine::Color Tear{0.35f, 0.70f, 0.98f, 0.95f};
const Engine::Color Red{0.90f, 0.13f, 0.22f, 1};
const Engine::Color Glass{0.10f, 0.10f, 0.14f, 1};

void Face(ShapePainter& p) {
    p.Fill(S::Circle(0.5f, 0.53f, 0.45f), {0, 0, 0, 0.25f}); // shadow
    p.Fill(S::Circle(0.5f, 0.5f, 0.46f), {0.80f, 0.50f, 0.05f, 1});
    p.FillVertical(S::Circle(0.5f, 0.5f, 0.43f), {1.0f, 0.90f, 0.35f, 1}, {0.98f, 0.68f, 0.12f, 1}, 0.08f, 0.93f);
    p.Fill(S::Ellipse(0.38f, 0.22f, 0.14f, 0.06f), {1, 1, 1, 0.35f}); // shine
}

void HappyEyes(ShapePainter& p) {
    p.Fill(S::Arc(0.34f, 0.42f, 0.08f, 180, 360, 0.045f), Ink);
    p.Fill(S::Arc(0.66f, 0.42f, 0.08f, 180, 360, 0.045f), Ink);
}

// The eyes are taller than wide: the default r of 0.055 gives a vertical radius of about 0.074.
void DotEyes(ShapePainter& p, float r = 0.055f) {
    p.Fill(S::Ellipse(0.35f, 0.40f, r, r * 1.35f), Ink);
    p.Fill(S::Ellipse(0.65f, 0.40f, r, r * 1.35f), Ink);
}

// The half-plane top - y is negative below top, so the intersection keeps the lower half of the
// ellipse. With top 0.58 and depth 0.2 the mouth runs from y 0.58 to 0.78, the tongue is a circle
// of radius 0.13 around y 0.78, and the teeth fill the strip down to 0.615. Both are intersected
// with the mouth so that they can't spill onto the face.
void OpenSmile(ShapePainter& p, float top, float depth) {
    const S::Distance mouth = S::Intersect(S::Ellipse(0.5f, top, 0.24f, depth), [top](float, float y) { return top - y; });
    p.Fill(mouth, Mouth);
    p.Fill(S::Intersect(mouth, S::Circle(0.5f, top + depth, depth * 0.65f)), Tongue);
    p.Fill(S::Intersect(mouth, [top](float, float y) { return y - (top + 0.035f); }), {1, 1, 1, 1}); // teeth
}

void Paint(ShapePainter& p, EmojiType type) {
    Face(p);
    // There is no default case: a value outside the enum leaves the bare face.
    switch (type) {
    case EmojiType::Laughing:
        HappyEyes(p);
        OpenSmile(p, 0.58f, 0.2f);
        break;
    case EmojiType::Sad:
        p.Fill(S::Capsule(0.26f, 0.30f, 0.40f, 0.26f, 0.035f), Ink);
        p.Fill(S::Capsule(0.60f, 0.26f, 0.74f, 0.30f, 0.035f), Ink);
        DotEyes(p);
        p.Fill(S::Arc(0.5f, 0.82f, 0.17f, 215, 325, 0.05f), Ink);
        // The union makes drop and trail one shape; filled apart, the translucent colour would
        // blend twice where they overlap.
        p.Fill(S::Union(S::Circle(0.31f, 0.60f, 0.045f), S::Capsule(0.31f, 0.50f, 0.31f, 0.58f, 0.02f)), Tear);
        break;
    case EmojiType::Surprised:
        p.Fill(S::Arc(0.35f, 0.32f, 0.09f, 210, 330, 0.035f), Ink);
        p.Fill(S::Arc(0.65f, 0.32f, 0.09f, 210, 330, 0.035f), Ink);
        p.Fill(S::Circle(0.35f, 0.43f, 0.065f), {1, 1, 1, 1});
        p.Fill(S::Circle(0.65f, 0.43f, 0.065f), {1, 1, 1, 1});
        // The pupils go on after the whites, which would otherwise cover them.
        DotEyes(p, 0.035f);
        p.Fill(S::Ellipse(0.5f, 0.70f, 0.09f, 0.11f), Mouth);
        break;
    case EmojiType::Cool:
        p.Fill(S::Union(S::RoundedBox(0.33f, 0.42f, 0.15f, 0.09f, 0.05f), S::RoundedBox(0.67f, 0.42f, 0.15f, 0.09f, 0.05f)),
               Glass);
        p.Fill(S::Capsule(0.12f, 0.37f, 0.88f, 0.37f, 0.035f), Glass);
        p.Fill(S::Capsule(0.25f, 0.38f, 0.31f, 0.38f, 0.025f), {1, 1, 1, 0.55f});
        p.Fill(S::Capsule(0.59f, 0.38f, 0.65f, 0.38f, 0.025f), {1, 1, 1, 0.55f});
        // 30 to 120 degrees is not symmetric about 90, unlike the 25 to 155 of the other smiles,
        // which makes this one lopsided.
        p.Fill(S::Arc(0.48f, 0.56f, 0.2f, 30, 120, 0.045f), Ink);
        break;
    case EmojiType::InLove:
        p.Fill(S::Heart(0.33f, 0.42f, 0.26f), Red);
        p.Fill(S::Heart(0.67f, 0.42f, 0.26f), Red);
        p.Fill(S::Arc(0.5f, 0.55f, 0.22f, 25, 155, 0.05f), Ink);
        break;
    case EmojiType::Tongue:
        p.Fill(S::Ellipse(0.35f, 0.40f, 0.055f, 0.075f), Ink);
        p.Fill(S::Arc(0.66f, 0.43f, 0.075f, 180, 360, 0.045f), Ink);
        p.Fill(S::Arc(0.5f, 0.52f, 0.22f, 25, 155, 0.05f), Ink);
        p.Fill(S::Union(S::Circle(0.56f, 0.80f, 0.09f), S::RoundedBox(0.56f, 0.74f, 0.09f, 0.05f, 0.02f)), Tongue);
        p.Fill(S::Capsule(0.56f, 0.72f, 0.56f, 0.82f, 0.015f), {0.80f, 0.25f, 0.35f, 1});
        break;
    case EmojiType::Rofl:
        HappyEyes(p);
        OpenSmile(p, 0.56f, 0.22f);
        for (float side : {0.15f, 0.85f})
            p.Fill(S::Union(S::Circle(side, 0.55f, 0.06f), S::Capsule(side, 0.42f, side, 0.52f, 0.03f)), Tear);
        break;
    case EmojiType::Kiss:
        p.Fill(S::Arc(0.34f, 0.40f, 0.08f, 20, 160, 0.045f), Ink);
        p.Fill(S::Arc(0.66f, 0.40f, 0.08f, 20, 160, 0.045f), Ink);
        // 270 to 450 is a half turn through 360. The centres are two radii apart, so the two arcs
        // meet at y 0.69.
        p.Fill(S::Arc(0.5f, 0.64f, 0.05f, 270, 450, 0.045f), Ink);
        p.Fill(S::Arc(0.5f, 0.74f, 0.05f, 270, 450, 0.045f), Ink);
        p.Fill(S::Heart(0.80f, 0.72f, 0.2f), Red);
        break;
    }
}

} // namespace

Engine::Bitmap EmojiPainter::Paint(EmojiType type, int width, int height) {
    ShapePainter painter(width, height);
    // The qualified name is needed: a plain Paint would find the static member, not the drawing
    // function above.
    CorvaneLab::Paint(painter, type);
    return std::move(painter.Result());
}

Engine::SpritePtr EmojiPainter::MakeSprite(EmojiType type) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = "emoji-" + std::string(EmojiTypeName(type));
    sprite->Width = 128;
    sprite->Height = 128;
    // Only the type is captured, by value, so the callback depends on neither the sprite nor the
    // caller.
    sprite->Paint = [type](int width, int height) { return EmojiPainter::Paint(type, width, height); };
    return sprite;
}

} // namespace CorvaneLab
