#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/TextMetrics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

// Copies the settings alone. Link boxes, cached layout, last drawn size and LinkClicked start
// fresh, so a clone counts as never drawn and has none of the original's listeners. A new setting
// must be added to this list by hand, or clones lose it.
Text::Text(const Text& other)
    : IEventHandler(other),
      Graphic(other),
      IPointerClickHandler(other),
      _text(other._text),
      _fontSize(other._fontSize),
      _bold(other._bold),
      _alignment(other._alignment),
      _wrap(other._wrap),
      _richText(other._richText),
      _lineSpacing(other._lineSpacing),
      _bestFit(other._bestFit),
      _bestFitMin(other._bestFitMin),
      _underlineLinks(other._underlineLinks) {}

void Text::SetText(std::string text) {
    // An unchanged text stops here, so setting it every frame asks for no redraw.
    if (_text == text) return;
    _text = std::move(text);
    UiRevision::Touch();
}
void Text::SetFontSize(float size) {
    if (_fontSize == size) return;
    _fontSize = size;
    UiRevision::Touch();
}
void Text::SetBold(bool bold) {
    if (_bold == bold) return;
    _bold = bold;
    UiRevision::Touch();
}
void Text::SetAlignment(TextAlignment alignment) {
    if (_alignment == alignment) return;
    _alignment = alignment;
    UiRevision::Touch();
}
void Text::SetWrap(bool wrap) {
    if (_wrap == wrap) return;
    _wrap = wrap;
    UiRevision::Touch();
}
void Text::SetRichText(bool rich) {
    if (_richText == rich) return;
    _richText = rich;
    UiRevision::Touch();
}
void Text::SetLineSpacing(float spacing) {
    if (_lineSpacing == spacing) return;
    _lineSpacing = spacing;
    UiRevision::Touch();
}
void Text::SetBestFit(bool bestFit, float minSize) {
    _bestFit = bestFit;
    _bestFitMin = minSize;
    UiRevision::Touch();
}
void Text::SetUnderlineLinks(bool underline) {
    _underlineLinks = underline;
    UiRevision::Touch();
}

Text::FitReport Text::MeasureFit() const {
    const Placed placed = LayoutAt(1.0f);
    const RectTransform* rt = GetRectTransform();
    const Engine::Rect r = rt ? rt->GetRect() : Engine::Rect{};
    FitReport report;
    report.FontSize = static_cast<float>(placed.PixelSize);
    // Best fit may stop at its minimum size and still overflow, so the result is tested again,
    // with half a unit of slack for rounding.
    report.Fits = placed.Layout.Height <= r.Height + 0.5f && placed.Layout.Width <= r.Width + 0.5f && !placed.Layout.BrokeWord;
    return report;
}

Rect Text::InkRect() const {
    const Placed placed = LayoutAt(1.0f);
    const float lineHeight = placed.Layout.LineHeight / placed.PixelScale;
    bool any = false;
    float left = 0, right = 0, bottom = 0, top = 0;
    for (std::size_t i = 0; i < placed.Layout.Lines.size(); ++i) {
        const float width = placed.Layout.Lines[i].Width / placed.PixelScale;
        if (width <= 0.0f) continue;
        const Vec2 origin = LineOrigin(placed, i);
        left = any ? std::min(left, origin.X) : origin.X;
        right = any ? std::max(right, origin.X + width) : origin.X + width;
        top = any ? std::max(top, origin.Y) : origin.Y;
        bottom = any ? std::min(bottom, origin.Y - lineHeight) : origin.Y - lineHeight;
        any = true;
    }
    return any ? Rect{left, bottom, right - left, top - bottom} : Rect{};
}

