/*
 * Checks the two steps from marked-up text to placed lines. The parser turns a string into spans
 * that carry colour, weight and link, and the layout breaks these spans into lines of runs with
 * positions and widths. A measuring function that charges a fixed amount per byte replaces a real
 * font, so expected widths can be counted by hand.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMarkup.h"

using namespace Engine;

namespace {
// Every byte is 10 units wide (bold 12): layouts become easy to reason about.
float FixedMeasure(const std::string& text, bool bold) { return static_cast<float>(text.size()) * (bold ? 12.0f : 10.0f); }

// Joins the runs of a line, so that line breaks can be compared without regard to where a style
// splits the text.
std::vector<std::string> LineTexts(const TextLayoutResult& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.Lines) {
        std::string text;
        for (const TextRun& run : line.Runs) text += run.Text;
        lines.push_back(text);
    }
    return lines;
}
} // namespace

// A span ends wherever the style changes, so even the single space between the two tags gets its
// own. Inner tags add to the outer ones: "bold" keeps the red around it.
TEST(TextMarkup, ParsesNestedColourBoldAndLinks) {
    const auto spans = TextMarkup::Parse("Go <color=#ff0000>red <b>bold</b></color> <link=\"terms\">terms</link>!");
    ASSERT_EQ(spans.size(), 6u);
    EXPECT_EQ(spans[0].Text, "Go ");
    EXPECT_FALSE(spans[0].Colour.has_value());
    EXPECT_EQ(spans[1].Text, "red ");
    EXPECT_EQ(spans[1].Colour, (Color{1, 0, 0, 1}));
    EXPECT_EQ(spans[2].Text, "bold");
    EXPECT_TRUE(spans[2].Bold);
    EXPECT_EQ(spans[2].Colour, (Color{1, 0, 0, 1}));
    EXPECT_EQ(spans[3].Text, " ");
    EXPECT_EQ(spans[4].Text, "terms");
    EXPECT_EQ(spans[4].LinkId, "terms");
    EXPECT_EQ(spans[5].Text, "!");
    EXPECT_TRUE(spans[5].LinkId.empty());
}

// Text that only looks like a tag must come out unchanged, since players may type angle brackets.
// A known tag that is not closed still vanishes, as in "5 <b>".
TEST(TextMarkup, KeepsWhatIsNotATag) {
    struct Case {
        const char* Input;
        const char* Plain;
    };
    const Case cases[] = {
        {"a < b > c", "a < b > c"},
        {"<color=red>x</color>", "<color=red>x"},   // only hex colours are tags; a stray close is dropped
        {"<i>x</i>", "<i>x</i>"},
        {"5 <b>", "5 "},
        {"unclosed <", "unclosed <"},
        {"<color=#00ff0080>half</color>", "half"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextMarkup::StripTags(c.Input), c.Plain) << c.Input;
    const auto spans = TextMarkup::Parse("<color=#00ff0080>half</color>");
    ASSERT_EQ(spans.size(), 1u);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(spans[0].Colour->A, 128.0f / 255.0f, 1e-4);
    // With the second argument false the tags are ordinary text.
    EXPECT_EQ(TextMarkup::Parse("<b>x</b>", false)[0].Text, "<b>x</b>");
}

// A width of 0 turns wrapping off. A line may fill the width exactly: "aaa bbb" is 7 * 10 = 70 and
// fits in 70, and the space at the break is dropped. A word wider than the line is cut, and its
// rest shares a line with what follows, so "aaaaaaa b" at 30 ends in "a b". Broke reports such
// cuts, not ordinary wraps.
TEST(TextLayout, WrapsAtSpacesCutsLongWordsAndHonoursNewlines) {
    struct Case {
        const char* Text;
        float Width;
        std::vector<std::string> Lines;
        bool Broke;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}, false},
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}, false},
        {"aaa bbb ccc", 30, {"aaa", "bbb", "ccc"}, false},
        {"aaaaaaa b", 30, {"aaa", "aaa", "a b"}, true},
        {"ab\ncd", 0, {"ab", "cd"}, false},
        {"ab\n\ncd", 100, {"ab", "", "cd"}, false},
    };
    for (const Case& c : cases) {
        const auto layout = TextLayout::Build(TextMarkup::Parse(c.Text), FixedMeasure, 20.0f, c.Width);
        EXPECT_EQ(LineTexts(layout), c.Lines) << c.Text << " @" << c.Width;
        EXPECT_EQ(layout.BrokeWord, c.Broke) << c.Text;
        // Empty lines count too: "ab\n\ncd" is three lines, 60 high.
        EXPECT_FLOAT_EQ(layout.Height, 20.0f * static_cast<float>(c.Lines.size()));
    }
}

TEST(TextLayout, RunsKeepStylesAndPositions) {
    // Four runs come out: "ab " takes 30, bold "cd" 2 * 12 = 24, the space 10 and "ef" 20. So they
    // start at 0, 30, 54 and 64, and the line is 84 wide.
    const auto layout = TextLayout::Build(TextMarkup::Parse("ab <b>cd</b> <link=x>ef</link>"), FixedMeasure, 10, 0);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const auto& runs = layout.Lines[0].Runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].Text, "cd");
    EXPECT_FLOAT_EQ(runs[1].X, 30.0f);
    EXPECT_FLOAT_EQ(runs[1].Width, 24.0f);
    EXPECT_EQ(runs[3].Style.LinkId, "x");
    EXPECT_FLOAT_EQ(runs[3].X, 64.0f);
    EXPECT_FLOAT_EQ(layout.Width, 84.0f);
}

TEST(TextLayout, CutsBetweenUtf8Characters) {
    // Each Cyrillic letter is two bytes: 20 units with the fixed measure, so two letters fit in 40.
    const auto layout = TextLayout::Build(TextMarkup::Parse("абвгд"), FixedMeasure, 10, 40);
    // Ten bytes make 100 units, split into 40, 40 and 20.
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"аб", "вг", "д"}));
}
