#pragma once
#include <string>

#include "app/EngineSettings.h"
#include "app/LaunchOptions.h"

namespace CorvaneLab {

// The composition root: sets up the platform services, builds the engine with a window or headless,
// loads the main scene and runs the frame loop. Returns the process exit code.
class GameHost {
public:
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;
    static constexpr int ExitUsage = 2;

    // Parses the command line and runs; prints usage errors as one line on stderr.
    static int Main(int argc, const char* const* argv);
    static int Run(const LaunchOptions& options);

private:
    static int RunHeadless(const LaunchOptions& options, const EngineSettings& settings);
    static int RunAutoplay(const LaunchOptions& options, const EngineSettings& settings);
    static int RunWindowed(const LaunchOptions& options, const EngineSettings& settings);
};

} // namespace CorvaneLab
