/*
 * Draws the card back as layers of vector fills and wraps the painter in a sprite that can be
 * repainted at any requested size. Shapes are laid out in the design units of CardFacePainter and
 * scaled to the canvas by one transform. Order matters, because later fills cover earlier ones:
 * border, margin, field, lattice, frames, medallion. Rings and frames are an outer outline with a
 * reversed inner one.
 */
#include "preferences/skins/CardBackPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "preferences/CardFacePainter.h"
#include "preferences/skins/SuitShapes.h"
#include "preferences/skins/VectorCanvas.h"

namespace CorvaneLab {

namespace {
// The reversed inner ellipse cuts the middle out, so a fill inks only the band between the two.
// Width has to stay below both radii: 58 by 78 with width 2.4 leaves an inner ellipse of 55.6 by
// 75.6.
VectorPath RingPath(const Engine::Affine2D& t, float cx, float cy, float rx, float ry, float width) {
    VectorPath ring(t);
    ring.AddEllipse(cx, cy, rx, ry);
    VectorPath inner(t);
    inner.AddEllipse(cx, cy, rx - width, ry - width);
    ring.AddReversed(inner);
    return ring;
}

// The inner rectangle is inset by width on every side, hence twice the width off each dimension.
// Its corner radius shrinks by the same amount to keep the band even round the corners, and stops
// at 0, which gives square inner corners.
VectorPath FramePath(const Engine::Affine2D& t, float x, float y, float w, float h, float r, float width) {
    VectorPath frame(t);
    frame.AddRoundedRect(x, y, w, h, r);
    VectorPath inner(t);
    inner.AddRoundedRect(x + width, y + width, w - 2 * width, h - 2 * width, std::max(0.0f, r - width));
    frame.AddReversed(inner);
    return frame;
}
} // namespace

Engine::Bitmap CardBackPainter::Paint(int width, int height, const CardBackStyle& s) {
    // A zero or negative size is raised to 1, which also keeps the scales below above zero.
    VectorCanvas canvas(std::max(1, width), std::max(1, height));
    const float W = CardFacePainter::DesignWidth, H = CardFacePainter::DesignHeight;
    // The axes scale separately, so a size of other proportions stretches the design instead of
    // leaving bars.
    const float sx = canvas.Width() / W, sy = canvas.Height() / H;
    const Engine::Affine2D t{sx, 0, 0, sy, 0, 0};
    // Paths carry the transform themselves, but gradient end points are passed to FillLinear in
    // canvas pixels and are scaled here.
    auto px = [&](float x, float y) { return Engine::Vec2{x * sx, y * sy}; };

    // The border is not stroked: the whole card is filled with its colour, and the margin then
    // covers all but a rim of 2.1 - 0.5 = 1.6 units.
    VectorPath outer(t);
    outer.AddRoundedRect(0.5f, 0.5f, W - 1, H - 1, s.CornerRadius);
    canvas.Fill(outer, s.Border);
    VectorPath margin(t);
    margin.AddRoundedRect(2.1f, 2.1f, W - 4.2f, H - 4.2f, s.CornerRadius - 1.6f);
    canvas.Fill(margin, s.Margin);

    const float m = s.MarginWidth;
    // With the default radius 14 and margin 11 the field's corner radius is 14 - 6.6 = 7.4; wide
    // margins stop at 2.
    const float fx = m, fy = m, fw = W - 2 * m, fh = H - 2 * m, fr = std::max(2.0f, s.CornerRadius - m * 0.6f);
    VectorPath field(t);
    field.AddRoundedRect(fx, fy, fw, fh, fr);
    canvas.FillLinear(field, px(0, fy), s.Field, px(0, fy + fh), s.FieldShade);

    // The clip holds until PopClip, so lattice lines and knots that overshoot the field do not
    // mark the margin.
    canvas.PushClip(field);
    // Lattice of two diagonal line sets, with a small diamond at every crossing.
    const float d = s.LatticeSpacing;
    VectorPath lattice(t);
    // Each line shifts sideways by H on its way down, so starts from -H to W + H are needed for
    // both slants to reach every part of the card.
    for (float k = -H; k < W + H; k += d) {
        lattice.AddLine(k, 0, k + H, H, 1.3f);
        lattice.AddLine(k, 0, k - H, H, 1.3f);
    }
    canvas.Fill(lattice, s.Lattice.WithAlpha(0.75f));
    VectorPath knots(t);
    // The same start and step as the lines puts each knot on a crossing. For example, a = 20 and b
    // = 60 meet at x = 40, y = 20.
    for (float a = -H; a < W + H; a += d) {
        for (float b = -H; b < W + H; b += d) {
            // Line x - y = a meets line x + y = b here.
            const float x = (a + b) / 2, y = (b - a) / 2;
            // The slack of 4 is more than a knot's half size of 2.4, so a knot that only partly
            // reaches into the card is kept.
            if (x < -4 || x > W + 4 || y < -4 || y > H + 4) continue;
            knots.MoveTo(x, y - 2.4f).LineTo(x + 2.4f, y).LineTo(x, y + 2.4f).LineTo(x - 2.4f, y).Close();
        }
    }
    canvas.Fill(knots, s.Accent.WithAlpha(0.55f));

    // Inner gold frame, with a second finer one inside it.
    canvas.Fill(FramePath(t, fx + 7, fy + 7, fw - 14, fh - 14, std::max(2.0f, fr - 4), 2.0f), s.Accent);
    canvas.Fill(FramePath(t, fx + 12, fy + 12, fw - 24, fh - 24, std::max(2.0f, fr - 6), 0.9f), s.Accent.WithAlpha(0.8f));

    // Medallion: a field-coloured oval with gold rings and the four suits round a centre star.
    const float cx = W / 2, cy = H / 2;
    // The oval is filled first to hide the lattice behind the suits, and runs the field's gradient
    // over its own height.
    VectorPath oval(t);
    oval.AddEllipse(cx, cy, 58, 78);
    canvas.FillLinear(oval, px(cx, cy - 78), s.Field, px(cx, cy + 78), s.FieldShade);
    canvas.Fill(RingPath(t, cx, cy, 58, 78, 2.4f), s.Accent);
    canvas.Fill(RingPath(t, cx, cy, 52, 72, 0.9f), s.Accent.WithAlpha(0.8f));
    const struct {
        CardSuit Suit;
        float X, Y;
        bool Turned;
    } suits[] = {{CardSuit::Spades, cx, cy - 40, false},
                 {CardSuit::Hearts, cx + 28, cy, false},
                 {CardSuit::Clubs, cx, cy + 40, true},
                 {CardSuit::Diamonds, cx - 28, cy, false}};
    for (const auto& suit : suits) {
        VectorPath p(t);
        SuitShapes::Add(p, suit.Suit, suit.X, suit.Y, 24.0f, suit.Turned);
        canvas.Fill(p, s.Accent);
    }
    VectorPath star(t);
    // Each turn adds an outer point at radius 11 and, 22.5 degrees on, an inner one at 4.5, which
    // makes eight rays. The first point lies straight right of the centre.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4.0f, b = a + 3.14159265f / 8.0f;
        const float r1 = 11.0f, r2 = 4.5f;
        if (i == 0) star.MoveTo(cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        else star.LineTo(cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        star.LineTo(cx + r2 * std::cos(b), cy + r2 * std::sin(b));
    }
    star.Close();
    canvas.Fill(star, s.Accent);
    canvas.PopClip();
    return canvas.Take();
}

Engine::SpritePtr CardBackPainter::MakeSprite(const CardBackStyle& style, const std::string& skinId) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = "card-back-" + skinId;
    sprite->Width = CardFacePainter::DesignWidth;
    sprite->Height = CardFacePainter::DesignHeight;
    // The style is captured by copy, so the sprite can still paint after the caller's style is
    // gone. Its Width and Height stay in design units whatever size is painted.
    sprite->Paint = [style](int width, int height) { return Paint(width, height, style); };
    return sprite;
}

} // namespace CorvaneLab
