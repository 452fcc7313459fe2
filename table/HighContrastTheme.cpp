/*
 * Walks object trees and recolours their graphics, keeping a memo on each object that has any.
 * Apply hands each root to Walk, which records a graphic's present look, lets Restyle change it,
 * then records the result. Restyle picks colours through Surface and ScaledTo, both steered by
 * Luminance. The recorded result drives later walks: turning on skips a graphic that still matches
 * it, and turning off restores just the properties that still match it.
 */
#include "table/HighContrastTheme.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

using Engine::Color;
using Engine::Gradient;

// How a graphic looked before the look and as the look left it. Kept by its index among the
// object's graphics, so a clone of the object (a pooled card) carries a memo that fits it.
struct GraphicMemo {
    // Position in the list GetComponents<Engine::Graphic>() returns; Walk uses the same order to
    // write and to read it.
    std::size_t Index = 0;
    Color Colour;
    std::optional<Gradient> Fill;
    float BorderWidth = 0;
    Color Border;
    // Read back from the graphic after Restyle, so later comparisons use what the graphic itself
    // reports.
    Color AppliedColour;
    std::optional<Gradient> AppliedFill;
    float AppliedBorderWidth = 0;
    Color AppliedBorder;
};

// Holds values and indices but no pointers, so the copy made by Clone describes the cloned
// object's own graphics.
class HighContrastMemo : public Engine::Component {
public:
    std::vector<GraphicMemo> Graphics;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HighContrastMemo>(*this); }
};

// The tolerance absorbs float rounding and stays far below one 8-bit colour step (1/255, about
// 0.004).
bool Same(const Color& a, const Color& b) {
    return std::fabs(a.R - b.R) < 1e-4f && std::fabs(a.G - b.G) < 1e-4f && std::fabs(a.B - b.B) < 1e-4f &&
           std::fabs(a.A - b.A) < 1e-4f;
}
// Past the first test both are set or both are empty, so checking a alone is enough before reading
// either.
bool Same(const std::optional<Gradient>& a, const std::optional<Gradient>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (Same(a->Start, b->Start) && Same(a->End, b->End) && a->Direction == b->Direction);
}

// Opaque colour from 0xRRGGBB: 0x123524 gives 18/255, 53/255 and 36/255, about 0.07, 0.21 and
// 0.14.
Color Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// Dark surfaces end at this luminance or below (white text on them reaches 6:1), light ones at or
// above the other (black text reaches 15:1).
constexpr float DarkSurface = 0.12f;
constexpr float LightSurface = 0.72f;
constexpr float LightInk = 0.35f;
// Against the lightest dark surface this gives (0.72 + 0.05) / (0.12 + 0.05), about 4.53:1.
constexpr float LightText = 0.72f;

// Finds by bisection the smallest shift that brings the colour to the target luminance; a colour
// already on the right side comes back unchanged. White darkened to 0.12 ends as a grey of about
// 0.38 per channel. Alpha is kept.
Color ScaledTo(const Color& colour, float targetLuminance, bool darker) {
    if (darker ? HighContrastTheme::Luminance(colour) <= targetLuminance
               : HighContrastTheme::Luminance(colour) >= targetLuminance)
        return colour;
    // Darker: towards black keeping the hue; lighter: towards white.
    float lo = 0, hi = 1;
    // Darker: t = 0 is black and t = 1 the colour itself. Lighter: t = 0 is the colour and t = 1
    // white. Luminance rises with t in both cases, which the bisection relies on.
    auto at = [&](float t) {
        return darker ? Color{colour.R * t, colour.G * t, colour.B * t, colour.A}
                      : Color{colour.R + (1 - colour.R) * t, colour.G + (1 - colour.G) * t, colour.B + (1 - colour.B) * t,
                              colour.A};
    };
    // Twenty halvings narrow t to about one millionth. Throughout, one end meets the target and
    // the other does not: lo meets it when darkening, hi when lightening.
    for (int i = 0; i < 20; ++i) {
        const float mid = (lo + hi) / 2;
        const float l = HighContrastTheme::Luminance(at(mid));
        if (darker ? l > targetLuminance : l < targetLuminance) (darker ? hi : lo) = mid;
        else (darker ? lo : hi) = mid;
    }
    // Returns the end that meets the target, so rounding never leaves the result on the wrong side
    // of it.
    return at(darker ? lo : hi);
}

