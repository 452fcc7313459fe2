#include "engine/text/Localization.h"
#include "storage/StorageHealth.h"
#include "table/StandaloneTableServices.h"
#include "table/StorageNoticeControl.h"
#include "table_fixture.h"

namespace CorvaneLab::TableTest {
namespace {

// Texts from the shipped localization table, in the language under test.
class LocalizedServices : public StandaloneTableServices {
public:
    LocalizedServices() : StandaloneTableServices(Engine::Localization::Instance()) {}
    std::string Translate(const std::string& term) const override { return Engine::Localization::Instance().Translate(term); }
};

class StorageNoticeTest : public TableFixture {
protected:
    StorageNoticeTest() {
        static const bool loaded = [] {
            return Engine::Localization::Instance().LoadFolder(std::filesystem::path(GIN_SOURCE_DIR) / "assets/localization") > 0;
        }();
        EXPECT_TRUE(loaded);
        Engine::Localization::Instance().SetCurrentLanguage("en");
        TableBindings bindings;
        bindings.Services = &_services;
        _table->Bind(bindings);
        StorageHealth::Instance().Reset();
    }
    ~StorageNoticeTest() override {
        StorageHealth::Instance().Reset();
        Engine::Localization::Instance().SetCurrentLanguage("en");
    }
    StorageNoticeControl& Notice() { return *&_table->Widgets().StorageNoticeControl(); }

    LocalizedServices _services;
};

TEST_F(StorageNoticeTest, ADamagedStoreIsToldOnceWithTheNameItIsKeptUnder) {
    const std::string keptAs = "preferences.sqlite3.damaged-20261224T231500";
    // Runs through all shipped languages, so a translation that loses the place for the file name
    // is caught.
    for (const auto& language : Engine::Localization::Instance().Languages()) {
        SCOPED_TRACE(language.Code);
        ASSERT_TRUE(Engine::Localization::Instance().SetCurrentLanguage(language.Code));
        StorageHealth::Instance().ReportDamagedStoreKeptAs(keptAs);
        _app.StepFrames(1);
        ASSERT_TRUE(Notice().IsShown());
        EXPECT_NE(Notice().ShownText().find(keptAs), std::string::npos) << Notice().ShownText();
        // The bare term must not reach the player in place of a translated text.
        EXPECT_EQ(Notice().ShownText().find(StorageNoticeControl::DamagedDataTerm), std::string::npos);
        // It goes after a while and does not come back by itself.
        _app.RunFor(Notice().DamagedDataSeconds + 1.0);
        EXPECT_FALSE(Notice().IsShown());
        _app.RunFor(5.0);
        EXPECT_FALSE(Notice().IsShown());
    }
}

TEST_F(StorageNoticeTest, FailedSavesAreToldOnceUntilASaveSucceedsAgain) {
    StorageHealth& health = StorageHealth::Instance();
    health.ReportWrite("LastStateKey", false);
    // Two keys fail before the first frame, yet one notice covers them both.
    health.ReportWrite("GameSaveKey", false);
    _app.StepFrames(1);
    ASSERT_TRUE(Notice().IsShown());
    EXPECT_EQ(Notice().ShownText(), Engine::Localization::Instance().Translate(StorageNoticeControl::SaveFailedTerm));
    _app.RunFor(Notice().SaveFailedSeconds + 1.0);
    EXPECT_FALSE(Notice().IsShown());

    // Still failing: not told again at every save.
    health.ReportWrite("GameSaveKey", false);
    _app.RunFor(1.0);
    EXPECT_FALSE(Notice().IsShown());

    // Saved once more, then failing again: told again.
    health.ReportWrite("GameSaveKey", true);
    health.ReportWrite("GameSaveKey", false);
    _app.StepFrames(1);
    EXPECT_TRUE(Notice().IsShown());
    // A key is listed once, however often it failed.
    EXPECT_EQ(health.FailedKeys(), (std::vector<std::string>{"LastStateKey", "GameSaveKey"}));
}

// A deal the journal could not record: the player is told once, in every language, that it cannot be
// checked later.
TEST_F(StorageNoticeTest, ADealThatCouldNotBeRecordedIsToldOnceInEveryLanguage) {
    StorageHealth& health = StorageHealth::Instance();
    for (const auto& language : Engine::Localization::Instance().Languages()) {
        SCOPED_TRACE(language.Code);
        ASSERT_TRUE(Engine::Localization::Instance().SetCurrentLanguage(language.Code));
        health.Reset();
        health.ReportDealJournalWrite(false, "deals.jsonl could not be written: Is a directory");
        health.ReportDealUnrecorded(std::string(64, 'a'));
        health.ReportDealUnrecorded(std::string(64, 'b'));
        _app.StepFrames(1);
        ASSERT_TRUE(Notice().IsShown());
        EXPECT_EQ(Notice().ShownText(), Engine::Localization::Instance().Translate(StorageNoticeControl::DealUnrecordedTerm));
        EXPECT_EQ(Notice().ShownText().find("storage/"), std::string::npos);
        _app.RunFor(Notice().DealUnrecordedSeconds + 1.0);
        EXPECT_FALSE(Notice().IsShown());
        _app.RunFor(2.0);
        EXPECT_FALSE(Notice().IsShown());
    }
}

} // namespace
} // namespace CorvaneLab::TableTest
