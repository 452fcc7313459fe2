#pragma once
#include "engine/core/Math.h"
#include "table/PopupServices.h"

namespace Engine {
class Object;
}

namespace CorvaneLab {

class AILevelControl;
class CardsTooltipPopup;
class GameResultPopup;
class HowToPlayPopup;
class NewGamePopup;
class PopupController;
class RoundResultPopup;
class ScoreboardPopup;
class UIController;
class WinningScoreControl;

// Builds the game's popups (results, scoreboard, new game, how to play, cards tooltip) and the two
// settings selectors in the card-table style, wired to their buttons. The scene has no editor, so
// this is where their layout lives.
class GamePopupsBuilder {
public:
    struct Result {
        RoundResultPopup* RoundResult = nullptr;
        GameResultPopup* GameResult = nullptr;
        ScoreboardPopup* Scoreboard = nullptr;
        NewGamePopup* NewGame = nullptr;
        HowToPlayPopup* HowToPlay = nullptr;
        CardsTooltipPopup* CardsTooltip = nullptr;
    };

    // Builds every popup under the layer and adds them to the controller's popups (those already
    // there stay). With a table, the how-to-play popup's demonstration hand becomes the table's.
    static Result Build(Engine::Object* popupLayer, PopupController& popups, UIController& table,
                        const PopupServices& services);

    static RoundResultPopup* BuildRoundResult(Engine::Object* parent, const PopupServices& services);
    static GameResultPopup* BuildGameResult(Engine::Object* parent, const PopupServices& services);
    static ScoreboardPopup* BuildScoreboard(Engine::Object* parent, const PopupServices& services);
    static NewGamePopup* BuildNewGame(Engine::Object* parent);
    static HowToPlayPopup* BuildHowToPlay(Engine::Object* parent, UIController& table);
    static CardsTooltipPopup* BuildCardsTooltip(Engine::Object* parent);

    // The selectors of the settings popup, centred at `position` in the parent.
    static WinningScoreControl* BuildWinningScoreControl(Engine::Object* parent, const PopupServices& services,
                                                         Engine::Vec2 position, int items = 3);
    static AILevelControl* BuildAILevelControl(Engine::Object* parent, const PopupServices& services, Engine::Vec2 position,
                                               int items = 5);
};

} // namespace CorvaneLab
