#include "table/UIControllerData.h"

#include <algorithm>

#include "common/CommonLogger.h"
#include "engine/text/Localization.h"
#include "table/DataAssetReader.h"

namespace CorvaneLab {

namespace {

// Has no key to insist on, so it reports success whatever the item holds. Combination colours are
// later chosen by their position in the list, which makes the order of the items in the asset
// significant.
bool ReadComboColor(const DataAssetReader& item, ComboColor& out) {
    item.Read("OverlayColor", out.OverlayColor);
    item.Read("HighlightColor", out.HighlightColor);
    return true;
}

// The action id is the key GetAIDelayBeforeAction searches by, so it is read first and an item
// without a readable one is reported as failed before its delay is looked at.
bool ReadActionDelay(const DataAssetReader& item, AIActionDelay& out) {
    if (!item.TryRead("ActionId", out.ActionId)) return false;
    item.Read("DelayBeforeActionSeconds", out.DelayBeforeActionSeconds, 0.0f);
    return true;
}

bool ReadActionButtonAppearance(const DataAssetReader& item, ActionButtonAppearance& out) {
    if (!item.TryRead("ActionId", out.ActionId)) return false;
    item.Read("Gradient", out.Gradient);
    return true;
}

// Keyed by a level number instead of an action; without that number GetAILevelButtonAppearance
// could not find the entry, hence the early failure.
bool ReadAILevelButtonAppearance(const DataAssetReader& item, AILevelButtonAppearance& out) {
    if (!item.TryRead("AILevelNumber", out.AILevelNumber)) return false;
    item.Read("Gradient", out.Gradient);
    return true;
}

bool ReadGinLayoutAppearance(const DataAssetReader& item, GinLayoutAppearance& out) {
    if (!item.TryRead("ActionId", out.ActionId)) return false;
    item.Read("CircleBackgroundGradient", out.CircleBackgroundGradient);
    item.Read("CircleBorderColor", out.CircleBorderColor);
    item.Read("CircleTextColor", out.CircleTextColor);
    item.Read("GinTextColor", out.GinTextColor);
    return true;
}

// A missing or non-object entry logs a warning and leaves the field as the caller had it. An
// object, even an empty one, always gives the optional a value.
void ReadUndercutAppearance(const DataAssetReader& reader, std::optional<UndercutShowcaseAppearance>& field) {
    if (!reader.Has("UndercutAppearance")) {
        CommonLogger::LogWarn("{0}: entry {1} is missing, using the default", reader.AssetName(), "UndercutAppearance");
        return;
    }
    const DataAssetReader item = reader.Child("UndercutAppearance");
    if (!item.IsObject()) {
        CommonLogger::LogWarn("{0}: entry {1} is malformed (expected an object), using the default",
                              reader.AssetName(), "UndercutAppearance");
        return;
    }
    // Filled separately and assigned at the end, so the new appearance replaces an earlier one as
    // a whole and is not merged with it.
    UndercutShowcaseAppearance appearance;
    item.Read("BackgroundGradient", appearance.BackgroundGradient);
    item.Read("PanelGradient", appearance.PanelGradient);
    item.Read("BorderColor", appearance.BorderColor);
    item.Read("RewardTextColor", appearance.RewardTextColor);
    item.Read("UndercutTextColor", appearance.UndercutTextColor);
    field = appearance;
}

} // namespace

// A delay of zero is also what GetAIDelayBeforeAction answers for an action with no entry, so
// looking up any of these gives the same result as an empty list would.
std::vector<AIActionDelay> UIControllerData::DefaultAIActionDelays() {
    return {{ActionNames::Pass, 0}, {ActionNames::Discard, 0}, {ActionNames::TakeDiscard, 0},
            {ActionNames::TakeStock, 0}, {ActionNames::Gin, 0}, {ActionNames::BigGin, 0},
            {ActionNames::Knock, 0}};
}

// Only the ids are set here; colours and gradients keep the initial values of GinLayoutAppearance.
// Having both entries lets a lookup of Gin or BigGin in this list succeed.
std::vector<GinLayoutAppearance> UIControllerData::DefaultGinLayoutAppearances() {
    GinLayoutAppearance gin;
    gin.ActionId = ActionNames::Gin;
    GinLayoutAppearance bigGin;
    bigGin.ActionId = ActionNames::BigGin;
    return {gin, bigGin};
}

UIControllerData UIControllerData::FromJson(const Json::Value& json) {
    UIControllerData d;
    const DataAssetReader r("UIControllerData", json);
    if (!r.IsObject()) return d;
    r.Read("StartShowingCounterAt", d.StartShowingCounterAt, 0);
    r.ReadList<ActionButtonAppearance>("ActionButtonAppearances", d.ActionButtonAppearances, ReadActionButtonAppearance);
    r.ReadList<ComboColor>("CombinationColors", d.CombinationColors, ReadComboColor);
    r.Read("PlayerDeadwoodCardSpacing", d.PlayerDeadwoodCardSpacing);
    r.Read("PlayerMeldCardSpacing", d.PlayerMeldCardSpacing);
    r.Read("PlayerGroupSpacing", d.PlayerGroupSpacing);
    r.Read("OpponentCardSpacing", d.OpponentCardSpacing);
    r.Read("DiscloseComboSpacing", d.DiscloseComboSpacing);
    r.Read("DiscloseMeldCardSpacing", d.DiscloseMeldCardSpacing);
    r.Read("HowToPlayDeadwoodCardSpacing", d.HowToPlayDeadwoodCardSpacing);
    r.Read("HowToPlayMeldCardSpacing", d.HowToPlayMeldCardSpacing);
    r.Read("HowToPlayGroupSpacing", d.HowToPlayGroupSpacing);
    r.ReadList<AIActionDelay>("AIActionDelays", d.AIActionDelays, ReadActionDelay);
    r.Read("BeforeDisclosureDelaySeconds", d.BeforeDisclosureDelaySeconds, 0.0f);
    r.Read("AfterDisclosureDelaySeconds", d.AfterDisclosureDelaySeconds, 0.0f);
    r.Read("AfterLayoffDelaySeconds", d.AfterLayoffDelaySeconds, 0.0f);
    r.ReadList<GinLayoutAppearance>("GinLayoutAppearances", d.GinLayoutAppearances, ReadGinLayoutAppearance);
    r.Read("ScoreboardShowDashInsteadOfZero", d.ScoreboardShowDashInsteadOfZero);
    r.Read("ScoreboardWinningTextColor", d.ScoreboardWinningTextColor);
    r.Read("ScoreboardLosingTextColor", d.ScoreboardLosingTextColor);
    r.Read("ScoreboardDrawTextColor", d.ScoreboardDrawTextColor);
    r.Read("FadeFocusCommonOverlayOpacity", d.FadeFocusCommonOverlayOpacity, 0.0f);
    r.Read("FadeFocusTutorialOverlayOpacity", d.FadeFocusTutorialOverlayOpacity, 0.0f);
    if (r.Has("DarkenUIMoreAt")) {
        try {
            std::vector<std::int32_t> stages;
            Json::FromValue(json.at("DarkenUIMoreAt"), stages);
            d.DarkenUIMoreAt = stages;
        } catch (const std::exception& e) {
            CommonLogger::LogWarn("{0}: entry {1} is malformed ({2}), using the default", r.AssetName(),
                                  "DarkenUIMoreAt", e.what());
        }
    } else {
        CommonLogger::LogWarn("{0}: entry {1} is missing, using the default", r.AssetName(), "DarkenUIMoreAt");
    }
    r.Read("HintButtonGradient", d.HintButtonGradient);
    r.Read("HintIconColor", d.HintIconColor);
    r.Read("DeadwoodIndicatorTextColor", d.DeadwoodIndicatorTextColor);
    r.Read("DeadwoodIndicatorShowDuration", d.DeadwoodIndicatorShowDuration, 0.0f);
    r.Read("CardsPlayedTipShowDuration", d.CardsPlayedTipShowDuration, 0.0f);
    r.Read("TimeoutTipShowDuration", d.TimeoutTipShowDuration, 0.0f);
    r.Read("HandDeadwoodTextColor", d.HandDeadwoodTextColor);
    r.Read("HandDeadwoodBorderColor", d.HandDeadwoodBorderColor);
    r.Read("HandDeadwoodBackgroundGradient", d.HandDeadwoodBackgroundGradient);
    r.Read("DeadwoodPanelBackgroundColor", d.DeadwoodPanelBackgroundColor);
    r.Read("DeadwoodPanelBorderColor", d.DeadwoodPanelBorderColor);
    r.Read("TipBackgroundGradient", d.TipBackgroundGradient);
    r.Read("TipTextColor", d.TipTextColor);
    r.ReadList<AILevelButtonAppearance>("AILevelButtonAppearances", d.AILevelButtonAppearances,
                                        ReadAILevelButtonAppearance);
    r.Read("ConfirmCardDiscardOnSecondTap", d.ConfirmCardDiscardOnSecondTap);
    r.Read("DarkenCardColor", d.DarkenCardColor);
    ReadUndercutAppearance(r, d.UndercutAppearance);
    return d;
}

// The loaded value is dereferenced only after it tests true; otherwise the caller gets a default
// object and needs no error path of its own.
UIControllerData UIControllerData::Load(const std::filesystem::path& file) {
    const auto json = DataAssetReader::LoadFile(file, "UIControllerData");
    return json ? FromJson(*json) : UIControllerData();
}

// The first match wins if an id occurs twice. The pointer refers into the list, so it must not be
// kept after the list changes or this object is gone; null means no entry, and callers have to
// check for it.
const ActionButtonAppearance* UIControllerData::GetActionButtonAppearance(ActionNames actionId) const {
    for (const auto& entry : ActionButtonAppearances)
        if (entry.ActionId == actionId) return &entry;
    return nullptr;
}

ComboColor UIControllerData::GetCombinationColor(int combinationIndex) const {
    // Besides supplying a fallback colour, this keeps the count below from being zero, which would
    // make the modulo undefined.
    if (CombinationColors.empty()) {
        CommonLogger::LogWarn("No combination colors defined");
        return ComboColor();
    }
    // Signed on purpose: with an unsigned count a negative index would be converted to a huge
    // number first. With 3 colours, index 4 gives 1, and index -1 gives -1 % 3 = -1, then (-1 + 3)
    // % 3 = 2, the last colour.
    const int count = static_cast<int>(CombinationColors.size());
    // A negative index wraps as well rather than reading before the list.
    const int index = ((combinationIndex % count) + count) % count;
    return CombinationColors[static_cast<std::size_t>(index)];
}

// Judged from the side of the first score: 30 against 20 gives the winning colour, and swapping
// the arguments gives the losing one. Equal scores, including 0 and 0, give the draw colour.
Engine::Color UIControllerData::GetScoreboardTextColor(int firstScore, int secondScore) const {
    if (firstScore > secondScore) return ScoreboardWinningTextColor;
    if (firstScore < secondScore) return ScoreboardLosingTextColor;
    return ScoreboardDrawTextColor;
}

std::string UIControllerData::GetFormattedScore(int score, const Engine::Localization& texts) const {
    if (score == 0 && ScoreboardShowDashInsteadOfZero) return "-";
    return texts.FormatNumber(score);
}

// Falls back to zero, so an action left out of the list gets no delay and callers need no check.
// With two entries for one action the earlier one decides.
float UIControllerData::GetAIDelayBeforeAction(ActionNames actionId) const {
    for (const auto& entry : AIActionDelays)
        if (entry.ActionId == actionId) return entry.DelayBeforeActionSeconds;
    return 0.0f;
}

// Null for an action without an entry. A found pointer aims into GinLayoutAppearances and lives
// only as long as that list stays unchanged.
const GinLayoutAppearance* UIControllerData::GetGinLayoutAppearance(ActionNames actionId) const {
    for (const auto& entry : GinLayoutAppearances)
        if (entry.ActionId == actionId) return &entry;
    return nullptr;
}

const AILevelButtonAppearance* UIControllerData::GetAILevelButtonAppearance(int aiLevel) const {
    for (const auto& entry : AILevelButtonAppearances)
        if (entry.AILevelNumber == aiLevel) return &entry;
    return nullptr;
}

// Matches exact stage numbers, not a threshold: with stages 2 and 5 listed, 3 gives false. An
// empty list gives false for every stage.
bool UIControllerData::ShouldDarkenUIMoreAt(std::int32_t tutorialStage) const {
    return std::find(DarkenUIMoreAt.begin(), DarkenUIMoreAt.end(), tutorialStage) != DarkenUIMoreAt.end();
}

} // namespace CorvaneLab
