// gin-sim: whole games between two computer levels on the real rules engine, for tuning the levels.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "SimOptions.h"
#include "WilsonInterval.h"
#include "ai/AIControllerData.h"
#include "ai/AILevelSelector.h"
#include "ai/AISelfPlay.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "rules/GameSettings.h"

using namespace CorvaneLab;

namespace {

std::filesystem::path AssetsFolder() { return std::filesystem::path(GIN_SOURCE_DIR) / "assets"; }

// The ordinary levels come first and the hint level is tried only when none of them has the
// number. The hint level's pointer leads into data, so data must outlive it.
const AILevel* FindLevel(const AIControllerData& data, int number) {
    if (const AILevel* level = AILevelSelector(data).GetLevel(number)) return level;
    if (data.HintAILevel.Level == number) return &data.HintAILevel;
    return nullptr;
}

// The id is added in brackets when there is one; otherwise the name is the bare number.
std::string LevelName(const AILevel& level) {
    return level.Id.empty() ? std::to_string(level.Level) : fmt::format("{} ({})", level.Level, level.Id);
}

// Sums over all games by side, A or B, not by seat. The two differ because A changes seats, so
// main maps each seat to its side before adding.
struct Totals {
    long long AWins = 0;
    long long BWins = 0;
    long long Unfinished = 0;
    long long Rounds = 0;
    long long NoMoreCards = 0;
    std::array<long long, 2> Knocks{}, Gins{}, BigGins{}, Undercuts{}, Points{};  // [0] A, [1] B
    std::array<long long, 2> Decisions{}, DecisionNanoseconds{}, SlowestNanoseconds{};

    double AverageMilliseconds(int who) const {
        const auto w = static_cast<std::size_t>(who);
        // A side that made no decision gets 0 instead of a division by zero. Dividing by 1e6 turns
        // nanoseconds into milliseconds: 3,000,000 ns over 2 decisions is 1.5 ms.
        return Decisions[w] > 0 ? static_cast<double>(DecisionNanoseconds[w]) / static_cast<double>(Decisions[w]) / 1e6 : 0.0;
    }
    double SlowestMilliseconds(int who) const { return static_cast<double>(SlowestNanoseconds[static_cast<std::size_t>(who)]) / 1e6; }
};

} // namespace

