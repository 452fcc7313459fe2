#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAlignment : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// A text in DejaVu Sans (FontLocator): size in canvas units, colour, alignment in its rectangle,
// wrapping, optional best fit, and the simple markup <color=#rrggbb>, <b> and <link=id>; a tap on a
// link raises LinkClicked with its id. Without a font the lines are drawn as plain boxes.
class Text : public Graphic, public IPointerClickHandler {
public:
    Text() = default;
    Text(const Text& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    bool RichText() const { return _richText; }
    void SetRichText(bool rich);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    // Shrinks (never grows beyond FontSize) to fit the rectangle, down to minSize.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit, float minSize = 10.0f);
    bool UnderlineLinks() const { return _underlineLinks; }
    void SetUnderlineLinks(bool underline);

    // Size of the text on one line, and height when wrapped at the current width (canvas units).
    float PreferredWidth() const;
    float PreferredHeight() const;
    // How the text lays out in its rectangle at the reference scale: the font size it is drawn at (the
    // best-fit result) and whether every line fits inside without cutting a word.
    struct FitReport {
        float FontSize = 0.0f;
        bool Fits = true;
    };
    FitReport MeasureFit() const;
    // The rectangle the laid-out lines cover at the reference scale, in local units (empty for an
    // empty text): what a reader sees of the text, as against its box.
    Rect InkRect() const;
    // Font size used at the last draw (the best-fit result).
    float LastDrawnFontSize() const { return _lastFontSize; }
    // Local x of the point just before byte `offset` of a one-line plain text, as drawn (for carets).
    float CaretX(std::size_t offset);

    Event<const std::string&> LinkClicked;
    // The link id at a local point, empty when none.
    std::string LinkAt(Vec2 local);

    void Paint(PaintContext& context) override;
    bool AcceptsPointerEvents() const override;
    void OnPointerClick(PointerEventData& data) override;

    Tween DoText(std::string text, double duration);

private:
    struct Placed {
        TextLayoutResult Layout;
        int PixelSize = 0;
        float PixelScale = 1.0f;
    };
    Placed LayoutAt(float pixelScale) const;
    // The last layout, reused while nothing that shapes it changed.
    const Placed& CachedLayoutAt(float pixelScale);
    // Top-left of a line in local space.
    Vec2 LineOrigin(const Placed& placed, size_t line) const;

    std::string _text;
    float _fontSize = 32.0f;
    bool _bold = false;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    float _bestFitMin = 10.0f;
    bool _underlineLinks = true;
    float _lastFontSize = 0.0f;

    struct LinkBox {
        Rect Box;
        std::string Id;
    };
    std::vector<LinkBox> _linkBoxes;
    float _linkScale = 0.0f;

    struct LayoutKey {
        std::string Text;
        float FontSize = 0, LineSpacing = 0, BestFitMin = 0, PixelScale = 0, Width = 0, Height = 0;
        int Flags = -1;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey _cachedKey;
    Placed _cached;
};

} // namespace Engine