// Brings a surface to the dark or light limit. For dark ones an alpha of 0.5 becomes 0.92, while
// 0.1 stays, so a nearly invisible layer does not turn into a solid block. Light surfaces keep
// their alpha.
Color Surface(const Color& colour, bool dark) {
    Color out = ScaledTo(colour, dark ? DarkSurface : LightSurface, dark);
    // A see-through shade lets the felt's pattern through behind text: close it.
    if (dark && out.A >= 0.15f) out.A = std::max(out.A, 0.92f);
    return out;
}

bool IsCardPicture(const std::string& name) { return name == "Face" || name == "Back" || name == "Deck"; }
// Looks kept as they are: shadows and glows are not surfaces, meld frames and switch knobs carry
// their meaning in their colour.
bool IsKept(const std::string& name) {
    return name == "Shadow" || name == "Glow" || name == "Highlight" || name == "Circle" || name == "Vfx" ||
           name == "Confetti" || name == "Burst";
}

// Computes the look from the memo's recorded values and writes it to the graphic, so the memo must
// be filled first. Text is handled before any name is checked, so text on a kept object is
// restyled too. A graphic that is neither text nor image is left alone.
void Restyle(Engine::Object& object, Engine::Graphic& graphic, GraphicMemo& memo) {
    const std::string& name = object.Name();
    if (auto* text = dynamic_cast<Engine::Text*>(&graphic)) {
        // Light ink stays in its hue (suit and state colours keep telling apart) but bright enough for
        // 4.5:1 on the lightest dark surface; dark ink goes black.
        const bool light = HighContrastTheme::Luminance(memo.Colour) >= LightInk;
        // Full alpha, because see-through ink would blend with the surface and lose contrast.
        Color ink = memo.Colour;
        ink.A = 1.0f;
        text->SetColor(light ? ScaledTo(ink, LightText, false) : Color::Black());
        return;
    }
    auto* image = dynamic_cast<Engine::Image*>(&graphic);
    if (image == nullptr) return;
    const bool isButton = object.GetComponent<Engine::Button>() || object.GetComponent<UIButton>();
    if (name == "Felt") {
        // Starting from the recorded gradient keeps its direction; just the two end colours are
        // replaced.
        Gradient felt = memo.Fill.value_or(Gradient{});
        felt.Start = Hex(HighContrastTheme::FeltCentre);
        felt.End = Hex(HighContrastTheme::FeltEdge);
        image->SetGradient(felt);
    } else if (!image->GetSprite() && !IsKept(name)) {
        if (memo.Fill) {
            // One decision for both ends, from their mean, so a gradient never splits into a dark
            // and a light half: ends of 0.2 and 0.6 average 0.4, and both go dark.
            const float l = (HighContrastTheme::Luminance(memo.Fill->Start) + HighContrastTheme::Luminance(memo.Fill->End)) / 2;
            const bool dark = l < 0.45f;
            Gradient fill = *memo.Fill;
            fill.Start = Surface(fill.Start, dark);
            fill.End = Surface(fill.End, dark);
            image->SetGradient(fill);
        } else {
            image->SetColor(Surface(memo.Colour, HighContrastTheme::Luminance(memo.Colour) < 0.45f));
        }
    }
    // An image with a sprite keeps its colours but can still reach the outline below. A border of
    // 1 grows to 3, one of 5 stays 5, and buttons and card pictures get one even if they had none.
    if (IsKept(name)) return;
    if (memo.BorderWidth > 0 || isButton || IsCardPicture(name))
        image->SetBorder(std::max(memo.BorderWidth, HighContrastTheme::OutlineWidth), Color::White());
}