// Exit code 2 stands for bad arguments, an unreadable levels file or an unknown level. Finished
// runs, help and the level list return 0.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<SimOptions> parsed = SimOptions::Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "gin-sim: %s\n", error.c_str());
        return 2;
    }
    const SimOptions& options = *parsed;
    if (options.Help) {
        std::fputs(SimOptions::Usage(), stdout);
        return 0;
    }
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);

    const std::filesystem::path levelsFile =
        options.LevelsFile.empty() ? AssetsFolder() / AIControllerData::AssetName : std::filesystem::path(options.LevelsFile);
    // Declared outside the block so that it outlives the log capture: the levels found below and
    // the workers use it until the end of the run.
    std::optional<AIControllerData> data;
    {
        // The loader's complaints become one line on failure; on success its warnings are shown.
        Engine::LogCapture log(false);
        data = AIControllerData::LoadFromFile(levelsFile);
        if (!data) {
            std::fprintf(stderr, "gin-sim: could not read the levels asset %s\n", levelsFile.string().c_str());
            return 2;
        }
        for (const auto& entry : log.Entries())
            if (entry.Level >= Engine::LogLevel::Warning) std::fprintf(stderr, "gin-sim: %s\n", entry.Message.c_str());
    }
    if (options.ListLevels) {
        for (const AILevel& level : AILevelSelector(*data).GetVisibleLevels()) std::printf("%d\n", level.Level);
        return 0;
    }
    // Both optionals hold a value here. Parse lets a level be missing only with help or the level
    // list, and both of those have returned above.
    const AILevel* levelA = FindLevel(*data, *options.LevelA);
    const AILevel* levelB = FindLevel(*data, *options.LevelB);
    if (levelA == nullptr || levelB == nullptr) {
        // When both levels are unknown, only A's number is reported.
        std::fprintf(stderr, "gin-sim: unknown level %d\n", levelA == nullptr ? *options.LevelA : *options.LevelB);
        return 2;
    }

    GameSettings settings;
    // If the settings file does not exist, the default-constructed settings stay in force.
    if (const auto file = AssetsFolder() / GameSettings::AssetFileName; std::filesystem::exists(file))
        settings = GameSettings::Load(file);
    // Done before any worker starts, so the active settings are not switched while games run.
    GameSettings::SetActive(settings);

    const long long games = options.Games;
    // More threads than games would have nothing to do: 8 threads for 3 games become 3. Parse
    // limits the option to 256, so the result fits an int.
    const int threads = static_cast<int>(std::min<long long>(options.Threads, games));
    // One slot per game, made in advance. Each worker writes only to the slots of the indexes it
    // drew, so no lock is needed, but the vectors must not be resized while workers run.
    std::vector<SelfPlayResult> results(static_cast<std::size_t>(games));
    std::vector<DecisionTimes> gameTimes(static_cast<std::size_t>(games));
    std::atomic<long long> next{0};
    // Each game is seeded from seed + index and A changes seats every game, so the outcome depends
    // only on the seed, never on the number of threads.
    auto worker = [&](int thread) {
        Engine::Random::UseThreadLocal(options.Seed + static_cast<std::uint64_t>(thread));
        AISelfPlay play(settings, data->KnockWhenPossible);
        DecisionTimes times;
        // play gets the address of times, so the same object has to serve all games of this
        // worker.
        play.SetDecisionTimes(&times);
        for (;;) {
            // The atomic step hands each index to one worker only, and quick workers simply draw
            // more games. At the end each worker draws one index past the last game and leaves.
            const long long index = next.fetch_add(1);
            if (index >= games) break;
            // With seed 7, game 3 is seeded with 10 whichever thread plays it. Runs with close
            // seeds share game seeds: seeds 1 and 2 with 1000 games have 999 in common, so
            // separate samples need seeds at least the number of games apart.
            Engine::Random::Shared().Seed(options.Seed + static_cast<std::uint64_t>(index));
            const bool aIsPlayerSeat = index % 2 == 0;
            const std::array<const AILevel*, 2> seats =
                aIsPlayerSeat ? std::array<const AILevel*, 2>{levelA, levelB} : std::array<const AILevel*, 2>{levelB, levelA};
            // Assigning a fresh value clears the times of the previous game in place, so the
            // address given to play stays right.
            times = DecisionTimes{};
            results[static_cast<std::size_t>(index)] = play.PlayGame(seats, options.MaxRounds);
            gameTimes[static_cast<std::size_t>(index)] = times;
        }
    };
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    // A single thread plays on the main thread, without a pool.
    if (threads == 1) {
        worker(0);
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) pool.emplace_back(worker, t);
        // All workers must have ended before the results are read, and join also makes their
        // writes visible here.
        for (auto& thread : pool) thread.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Processor time of all threads: a speed figure that holds up on a busy machine.
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // A very short run may measure no processor time at all; the figure is then 0.
    const double gamesPerCpuSecond = cpuSeconds > 0.0 ? static_cast<double>(games) / cpuSeconds : 0.0;

    Totals totals;
    for (long long index = 0; index < games; ++index) {
        const SelfPlayResult& r = results[static_cast<std::size_t>(index)];
        // Must mirror the seating in the worker: A has seat 0 in even games and seat 1 in odd
        // ones. If one changes without the other, wins go to the wrong side.
        const int aSeat = index % 2 == 0 ? 0 : 1;
        // A negative winner means nobody won. In game 3 A sits in seat 1, so winner 1 counts for A
        // and winner 0 for B.
        if (r.Winner < 0) ++totals.Unfinished;
        else if (r.Winner == aSeat) ++totals.AWins;
        else ++totals.BWins;
        totals.Rounds += r.Rounds;
        totals.NoMoreCards += r.NoMoreCardsRounds;
        for (int who = 0; who < 2; ++who) {
            // Maps the side back to its seat in this game. In game 3 side 0 reads seat 1 and side
            // 1 reads seat 0.
            const auto seat = static_cast<std::size_t>(who == 0 ? aSeat : 1 - aSeat);
            const auto w = static_cast<std::size_t>(who);
            totals.Knocks[w] += r.Knocks[seat];
            totals.Gins[w] += r.Gins[seat];
            totals.BigGins[w] += r.BigGins[seat];
            totals.Undercuts[w] += r.Undercuts[seat];
            totals.Points[w] += r.TotalScores[seat];
            const DecisionTimes& t = gameTimes[static_cast<std::size_t>(index)];
            totals.Decisions[w] += t.Count[seat];
            totals.DecisionNanoseconds[w] += t.TotalNanoseconds[seat];
            // The slowest decision is a maximum over the games, while the other figures are sums.
            totals.SlowestNanoseconds[w] = std::max(totals.SlowestNanoseconds[w], t.SlowestNanoseconds[seat]);
        }
    }
    // Unfinished games stay in the divisor: 60 wins, 30 losses and 10 unfinished games give A a
    // rate of 0.60, not 0.67. Parse demands at least one game, so the divisor is not zero.
    const double rate = static_cast<double>(totals.AWins) / static_cast<double>(games);
    const WilsonInterval ci = WilsonInterval::Of(totals.AWins, games);
    const double gamesPerSecond = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;

    if (options.Json) {
        // The ordered type keeps the keys in the order written here. Rates and interval ends are
        // fractions from 0 to 1, unlike the text output, which shows percentages.
        nlohmann::ordered_json json = {
            {"a", levelA->Level}, {"b", levelB->Level}, {"games", games}, {"seed", options.Seed},
            {"threads", threads}, {"a_wins", totals.AWins}, {"b_wins", totals.BWins},
            {"unfinished", totals.Unfinished}, {"a_win_rate", rate}, {"ci95_low", ci.Low}, {"ci95_high", ci.High},
            {"games_per_s", gamesPerSecond}, {"seconds", seconds},
            {"games_per_cpu_s", gamesPerCpuSecond}, {"cpu_seconds", cpuSeconds},
            {"rounds_per_game", static_cast<double>(totals.Rounds) / static_cast<double>(games)},
            {"rounds_no_more_cards", totals.NoMoreCards},
            {"a_knocks", totals.Knocks[0]}, {"b_knocks", totals.Knocks[1]},
            {"a_gins", totals.Gins[0]}, {"b_gins", totals.Gins[1]},
            {"a_big_gins", totals.BigGins[0]}, {"b_big_gins", totals.BigGins[1]},
            {"a_undercuts", totals.Undercuts[0]}, {"b_undercuts", totals.Undercuts[1]},
            {"a_points_per_game", static_cast<double>(totals.Points[0]) / static_cast<double>(games)},
            {"b_points_per_game", static_cast<double>(totals.Points[1]) / static_cast<double>(games)},
            {"a_decision_ms_avg", totals.AverageMilliseconds(0)}, {"a_decision_ms_max", totals.SlowestMilliseconds(0)},
            {"b_decision_ms_avg", totals.AverageMilliseconds(1)}, {"b_decision_ms_max", totals.SlowestMilliseconds(1)}};
        std::cout << json.dump() << "\n";
    } else {
        // Shows the number of threads really used, after the cap by the number of games, not the
        // number asked for.
        std::cout << fmt::format("A = level {} vs B = level {}: {} games, seed {}, {} thread(s)\n", LevelName(*levelA),
                                 LevelName(*levelB), games, options.Seed, threads);
        std::cout << fmt::format("A won {} ({:.2f} %, 95 % interval {:.2f} - {:.2f} %), B won {}, unfinished {}\n",
                                 totals.AWins, rate * 100.0, ci.Low * 100.0, ci.High * 100.0, totals.BWins,
                                 totals.Unfinished);
        std::cout << fmt::format("rounds per game {:.2f}; knocks A {} B {}; gins A {} B {}; big gins A {} B {}; "
                                 "undercuts A {} B {}; rounds without cards {}\n",
                                 static_cast<double>(totals.Rounds) / static_cast<double>(games), totals.Knocks[0],
                                 totals.Knocks[1], totals.Gins[0], totals.Gins[1], totals.BigGins[0], totals.BigGins[1],
                                 totals.Undercuts[0], totals.Undercuts[1], totals.NoMoreCards);
        std::cout << fmt::format("{:.1f} games/s ({:.2f} s); {:.1f} games per processor second\n", gamesPerSecond,
                                 seconds, gamesPerCpuSecond);
        // Wall time of each decision: with more threads than free cores the slowest one grows.
        std::cout << fmt::format("decision time A {:.3f} ms on average, slowest {:.3f} ms; B {:.3f} ms, slowest {:.3f} ms\n",
                                 totals.AverageMilliseconds(0), totals.SlowestMilliseconds(0),
                                 totals.AverageMilliseconds(1), totals.SlowestMilliseconds(1));
    }
    // Unfinished games do not change the exit code; they show only in the figures.
    return 0;
}
