#pragma once
#include <filesystem>

#include "table/AnimationData.h"
#include "table/TableLayout.h"
#include "table/UIControllerData.h"

namespace Engine {
class Canvas;
class Localization;
class Object;
class Scene;
}

namespace CorvaneLab {

class AdjustableContent;
class TableArrangementControl;

class GameScreen;
class PopupController;
class ScreenController;
class UIController;

// Builds the landscape card table in code (the scene has no editor): felt, score, piles, hands, call
// buttons, banners, tips, the focus overlay and the popup layer, all wired into one UIController.
class TableSceneBuilder {
public:
    struct Result {
        Engine::Canvas* Canvas = nullptr;
        UIController* Table = nullptr;
        CorvaneLab::GameScreen* GameScreen = nullptr;
        CorvaneLab::ScreenController* Screens = nullptr;
        CorvaneLab::PopupController* Popups = nullptr;
        // Parent for the game's popups, drawn above the table.
        Engine::Object* PopupLayer = nullptr;
        // Inside the safe area and above the banner: the table's screen, its popups and notices, laid
        // out at the reference resolution and scaled to fit (its adjusting area is SafeArea).
        Engine::Object* Content = nullptr;
        CorvaneLab::AdjustableContent* SafeArea = nullptr;
        // Chooses the table's arrangement from the window's shape (wide or tall).
        CorvaneLab::TableArrangementControl* Arrangement = nullptr;
    };

    // Reads the three table assets from `assetsDir` (missing entries fall back to defaults). `texts`:
    // the language the table's controls write in.
    static Result Build(Engine::Scene& scene, const std::filesystem::path& assetsDir, Engine::Localization& texts);
    static Result Build(Engine::Scene& scene, const TableLayout& layout, const UIControllerData& data,
                        const AnimationData& animation, Engine::Localization& texts);
};

} // namespace CorvaneLab
