/*
 * Fills one leaderboard row from an entry, through child objects looked up by name. A part that is
 * not found is left out.
 */
#include "online/LeaderboardItem.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace CorvaneLab {

void LeaderboardItem::FindParts() {
    Engine::Object* self = GetObject();
    auto text = [self](const char* name) -> Engine::Text* {
        Engine::Object* object = self->FindDeep(name);
        return object ? object->GetComponent<Engine::Text>() : nullptr;
    };
    _position = text(PositionName);
    _playerName = text(PlayerNameName);
    _points = text(PointsName);
    _currentPlayerOverlay = self->FindDeep(OverlayName);
}

void LeaderboardItem::Setup(const LeaderboardEntry& entry) {
    // A copy starts with null parts, since the copy constructor passes on only the base; this
    // lookup serves a Setup that comes before Awake and keeps a copy from writing into the
    // template's texts.
    if (_position == nullptr) FindParts();
    if (_position) _position->SetText(fmt::format("{}.", entry.Position));
    if (_playerName) _playerName->SetText(entry.PlayerName);
    if (_points) _points->SetText(fmt::format("{}", entry.Points));
    if (_currentPlayerOverlay) _currentPlayerOverlay->SetActive(entry.IsPlayer);
}

} // namespace CorvaneLab
