/*
 * Paints a tier's badge from its icon name: a metal-coloured shield with a rim, a gloss, rows of
 * stars and, for "master", a crown. The name selects colours and star count from a table. The
 * layers are painted from back to front, so the order of the fills matters. MakeSprite wraps the
 * painting in a callback that takes the size wanted.
 */
#include "online/TierIconPainter.h"

#include <memory>

#include "online/ShapePainter.h"

namespace CorvaneLab {

namespace {

struct Metal {
    const char* Name;
    Engine::Color Light;
    Engine::Color Dark;
    int Stars;
};

const Metal Metals[] = {
    {"bronze", {0.93f, 0.62f, 0.38f, 1}, {0.55f, 0.30f, 0.14f, 1}, 1},
    {"silver", {0.93f, 0.95f, 0.98f, 1}, {0.52f, 0.57f, 0.64f, 1}, 2},
    {"gold", {1.00f, 0.89f, 0.42f, 1}, {0.78f, 0.52f, 0.06f, 1}, 3},
    {"platinum", {0.80f, 0.97f, 0.95f, 1}, {0.30f, 0.60f, 0.62f, 1}, 4},
    {"diamond", {0.72f, 0.86f, 1.00f, 1}, {0.22f, 0.40f, 0.85f, 1}, 5},
    {"master", {0.92f, 0.66f, 1.00f, 1}, {0.45f, 0.16f, 0.62f, 1}, 6},
};

const Metal& Find(const std::string& icon) {
    // An unknown name gets this plain grey shield without stars, so Paint has a metal in every
    // case.
    static const Metal plain{"", {0.8f, 0.8f, 0.8f, 1}, {0.4f, 0.4f, 0.4f, 1}, 0};
    for (const Metal& metal : Metals)
        if (icon == metal.Name) return metal;
    return plain;
}

} // namespace

Engine::Bitmap TierIconPainter::Paint(const std::string& icon, int width, int height) {
    using S = ShapePainter;
    const Metal& metal = Find(icon);
    ShapePainter p(width, height);
    // Shield: a rounded top box joined to a point below.
    const S::Distance shield = [](float outset) {
        // The box spans y 0.12 to 0.60 and the wedge ends in a tip at 0.96. The wedge widens
        // without end upwards, so it is cut at y 0.35 to keep it from showing beside the box.
        return S::Union(S::RoundedBox(0.5f, 0.36f, 0.36f + outset, 0.24f + outset, 0.08f),
                        S::Intersect([outset](float x, float y) { return (std::abs(x - 0.5f) * 1.67f + y) * 0.5f - (0.96f + outset) * 0.5f; },
                                     [](float, float y) { return 0.35f - y; }));
    }(0.0f);
    const S::Distance rim = [](float outset) {
        // The same outline grown by the outset: the half width goes from 0.36 to 0.39 and the tip
        // from 0.96 to 1.02.
        return S::Union(S::RoundedBox(0.5f, 0.36f, 0.36f + outset, 0.24f + outset, 0.08f + outset),
                        S::Intersect([outset](float x, float y) { return (std::abs(x - 0.5f) * 1.67f + y) * 0.5f - (0.96f + outset * 2) * 0.5f; },
                                     [](float, float y) { return 0.35f - y; }));
    }(0.03f);
    p.Fill(rim, {0, 0, 0, 0.35f});
    p.FillVertical(rim, metal.Dark, metal.Dark, 0, 1);
    p.FillVertical(shield, metal.Light, metal.Dark, 0.1f, 0.95f);
    // Intersected with the shield so that the gloss does not spill onto the rim.
    p.Fill(S::Intersect(shield, S::Ellipse(0.38f, 0.2f, 0.22f, 0.08f)), {1, 1, 1, 0.35f});
    // Stars in one or two rows.
    const int stars = metal.Stars;
    // Up to three stars share one row; more are split with the odd one on top, so 5 gives 3 and 2.
    const int top = stars > 3 ? (stars + 1) / 2 : stars;
    for (int i = 0; i < stars; ++i) {
        const bool first = i < top;
        const int inRow = first ? top : stars - top;
        const int at = first ? i : i - top;
        // Centres the row on 0.5: three stars stand at 0.33, 0.50 and 0.67, two at 0.415 and
        // 0.585.
        const float x = 0.5f + (static_cast<float>(at) - (static_cast<float>(inRow) - 1) / 2) * 0.17f;
        const float y = stars > 3 ? (first ? 0.36f : 0.55f) : 0.45f;
        // A slightly larger, lower dark star goes first as the shadow. The turn of -90 degrees
        // points a tip upwards.
        p.Fill(S::Star(x, y + 0.01f, 0.085f, 0.038f, 5, -90), {0, 0, 0, 0.3f});
        p.Fill(S::Star(x, y, 0.08f, 0.035f, 5, -90), {1, 1, 0.93f, 1});
    }
    if (icon == "master") {
        const S::Distance crown = S::Union(S::RoundedBox(0.5f, 0.12f, 0.16f, 0.035f, 0.01f),
                                           S::Union(S::Polygon(0.37f, 0.07f, 0.05f, 3, -90),
                                                    S::Union(S::Polygon(0.5f, 0.05f, 0.06f, 3, -90),
                                                             S::Polygon(0.63f, 0.07f, 0.05f, 3, -90))));
        p.Fill(crown, {1.0f, 0.84f, 0.25f, 1});
    }
    // Result returns a reference, so the move avoids copying the pixels of a painter that ends
    // here.
    return std::move(p.Result());
}

Engine::SpritePtr TierIconPainter::MakeSprite(const std::string& icon) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = "tier-" + icon;
    sprite->Width = 160;
    sprite->Height = 180;
    // The name is captured by value, as the callback can run after the argument is gone.
    sprite->Paint = [icon](int width, int height) { return TierIconPainter::Paint(icon, width, height); };
    return sprite;
}

} // namespace CorvaneLab
