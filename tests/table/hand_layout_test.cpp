#include <gtest/gtest.h>

#include <vector>

#include "table/HandLayout.h"

namespace CorvaneLab {
namespace {

const HandSpacing Tight{-40, -40, 20};

std::vector<float> Row(const std::vector<int>& melds, int deadwood, int total) {
    std::vector<float> xs;
    for (int i = 0; i < total; ++i) xs.push_back(HandLayout::PlayerCardX(melds, deadwood, i, total, 100, Tight));
    return xs;
}

TEST(HandLayout, PlayerHandGroupsMeldsThenDeadwood) {
    struct Case {
        const char* Name;
        std::vector<int> Melds;
        int Deadwood;
        std::vector<float> Expected;
    };
    const Case cases[] = {
        {"two melds and deadwood", {3, 4}, 3, {-330, -270, -210, -90, -30, 30, 90, 210, 270, 330}},
        {"no deadwood: no gap after the last meld", {3, 4}, 0, {-210, -150, -90, 30, 90, 150, 210}},
        // No melds: one deadwood row without a group gap, the same as a centred row.
        {"no melds", {}, 4, {-90, -30, 30, 90}},
    };
    for (const Case& c : cases) {
        const int total = c.Deadwood + [&] { int n = 0; for (int s : c.Melds) n += s; return n; }();
        const auto xs = Row(c.Melds, c.Deadwood, total);
        ASSERT_EQ(xs.size(), c.Expected.size()) << c.Name;
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], c.Expected[i]) << c.Name << " card " << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(HandLayout::PlayerCardX({}, 4, i, 4, 100, Tight),
                                                HandLayout::CentredRowX(i, 4, 100, -40));
}

TEST(HandLayout, ExtraItemBeyondTheHandLandsAfterTheDeadwood) {
    // 10 cards laid out, an 11th item (just taken) asked for index 10 of 11.
    const float last = HandLayout::PlayerCardX({3, 4}, 3, 9, 11, 100, Tight);
    const float extra = HandLayout::PlayerCardX({3, 4}, 3, 10, 11, 100, Tight);
    EXPECT_FLOAT_EQ(extra - last, 100);  // one card width further, no spacing added
}

TEST(HandLayout, DisclosedMeldsAreOneRowWithComboGaps) {
    // Melds of 3 and 3 cards, card width 100, card spacing -40, combo gap 30.
    std::vector<float> xs;
    int c = 0;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j, ++c) xs.push_back(HandLayout::DisclosedMeldX(c, k, 2, 6, 100, -40, 30));
    const std::vector<float> expected{-165, -105, -45, 45, 105, 165};
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(HandLayout::DeadwoodPanelWidth(-60, 60, 100, 10, 12), 242);
}

} // namespace
} // namespace CorvaneLab
