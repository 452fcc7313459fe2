#pragma once
#include <memory>

#include "online/MultiplayerRecords.h"
#include "ui/ClickableListItem.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

// One row of the leaderboard: position, name, points, and a highlight on the player's own row. A copy
// finds its parts again by their names.
class LeaderboardItem : public RecyclableListItem<LeaderboardEntry> {
public:
    static constexpr const char* PositionName = "Position";
    static constexpr const char* PlayerNameName = "Name";
    static constexpr const char* PointsName = "Points";
    static constexpr const char* OverlayName = "PlayerOverlay";

    LeaderboardItem() = default;
    LeaderboardItem(const LeaderboardItem& other) : RecyclableListItem<LeaderboardEntry>(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LeaderboardItem>(*this); }

    void Awake() override { FindParts(); }
    void Setup(const LeaderboardEntry& entry) override;

private:
    void FindParts();

    Engine::Text* _position = nullptr;
    Engine::Text* _playerName = nullptr;
    Engine::Text* _points = nullptr;
    Engine::Object* _currentPlayerOverlay = nullptr;
};

} // namespace CorvaneLab
