#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

TEST(LocalizationComponent, KeepsTheTextOfItsObjectTranslated) {
    Localization table;
    table.AddTerm("en", "round/title", "Round {value}");
    table.AddTerm("ru", "round/title", "Раунд {value}");
    App app(Clock::Mode::Virtual);
    Object* object = app.GetScene().CreateObject("title");
    object->AddComponent<RectTransform>();
    Text* text = object->AddComponent<Text>();
    auto* localize = object->AddComponent<LocalizationComponent>(table);

    localize->SetTerm("round/title");
    localize->SetParameter("value", "4");
    EXPECT_EQ(text->GetText(), "Round 4");
    // Nothing is called on the component here; the table's language change alone must rewrite the
    // Text.
    ASSERT_TRUE(table.SetCurrentLanguage("ru"));
    EXPECT_EQ(text->GetText(), "Раунд 4");
    EXPECT_EQ(localize->GetParameter("value"), std::optional<std::string>("4"));

    // A copy (an instantiated prefab) carries the term and parameters and follows the language too.
    auto copy = localize->Clone();
    auto* cloned = static_cast<LocalizationComponent*>(copy.get());
    EXPECT_EQ(cloned->Translation(), "Раунд 4");
}

TEST(LocalizationComponent, AParameterHoldsTheValueSetLastWhetherTextOrNumber) {
    // One popup shows a level's name and later a score under the same parameter.
    Localization table;
    table.AddTerm("en", "setting/new-game", "{value} applies from the next game");
    App app(Clock::Mode::Virtual);
    Object* object = app.GetScene().CreateObject("description");
    object->AddComponent<RectTransform>();
    Text* text = object->AddComponent<Text>();
    auto* localize = object->AddComponent<LocalizationComponent>(table);
    localize->SetTerm("setting/new-game");

    localize->SetParameter("value", "Master");
    localize->SetNumber("value", 250);
    EXPECT_EQ(text->GetText(), "250 applies from the next game");
    EXPECT_EQ(localize->GetParameter("value"), std::optional<std::string>("250"));
    localize->SetParameter("value", "Master");
    EXPECT_EQ(text->GetText(), "Master applies from the next game");
    EXPECT_EQ(localize->GetParameter("value"), std::optional<std::string>("Master"));
}

} // namespace
} // namespace Engine
