#pragma once
#include "app/TableScene.h"

namespace Engine {
class App;
}

namespace CorvaneLab {

// The scenes the game can load by name. The table scene registers itself here as "main".
class SceneCatalog {
public:
    static constexpr const char* MainScene = "main";
    static void RegisterAll(Engine::App& app);
    static void RegisterAll(Engine::App& app, const TableScene::Options& options);
    // The game's assets folder.
    static std::filesystem::path AssetsDir();
};

} // namespace CorvaneLab
