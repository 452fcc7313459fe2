#include "table/TableLayout.h"

#include <utility>

#include "common/CommonLogger.h"
#include "table/DataAssetReader.h"

namespace CorvaneLab {

namespace {

// A tall section lists only what differs: its missing members keep the wide values quietly.
struct Reading {
    const DataAssetReader& Reader;
    bool Overrides = false;

    bool Skip(const char* name) const { return Overrides && !Reader.Has(name); }
    void Number(const char* name, float& field, std::optional<float> minimum = std::nullopt) const {
        if (!Skip(name)) Reader.Read(name, field, minimum);
    }
    void Colour(const char* name, Engine::Color& field) const {
        if (!Skip(name)) Reader.Read(name, field);
    }
    void Vec2(const char* name, Engine::Vec2& field) const {
        if (Skip(name)) return;
        if (!Reader.Has(name)) {
            Reader.Read(name, field.X);  // logs the missing entry once
            return;
        }
        const DataAssetReader item = Reader.Child(name);
        item.Read("X", field.X);
        item.Read("Y", field.Y);
    }
    void Position(const char* name, PositionData& field) const {
        if (Skip(name)) return;
        if (!Reader.Has(name)) {
            Reader.Read(name, field.CardPositionY);
            return;
        }
        const DataAssetReader item = Reader.Child(name);
        item.Read("CardPositionY", field.CardPositionY);
        item.Read("DisclosedDeadwoodOffsetY", field.DisclosedDeadwoodOffsetY);
        item.Read("DisclosedMeldsOffsetY", field.DisclosedMeldsOffsetY);
        item.Read("RevealedPositionY", field.RevealedPositionY);
        float scale = field.Scale.X;
        item.Read("Scale", scale, 0.05f);
        field.Scale = {scale, scale, 1};
        item.Read("Multiplier", field.Multiplier);
    }
};

void ReadLargeCards(const DataAssetReader& r, bool overrides, LargeCardsLayout& l) {
    if (!r.Has("LargeCards")) return;
    const DataAssetReader large = r.Child("LargeCards");
    const Reading read{large, overrides};
    read.Number("HandScale", l.HandScale, 1.0f);
    read.Number("CardPositionY", l.CardPositionY);
    read.Number("DeadwoodCardSpacing", l.DeadwoodCardSpacing);
    read.Number("MeldCardSpacing", l.MeldCardSpacing);
    read.Number("GroupSpacing", l.GroupSpacing);
    read.Vec2("ActionButtonPosition", l.ActionButtonPosition);
    read.Vec2("HintButtonPosition", l.HintButtonPosition);
    read.Vec2("PlayerDeadwoodPosition", l.PlayerDeadwoodPosition);
    read.Vec2("PlayerCallOffset", l.PlayerCallOffset);
    read.Vec2("PlayerProfilePosition", l.PlayerProfilePosition);
    read.Vec2("PlayerDeadwoodNoteOffset", l.PlayerDeadwoodNoteOffset);
}

void ReadWidgets(const DataAssetReader& r, std::map<std::string, WidgetPlace>& widgets) {
    if (!r.Has("Widgets")) return;
    const DataAssetReader list = r.Child("Widgets");
    if (!list.IsObject()) return;
    for (const auto& [name, value] : list.Value().items()) {
        const DataAssetReader item(list.AssetName() + "." + name, value);
        if (!item.IsObject()) continue;
        WidgetPlace place = widgets[name];
        item.Read("X", place.Position.X);
        item.Read("Y", place.Position.Y);
        if (item.Has("Scale")) item.Read("Scale", place.Scale, 0.1f);
        widgets[name] = place;
    }
}

// A colour is "#RRGGBB", "#RRGGBBAA" or, for an opacity finer than a byte, { "Colour": "#RRGGBB", "Alpha": a }.
void ReadColour(const DataAssetReader& r, const char* name, Engine::Color& field) {
    if (!r.Has(name) || !r.Child(name).IsObject()) {
        r.Read(name, field);
        return;
    }
    // A bad part keeps the whole default: half a colour would be a colour nobody chose.
    const DataAssetReader item = r.Child(name);
    Engine::Color colour = field;
    item.Read("Colour", colour);
    if (!item.Has("Colour") || !DataAssetReader::ParseColor(item.Value().at("Colour"))) return;
    float alpha = -1;
    item.Read("Alpha", alpha, 0.0f);
    if (alpha < 0) return;
    if (alpha > 1) {
        CommonLogger::LogWarn("{0}: entry Alpha is malformed (above 1), using the default", item.AssetName());
        return;
    }
    field = colour.WithAlpha(alpha);
}

void ReadColours(const DataAssetReader& r, bool overrides, TableColours& colours) {
    if (!r.Has("Colours")) return;
    const DataAssetReader list = r.Child("Colours");
    static constexpr std::pair<const char*, Engine::Color TableColours::*> Fields[] = {
        {"Shadow", &TableColours::Shadow},
        {"CardGlow", &TableColours::CardGlow},
        {"CardEdge", &TableColours::CardEdge},
        {"ComboMarkNumber", &TableColours::ComboMarkNumber},
        {"ActionButtonGlow", &TableColours::ActionButtonGlow},
        {"ActionButtonTop", &TableColours::ActionButtonTop},
        {"ActionButtonBottom", &TableColours::ActionButtonBottom},
        {"ActionButtonBorder", &TableColours::ActionButtonBorder},
        {"ActionButtonText", &TableColours::ActionButtonText},
        {"KnockValueText", &TableColours::KnockValueText},
        {"CallTop", &TableColours::CallTop},
        {"CallBottom", &TableColours::CallBottom},
        {"CallBorder", &TableColours::CallBorder},
        {"CallText", &TableColours::CallText},
        {"TabFill", &TableColours::TabFill},
        {"TabBorder", &TableColours::TabBorder},
        {"TabText", &TableColours::TabText},
        {"ShowcaseText", &TableColours::ShowcaseText},
        {"PanelFill", &TableColours::PanelFill},
        {"ScoreBorder", &TableColours::ScoreBorder},
        {"ScoreLabelText", &TableColours::ScoreLabelText},
        {"ScoreText", &TableColours::ScoreText},
        {"DealLabelText", &TableColours::DealLabelText},
        {"MenuButtonTop", &TableColours::MenuButtonTop},
        {"MenuButtonBottom", &TableColours::MenuButtonBottom},
        {"NewGameButtonBorder", &TableColours::NewGameButtonBorder},
        {"DeadwoodLabelText", &TableColours::DeadwoodLabelText},
        {"TipText", &TableColours::TipText},
        {"DrawTipGlow", &TableColours::DrawTipGlow},
        {"DrawTipFill", &TableColours::DrawTipFill},
        {"NoticeBorder", &TableColours::NoticeBorder},
        {"NoticeTitle", &TableColours::NoticeTitle},
        {"NoticeText", &TableColours::NoticeText},
        {"StorageNoticeFill", &TableColours::StorageNoticeFill},
        {"RemainingCardsFill", &TableColours::RemainingCardsFill},
        {"RemainingCardsBorder", &TableColours::RemainingCardsBorder},
        {"RedSuitText", &TableColours::RedSuitText},
        {"BlackSuitText", &TableColours::BlackSuitText},
        {"StockEdge", &TableColours::StockEdge},
        {"StockEdgeBorder", &TableColours::StockEdgeBorder},
        {"StockBadge", &TableColours::StockBadge},
        {"StockBadgeBorder", &TableColours::StockBadgeBorder},
        {"StockCounterText", &TableColours::StockCounterText},
        {"DiscardSlot", &TableColours::DiscardSlot},
        {"DiscardSlotBorder", &TableColours::DiscardSlotBorder},
        {"DiscardHighlightFill", &TableColours::DiscardHighlightFill},
        {"DiscardHighlightBar", &TableColours::DiscardHighlightBar},
        {"CounterBorder", &TableColours::CounterBorder},
        {"CounterText", &TableColours::CounterText},
        {"DeadwoodNoteText", &TableColours::DeadwoodNoteText},
        {"HintBorder", &TableColours::HintBorder},
        {"FocusShade", &TableColours::FocusShade},
    };
    for (const auto& [name, member] : Fields)
        if (!overrides || list.Has(name)) ReadColour(list, name, colours.*member);
}

// Every member of one arrangement; `overrides` reads a section over the arrangement already there.
void ReadArrangement(const DataAssetReader& r, bool overrides, TableLayout& layout) {
    const Reading read{r, overrides};
    read.Vec2("ReferenceResolution", layout.ReferenceResolution);
    read.Vec2("CardSize", layout.CardSize);
    read.Colour("FeltCentre", layout.FeltCentre);
    read.Colour("FeltEdge", layout.FeltEdge);
    read.Position("PlayerPosition", layout.PlayerPosition);
    read.Position("OpponentPosition", layout.OpponentPosition);
    read.Vec2("StockPosition", layout.StockPosition);
    read.Vec2("DiscardPosition", layout.DiscardPosition);
    read.Vec2("ActionButtonPosition", layout.ActionButtonPosition);
    read.Vec2("ActionButtonSize", layout.ActionButtonSize);
    read.Vec2("HintButtonPosition", layout.HintButtonPosition);
    read.Vec2("PlayerDeadwoodPosition", layout.PlayerDeadwoodPosition);
    read.Vec2("OpponentDeadwoodPosition", layout.OpponentDeadwoodPosition);
    read.Vec2("ScorePosition", layout.ScorePosition);
    read.Vec2("PlayerCallOffset", layout.PlayerCallOffset);
    read.Vec2("PlayerDeadwoodNoteOffset", layout.PlayerDeadwoodNoteOffset);
    read.Vec2("OpponentCallOffset", layout.OpponentCallOffset);
    read.Number("FontScale", layout.FontScale, 0.25f);
    // Added with the tall arrangement: an older asset without them keeps the built-in places quietly.
    const Reading later{r, true};
    later.Number("CallScale", layout.CallScale, 0.25f);
    later.Number("ScoreScale", layout.ScoreScale, 0.25f);
    later.Number("OpponentPlayScale", layout.OpponentPlayScale, 0.25f);
    later.Vec2("DeadwoodLabelPosition", layout.DeadwoodLabelPosition);
    later.Vec2("DealLabelPosition", layout.DealLabelPosition);
    later.Vec2("NewGameButtonPosition", layout.NewGameButtonPosition);
    later.Vec2("CardsButtonPosition", layout.CardsButtonPosition);
    later.Vec2("CardsPlayedTipPosition", layout.CardsPlayedTipPosition);
    later.Vec2("RemainingCardsPosition", layout.RemainingCardsPosition);
    later.Vec2("BottomTipPosition", layout.BottomTipPosition);
    later.Vec2("DrawTipPosition", layout.DrawTipPosition);
    later.Vec2("PlayerProfilePosition", layout.PlayerProfilePosition);
    later.Vec2("PlayerProfileDisclosurePosition", layout.PlayerProfileDisclosurePosition);
    later.Vec2("OpponentProfilePosition", layout.OpponentProfilePosition);
    later.Vec2("PopupReferenceResolution", layout.PopupReferenceResolution);
    ReadWidgets(r, layout.Widgets);
    ReadLargeCards(r, overrides, layout.LargeCards);
    ReadColours(r, overrides, layout.Colours);
    if (layout.CardSize.X < 10 || layout.CardSize.Y < 10) layout.CardSize = TableLayout().CardSize;
    if (layout.ReferenceResolution.X < 100 || layout.ReferenceResolution.Y < 100)
        layout.ReferenceResolution = TableLayout().ReferenceResolution;
    if (layout.PopupReferenceResolution.X < 100 || layout.PopupReferenceResolution.Y < 100)
        layout.PopupReferenceResolution = layout.ReferenceResolution;
}

} // namespace

const TableLayout& TableLayout::For(float aspect) const {
    return Tall && aspect > 0 && aspect < TallBelowAspect ? *Tall : *this;
}

TableLayout TableLayout::FromJson(const Json::Value& json) {
    TableLayout layout;
    const DataAssetReader r("TableLayout", json);
    if (!r.IsObject()) return layout;
    ReadArrangement(r, false, layout);
    if (r.Has("Tall")) {
        const DataAssetReader tallReader = r.Child("Tall");
        if (tallReader.IsObject()) {
            auto tall = std::make_shared<TableLayout>(layout);
            tallReader.Read("BelowAspect", layout.TallBelowAspect, 0.5f);
            ReadArrangement(tallReader, true, *tall);
            tall->TallBelowAspect = layout.TallBelowAspect;
            layout.Tall = std::move(tall);
        }
    }
    return layout;
}

TableLayout TableLayout::Load(const std::filesystem::path& file) {
    const auto json = DataAssetReader::LoadFile(file, "TableLayout");
    return json ? FromJson(*json) : TableLayout();
}

} // namespace CorvaneLab
