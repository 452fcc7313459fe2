#include "app/SceneCatalog.h"

#include "engine/core/App.h"

namespace CorvaneLab {

void SceneCatalog::RegisterAll(Engine::App& app) {
    // The table scene replaces this empty root once the table is built.
    app.RegisterScene(MainScene, [](Engine::Scene& scene) { scene.CreateObject("Table"); });
}

} // namespace CorvaneLab
