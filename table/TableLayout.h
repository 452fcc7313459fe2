#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/JsonRecord.h"
#include "engine/core/Math.h"
#include "table/PositionData.h"

namespace CorvaneLab {

// The player's side with the large-cards option: the hand larger and lower, more of each card showing,
// and the controls beside the hand moved above it. Spacings are in units of the unscaled card.
struct LargeCardsLayout {
    float HandScale = 1.4f;
    float CardPositionY = -325;
    float DeadwoodCardSpacing = -80;
    float MeldCardSpacing = -100;
    float GroupSpacing = 18;
    Engine::Vec2 ActionButtonPosition{735, -95};
    Engine::Vec2 HintButtonPosition{735, 75};
    Engine::Vec2 PlayerDeadwoodPosition{-765, -95};
    Engine::Vec2 PlayerCallOffset{-600, 10};
    Engine::Vec2 PlayerProfilePosition{-735, 110};
    Engine::Vec2 PlayerDeadwoodNoteOffset{0, 80};
};

// A piece placed by name (built outside the table's builder): where it sits and how large it is.
struct WidgetPlace {
    Engine::Vec2 Position;
    float Scale = 1;
};

// The table's own colours (assets/ui_table_layout.json, "Colours"). Pieces whose colour a control sets
// while playing (gradients, tints) are drawn untinted and have no entry here.
struct TableColours {
    Engine::Color Shadow = Rgb(0x000000, 0.35f);
    Engine::Color CardGlow = Rgb(0xFFE45C, 0.9f);
    Engine::Color CardEdge = Rgb(0x9A9A9A);
    Engine::Color ComboMarkNumber = Rgb(0x141414);
    Engine::Color ActionButtonGlow = Rgb(0xFFE45C, 0.85f);
    Engine::Color ActionButtonTop = Rgb(0x888888);
    Engine::Color ActionButtonBottom = Rgb(0x555555);
    Engine::Color ActionButtonBorder = Rgb(0xFFFFFF, 0.55f);
    Engine::Color ActionButtonText = Rgb(0xFFFFFF);
    Engine::Color KnockValueText = Rgb(0xFFF3D6);
    Engine::Color CallTop = Rgb(0xFFF4D6);
    Engine::Color CallBottom = Rgb(0xF2C45A);
    Engine::Color CallBorder = Rgb(0x7A4E00, 0.6f);
    Engine::Color CallText = Rgb(0x5A3300);
    // The name tabs: the caller's above a call, the owner's at a disclosed hand.
    Engine::Color TabFill = Rgb(0x0A2416, 0.85f);
    Engine::Color TabBorder = Rgb(0xE3C98A, 0.6f);
    Engine::Color TabText = Rgb(0xF3F7F4);
    Engine::Color ShowcaseText = Rgb(0xFFFFFF);
    Engine::Color PanelFill = Rgb(0x0A2416, 0.72f);
    Engine::Color ScoreBorder = Rgb(0xE3C98A, 0.55f);
    Engine::Color ScoreLabelText = Rgb(0xE8F5EC);
    Engine::Color ScoreText = Rgb(0xFFE9A8);
    Engine::Color DealLabelText = Rgb(0xE8F5EC, 0.7f);
    Engine::Color MenuButtonTop = Rgb(0x3C6E8F);
    Engine::Color MenuButtonBottom = Rgb(0x234A63);
    Engine::Color NewGameButtonBorder = Rgb(0xFFFFFF, 0.5f);
    Engine::Color DeadwoodLabelText = Rgb(0xE8F5EC);
    Engine::Color TipText = Rgb(0xFFFFFF);
    Engine::Color DrawTipGlow = Rgb(0xFFE45C, 0.45f);
    Engine::Color DrawTipFill = Rgb(0x10283A, 0.95f);
    Engine::Color NoticeBorder = Rgb(0xE3C98A, 0.8f);
    Engine::Color NoticeTitle = Rgb(0xFFE9A8);
    Engine::Color NoticeText = Rgb(0xFFFFFF);
    Engine::Color StorageNoticeFill = Rgb(0x10283A, 0.96f);
    Engine::Color RemainingCardsFill = Rgb(0x0A2416, 0.9f);
    Engine::Color RemainingCardsBorder = Rgb(0xE3C98A, 0.6f);
    Engine::Color RedSuitText = Rgb(0xFF8A80);
    Engine::Color BlackSuitText = Rgb(0xFFFFFF);
    Engine::Color StockEdge = Rgb(0xF4F1E8);
    Engine::Color StockEdgeBorder = Rgb(0x8D8A80);
    Engine::Color StockBadge = Rgb(0xB3261E);
    Engine::Color StockBadgeBorder = Rgb(0xFFFFFF);
    Engine::Color StockCounterText = Rgb(0xFFFFFF);
    Engine::Color DiscardSlot = Rgb(0x000000, 0.18f);
    Engine::Color DiscardSlotBorder = Rgb(0xFFFFFF, 0.25f);
    Engine::Color DiscardHighlightFill = Rgb(0xFFE45C, 0.16f);
    Engine::Color DiscardHighlightBar = Rgb(0xFFE45C);
    Engine::Color CounterBorder = Rgb(0xE3C98A, 0.5f);
    Engine::Color CounterText = Rgb(0xF3F7F4);
    Engine::Color DeadwoodNoteText = Rgb(0xFFFFFF);
    Engine::Color HintBorder = Rgb(0xFFFFFF, 0.7f);
    Engine::Color FocusShade = Rgb(0x000000);

