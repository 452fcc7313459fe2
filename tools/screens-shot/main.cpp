// Headless screenshots of every screen and popup of the single-player game, on the real table scene,
// in one language or in all of them:
//   screens-shot --out DIR [--lang CODE|all] [--seed N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneCatalog.h"
#include "app/ScreenTour.h"
#include "app/TableScene.h"
#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/text/Localization.h"
#include "flow/GameController.h"
#include "flow/StateBase.h"
#include "tools/common/HeadlessTable.h"

using namespace CorvaneLab;

namespace {

// Takes all pictures for one language with a store and a table of its own, and gives up at the
// first one that cannot be saved.
bool Shoot(const std::filesystem::path& outDir, const std::string& language, std::uint64_t seed) {
    // Declared before the table, so the store is destroyed after it. The generator is seeded again
    // on each call, before the table is built, which starts every language from the same random
    // sequence.
    const auto store = Tools::UseReturningPlayerStore();
    Engine::Random::SeedShared(seed);
    TableScene::Options options;
    options.AssetsDir = SceneCatalog::AssetsDir();
    options.LanguageCode = language;
    Tools::HeadlessTable table(options);
    Engine::App& app = table.App;
    auto* controller = app.GetScene().FindObjectOfType<GameController>(true);
    // Waits for the player's turn with nothing in progress, at most 30 seconds. The null test
    // comes first because there may be no current state yet.
    app.RunUntil([controller] {
        return controller->CurrentState() && controller->CurrentState()->Id() == StateNames::WaitForPlayer &&
               !controller->GameContext().Busy;
    }, 30);
    // Closing everything after each stop lets the next one start from the plain table.
    for (const ScreenTour::Stop& stop : ScreenTour::Stops()) {
        stop.Enter(app);
        if (!table.Save(outDir / (language + "-" + stop.Name + ".png"), "screens-shot")) return false;
        ScreenTour::CloseAll(app);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Tools::ShotOptions shot;
    // A returned value is the exit code to end with at once; an empty one means the options were
    // read.
    if (const std::optional<int> stop = Tools::ReadShotOptions(argc, argv, "screens-shot", "CODE|all", shot)) return *stop;
    const std::filesystem::path& outDir = shot.OutDir;
    const std::string& language = shot.Language;
    const std::uint64_t seed = shot.Seed;
    // The languages must be loaded before "all" can be expanded into their codes.
    Engine::Localization::Instance().LoadFolder(SceneCatalog::AssetsDir() / "localization");
    std::vector<std::string> languages = {language};
    if (language == "all") {
        languages.clear();
        for (const auto& entry : Engine::Localization::Instance().Languages()) languages.push_back(entry.Code);
    }
    for (const std::string& code : languages)
        if (!Shoot(outDir, code, seed)) return 1;
    Engine::PreferenceStore::SetInstance(nullptr);
    return 0;
}
