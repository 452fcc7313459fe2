#pragma once
#include <string>

#include "app/TableScene.h"
#include "services/DesktopPlatform.h"
#include "table/TableSceneBuilder.h"

namespace Engine {
class Object;
class Scene;
}

namespace CorvaneLab {

class AIController;
class GameController;
class GameServices;
class ISoundPlayer;
class LocalizationController;
class MultiplayerController;
class RateController;
class SettingsController;
class TutorialController;
struct SceneSettings;

// The installers of the table scene, one per subsystem, called by TableScene::Build in this order.
// Each takes the handles of what it uses, so a subsystem cannot be installed before what it needs.
namespace Installers {

// The player's options, the texts, the skins and the sound: everything built after reads them.
struct PreferencesHandle {
    LocalizationController& Texts;
    SettingsController& Options;
    ISoundPlayer* Sounds; // none where the host opened no audio
};

PreferencesHandle InstallPreferences(Engine::Object& game, const SceneSettings& assets, const std::string& language);

AIController& InstallComputer(Engine::Object& game, const SceneSettings& assets);

// Online play; an asset it cannot use leaves the game without it (logged).
struct OnlineHandle {
    MultiplayerController* Multiplayer = nullptr; // null: online play is off
};

OnlineHandle InstallOnline(Engine::Object& game, const SceneSettings& assets, AIController& ai);

GameServices& InstallServices(Engine::Object& game, OnlineHandle online);

// The tutorial: the scripted deals and moves, its prompts and pointing hands. It turns the
// remaining-cards option on through the settings. Bound to the game by BindTutorial.
TutorialController& InstallTutorial(Engine::Object& game, const SceneSettings& assets, const PreferencesHandle& preferences,
                                    GameServices& services);

// The game controller with its rules, options and records.
GameController& InstallFlow(Engine::Object& game, const SceneSettings& assets, SettingsController& settings,
                            AIController& ai, GameServices& services);

// The desktop's plug-in and analytics behind the native bridge, bound to the game.
DesktopPlatform::Installed InstallPlatform(Engine::Scene& scene, const TableScene::Options& options,
                                           const SceneSettings& assets, const TableSceneBuilder::Result& table,
                                           GameController& controller, GameServices& services);

void BindTutorial(TutorialController& tutorial, GameController& controller);

// The journal of deals and the statistics, kept by the rules as games are played.
void BindRecords(GameController& controller, GameServices& services);

// Sessions and the rating prompt after a won round.
RateController& InstallRating(Engine::Object& game, const SceneSettings& assets, GameController& controller,
                              GameServices& services);

void AttachOnlineGame(OnlineHandle online, GameController& controller, GameServices& services);

// The table's flow and services, and what it shows at once when an option changes.
void BindTable(const TableSceneBuilder::Result& table, SettingsController& settings, OnlineHandle online,
               GameController& controller, GameServices& services, TutorialController& tutorial);

// The game's popups, the settings' and the rating prompt (answered to `rate`).
void InstallPopups(const TableSceneBuilder::Result& table, AIController& ai, const PreferencesHandle& preferences,
                   RateController& rate);

void InstallOnlineViews(const TableSceneBuilder::Result& table, const SceneSettings& assets,
                        const PreferencesHandle& preferences, OnlineHandle online, GameController& controller,
                        GameServices& services);

// The tutorial's prompts over the table, and keyboard play with its focus ring above everything.
void InstallTableControls(Engine::Scene& scene, const TableSceneBuilder::Result& table);

// --autoplay: the player that plays the human side by the hint. The services' popups and
// advertisements are answered as a person would, and the table waits while they cover it.
void InstallAutoplay(Engine::Object& game, const TableScene::Options& options, const TableSceneBuilder::Result& table,
                     AIController& ai, OnlineHandle online, TutorialController& tutorial, GameController& controller,
                     const DesktopPlatform::Installed& desktop);

} // namespace Installers
} // namespace CorvaneLab
