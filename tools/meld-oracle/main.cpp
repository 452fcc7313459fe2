// Compares the fast meld search with the literal one on many random hands (half of them meld-rich)
// and prints every mismatch. Exit 0 when all agree, 1 on any mismatch, 2 on bad arguments.
//
//   meld-oracle [--hands N] [--seed S] [--threads T]
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rules/MeldCalculator.h"
#include "tests/rules/meld_hands.h"
#include "tests/rules/meld_oracle.h"

using namespace CorvaneLab;

namespace {

// Each card is followed by a space, the last one too, which is why the messages in Check add their
// separators without one in front.
std::string Describe(const std::vector<Card>& cards) {
    std::string text;
    for (const auto& card : cards) text += card.ToString() + " ";
    return text;
}

std::string Describe(const std::vector<Meld>& melds) {
    std::ostringstream out;
    for (const auto& meld : melds) out << meld << " ";
    return out.str();
}

// One instance is used by all workers. The counters are atomic and need no lock; the mutex only
// keeps printed lines whole.
struct Shared {
    std::mutex Mutex;
    std::atomic<std::uint64_t> Mismatches{0};
    std::atomic<std::uint64_t> Done{0};
};

// The increment hands each caller its own number, so exactly the first 50 reports are printed
// however the threads interleave. Later ones still count towards the total and the exit code. One
// hand can report up to four times, so the total can exceed the number of hands.
void Report(Shared& shared, const std::string& what) {
    const auto n = ++shared.Mismatches;
    if (n > 50) return;
    std::lock_guard lock(shared.Mutex);
    std::printf("MISMATCH %s\n", what.c_str());
}

void Check(const MeldCalculator& calculator, const std::vector<Card>& cards, std::uint64_t index, Shared& shared) {
    std::vector<Card> fastDeadwood, slowDeadwood;
    // The vectors are compared element by element, so the same melds or deadwood in another order
    // also count as a mismatch.
    const auto fast = calculator.FindOptimalMelds(cards, fastDeadwood, 3);
    const auto slow = Oracle::FindOptimalMelds(cards, slowDeadwood, 3);
    if (fast != slow || fastDeadwood != slowDeadwood)
        Report(shared, "melds of " + Describe(cards) + ": fast " + Describe(fast) + "| " + Describe(fastDeadwood) +
                           " literal " + Describe(slow) + "| " + Describe(slowDeadwood));
    // This needs slowDeadwood as filled by the literal search above, so it cannot move ahead of
    // it.
    if (calculator.GetDeadwoodValue(cards) != Oracle::CardsValue(slowDeadwood))
        Report(shared, "deadwood value of " + Describe(cards));
    if (calculator.GetAllPossibleMelds(cards, 3) != Oracle::GetAllPossibleMelds(cards, 3) ||
        calculator.GetAllPossibleMelds(cards, 2) != Oracle::GetAllPossibleMelds(cards, 2))
        Report(shared, "candidates of " + Describe(cards));
    // Only the 11-card hands have a card to discard. They have odd indices, so the test on index
    // picks 3, 9, 15 and so on: every third such hand passes its last card as skip, the others
    // pass none.
    if (cards.size() == 11) {
        std::optional<Card> skip;
        if (index % 3 == 0) skip = cards.back();
        const auto a = calculator.MinimumDeadwoodAfterDiscard(cards, skip);
        const auto b = Oracle::MinimumDeadwoodAfterDiscard(cards, skip);
        if (!(a == b))
            Report(shared, "least deadwood of " + Describe(cards) + ": fast " + std::to_string(a.Value) + " " +
                               a.CardToBeDiscarded.ToString() + " literal " + std::to_string(b.Value) + " " +
                               b.CardToBeDiscarded.ToString());
    }
}

// The whole text must be a number: an empty string, "12x" and "1e6" are all refused, and out then
// keeps its old value.
bool ParseCount(const char* text, std::uint64_t& out) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0') return false;
    out = v;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    std::uint64_t hands = 1000000, seed = 1, threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::uint64_t* target = arg == "--hands" ? &hands : arg == "--seed" ? &seed : arg == "--threads" ? &threads : nullptr;
        if (arg == "--help") {
            std::printf("usage: meld-oracle [--hands N] [--seed S] [--threads T]\n");
            return 0;
        }
        // The order of these tests matters: the target and the presence of a value are checked
        // before either is used. Zero threads are refused because no worker would start and no
        // hand would be checked.
        if (!target || i + 1 >= argc || !ParseCount(argv[i + 1], *target) || (target == &threads && threads == 0)) {
            std::fprintf(stderr, "meld-oracle: bad argument %s\n", arg.c_str());
            return 2;
        }
        ++i;
    }

    Shared shared;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (std::uint64_t t = 0; t < threads; ++t) {
        // Worker t takes hands t, t + threads and so on; with 4 threads, worker 1 takes 1, 5, 9.
        // The loop counter t must be copied, since it changes while workers run. The other locals
        // are captured by reference and stay unchanged until the join.
        workers.emplace_back([&, t] {
            const MeldCalculator calculator;
            // Hand i is made from its own seed, so results do not depend on the thread count.
            for (std::uint64_t i = t; i < hands; i += threads) {
                // Without the multiplier, seed 1 with hand 1 and seed 2 with hand 0 would give the
                // same generator. Unsigned overflow simply wraps.
                std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + i);
                // Halving the index gives both hand sizes the same series of numbers: hands 6 (10
                // cards) and 7 (11 cards) both pass 3.
                const int size = i % 2 == 0 ? 10 : 11;
                const auto cards = TestHands::Mixed(rng, size, i / 2);
                Check(calculator, cards, i, shared);
                ++shared.Done;
            }
        });
    }
    // The workers use locals of main, so they must end before the totals are read and before main
    // returns.
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto mismatches = shared.Mismatches.load();
    std::printf("meld-oracle: %llu hands (10 and 11 cards, half meld-rich), seed %llu, %llu threads, %.1f s: "
                "%llu mismatches\n",
                static_cast<unsigned long long>(shared.Done.load()), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(threads), seconds, static_cast<unsigned long long>(mismatches));
    return mismatches == 0 ? 0 : 1;
}
