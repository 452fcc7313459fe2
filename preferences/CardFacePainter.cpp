/*
 * Draws a playing card face into a bitmap from filled vector paths, in design units of 250 by 350
 * with y growing downward. Paint lays down the background, then the corner indices, then a centre
 * chosen by rank: ace, pips or court panel. The helpers share one FaceContext holding the canvas,
 * the style, the scale to pixels and a flip flag; repeating the same coordinates with the flag set
 * draws the half turned about the card's centre. Later fills cover earlier ones, so the order of
 * the calls is part of the picture.
 */
#include "preferences/CardFacePainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "preferences/skins/GlyphPainter.h"
#include "preferences/skins/SuitShapes.h"
#include "preferences/skins/VectorCanvas.h"

namespace CorvaneLab {

namespace {
using Engine::Color;

// Draws in design units (250 x 350), optionally turned half round about the card's centre.
class FaceContext {
public:
    // The two scales are independent, so a canvas that is not 5:7 stretches the face to fill it.
    // At 500 by 700 pixels both are 2.
    FaceContext(VectorCanvas& canvas, const CardFaceStyle& style)
        : Canvas(canvas), Style(style), _sx(canvas.Width() / CardFacePainter::DesignWidth),
          _sy(canvas.Height() / CardFacePainter::DesignHeight) {}

    VectorCanvas& Canvas;
    const CardFaceStyle& Style;

    void SetFlipped(bool flipped) { _flipped = flipped; }
    bool Flipped() const { return _flipped; }

