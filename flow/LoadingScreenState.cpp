#include "flow/LoadingScreenState.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/App.h"
#include "engine/routine/WaitUntil.h"
#include "flow/IFlowStartup.h"

namespace CorvaneLab {
namespace {

// Compares names without regard to case. The casts are needed because std::tolower is undefined
// for negative char values.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

Engine::Routine LoadingScreenState::OnEntry() {
    Startup().SetMultiTouch(false);
    Startup().InitializePlatform();
    Engine::App* app = Engine::App::Current();
    if (app && app->HasScene(MainSceneName) && !SameName(app->ActiveSceneName(), MainSceneName)) {
        app->LoadScene(MainSceneName);
        auto loaded = [app] { return SameName(app->ActiveSceneName(), MainSceneName); };
        co_await Engine::WaitUntil(loaded);
    }
    Startup().ShowGameScreen();
    co_await ChangeState(StateNames::LaunchGame);
}

} // namespace CorvaneLab
