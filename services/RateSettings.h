#pragma once
#include <cstdint>
#include <filesystem>

#include "common/TutorialStage.h"

namespace CorvaneLab {

// When the rating prompt may be shown (data asset "rate_settings.json").
struct RateSettings {
    static constexpr const char* AssetFileName = "rate_settings.json";

    std::int32_t MinTutorialStage = ToValue(TutorialStage::ThirdRoundEnd);
    bool ShowOnlyAfterWonRounds = true;
    std::int32_t MaxAskAttempts = 3;
    std::int32_t MinStarsToRedirect = 4;
    std::int32_t MinSessionNumber = 2;
    std::int32_t SessionsInterval = 3;
    std::int32_t MinSessionDurationSeconds = 900;
    std::int32_t NewSessionThresholdSeconds = 600;

    // Missing or malformed entries keep their defaults and are logged.
    static RateSettings Load(const std::filesystem::path& file);
};

} // namespace CorvaneLab
