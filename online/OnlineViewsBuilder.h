#pragma once
#include <functional>

namespace Engine {
class Localization;
class Object;
}

namespace CorvaneLab {

class ChooseGamePopup;
class ISoundPlayer;
class FakeLookForOpponentControl;
class GameContext;
class IGameFlowState;
class ITriggerSink;
class LeaderboardPopup;
class MultiplayerController;
class MultiplayerHelpPopup;
class OpponentProfileControl;
class PlayerProfileControl;
class PopupController;
class TierUnlockedPopup;

// Builds what online play shows: the two profile panels with their emoji bubbles and the player's emoji
// panel, the opponent search and the leaderboard button on the game screen, and the four popups
// (choice of game, leaderboard, tiers help, tier unlocked). The scene has no editor, so their layout
// lives here.
class OnlineViewsBuilder {
public:
    struct Collaborators {
        MultiplayerController* Controller = nullptr;
        // The texts the profiles and the leaderboard read "You" and the level from (required).
        Engine::Localization* Texts = nullptr;
        // What the profiles' and the search's taps sound through; none: silent.
        ISoundPlayer* Sounds = nullptr;
        ITriggerSink* Triggers = nullptr;
        const GameContext* Context = nullptr;
        const IGameFlowState* FlowState = nullptr;
        std::function<void()> OnLeaderboardButton;
        // A popup covers the table: the player's turn timer waits.
        std::function<bool()> IsTableCovered;
    };

    struct Result {
        PlayerProfileControl* PlayerProfile = nullptr;
        OpponentProfileControl* OpponentProfile = nullptr;
        FakeLookForOpponentControl* OpponentSearch = nullptr;
        Engine::Object* LeaderboardButton = nullptr;
        ChooseGamePopup* ChooseGame = nullptr;
        LeaderboardPopup* Leaderboard = nullptr;
        MultiplayerHelpPopup* Help = nullptr;
        TierUnlockedPopup* TierUnlocked = nullptr;
    };

    // The table controls go under the screen (below its drag layer), the popups under the popup layer
    // and into the popup controller.
    static Result Build(Engine::Object* screen, Engine::Object* popupLayer, PopupController& popups,
                        const Collaborators& with);

    static PlayerProfileControl* BuildPlayerProfile(Engine::Object* screen, const Collaborators& with);
    static OpponentProfileControl* BuildOpponentProfile(Engine::Object* screen, const Collaborators& with);
    static FakeLookForOpponentControl* BuildOpponentSearch(Engine::Object* screen, const Collaborators& with);
    static Engine::Object* BuildLeaderboardButton(Engine::Object* screen, const Collaborators& with);
    static ChooseGamePopup* BuildChooseGame(Engine::Object* parent, const Collaborators& with);
    static LeaderboardPopup* BuildLeaderboard(Engine::Object* parent, const Collaborators& with);
    static MultiplayerHelpPopup* BuildHelp(Engine::Object* parent, const Collaborators& with);
    static TierUnlockedPopup* BuildTierUnlocked(Engine::Object* parent, const Collaborators& with);
};

} // namespace CorvaneLab
