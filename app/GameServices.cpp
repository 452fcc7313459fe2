#include "app/GameServices.h"

namespace CorvaneLab {

GameServices::GameServices() : _statistics(std::make_unique<StatisticsTracker>(_storage, std::vector<std::string>{})) {}

GameServices::~GameServices() = default;

void GameServices::OnApplicationPause(bool paused) {
    if (paused) _statistics->SaveStatistics();
}

void GameServices::OnDestroy() { _statistics->SaveStatistics(); }

} // namespace CorvaneLab
