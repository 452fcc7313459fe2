#pragma once
#include <cstdint>

#include "common/Sfx.h"
#include "common/StateTrigger.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab {

class GameContext;
class GameSave;
class GameSettings;
class ITableOnline;
class ITableServices;
class ITableSettings;
class ITableTutorial;
class RoundScore;
class HowToPlayHandControl;
struct AILevelButtonAppearance;
struct UIControllerData;

// What the game's popups read and where they send their input: the table controller's game record,
// settings, services and trigger sink. Without a table (or a game) every read says "none" and input
// goes nowhere, so a popup can be shown on its own.
class GamePopupContext {
public:
    static GameContext* Context();
    // The current record, or none.
    static GameSave* Save();
    static const GameSettings& Settings();
    // The table's data asset, or a default one without a table.
    static const UIControllerData& TableData();
    // The table's services by role (a table on its own answers without a table).
    static ITableSettings& PlayerSettings();
    static ITableTutorial& Tutorial();
    static ITableOnline& Online();
    // The width of a table card (a default one without a table).
    static float CardWidth();
    // The hand the how-to-play popup shows, once built.
    static HowToPlayHandControl* HowToPlayHand();
    static const AILevelButtonAppearance* AILevelAppearance(int aiLevel);
    // Single-player games only, once the player has started enough of them.
    static bool ShouldOfferMultiplayerAtGameResult();
    static void PlaySound(Sfx sfx);
    static void SendTrigger(StateTrigger trigger, TriggerParameter parameter = {});
    // The round score of round `roundNumber` (from 1) and of the current round; none when absent.
    static const RoundScore* GetRoundScore(std::int32_t roundNumber);
    static const RoundScore* GetLastRoundScore();
};

} // namespace CorvaneLab
