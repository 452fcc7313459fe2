/*
 * Paints card faces and the card back into bitmaps and judges them by sampling pixels, without any
 * stored reference image. One helper splits a pixel into channels, and another counts red and
 * black pixels in a region given as fractions, so the same region fits each size. From these the
 * tests check suit colour, transparent corners, growing pip counts and the blue field of the back.
 * Repeated painting with equal arguments must give identical pixels.
 */
#include <gtest/gtest.h>

#include "preferences/CardFacePainter.h"
#include "preferences/skins/CardBackPainter.h"

namespace CorvaneLab {
namespace {

struct Rgba {
    int R, G, B, A;
};
// Red is the lowest byte and alpha the highest, so 0xFF0000C8 becomes R 200, G 0, B 0, A 255.
Rgba At(const Engine::Bitmap& b, int x, int y) {
    const auto p = b.At(x, y);
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF),
            static_cast<int>(p >> 24)};
}

// Counts strongly red and near-black opaque pixels in a region given in fractions of the card.
struct InkCount {
    int Red = 0, Black = 0;
};
// The end of the region is excluded, so a fraction of 1.0 stops at the last column or row and
// never reads beyond the bitmap.
InkCount Ink(const Engine::Bitmap& b, float x0, float y0, float x1, float y1) {
    InkCount count;
    for (int y = static_cast<int>(y0 * b.Height); y < static_cast<int>(y1 * b.Height); ++y)
        for (int x = static_cast<int>(x0 * b.Width); x < static_cast<int>(x1 * b.Width); ++x) {
            const Rgba p = At(b, x, y);
            // Mostly transparent pixels are left out first, because a cleared pixel with all
            // channels zero would otherwise count as black.
            if (p.A < 200) continue;
            if (p.R > 150 && p.G < 80 && p.B < 90) ++count.Red;
            if (p.R < 70 && p.G < 70 && p.B < 70) ++count.Black;
        }
    return count;
}

TEST(CardFacePainter, CornerIndexHasTheSuitColourAtEverySize) {
    struct Case {
        Card Face;
        bool Red;
    };
    const Case cases[] = {{{CardSuit::Hearts, CardType::Seven}, true},
                          {{CardSuit::Diamonds, CardType::Queen}, true},
                          {{CardSuit::Spades, CardType::Ace}, false},
                          {{CardSuit::Clubs, CardType::Ten}, false}};
    for (const auto& c : cases) {
        // The limit scales with the width: a 60 by 84 card needs more than 15 inked pixels per
        // corner, a 250 by 350 card more than 62.
        for (int width : {60, 250}) {
            SCOPED_TRACE(c.Face.ToString() + " at " + std::to_string(width));
            const auto bitmap = CardFacePainter::Paint(c.Face, width, width * 7 / 5);
            ASSERT_EQ(bitmap.Width, width);
            ASSERT_EQ(bitmap.Height, width * 7 / 5);
            // Top-left index and the turned one at bottom right.
            for (const auto& ink : {Ink(bitmap, 0.0f, 0.0f, 0.2f, 0.3f), Ink(bitmap, 0.8f, 0.7f, 1.0f, 1.0f)}) {
                if (c.Red) {
                    EXPECT_GT(ink.Red, width / 4);
                    EXPECT_EQ(ink.Black, 0);
                } else {
                    EXPECT_GT(ink.Black, width / 4);
                    EXPECT_EQ(ink.Red, 0);
                }
            }
        }
    }
}

TEST(CardFacePainter, RoundedCornersAreTransparentAndTheFaceIsOpaque) {
    const auto bitmap = CardFacePainter::Paint({CardSuit::Hearts, CardType::Two}, 250, 350);
    EXPECT_EQ(At(bitmap, 0, 0).A, 0);
    EXPECT_EQ(At(bitmap, 249, 349).A, 0);
    const Rgba middle = At(bitmap, 125, 120); // between the two pips of a two
    EXPECT_EQ(middle.A, 255);
    EXPECT_GT(middle.R, 230);
    EXPECT_GT(middle.G, 230);
}

TEST(CardFacePainter, PaintingIsDeterministicAndCardsDiffer) {
    const Card king{CardSuit::Spades, CardType::King};
    const auto a = CardFacePainter::Paint(king, 120, 168);
    const auto b = CardFacePainter::Paint(king, 120, 168);
    EXPECT_EQ(a.Pixels, b.Pixels);
    EXPECT_NE(a.Pixels, CardFacePainter::Paint({CardSuit::Spades, CardType::Queen}, 120, 168).Pixels);
    EXPECT_NE(a.Pixels, CardFacePainter::Paint({CardSuit::Clubs, CardType::King}, 120, 168).Pixels);
    // Number cards: more pips, more ink.
    auto inkOf = [](int rank) {
        // The region starts at 0.22 of the width, clear of the corner strips that the index test
        // samples up to 0.2. The count thus follows the pips and not the rank label.
        const auto bm = CardFacePainter::Paint({CardSuit::Clubs, static_cast<CardType>(rank)}, 100, 140);
        return Ink(bm, 0.22f, 0.1f, 0.78f, 0.9f).Black;
    };
    // The last pair compared is nine against ten; court cards take no part.
    for (int rank = 2; rank < 10; ++rank) EXPECT_LT(inkOf(rank), inkOf(rank + 1)) << rank;
}

TEST(CardBackPainter, BackIsDeterministicAndDeepBlueInside) {
    const auto a = CardBackPainter::Paint(100, 140);
    EXPECT_EQ(a.Pixels, CardBackPainter::Paint(100, 140).Pixels);
    // The field between the frame and the medallion is mostly deep blue (the lattice is thin).
    int blue = 0, total = 0;
    // The window is 18 by 20 pixels, 360 in all, so more than 240 must be blue.
    for (int y = 20; y < 40; ++y)
        for (int x = 12; x < 30; ++x, ++total) {
            const Rgba p = At(a, x, y);
            EXPECT_EQ(p.A, 255);
            blue += p.B > p.R + 40 ? 1 : 0;
        }
    EXPECT_GT(blue, total * 2 / 3);
    EXPECT_EQ(At(a, 0, 0).A, 0);
    // The size asked for is taken as it is, even though 64 by 90 is not exactly 5 to 7.
    const auto other = CardBackPainter::Paint(64, 90);
    EXPECT_EQ(other.Width, 64);
    EXPECT_EQ(other.Height, 90);
}

} // namespace
} // namespace CorvaneLab