Text::Placed Text::LayoutAt(float pixelScale) const {
    Placed placed;
    placed.PixelScale = pixelScale > 0.0f ? pixelScale : 1.0f;
    std::vector<TextSpan> spans = TextMarkup::Parse(_text, _richText);
    if (_bold) {
        // The component's bold setting wins over the markup: it can add bold to a span but never
        // removes it.
        for (TextSpan& s : spans) s.Bold = true;
    }
    const RectTransform* rt = GetRectTransform();
    const Engine::Rect r = rt ? rt->GetRect() : Engine::Rect{};
    const float widthPx = r.Width * placed.PixelScale;
    const float heightPx = r.Height * placed.PixelScale;
    auto build = [&](int px) {
        return TextLayout::Build(spans, TextMetrics::MeasureAt(px), TextMetrics::LineHeight(px) * _lineSpacing,
                                 _wrap ? widthPx : 0.0f);
    };
    auto fits = [&](const TextLayoutResult& layout) {
        return layout.Height <= heightPx + 0.5f && layout.Width <= widthPx + 0.5f && !layout.BrokeWord;
    };
    // Font sizes are whole pixels and at least 1: size 32 at scale 1.5 is laid out at 48.
    int px = std::max(1, static_cast<int>(std::lround(_fontSize * placed.PixelScale)));
    placed.Layout = build(px);
    if (_bestFit && !fits(placed.Layout)) {
        // Binary search for the largest size that fits, which relies on smaller text fitting
        // wherever larger text does. With size 32, minimum 10 and scale 1 it tries 20 first, then
        // 26 if that fits or 14 if not. The minimum is laid out up front as the answer when no
        // size fits.
        int lo = std::max(1, static_cast<int>(std::lround(_bestFitMin * placed.PixelScale)));
        int hi = px - 1;
        TextLayoutResult best = build(lo);
        int bestPx = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            TextLayoutResult candidate = build(mid);
            if (fits(candidate)) {
                best = std::move(candidate);
                bestPx = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        placed.Layout = std::move(best);
        px = bestPx;
    }
    placed.PixelSize = px;
    return placed;
}

// The reference points into _cached, so a later call with a different key changes what the caller
// holds.
const Text::Placed& Text::CachedLayoutAt(float pixelScale) {
    const RectTransform* rt = GetRectTransform();
    const Engine::Rect r = rt ? rt->GetRect() : Engine::Rect{};
    // Whatever LayoutAt reads must be in this key, or an old layout stays in use after a change.
    // Alignment is left out because LineOrigin applies it afterwards. Real flags run from 0 to 15,
    // so the initial -1 forces a layout on the first call.
    LayoutKey key{_text,     _fontSize, _lineSpacing, _bestFitMin, pixelScale, r.Width, r.Height,
                  (_bold ? 1 : 0) | (_wrap ? 2 : 0) | (_richText ? 4 : 0) | (_bestFit ? 8 : 0)};
    if (!(key == _cachedKey)) {
        _cached = LayoutAt(pixelScale);
        _cachedKey = std::move(key);
    }
    return _cached;
}

Vec2 Text::LineOrigin(const Placed& placed, size_t line) const {
    const RectTransform* rt = GetRectTransform();
    const Engine::Rect r = rt ? rt->GetRect() : Engine::Rect{};
    const float ps = placed.PixelScale;
    const float lineHeight = placed.Layout.LineHeight / ps;
    const float total = lineHeight * static_cast<float>(placed.Layout.Lines.size());
    // The enum counts row by row, three to a row: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    float top = r.YMax();
    // Y grows upwards. With Y -50, height 100 and two lines of 20, the block's top is 0 + 20 = 20
    // and the second line starts at 0.
    if (row == 1) top = r.Y + r.Height * 0.5f + total * 0.5f;
    if (row == 2) top = r.Y + total;
    const float lineWidth = placed.Layout.Lines[line].Width / ps;
    float left = r.X;
    if (column == 1) left = r.X + (r.Width - lineWidth) * 0.5f;
    if (column == 2) left = r.XMax() - lineWidth;
    return {left, top - lineHeight * static_cast<float>(line)};
}

float Text::PreferredWidth() const {
    const auto spans = TextMarkup::Parse(_text, _richText);
    const int px = std::max(1, static_cast<int>(std::lround(_fontSize)));
    auto measure = TextMetrics::MeasureAt(px);
    // Bold is added while measuring, where LayoutAt changes the spans. Best fit plays no part in
    // this width.
    auto layout = TextLayout::Build(spans, [&](const std::string& t, bool b) { return measure(t, b || _bold); },
                                    TextMetrics::LineHeight(px) * _lineSpacing, 0.0f);
    return layout.Width;
}

// Unlike the width, this follows wrapping and best fit, so shrunken text reports its shrunken
// height.
float Text::PreferredHeight() const { return LayoutAt(1.0f).Layout.Height; }

void Text::Paint(PaintContext& context) {
    if (_text.empty() || !GetRectTransform()) return;
    const Placed& placed = CachedLayoutAt(context.PixelScale);
    _lastFontSize = static_cast<float>(placed.PixelSize) / placed.PixelScale;
    const float ps = placed.PixelScale;
    const float lineHeight = placed.Layout.LineHeight / ps;
    const float ascent = TextMetrics::Ascent(placed.PixelSize) / ps;
    // The boxes are rebuilt on each paint, and a positive _linkScale tells LinkAt and CaretX that
    // a paint has happened.
    _linkBoxes.clear();
    _linkScale = ps;
    const Color base = EffectiveColor();
    for (size_t i = 0; i < placed.Layout.Lines.size(); ++i) {
        const Vec2 origin = LineOrigin(placed, i);
        for (const TextRun& run : placed.Layout.Lines[i].Runs) {
            // A markup colour replaces the component's colour but is still faded by its alpha, so
            // coloured words fade along with the rest.
            const Color colour = run.Style.Colour ? run.Style.Colour->WithAlpha(run.Style.Colour->A * base.A) : base;
            const float x0 = origin.X + run.X / ps;
            const float x1 = x0 + run.Width / ps;
            ShapeStyle style;
            style.Tint = colour;
            style.Feather = false;
            const RenderContext::TextTexture tex = context.Render.RunTexture(run.Text, placed.PixelSize, run.Style.Bold);
            if (tex.Texture) {
                // Dividing the texture's pixel size by the scale draws it at one texel per screen
                // pixel.
                context.DrawRect(x0, origin.Y - static_cast<float>(tex.Height) / ps,
                                 x0 + static_cast<float>(tex.Width) / ps, origin.Y, style, tex.Texture);
            } else if (run.Text.find_first_not_of(" \t") != std::string::npos) {
                // No font: a plain box where the words would be.
                style.Tint.A *= 0.5f;
                context.DrawRect(x0, origin.Y - lineHeight * 0.8f, x1, origin.Y - lineHeight * 0.2f, style);
            }
            if (!run.Style.LinkId.empty()) {
                _linkBoxes.push_back({Engine::Rect{x0, origin.Y - lineHeight, x1 - x0, lineHeight}, run.Style.LinkId});
                if (_underlineLinks) {
                    // The line is a fourteenth of the font size but at least one pixel: size 28 at
                    // scale 1 gives 2, with its upper edge 3 below the ascent.
                    const float thickness = std::max(1.0f / ps, _lastFontSize / 14.0f);
                    const float y = origin.Y - ascent - thickness * 1.5f;
                    context.DrawRect(x0, y - thickness, x1, y, style);
                }
            }
        }
    }
}

float Text::CaretX(std::size_t offset) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return 0.0f;
    const Engine::Rect r = rt->GetRect();
    // Uses the scale of the last paint so that the caret agrees with the drawn glyphs, or 1 before
    // any paint.
    const Placed& placed = CachedLayoutAt(_linkScale > 0.0f ? _linkScale : 1.0f);
    if (placed.Layout.Lines.empty()) {
        const int column = static_cast<int>(_alignment) % 3;
        return column == 0 ? r.X : column == 1 ? r.X + r.Width * 0.5f : r.XMax();
    }
    const std::string before = _text.substr(0, std::min(offset, _text.size()));
    return LineOrigin(placed, 0).X + TextMetrics::Width(before, placed.PixelSize, _bold) / placed.PixelScale;
}

