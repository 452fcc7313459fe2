/*
 * Reads the prompt rules from a JSON asset over the struct's built-in defaults.
 */
#include "services/RateSettings.h"

#include "table/DataAssetReader.h"

namespace CorvaneLab {

RateSettings RateSettings::Load(const std::filesystem::path& file) {
    RateSettings s;
    const std::optional<Json::Value> json = DataAssetReader::LoadFile(file, "RateSettings");
    // Without a usable file the defaults apply: at most 3 prompts, from session 2, after 900
    // seconds.
    if (!json) return s;
    const DataAssetReader reader("RateSettings", *json);
    reader.Read("MinTutorialStage", s.MinTutorialStage);
    reader.Read("ShowOnlyAfterWonRounds", s.ShowOnlyAfterWonRounds);
    reader.Read("MaxAskAttempts", s.MaxAskAttempts, 0);
    reader.Read("MinStarsToRedirect", s.MinStarsToRedirect, 0);
    reader.Read("MinSessionNumber", s.MinSessionNumber, 0);
    reader.Read("SessionsInterval", s.SessionsInterval, 0);
    reader.Read("MinSessionDurationSeconds", s.MinSessionDurationSeconds, 0);
    // SessionController compares against its own field of this name, so the value matters there
    // only once assigned to it.
    reader.Read("NewSessionThresholdSeconds", s.NewSessionThresholdSeconds, 0);
    return s;
}

} // namespace CorvaneLab
