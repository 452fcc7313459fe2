/*
 * Builds the animation timings from JSON by starting with the defaults and overwriting the entries
 * that can be read. Load parses the file and hands the result to FromJson; if the file yields no
 * JSON, the defaults come back unchanged.
 */
#include "table/AnimationData.h"

#include "table/DataAssetReader.h"

namespace CorvaneLab {

AnimationData AnimationData::FromJson(const Json::Value& json) {
    AnimationData data;
    const DataAssetReader reader("AnimationData", json);
    // A root that is not an object has no named entries, so every default stays.
    if (!reader.IsObject()) return data;
    // The 0.0f in each read is the lowest value accepted: -0.1 keeps the default, while 0 is
    // taken.
    reader.Read("CardReceiveInterval", data.CardReceiveInterval, 0.0f);
    reader.Read("CardReceiveAnimationDuration", data.CardReceiveAnimationDuration, 0.0f);
    reader.Read("DiscardAnimationDuration", data.DiscardAnimationDuration, 0.0f);
    reader.Read("DiscloseCardAnimationDuration", data.DiscloseCardAnimationDuration, 0.0f);
    reader.Read("CardRevealAnimationDuration", data.CardRevealAnimationDuration, 0.0f);
    reader.Read("CardHideAnimationDuration", data.CardHideAnimationDuration, 0.0f);
    reader.Read("TutorialTipShowHideAnimationDuration", data.TutorialTipShowHideAnimationDuration, 0.0f);
    reader.Read("TutorialTipShowDuration", data.TutorialTipShowDuration, 0.0f);
    reader.Read("NoMoreCardsDrawTipShowDuration", data.NoMoreCardsDrawTipShowDuration, 0.0f);
    reader.Read("TutorialFingerSpriteChangeInterval", data.TutorialFingerSpriteChangeInterval, 0.0f);
    reader.Read("ShowUndercutBonusSeconds", data.ShowUndercutBonusSeconds, 0.0f);
    return data;
}

AnimationData AnimationData::Load(const std::filesystem::path& file) {
    const auto json = DataAssetReader::LoadFile(file, "AnimationData");
    return json ? FromJson(*json) : AnimationData();
}

} // namespace CorvaneLab
