#pragma once

namespace Engine {
class App;
}

namespace CorvaneLab {

// The scenes the game can load by name. The table scene registers itself here as "main".
class SceneCatalog {
public:
    static constexpr const char* MainScene = "main";
    static void RegisterAll(Engine::App& app);
};

} // namespace CorvaneLab
