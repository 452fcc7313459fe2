#include "flow_fixture.h"
#include "storage/GameRepository.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StorageHealth.h"

namespace CorvaneLab::FlowTest {
namespace {

// The device's store on a disk that can fill up. While full, a write of its own fails, and a commit of
// several fails at its end with nothing kept, as SQLite's does.
class FillingStore : public Engine::IPreferenceStore {
public:
    bool Full = false;
    Engine::MemoryPreferenceStore Inner;

    bool SetInt(std::string_view key, int value) override { return Writable() && Inner.SetInt(key, value); }
    int GetInt(std::string_view key, int value) const override { return Inner.GetInt(key, value); }
    bool SetFloat(std::string_view key, float value) override { return Writable() && Inner.SetFloat(key, value); }
    float GetFloat(std::string_view key, float value) const override { return Inner.GetFloat(key, value); }
    bool SetString(std::string_view key, std::string_view value) override { return Writable() && Inner.SetString(key, value); }
    std::string GetString(std::string_view key, std::string_view value) const override { return Inner.GetString(key, value); }
    bool HasKey(std::string_view key) const override { return Inner.HasKey(key); }
    std::optional<Engine::StoredEntry> GetEntry(std::string_view key) const override { return Inner.GetEntry(key); }
    bool SetEntry(std::string_view key, const Engine::StoredEntry& entry) override {
        return Writable() && Inner.SetEntry(key, entry);
    }
    bool DeleteKey(std::string_view key) override { return Writable() && Inner.DeleteKey(key); }
    bool DeleteAll() override { return Writable() && Inner.DeleteAll(); }
    bool Save() override { return !Full; }
    bool Transact(const std::function<void()>& body) override {
        if (!Full || _depth > 0) {
            ++_depth;
            const bool done = Inner.Transact(body);
            --_depth;
            return done;
        }
        struct Rollback {};
        try {
            Inner.Transact([&] {
                ++_depth;
                body();
                --_depth;
                throw Rollback();
            });
        } catch (const Rollback&) {
        }
        return false;
    }
    bool IsOpen() const override { return true; }
    std::string FailureReason() const override { return {}; }

private:
    // Inside a transaction a write succeeds even when full, so the failure shows at the commit and
    // not at the first write.
    bool Writable() const { return !Full || _depth > 0; }
    int _depth = 0;
};

class FullDiskTest : public FlowFixture {
protected:
    std::shared_ptr<FillingStore> disk = std::make_shared<FillingStore>();

    void SetUp() override {
        FlowFixture::SetUp();
        Engine::PreferenceStore::SetInstance(disk);
    }
    std::string StoredGame() const { return disk->Inner.GetString(GameRepository::GameSaveKey, ""); }
};

// Play goes on in memory while the disk is full; the first save after space comes back writes the game
// as it is then, and the player was told once.
TEST_F(FullDiskTest, TheGameGoesOnInMemoryAndTheNextSaveAfterTheDiskFreesUpWritesIt) {
    Launch();
    // Pass on the upcard until the player may draw from the stock.
    ASSERT_TRUE(RunUntil([&] {
        if (Current() != StateNames::WaitForPlayer || Context().Busy) return false;
        if (controller->Computer().CanTakeFromStock()) return true;
        if (controller->Computer().CanPass()) controller->Trigger(StateTrigger::Pass);
        return false;
    }));
    disk->Full = true;
    const std::string before = StoredGame();
    controller->Trigger(StateTrigger::TakeStock);
    ASSERT_TRUE(RunUntil([&] { return Save().Hands[0].CardInfos.size() == 11 && !Context().Busy; }, 30));
    EXPECT_EQ(StoredGame(), before);
    EXPECT_TRUE(health.IsFailing());
    EXPECT_TRUE(health.TakeSaveFailedNotice());
    EXPECT_FALSE(health.TakeSaveFailedNotice());

    disk->Full = false;
    controller->Trigger(StateTrigger::Discard, Save().Hands[0].CardInfos.back().Card);
    ASSERT_TRUE(RunUntil([&] { return StoredGame() != before; }, 30));
    EXPECT_FALSE(health.IsFailing());
    PlayerPrefsGameStorage storage(*disk);
    GameRepository repository(storage);
    EXPECT_EQ(Json::ToValue(*repository.GetGameSave()), Json::ToValue(Save()));
}

TEST_F(FullDiskTest, AutoplayStopsNamingTheSaveThatCouldNotBeWritten) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return player->Result().Saves >= 3; }, 60));
    disk->Full = true;
    ASSERT_TRUE(RunUntil([&] { return player->IsDone(); }, 60));
    // A save that fails is reported apart from a failure of play, so this one stays empty.
    EXPECT_EQ(player->Result().Failure, "");
    EXPECT_NE(player->Result().SaveFailure.find("could not be written (LastStateKey, GameSaveKey)"), std::string::npos)
        << player->Result().SaveFailure;
}

} // namespace
} // namespace CorvaneLab::FlowTest