// Handles one object, then its children, whether or not the object has graphics itself.
void Walk(Engine::Object& object, bool on) {
    HighContrastMemo* memo = object.GetComponent<HighContrastMemo>();
    const std::vector<Engine::Graphic*> graphics = object.GetComponents<Engine::Graphic>();
    if (on && !graphics.empty()) {
        if (memo == nullptr) memo = object.AddComponent<HighContrastMemo>();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            Engine::Graphic* graphic = graphics[i];
            auto* image = dynamic_cast<Engine::Image*>(graphic);
            auto found = std::find_if(memo->Graphics.begin(), memo->Graphics.end(),
                                      [i](const GraphicMemo& m) { return m.Index == i; });
            const std::optional<Gradient> fill = image ? image->GetGradient() : std::nullopt;
            const float borderWidth = image ? image->BorderWidth() : 0.0f;
            const Color border = image ? image->BorderColor() : Color::Black();
            if (found != memo->Graphics.end()) {
                // Still as the look left it: nothing to do. Recoloured by the game since: start again from now.
                const bool untouched = Same(graphic->GetColor(), found->AppliedColour) && Same(fill, found->AppliedFill) &&
                                       std::fabs(borderWidth - found->AppliedBorderWidth) < 1e-4f &&
                                       Same(border, found->AppliedBorder);
                if (untouched) continue;
            } else {
                memo->Graphics.push_back({});
                // Taken afresh because push_back may move the list and invalidate iterators.
                found = memo->Graphics.end() - 1;
                found->Index = i;
            }
            // The record must be complete before Restyle, which reads it and overwrites the
            // graphic.
            found->Colour = graphic->GetColor();
            found->Fill = fill;
            found->BorderWidth = borderWidth;
            found->Border = border;
            Restyle(object, *graphic, *found);
            found->AppliedColour = graphic->GetColor();
            found->AppliedFill = image ? image->GetGradient() : std::nullopt;
            found->AppliedBorderWidth = image ? image->BorderWidth() : 0.0f;
            found->AppliedBorder = image ? image->BorderColor() : Color::Black();
        }
    } else if (!on && memo != nullptr) {
        for (const GraphicMemo& m : memo->Graphics) {
            // The object may have fewer graphics now than when the memo was written.
            if (m.Index >= graphics.size()) continue;
            Engine::Graphic* graphic = graphics[m.Index];
            // A colour the game set after the look stays.
            if (Same(graphic->GetColor(), m.AppliedColour)) graphic->SetColor(m.Colour);
            if (auto* image = dynamic_cast<Engine::Image*>(graphic)) {
                if (Same(image->GetGradient(), m.AppliedFill)) image->SetGradient(m.Fill);
                // Width and colour are set by one call, so the border goes back only if both are
                // still as applied.
                if (std::fabs(image->BorderWidth() - m.AppliedBorderWidth) < 1e-4f && Same(image->BorderColor(), m.AppliedBorder))
                    image->SetBorder(m.BorderWidth, m.Border);
            }
        }
        // With the list empty, a second turn-off changes nothing and the next turn-on records
        // everything anew. The component itself stays and is reused.
        memo->Graphics.clear();
    }
    for (const auto& child : object.Children()) Walk(*child, on);
}

// Turns an sRGB channel into linear light: 0.5 becomes about 0.21.
float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

} // namespace

// Covers the tree as it stands at the call, so objects added afterwards need another call.
// Repeating it with the same value does not darken twice; null roots are skipped.
void HighContrastTheme::Apply(const std::vector<Engine::Object*>& roots, bool on) {
    for (Engine::Object* root : roots)
        if (root) Walk(*root, on);
}

// Channels are clamped to 0..1 first, and alpha plays no part.
float HighContrastTheme::Luminance(const Color& c) {
    return 0.2126f * Channel(std::clamp(c.R, 0.0f, 1.0f)) + 0.7152f * Channel(std::clamp(c.G, 0.0f, 1.0f)) +
           0.0722f * Channel(std::clamp(c.B, 0.0f, 1.0f));
}

// The order of the arguments does not matter: equal colours give 1, black and white give 1.05 /
// 0.05 = 21.
float HighContrastTheme::ContrastRatio(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace CorvaneLab