std::string Text::LinkAt(Vec2 local) {
    // As _linkScale stays 0 here, the boxes are built anew on each call until the first paint.
    if (_linkScale <= 0.0f) {
        // Never drawn: lay out at canvas scale 1.
        const Placed placed = LayoutAt(1.0f);
        _linkBoxes.clear();
        const float lineHeight = placed.Layout.LineHeight;
        for (size_t i = 0; i < placed.Layout.Lines.size(); ++i) {
            const Vec2 origin = LineOrigin(placed, i);
            for (const TextRun& run : placed.Layout.Lines[i].Runs) {
                if (run.Style.LinkId.empty()) continue;
                _linkBoxes.push_back(
                    {Engine::Rect{origin.X + run.X, origin.Y - lineHeight, run.Width, lineHeight}, run.Style.LinkId});
            }
        }
    }
    for (const LinkBox& box : _linkBoxes) {
        if (box.Box.Contains(local)) return box.Id;
    }
    return {};
}

bool Text::AcceptsPointerEvents() const { return _richText && _text.find("<link=") != std::string::npos; }

void Text::OnPointerClick(PointerEventData& data) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // The id is a copy, so a listener may change the text, and with it the link boxes, without
    // harming the string it was given.
    const std::string id = LinkAt(rt->InverseTransformPoint(data.WorldPosition));
    if (!id.empty()) {
        data.Used = true;
        LinkClicked.Invoke(id);
    }
}

Tween Text::DoText(std::string text, double duration) {
    // Both lambdas hold a bare this, so the tween must not run on after this component is gone.
    return Tweens::Text([this] { return GetText(); }, [this](std::string t) { SetText(std::move(t)); }, std::move(text),
                        duration)
        .SetTarget(GetObject());
}

} // namespace Engine
