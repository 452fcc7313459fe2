/*
 * Registers the table scene under the name "main" with a builder that keeps its own copy of the
 * options, so the caller's options may go away before the scene is built.
 */
#include "app/SceneCatalog.h"

#include "app/EngineSettings.h"
#include "engine/core/App.h"

namespace CorvaneLab {

void SceneCatalog::RegisterAll(Engine::App& app) {
    TableScene::Options options;
    options.AssetsDir = AssetsDir();
    RegisterAll(app, options);
}

void SceneCatalog::RegisterAll(Engine::App& app, const TableScene::Options& options) {
    app.RegisterScene(MainScene, [options](Engine::Scene& scene) { TableScene::Build(scene, options); });
}

std::filesystem::path SceneCatalog::AssetsDir() { return EngineSettings::AssetsFolder(); }

} // namespace CorvaneLab
