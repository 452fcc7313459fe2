#pragma once
#include <vector>

#include "ui/Popup.h"

namespace Engine {
class Object;
class RectTransform;
class Text;
}

namespace CorvaneLab {

class RoundScoreItem;

// Every round of the current game, one row each, and both totals.
class ScoreboardPopup : public Popup {
public:
    // Hidden template of one row; rows are made from it as a game needs more and kept for later games.
    Engine::Object* RoundScoreItemTemplate = nullptr;
    Engine::RectTransform* RoundScoreItemsContainer = nullptr;
    Engine::Text* YourTotalScoreText = nullptr;
    Engine::Text* OpponentTotalScoreText = nullptr;

    PopupNames Id() const override { return PopupNames::Scoreboard; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override;
    void OnClose();

    const std::vector<RoundScoreItem*>& RoundScoreItems() const { return _roundScoreItems; }

private:
    std::vector<RoundScoreItem*> _roundScoreItems;
};

} // namespace CorvaneLab