    // The flip flag is read when the path is made, so a path created before SetFlipped keeps its
    // old orientation. The turn happens in design units, before scaling: (27, 13) becomes (223,
    // 337).
    VectorPath Path() const {
        Engine::Affine2D t{_sx, 0, 0, _sy, 0, 0};
        if (_flipped) t = t * Engine::Affine2D{-1, 0, 0, -1, CardFacePainter::DesignWidth, CardFacePainter::DesignHeight};
        return VectorPath(t);
    }
    // Has to match the mapping in Path. Gradient ends and text centres pass through here as bare
    // points and would drift away from the turned shapes if the two differed.
    Engine::Vec2 Pixel(float x, float y) const {
        if (_flipped) {
            x = CardFacePainter::DesignWidth - x;
            y = CardFacePainter::DesignHeight - y;
        }
        return {x * _sx, y * _sy};
    }
    void Text(const std::string& text, const GlyphPainter::Font& font, float cx, float cy, float height, float maxWidth,
              const Color& color) const {
        const auto p = Pixel(cx, cy);
        // Pixel turns just the centre point, so the flag is handed on to turn the letters
        // themselves. Height follows the vertical scale and the width limit the horizontal one.
        GlyphPainter::Shared().Draw(Canvas, text, font, p.X, p.Y, height * _sy, maxWidth * _sx, color, _flipped);
    }
    void Suit(CardSuit suit, float cx, float cy, float size, const Color& color, bool upsideDown = false) const {
        VectorPath p = Path();
        SuitShapes::Add(p, suit, cx, cy, size, upsideDown);
        Canvas.Fill(p, color);
    }
    float ScaleY() const { return _sy; }

private:
    float _sx, _sy;
    bool _flipped = false;
};

Color SuitColor(const CardFaceStyle& style, CardSuit suit) { return style.SuitInk(suit); }

void PaintBackground(FaceContext& f) {
    const auto& s = f.Style;
    const float W = CardFacePainter::DesignWidth, H = CardFacePainter::DesignHeight;
    VectorPath outer = f.Path();
    outer.AddRoundedRect(0.5f, 0.5f, W - 1.0f, H - 1.0f, s.CornerRadius);
    f.Canvas.Fill(outer, s.Border);
    VectorPath inner = f.Path();
    // At least a pixel, so small cards keep a visible edge.
    const float b = std::max(s.BorderWidth, 1.0f / std::max(0.01f, f.ScaleY()));
    // On a card 70 pixels high the scale is 0.2, so b is at least 5 design units, which is one
    // pixel. Both sides are inset, hence 2 * b off the width and height, and taking b off the
    // radius keeps the inner corners concentric with the outer ones.
    inner.AddRoundedRect(0.5f + b, 0.5f + b, W - 1.0f - 2 * b, H - 1.0f - 2 * b, s.CornerRadius - b);
    f.Canvas.FillLinear(inner, f.Pixel(0, 0), s.Background, f.Pixel(W, H), s.BackgroundShade);
}

void PaintIndex(FaceContext& f, const Card& card) {
    const Color color = SuitColor(f.Style, card.CardSuit);
    const std::string label = Card::RankLabel(card.CardType);
    for (bool flipped : {false, true}) {
        f.SetFlipped(flipped);
        // "10" is squeezed to the column width so it keeps clear of the card's edge.
        const float x = 27.0f, top = 13.0f;
        // Centred on 27 with a limit of 35, the label stays between 9.5 and 44.5, left of the
        // court frame that starts at 52.
        f.Text(label, f.Style.IndexFont, x, top + f.Style.IndexHeight * 0.5f, f.Style.IndexHeight, 35.0f, color);
        f.Suit(card.CardSuit, x, top + f.Style.IndexHeight + 9.0f + f.Style.IndexSuitSize * 0.5f, f.Style.IndexSuitSize, color);
    }
    // The flag outlives this call in the shared context; left set, the pips, ace or court panel
    // painted next would start out turned.
    f.SetFlipped(false);
}

// Standard pip places for two to ten: columns left, middle, right and rows from top to bottom.
std::vector<Engine::Vec2> PipPlaces(int rank) {
    const float L = 80.0f, M = 125.0f, R = 170.0f;
    const float top = 66.0f, bottom = 284.0f, mid = 175.0f;
    const float q1 = top + (bottom - top) / 3.0f, q2 = top + 2.0f * (bottom - top) / 3.0f;
    switch (rank) {
    case 2: return {{M, top}, {M, bottom}};
    case 3: return {{M, top}, {M, mid}, {M, bottom}};
    case 4: return {{L, top}, {R, top}, {L, bottom}, {R, bottom}};
    case 5: return {{L, top}, {R, top}, {M, mid}, {L, bottom}, {R, bottom}};
    case 6: return {{L, top}, {R, top}, {L, mid}, {R, mid}, {L, bottom}, {R, bottom}};
    case 7: return {{L, top}, {R, top}, {M, (top + mid) / 2}, {L, mid}, {R, mid}, {L, bottom}, {R, bottom}};
    case 8:
        return {{L, top}, {R, top}, {M, (top + mid) / 2}, {L, mid}, {R, mid}, {M, (mid + bottom) / 2}, {L, bottom}, {R, bottom}};
    case 9: return {{L, top}, {R, top}, {L, q1}, {R, q1}, {M, mid}, {L, q2}, {R, q2}, {L, bottom}, {R, bottom}};
    case 10:
        return {{L, top}, {R, top}, {M, (top + q1) / 2}, {L, q1}, {R, q1}, {L, q2}, {R, q2}, {M, (q2 + bottom) / 2},
                {L, bottom}, {R, bottom}};
    default: return {};
    }
}

void PaintPips(FaceContext& f, const Card& card) {
    const Color color = SuitColor(f.Style, card.CardSuit);
    for (const auto& place : PipPlaces(static_cast<int>(card.CardType))) {
        // Pips below the middle are printed upside down, as on a real deck.
        f.Suit(card.CardSuit, place.X, place.Y, f.Style.PipSize, color, place.Y > 176.0f);
    }
}

void PaintAce(FaceContext& f, const Card& card) {
    const auto& s = f.Style;
    const Color color = SuitColor(s, card.CardSuit);
    const float cx = 125.0f, cy = 175.0f;
    if (card.CardSuit == CardSuit::Spades) {
        // The ace of spades is the ornate one: a larger spade with an inlaid line and a fine ring.
        VectorPath ring = f.Path();
        ring.AddCircle(cx, cy, 82.0f);
        // The inner circle runs the opposite way round, so the windings cancel inside it and the
        // fill leaves a ring 2 units thick, between radii 80 and 82.
        ring.AddReversed([&] {
            VectorPath inner = f.Path();
            inner.AddCircle(cx, cy, 80.0f);
            return inner;
        }());
        f.Canvas.Fill(ring, s.Gold);
        // Three spades are stacked from large to small. The background-coloured one at 1.02 covers
        // the middle of the first, and the last at 0.94 fills most of it again, leaving a thin
        // light line inside the spade.
        f.Suit(card.CardSuit, cx, cy, s.AceSize * 1.22f, color);
        f.Suit(card.CardSuit, cx, cy - 3.0f, s.AceSize * 1.02f, s.Background);
        f.Suit(card.CardSuit, cx, cy - 5.0f, s.AceSize * 0.94f, color);
        return;
    }
    f.Suit(card.CardSuit, cx, cy, s.AceSize, color);
}

// Crowns and caps are drawn in a local box centred on (cx, cy), `w` wide.
void PaintCrown(FaceContext& f, CardType rank, float cx, float cy, float w, const Color& jewel) {
    const auto& s = f.Style;
    const float h = w * 0.62f;
    const float left = cx - w / 2, right = cx + w / 2, base = cy + h / 2, bandTop = base - h * 0.26f;
    VectorPath crown = f.Path();
    if (rank == CardType::King) {
        // The outline goes up the left side, across five points with valleys between them, and
        // down the right. The jewels further down repeat the tip offsets, so a point that is moved
        // needs its jewel moved too.
        crown.MoveTo(left, base).LineTo(left, bandTop);
        crown.LineTo(left - w * 0.04f, cy - h * 0.36f);
        crown.LineTo(cx - w * 0.25f, bandTop - h * 0.12f);
        crown.LineTo(cx - w * 0.14f, cy - h * 0.5f);
        crown.LineTo(cx - w * 0.05f, bandTop - h * 0.14f);
        crown.LineTo(cx, cy - h * 0.62f);
        crown.LineTo(cx + w * 0.05f, bandTop - h * 0.14f);
        crown.LineTo(cx + w * 0.14f, cy - h * 0.5f);
        crown.LineTo(cx + w * 0.25f, bandTop - h * 0.12f);
        crown.LineTo(right + w * 0.04f, cy - h * 0.36f);
        crown.LineTo(right, bandTop).LineTo(right, base).Close();
    } else if (rank == CardType::Queen) {
        crown.MoveTo(left + w * 0.04f, base).LineTo(left + w * 0.04f, bandTop);
        crown.QuadTo(left + w * 0.02f, cy - h * 0.30f, left, cy - h * 0.32f);
        crown.QuadTo(cx - w * 0.20f, cy - h * 0.05f, cx - w * 0.22f, cy - h * 0.40f);
        crown.QuadTo(cx - w * 0.04f, cy - h * 0.12f, cx, cy - h * 0.52f);
        crown.QuadTo(cx + w * 0.04f, cy - h * 0.12f, cx + w * 0.22f, cy - h * 0.40f);
        crown.QuadTo(cx + w * 0.20f, cy - h * 0.05f, right, cy - h * 0.32f);
        crown.QuadTo(right - w * 0.02f, cy - h * 0.30f, right - w * 0.04f, bandTop);
        crown.LineTo(right - w * 0.04f, base).Close();
    } else {
        // The jack's plumed cap: a band, a soft dome and a feather sweeping back.
        crown.MoveTo(left + w * 0.08f, base).LineTo(left + w * 0.08f, bandTop);
        crown.CubicTo(left + w * 0.10f, cy - h * 0.42f, right - w * 0.10f, cy - h * 0.42f, right - w * 0.08f, bandTop);
        crown.LineTo(right - w * 0.08f, base).Close();
        VectorPath feather = f.Path();
        feather.MoveTo(cx + w * 0.10f, cy - h * 0.18f);
        feather.CubicTo(cx + w * 0.30f, cy - h * 0.75f, cx + w * 0.62f, cy - h * 0.80f, cx + w * 0.70f, cy - h * 0.70f);
        feather.CubicTo(cx + w * 0.50f, cy - h * 0.62f, cx + w * 0.32f, cy - h * 0.40f, cx + w * 0.18f, cy - h * 0.12f);
        feather.Close();
        // Filled before the cap, so that the cap covers the root of the feather.
        f.Canvas.FillLinear(feather, f.Pixel(cx, cy), jewel, f.Pixel(cx + w * 0.7f, cy - h * 0.7f), s.Gold);
    }
    f.Canvas.FillLinear(crown, f.Pixel(cx, cy - h * 0.6f), s.Gold, f.Pixel(cx, base), s.GoldShade);
    // Band line and jewels.
    VectorPath band = f.Path();
    band.AddRect(left + w * 0.08f, bandTop + h * 0.06f, w * 0.84f, h * 0.05f);
    f.Canvas.Fill(band, s.GoldShade);
    VectorPath jewels = f.Path();
    if (rank == CardType::King) {
        // Only the middle offset is exactly zero, and it takes the taller tip's height of 0.62 h;
        // its two neighbours use 0.5 h.
        for (float x : {-0.14f, 0.0f, 0.14f}) jewels.AddCircle(cx + w * x, cy - h * (x == 0.0f ? 0.62f : 0.5f), w * 0.045f);
        jewels.AddCircle(left - w * 0.04f, cy - h * 0.36f, w * 0.04f);
        jewels.AddCircle(right + w * 0.04f, cy - h * 0.36f, w * 0.04f);
        f.Canvas.Fill(jewels, s.Gold);
        VectorPath gem = f.Path();
        gem.AddEllipse(cx, base - h * 0.12f, w * 0.07f, h * 0.08f);
        f.Canvas.Fill(gem, jewel);
    } else if (rank == CardType::Queen) {
        for (float x : {-0.22f, 0.22f}) jewels.AddCircle(cx + w * x, cy - h * 0.40f, w * 0.04f);
        jewels.AddCircle(cx, cy - h * 0.52f, w * 0.05f);
        f.Canvas.Fill(jewels, s.Gold);
        VectorPath gem = f.Path();
        // The queen's stone sits above the band, on the body of the crown, unlike those of the
        // king and jack, which lie within it.
        gem.AddEllipse(cx, bandTop - h * 0.10f, w * 0.06f, h * 0.10f);
        f.Canvas.Fill(gem, jewel);
    } else {
        VectorPath gem = f.Path();
        gem.AddCircle(cx, base - h * 0.12f, w * 0.05f);
        f.Canvas.Fill(gem, jewel);
    }
}

// A head-and-shoulders figure in the classic double-ended style, in the current half of the panel.
void PaintFigure(FaceContext& f, const Card& card, const CardFaceStyle::CourtColors& court, const Color& color) {
    const auto& s = f.Style;
    const CardType rank = card.CardType;
    const float cx = 125.0f;
    // Robe with a gold collar and a medallion carrying the suit.
    VectorPath robe = f.Path();
    // The robe runs to 178, past the card's middle at 175, so the two halves overlap and show no
    // gap at the seam.
    robe.MoveTo(cx - 24, 121).CubicTo(cx - 40, 124, cx - 44, 140, cx - 45, 178).LineTo(cx + 45, 178);
    robe.CubicTo(cx + 44, 140, cx + 40, 124, cx + 24, 121).Close();
    f.Canvas.FillLinear(robe, f.Pixel(cx, 121), court.Deep, f.Pixel(cx, 178), Engine::Math::Lerp(court.Deep, s.Black, 0.3f));
    VectorPath trim = f.Path();
    trim.MoveTo(cx - 24, 121).LineTo(cx, 142).LineTo(cx + 24, 121).LineTo(cx + 17, 121).LineTo(cx, 135).LineTo(cx - 17, 121).Close();
    trim.AddLine(cx - 40, 150, cx + 40, 150, 2.2f);
    f.Canvas.Fill(trim, s.Gold);
    VectorPath medal = f.Path();
    medal.AddCircle(cx, 158, 11.5f);
    f.Canvas.Fill(medal, s.Gold);
    VectorPath medalFace = f.Path();
    medalFace.AddCircle(cx, 158, 10.0f);
    f.Canvas.Fill(medalFace, s.Background);
    f.Suit(card.CardSuit, cx, 158.5f, 13.0f, color);

    // Hair behind the face.
    VectorPath hair = f.Path();
    if (rank == CardType::Queen) {
        hair.AddEllipse(cx - 12, 110, 7.5f, 17);
        hair.AddEllipse(cx + 12, 110, 7.5f, 17);
        hair.AddEllipse(cx, 95, 15, 9);
    } else if (rank == CardType::Jack) {
        hair.AddEllipse(cx, 97, 15, 10);
        hair.AddEllipse(cx - 13, 107, 4, 8);
        hair.AddEllipse(cx + 13, 107, 4, 8);
    } else {
        // The face edge drawn next reaches 12.8 units from the centre while these ellipses span 8
        // to 18, so the outer strips remain visible beside it.
        hair.AddEllipse(cx - 13, 104, 5, 10);
        hair.AddEllipse(cx + 13, 104, 5, 10);
    }
    f.Canvas.Fill(hair, court.Hair);
    VectorPath faceEdge = f.Path();
    // Slightly larger than the face laid over it, which leaves a shaded outline 0.8 units wide.
    faceEdge.AddEllipse(cx, 106, 12.8f, 15.8f);
    f.Canvas.Fill(faceEdge, s.SkinShade);
    VectorPath face = f.Path();
    face.AddEllipse(cx, 106, 12.0f, 15.0f);
    f.Canvas.FillLinear(face, f.Pixel(cx, 92), s.Skin, f.Pixel(cx, 121), Engine::Math::Lerp(s.Skin, s.SkinShade, 0.35f));
    VectorPath features = f.Path();
    features.AddEllipse(cx - 4.6f, 104, 1.5f, 1.8f);
    features.AddEllipse(cx + 4.6f, 104, 1.5f, 1.8f);
    features.AddLine(cx - 3, 113.5f, cx + 3, 113.5f, 1.0f);
    f.Canvas.Fill(features, s.Features);
    if (rank == CardType::King) {
        // Beard and moustache.
        VectorPath beard = f.Path();
        beard.MoveTo(cx - 12, 108).CubicTo(cx - 12, 124, cx - 5, 130, cx, 131).CubicTo(cx + 5, 130, cx + 12, 124, cx + 12, 108);
        beard.CubicTo(cx + 8, 116, cx + 4, 117, cx, 116).CubicTo(cx - 4, 117, cx - 8, 116, cx - 12, 108).Close();
        beard.MoveTo(cx - 7, 112).QuadTo(cx, 108, cx + 7, 112).QuadTo(cx, 111, cx - 7, 112).Close();
        f.Canvas.Fill(beard, court.Hair);
    }
    // The crown covers the top of the head: the face starts at 91, while the base lies at about
    // 95.1 for king and queen and 99.4 for the jack, still above the eyes, whose upper edge is at
    // 102.2.
    PaintCrown(f, rank, cx, rank == CardType::Jack ? 87.0f : 81.5f, rank == CardType::Jack ? 40.0f : 44.0f, color);

    // What each one holds: the king a sceptre, the queen a flower, the jack a halberd.
    if (rank == CardType::King) {
        VectorPath sceptre = f.Path();
        sceptre.AddLine(92, 172, 92, 112, 3.0f);
        sceptre.AddCircle(92, 108, 5.0f);
        f.Canvas.FillLinear(sceptre, f.Pixel(88, 100), s.Gold, f.Pixel(96, 172), s.GoldShade);
        VectorPath gem = f.Path();
        gem.AddCircle(92, 108, 2.2f);
        f.Canvas.Fill(gem, color);
    } else if (rank == CardType::Queen) {
        VectorPath stem = f.Path();
        stem.AddLine(157, 150, 160, 124, 1.6f);
        f.Canvas.Fill(stem, Color::FromBytes(0x3C, 0x7A, 0x3E));
        VectorPath petals = f.Path();
        for (int i = 0; i < 5; ++i) {
            // Five petals stand 72 degrees apart. The quarter turn taken off puts the first one
            // straight up, at (160, 115.8), since y grows downward.
            const float a = i * 2.0f * 3.14159265f / 5.0f - 1.5707963f;
            petals.AddCircle(160 + 4.2f * std::cos(a), 120 + 4.2f * std::sin(a), 3.4f);
        }
        f.Canvas.Fill(petals, Engine::Math::Lerp(s.Red, court.Deep, 0.25f)); // a rose, whatever the suit
        VectorPath heart = f.Path();
        heart.AddCircle(160, 120, 2.4f);
        f.Canvas.Fill(heart, s.Gold);
    } else {
        VectorPath shaft = f.Path();
        shaft.AddLine(160, 172, 160, 96, 2.4f);
        f.Canvas.Fill(shaft, court.Hair);
        VectorPath blade = f.Path();
        blade.MoveTo(160, 84).LineTo(164, 96).LineTo(160, 100).LineTo(156, 96).Close();
        blade.MoveTo(161, 97).CubicTo(170, 92, 174, 100, 172, 108).CubicTo(168, 104, 164, 103, 161, 103).Close();
        f.Canvas.FillLinear(blade, f.Pixel(156, 84), s.Silver, f.Pixel(172, 108), Engine::Math::Lerp(s.Silver, s.Black, 0.35f));
    }
}

void PaintCourt(FaceContext& f, const Card& card) {
    const auto& s = f.Style;
    // Any rank other than jack or queen takes the king's colours, matching Paint, which sends
    // every rank above ten here.
    const auto& court = card.CardType == CardType::Jack ? s.Jack : card.CardType == CardType::Queen ? s.Queen : s.King;
    const Color color = SuitColor(s, card.CardSuit);
    // The frame spans 52 to 198 and 48 to 302, centred on (125, 175), so a half turn maps it onto
    // itself and the panel clip fits both halves.
    const float x = 52.0f, y = 48.0f, w = 146.0f, h = 254.0f, r = 9.0f;
    // Frame: deep colour, a gold inlay, then the light panel in two mirrored halves.
    VectorPath frame = f.Path();
    frame.AddRoundedRect(x, y, w, h, r);
    f.Canvas.Fill(frame, court.Deep);
    VectorPath inlay = f.Path();
    inlay.AddRoundedRect(x + 3.0f, y + 3.0f, w - 6.0f, h - 6.0f, r - 2.0f);
    f.Canvas.Fill(inlay, s.Gold);
    VectorPath panel = f.Path();
    // Inset 4.6 against the inlay's 3, so a gold line of 1.6 units stays visible around the panel.
    panel.AddRoundedRect(x + 4.6f, y + 4.6f, w - 9.2f, h - 9.2f, r - 3.0f);
    // From here until PopClip, drawing is confined to the panel, which lets the sheen lines, robes
    // and divider overrun its edges. Push and pop must stay paired.
    f.Canvas.PushClip(panel);
    const std::string letter = Card::RankLabel(card.CardType);
    for (bool flipped : {false, true}) {
        f.SetFlipped(flipped);
        VectorPath half = f.Path();
        half.AddRect(x, y, w, h / 2);
        // The gradient ends turn with the flag, so both halves darken from their outer edge
        // towards the middle of the card.
        f.Canvas.FillLinear(half, f.Pixel(0, y), court.Light, f.Pixel(0, y + h / 2), Engine::Math::Lerp(court.Light, court.Deep, 0.22f));
        // Diagonal sheen lines give the panel a woven, printed feel.
        VectorPath lines = f.Path();
        // The lines slope down to the left at 45 degrees. To reach the right-hand end of the
        // middle line one has to start at d = 146 + 127 = 273, well past the panel's side, so the
        // range overshoots and the clip trims the rest.
        for (float d = -h; d < w + h; d += 9.0f) lines.AddLine(x + d, y, x + d - h / 2, y + h / 2, 0.8f);
        f.Canvas.Fill(lines, court.Deep.WithAlpha(0.10f));
        PaintFigure(f, card, court, color);
        f.Text(letter, s.CourtFont, 72.0f, 80.0f, 24.0f, 26.0f, color);
        f.Suit(card.CardSuit, 72.0f, 102.0f, 15.0f, color);
        // Corner flourishes.
        VectorPath flourish = f.Path();
        // These lozenges span 56 to 68 and end where the 24-unit letter centred on 80 begins.
        for (float fx : {x + 14.0f, x + w - 14.0f}) {
            flourish.MoveTo(fx, y + 8.0f).LineTo(fx + 5.0f, y + 14.0f).LineTo(fx, y + 20.0f).LineTo(fx - 5.0f, y + 14.0f).Close();
        }
        f.Canvas.Fill(flourish, court.Deep);
    }
    f.SetFlipped(false);
    // The dividing line with a small lozenge in its middle.
    VectorPath divider = f.Path();
    // Drawn after both halves so that it hides their seam, and still under the clip so that its
    // ends stop at the panel edge.
    divider.AddRect(x, 175.0f - 0.9f, w, 1.8f);
    divider.MoveTo(125.0f, 167.0f).LineTo(133.0f, 175.0f).LineTo(125.0f, 183.0f).LineTo(117.0f, 175.0f).Close();
    f.Canvas.Fill(divider, court.Deep);
    VectorPath lozenge = f.Path();
    lozenge.MoveTo(125.0f, 170.5f).LineTo(129.5f, 175.0f).LineTo(125.0f, 179.5f).LineTo(120.5f, 175.0f).Close();
    f.Canvas.Fill(lozenge, s.Gold);
    f.Canvas.PopClip();
}
} // namespace

Engine::Bitmap CardFacePainter::Paint(const Card& card, int width, int height, const CardFaceStyle& style) {
    // A zero or negative size becomes one pixel, which also keeps the scales in FaceContext above
    // zero.
    VectorCanvas canvas(std::max(1, width), std::max(1, height));
    FaceContext f(canvas, style);
    PaintBackground(f);
    // An undefined card gets the background alone, a blank face.
    if (card.IsDefined()) {
        PaintIndex(f, card);
        const int rank = static_cast<int>(card.CardType);
        if (rank == 1) PaintAce(f, card);
        else if (rank <= 10) PaintPips(f, card);
        else PaintCourt(f, card);
    }
    return canvas.Take();
}

Engine::SpritePtr CardFacePainter::MakeSprite(const Card& card, const CardFaceStyle& style, const std::string& skinId) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = "card-" + skinId + "-" + Card::RankLabel(card.CardType) + "-" + std::to_string(static_cast<int>(card.CardSuit));
    sprite->Width = DesignWidth;
    sprite->Height = DesignHeight;
    // Nothing is painted yet. The card and style are captured by value, so the sprite can paint
    // later, at any size, without depending on the caller's style object still being alive or
    // unchanged.
    sprite->Paint = [card, style](int width, int height) { return Paint(card, width, height, style); };
    return sprite;
}

} // namespace CorvaneLab
