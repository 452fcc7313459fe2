#include "table/TableLayout.h"

#include "table/DataAssetReader.h"

namespace CorvaneLab {

namespace {

void ReadVec2(const DataAssetReader& reader, const char* name, Engine::Vec2& field) {
    if (!reader.Has(name)) {
        reader.Read(name, field.X);  // logs the missing entry once
        return;
    }
    const DataAssetReader item = reader.Child(name);
    item.Read("X", field.X);
    item.Read("Y", field.Y);
}

void ReadPosition(const DataAssetReader& reader, const char* name, PositionData& field) {
    if (!reader.Has(name)) {
        reader.Read(name, field.CardPositionY);
        return;
    }
    const DataAssetReader item = reader.Child(name);
    item.Read("CardPositionY", field.CardPositionY);
    item.Read("DisclosedDeadwoodOffsetY", field.DisclosedDeadwoodOffsetY);
    item.Read("DisclosedMeldsOffsetY", field.DisclosedMeldsOffsetY);
    item.Read("RevealedPositionY", field.RevealedPositionY);
    float scale = field.Scale.X;
    item.Read("Scale", scale, 0.05f);
    field.Scale = {scale, scale, 1};
    item.Read("Multiplier", field.Multiplier);
}

} // namespace

TableLayout TableLayout::FromJson(const Json::Value& json) {
    TableLayout layout;
    const DataAssetReader r("TableLayout", json);
    if (!r.IsObject()) return layout;
    ReadVec2(r, "ReferenceResolution", layout.ReferenceResolution);
    ReadVec2(r, "CardSize", layout.CardSize);
    r.Read("FeltCentre", layout.FeltCentre);
    r.Read("FeltEdge", layout.FeltEdge);
    ReadPosition(r, "PlayerPosition", layout.PlayerPosition);
    ReadPosition(r, "OpponentPosition", layout.OpponentPosition);
    ReadVec2(r, "StockPosition", layout.StockPosition);
    ReadVec2(r, "DiscardPosition", layout.DiscardPosition);
    ReadVec2(r, "ActionButtonPosition", layout.ActionButtonPosition);
    ReadVec2(r, "ActionButtonSize", layout.ActionButtonSize);
    ReadVec2(r, "HintButtonPosition", layout.HintButtonPosition);
    ReadVec2(r, "PlayerDeadwoodPosition", layout.PlayerDeadwoodPosition);
    ReadVec2(r, "OpponentDeadwoodPosition", layout.OpponentDeadwoodPosition);
    ReadVec2(r, "ScorePosition", layout.ScorePosition);
    ReadVec2(r, "PlayerCallOffset", layout.PlayerCallOffset);
    ReadVec2(r, "PlayerDeadwoodNoteOffset", layout.PlayerDeadwoodNoteOffset);
    ReadVec2(r, "OpponentCallOffset", layout.OpponentCallOffset);
    r.Read("FontScale", layout.FontScale, 0.25f);
    if (r.Has("LargeCards")) {
        const DataAssetReader large = r.Child("LargeCards");
        LargeCardsLayout& l = layout.LargeCards;
        large.Read("HandScale", l.HandScale, 1.0f);
        large.Read("CardPositionY", l.CardPositionY);
        large.Read("DeadwoodCardSpacing", l.DeadwoodCardSpacing);
        large.Read("MeldCardSpacing", l.MeldCardSpacing);
        large.Read("GroupSpacing", l.GroupSpacing);
        ReadVec2(large, "ActionButtonPosition", l.ActionButtonPosition);
        ReadVec2(large, "HintButtonPosition", l.HintButtonPosition);
        ReadVec2(large, "PlayerDeadwoodPosition", l.PlayerDeadwoodPosition);
        ReadVec2(large, "PlayerCallOffset", l.PlayerCallOffset);
        ReadVec2(large, "PlayerProfilePosition", l.PlayerProfilePosition);
        ReadVec2(large, "PlayerDeadwoodNoteOffset", l.PlayerDeadwoodNoteOffset);
    }
    if (layout.CardSize.X < 10 || layout.CardSize.Y < 10) layout.CardSize = TableLayout().CardSize;
    return layout;
}

TableLayout TableLayout::Load(const std::filesystem::path& file) {
    const auto json = DataAssetReader::LoadFile(file, "TableLayout");
    return json ? FromJson(*json) : TableLayout();
}

} // namespace CorvaneLab
