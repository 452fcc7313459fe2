// Renders the card faces and the back to one PNG so the deck can be looked at, and (debug) writes the
// generated sounds and music as WAV files for listening.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavEncoder.h"
#include "preferences/CardFacePainter.h"
#include "preferences/skins/CardBackPainter.h"
#include "preferences/skins/VectorCanvas.h"

namespace {
using namespace CorvaneLab;

void Usage() {
    // puts adds the final newline itself, so the last line of the text has none of its own.
    std::puts("card-sheet --out FILE [--card-width PX]  all 52 faces and the back on one PNG (plus a row at\n"
              "                                         small sizes to check readability)\n"
              "card-sheet --detail FILE [--card-width PX] [--card QH]...  a few cards large\n"
              "card-sheet --sounds DIR                  every sound item and music track as WAV (debug)\n"
              "  --assets DIR                           asset folder (default: the source tree's assets)");
}

// Lays a card over the sheet pixel by pixel, weighted by the card's alpha. The result is stored
// with alpha 255, so the sheet stays opaque even under see-through card corners.
void Blit(Engine::Bitmap& sheet, const Engine::Bitmap& card, int x0, int y0) {
    for (int y = 0; y < card.Height; ++y)
        for (int x = 0; x < card.Width; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            // Pixels that fall outside the sheet are dropped, so a caller may place a card partly
            // past an edge. The last row of WriteSheet depends on this when the cards are narrow.
            if (sx < 0 || sy < 0 || sx >= sheet.Width || sy >= sheet.Height) continue;
            const std::uint32_t src = card.At(x, y);
            // Alpha sits in the top byte of the packed pixel, and dividing by 255 brings it into
            // the range 0 to 1.
            const float a = (src >> 24) / 255.0f;
            std::uint32_t& dst = sheet.At(sx, sy);
            auto mix = [&](int shift) {
                const float s = ((src >> shift) & 0xFF), d = ((dst >> shift) & 0xFF);
                // The cast cuts off the fraction, so adding 0.5 rounds to the nearest value. For
                // example, source 255 over 30 at alpha 128 gives 142.94, stored as 143 instead of
                // 142.
                return static_cast<std::uint8_t>(s * a + d * (1 - a) + 0.5f);
            };
            dst = Engine::Bitmap::Pack(mix(0), mix(8), mix(16), 255);
        }
}

bool SavePng(const Engine::Bitmap& bitmap, const std::string& path) {
    // The surface borrows the bitmap's pixels and does not copy them, so the bitmap must live
    // until the surface is freed. Rows are tightly packed at 4 bytes a pixel, hence the pitch of
    // Width * 4. SDL wants a non-const pointer even though saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.Pixels.data()), bitmap.Width,
                                                              bitmap.Height, 32, bitmap.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // This frees the surface alone, because SDL does not own pixels handed to it this way.
    SDL_FreeSurface(surface);
    return ok;
}

// Lays out 14 columns, 13 ranks and the back, by 4 suits, with two rows of small cards below. At a
// card width of 200 the height is 280 and the gap 20, which makes a sheet of 3100 x 1394.
int WriteSheet(const std::string& out, int cardWidth) {
    const int cw = cardWidth, ch = static_cast<int>(cardWidth * 1.4f + 0.5f), gap = cardWidth / 10;
    const int smallW = 48, smallH = 67;
    const int width = 14 * (cw + gap) + gap;
    const int height = 4 * (ch + gap) + gap + (smallH + gap) * 2;
    Engine::Bitmap sheet(width, height);
    for (auto& px : sheet.Pixels) px = Engine::Bitmap::Pack(0x1E, 0x5C, 0x3A); // table felt
    const CardSuit suits[] = {CardSuit::Spades, CardSuit::Hearts, CardSuit::Clubs, CardSuit::Diamonds};
    // The clock starts after the sheet is filled and stops before the small rows, so the printed
    // time covers painting and blitting the 53 full-size cards only.
    const auto start = std::chrono::steady_clock::now();
    for (int row = 0; row < 4; ++row)
        for (int rank = 1; rank <= 13; ++rank) {
            const Card card(suits[row], static_cast<CardType>(rank));
            Blit(sheet, CardFacePainter::Paint(card, cw, ch), gap + (rank - 1) * (cw + gap), gap + row * (ch + gap));
        }
    // The back goes into the fourteenth column of the first row, the column the 13 ranks leave
    // free.
    Blit(sheet, CardBackPainter::Paint(cw, ch), gap + 13 * (cw + gap), gap);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Small sizes: how the faces read on a phone held at arm's length.
    int x = gap;
    const int y = gap + 4 * (ch + gap);
    for (int i = 0; i < 26; ++i) {
        // Steps of 5 modulo 13 mix the ranks: 1, 6, 11, 3 and so on. Together with the suit cycle
        // of 4 the pairs repeat only after 52 cards, so these 26 are all different.
        const Card card(suits[i % 4], static_cast<CardType>(1 + (i * 5) % 13));
        Blit(sheet, CardFacePainter::Paint(card, smallW, smallH), x, y);
        x += smallW + gap / 2;
        // Stops before a card would cross the right edge. At a card width of 20 the sheet is 310
        // wide and only six of these cards fit.
        if (x + smallW > width) break;
    }
    x = gap;
    // This row has no width check and leans on the clipping in Blit: at a card width of 20 it
    // would run to x = 491 on a sheet 310 wide.
    for (int i = 0; i < 13; ++i) {
        Blit(sheet, CardFacePainter::Paint(Card(suits[i % 4], static_cast<CardType>(i + 1)), 34, 48), x, y + smallH + gap);
        x += 34 + gap / 2;
    }
    Blit(sheet, CardBackPainter::Paint(34, 48), x, y + smallH + gap);
    if (!SavePng(sheet, out)) {
        std::fprintf(stderr, "could not write %s: %s\n", out.c_str(), SDL_GetError());
        return 1;
    }
    std::printf("wrote %s (%dx%d); 53 cards at %dx%d painted in %.1f ms\n", out.c_str(), width, height, cw, ch, ms);
    return 0;
}

// "QH", "10S", "AD": a card from its short text; none when it is not one.
std::optional<Card> ParseCard(const std::string& text) {
    if (text.size() < 2) return std::nullopt;
    // The last character is the suit and all before it the rank, so the two-character "10" needs
    // no special case.
    const std::string rank = text.substr(0, text.size() - 1);
    const char suit = text.back();
    // The order must match the letters in suitLetters, because the position found there indexes
    // this array. "10S" finds S at 3, which is Spades.
    const CardSuit suits[] = {CardSuit::Diamonds, CardSuit::Clubs, CardSuit::Hearts, CardSuit::Spades};
    const std::string suitLetters = "DCHS";
    const auto at = suitLetters.find(suit);
    // The search is case-sensitive, so "Qh" gives no card.
    if (at == std::string::npos) return std::nullopt;
    for (int r = 1; r <= 13; ++r)
        if (Card::RankLabel(static_cast<CardType>(r)) == rank) return Card(suits[at], static_cast<CardType>(r));
    return std::nullopt;
}

// A few cards large, to check the drawing up close (or only the named ones).
int WriteDetail(const std::string& out, int cardWidth, const std::vector<Card>& only) {
    const int cw = cardWidth, ch = static_cast<int>(cardWidth * 1.4f + 0.5f), gap = cardWidth / 12;
    std::vector<Card> cards = {{CardSuit::Spades, CardType::Ace}, {CardSuit::Hearts, CardType::Ten}, {CardSuit::Clubs, CardType::Jack},
                               {CardSuit::Diamonds, CardType::Queen}, {CardSuit::Spades, CardType::King}};
    if (!only.empty()) cards = only;
    // The default set gets one more column for the back, while a named selection does not. At a
    // card width of 200 the gap is 16, so five cards and the back make a sheet of 1312 x 312.
    Engine::Bitmap sheet(static_cast<int>(cards.size() + (only.empty() ? 1 : 0)) * (cw + gap) + gap, ch + 2 * gap);
    for (auto& px : sheet.Pixels) px = Engine::Bitmap::Pack(0x1E, 0x5C, 0x3A);
    int x = gap;
    for (const auto& card : cards) {
        Blit(sheet, CardFacePainter::Paint(card, cw, ch), x, gap);
        x += cw + gap;
    }
    // After the loop x already stands at the column past the last card, the one reserved above.
    if (only.empty()) Blit(sheet, CardBackPainter::Paint(cw, ch), x, gap);
    return SavePng(sheet, out) ? 0 : 1;
}

// Loads both banks first, then renders and writes one WAV per sound and per track, and gives up
// with exit code 1 at the first failure. Files already written stay in place.
int WriteSounds(const std::string& assets, const std::string& dir) {
    Engine::AudioSystem audio;
    if (!audio.LoadSoundBank(assets + "/audio/sounds.json") || !audio.LoadMusicBank(assets + "/audio/music.json")) {
        std::fprintf(stderr, "could not load the audio banks from %s\n", assets.c_str());
        return 1;
    }
    double total = 0;
    for (const auto& name : audio.SoundNames()) {
        const auto start = std::chrono::steady_clock::now();
        auto clip = audio.RenderSound(name);
        // Taken before the file is written, so disk speed does not enter the figure.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        if (!clip || !Engine::WavEncoder::WriteFile(*clip, dir + "/" + name + ".wav")) {
            std::fprintf(stderr, "could not write %s\n", name.c_str());
            return 1;
        }
        std::printf("%-14s %5.2f s  %6.2f ms\n", name.c_str(), clip->Seconds(), ms);
    }
    std::printf("sounds: %.1f ms in total\n", total);
    auto list = audio.Music().GetPlaylist("Default");
    // Without a "Default" playlist the tracks are skipped and the run still counts as a success.
    if (list) {
        for (const auto& track : list->Tracks) {
            const auto start = std::chrono::steady_clock::now();
            auto clip = audio.RenderTrack(track);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!clip || !Engine::WavEncoder::WriteFile(*clip, dir + "/" + track + ".wav")) return 1;
            std::printf("track %-14s %5.1f s  %7.1f ms\n", track.c_str(), clip->Seconds(), ms);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Card> only;
    std::string out, detail, sounds, assets = std::string(GIN_SOURCE_DIR) + "/assets";
    // The option raises smaller values to 20, and text that is no number reads as 0 and so becomes
    // 20 too. That keeps the gaps, a tenth or a twelfth of the width, above zero.
    int cardWidth = 200;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on, so the loop does not read the value as an option. A missing value comes back
        // empty, so a trailing "--out" ends in the usage text and exit code 2.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--out") out = next();
        else if (arg == "--sounds") sounds = next();
        else if (arg == "--detail") detail = next();
        else if (arg == "--card") {
            auto card = ParseCard(next());
            if (!card) {
                std::fputs("--card takes a rank and a suit letter, e.g. QH or 10S\n", stderr);
                return 2;
            }
            only.push_back(*card);
        }
        else if (arg == "--assets") assets = next();
        else if (arg == "--card-width") cardWidth = std::max(20, std::atoi(next().c_str()));
        else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }
    // When several modes are given, sounds win over detail and detail over the sheet. Cards named
    // with --card matter only for detail.
    if (!sounds.empty()) return WriteSounds(assets, sounds);
    if (!detail.empty()) return WriteDetail(detail, cardWidth, only);
    if (out.empty()) {
        Usage();
        return 2;
    }
    return WriteSheet(out, cardWidth);
}
