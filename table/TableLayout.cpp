#include "table/TableLayout.h"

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
