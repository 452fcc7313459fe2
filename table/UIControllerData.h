#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/JsonRecord.h"
#include "engine/core/Math.h"
#include "rules/ActionNames.h"
#include "table/AIActionDelay.h"
#include "table/AILevelButtonAppearance.h"
#include "table/ActionButtonAppearance.h"
#include "table/ComboColor.h"
#include "table/GinLayoutAppearance.h"
#include "table/GradientInfo.h"
#include "table/UndercutShowcaseAppearance.h"

namespace Engine {
class Localization;
}

namespace CorvaneLab {

// The table's look and pacing (assets/ui_controller_data.json). The initialisers are the defaults of a
// fresh asset; fields without a default stay empty until the asset fills them. A missing or malformed
// entry is logged and keeps its default.
struct UIControllerData {
    std::int32_t StartShowingCounterAt = 10;
    std::vector<ActionButtonAppearance> ActionButtonAppearances;
    std::vector<ComboColor> CombinationColors;
    float PlayerDeadwoodCardSpacing = -120;
    float PlayerMeldCardSpacing = -120;
    float PlayerGroupSpacing = -120;
    float OpponentCardSpacing = -120;
    float DiscloseComboSpacing = -120;
    float DiscloseMeldCardSpacing = -120;
    float HowToPlayDeadwoodCardSpacing = -120;
    float HowToPlayMeldCardSpacing = -120;
    float HowToPlayGroupSpacing = -120;
    std::vector<AIActionDelay> AIActionDelays = DefaultAIActionDelays();
    float BeforeDisclosureDelaySeconds = 0.5f;
    float AfterDisclosureDelaySeconds = 3.0f;
    float AfterLayoffDelaySeconds = 3.0f;
    std::vector<GinLayoutAppearance> GinLayoutAppearances = DefaultGinLayoutAppearances();
    bool ScoreboardShowDashInsteadOfZero = true;
    Engine::Color ScoreboardWinningTextColor = Engine::Color::White();
    Engine::Color ScoreboardLosingTextColor = Engine::Color::White();
    Engine::Color ScoreboardDrawTextColor = Engine::Color::White();
    float FadeFocusCommonOverlayOpacity = 0.1f;
    float FadeFocusTutorialOverlayOpacity = 0.1f;
    // Tutorial stage numbers that use the tutorial opacity.
    std::vector<std::int32_t> DarkenUIMoreAt;
    std::optional<GradientInfo> HintButtonGradient;
    Engine::Color HintIconColor = Engine::Color::White();
    Engine::Color DeadwoodIndicatorTextColor = Engine::Color::White();
    float DeadwoodIndicatorShowDuration = 1.5f;
    // Seconds the tip pointing at the cards-not-played button stays.
    float CardsPlayedTipShowDuration = 6.0f;
    // Seconds the tip saying what a run-out turn timer played stays.
    float TimeoutTipShowDuration = 3.5f;
    Engine::Color HandDeadwoodTextColor = Engine::Color::White();
    Engine::Color HandDeadwoodBorderColor = Engine::Color::White();
    GradientInfo HandDeadwoodBackgroundGradient = GradientInfo::White();
    Engine::Color DeadwoodPanelBackgroundColor = Engine::Color::White();
    Engine::Color DeadwoodPanelBorderColor = Engine::Color::White();
    std::optional<GradientInfo> TipBackgroundGradient;
    Engine::Color TipTextColor = Engine::Color::White();
    std::vector<AILevelButtonAppearance> AILevelButtonAppearances;
    bool ConfirmCardDiscardOnSecondTap = true;
    Engine::Color DarkenCardColor = Engine::Color::White();
    std::optional<UndercutShowcaseAppearance> UndercutAppearance;

    static constexpr const char* AssetFileName = "ui_controller_data.json";

    static UIControllerData Load(const std::filesystem::path& file);
    static UIControllerData FromJson(const Json::Value& json);

    static std::vector<AIActionDelay> DefaultAIActionDelays();
    static std::vector<GinLayoutAppearance> DefaultGinLayoutAppearances();

    // First appearance for the action, or none.
    const ActionButtonAppearance* GetActionButtonAppearance(ActionNames actionId) const;
    // Colours of meld number `combinationIndex`, wrapping around the list; white (after a warning)
    // when the list is empty.
    ComboColor GetCombinationColor(int combinationIndex) const;
    Engine::Color GetScoreboardTextColor(int firstScore, int secondScore) const;
    // The score in the language's digits, or a dash for none when the asset asks for one.
    std::string GetFormattedScore(int score, const Engine::Localization& texts) const;
    // 0 when no entry names the action.
    float GetAIDelayBeforeAction(ActionNames actionId) const;
    const GinLayoutAppearance* GetGinLayoutAppearance(ActionNames actionId) const;
    const AILevelButtonAppearance* GetAILevelButtonAppearance(int aiLevel) const;
    bool ShouldDarkenUIMoreAt(std::int32_t tutorialStage) const;
};

} // namespace CorvaneLab