    static constexpr Engine::Color Rgb(std::uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
};

// Where the table's pieces sit at the reference resolution (assets/ui_table_layout.json); the scene
// has no editor, so this is its layout data. Positions are canvas units from the centre, y up. The
// asset's top level is the arrangement for wide windows; its "Tall" section, read over it, the one
// for windows narrower than `TallBelowAspect` (4:3, 5:4).
struct TableLayout {
    Engine::Vec2 ReferenceResolution{1920, 1080};
    Engine::Vec2 CardSize{170, 238};
    Engine::Color FeltCentre{0.20f, 0.52f, 0.33f, 1};
    Engine::Color FeltEdge{0.05f, 0.22f, 0.13f, 1};
    PositionData PlayerPosition{-300, -950, 150, 0, {0.8f, 0.8f, 1}, 1};
    PositionData OpponentPosition{330, -400, 90, 330, {0.8f, 0.8f, 1}, 1};
    Engine::Vec2 StockPosition{-130, 40};
    Engine::Vec2 DiscardPosition{130, 40};
    Engine::Vec2 ActionButtonPosition{735, -300};
    Engine::Vec2 ActionButtonSize{300, 120};
    Engine::Vec2 HintButtonPosition{735, -130};
    Engine::Vec2 PlayerDeadwoodPosition{-765, -300};
    Engine::Vec2 OpponentDeadwoodPosition{-735, 330};
    Engine::Vec2 ScorePosition{-735, 470};
    Engine::Vec2 PlayerCallOffset{-640, -20};
    // The "-(10)" note beside the player's deadwood counter, from the counter; clear of the profile.
    Engine::Vec2 PlayerDeadwoodNoteOffset{0, -80};
    Engine::Vec2 OpponentCallOffset{-640, 160};
    // The call banners' size (a narrow table has less room beside the piles).
    float CallScale = 1;
    // The score panel's size (it shares the top row with the buttons on a narrow table).
    float ScoreScale = 1;
    // The opponent's hand while it is played (its rectangle's scale about the table's centre).
    float OpponentPlayScale = 1;
    Engine::Vec2 DeadwoodLabelPosition{-735, 40};
    Engine::Vec2 DealLabelPosition{725, -508};
    Engine::Vec2 NewGameButtonPosition{780, 480};
    Engine::Vec2 CardsButtonPosition{780, 385};
    Engine::Vec2 CardsPlayedTipPosition{540, 385};
    Engine::Vec2 RemainingCardsPosition{560, 230};
    Engine::Vec2 BottomTipPosition{0, -495};
    Engine::Vec2 DrawTipPosition{0, 40};
    Engine::Vec2 PlayerProfilePosition{-735, -165};
    // Where the player's plate stands while the hands lie open.
    Engine::Vec2 PlayerProfileDisclosurePosition{-735, -165};
    Engine::Vec2 OpponentProfilePosition{760, 285};
    // Popups keep their own reference size, so that the widest of them fits a narrow table.
    Engine::Vec2 PopupReferenceResolution{1920, 1080};
    // Pieces built elsewhere, by object name (the settings button, the tutorial's bubble...).
    std::map<std::string, WidgetPlace> Widgets;
    float FontScale = 1;
    CorvaneLab::LargeCardsLayout LargeCards;
    TableColours Colours;

    // The arrangement for tall windows, when the asset has one.
    std::shared_ptr<const TableLayout> Tall;
    float TallBelowAspect = 1.5f;
    // The arrangement for a window of this width / height.
    const TableLayout& For(float aspect) const;

    static constexpr const char* AssetFileName = "ui_table_layout.json";
    static TableLayout Load(const std::filesystem::path& file);
    static TableLayout FromJson(const Json::Value& json);
};

} // namespace CorvaneLab
