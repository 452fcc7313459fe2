#include "common/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CorvaneLab {
namespace {

// Stored as its number, so Hearts is written as 2. The one-byte type sets the range for reading:
// 256 is one too many and is refused.
enum class Suit : std::uint8_t { Clubs = 0, Hearts = 2 };

struct Meld {
    std::vector<int> Cards;
    Suit MeldSuit = Suit::Clubs;
};
GIN_JSON_RECORD(Meld, Cards, MeldSuit)

struct Profile {
    std::uint32_t Points = 0;
    std::int64_t Ticks = 0;
    std::optional<int> TierId;
    std::vector<Meld> Melds;
};
GIN_JSON_RECORD(Profile, Points, Ticks, TierId, Melds)

// Stored fields that are private, with properties to read them.
class Session {
public:
    int Number() const { return _number; }
    void Start() { ++_number; }

private:
    int _number = 0;
    double _seconds = 0.0;
    // The macro sits inside the class because it needs the private fields; their names, underscore
    // included, become the keys.
    GIN_JSON_RECORD_FRIEND(Session, _number, _seconds)
};

// Goes through text and not just through a Json::Value, so that the value is parsed again as it
// would be from storage. T must be default constructible.
template <class T>
T RoundTrip(const T& value) {
    T back{};
    Json::FromValue(Json::Value::parse(Json::ToValue(value).dump()), back);
    return back;
}

TEST(JsonRecord, EnumsOptionalsWideIntegersAndPrivateFieldsRoundTrip) {
    Profile profile;
    // 4000000000 is past the signed 32-bit limit of 2147483647, and the ticks below are past 2^53,
    // where a double no longer holds every integer.
    profile.Points = 4000000000u;
    profile.Ticks = 638400000000000000LL;
    profile.TierId = 3;
    profile.Melds = {{{1, 2, 3}, Suit::Hearts}};
    EXPECT_EQ(Json::ToValue(profile).dump(),
              R"({"Points":4000000000,"Ticks":638400000000000000,"TierId":3,"Melds":[{"Cards":[1,2,3],"MeldSuit":2}]})");
    const Profile back = RoundTrip(profile);
    EXPECT_EQ(back.Points, profile.Points);
    EXPECT_EQ(back.Ticks, profile.Ticks);
    EXPECT_EQ(back.TierId, 3);
    ASSERT_EQ(back.Melds.size(), 1u);
    EXPECT_EQ(back.Melds[0].MeldSuit, Suit::Hearts);
    EXPECT_EQ(back.Melds[0].Cards, (std::vector<int>{1, 2, 3}));

    profile.TierId.reset();
    EXPECT_EQ(Json::ToValue(profile)["TierId"], nullptr);
    EXPECT_FALSE(RoundTrip(profile).TierId);

    Session session;
    session.Start();
    session.Start();
    EXPECT_EQ(Json::ToValue(session).dump(), R"({"_number":2,"_seconds":0.0})");
    EXPECT_EQ(RoundTrip(session).Number(), 2);
}

// Errors name the member, down to the element, so the logged warning says what is wrong.
TEST(JsonRecord, ReadingErrorsNameTheMember) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    // Each case fails for one reason. 4294967296 is 2^32, one past the largest Points, and 1.0 is
    // refused although its value is whole.
    const Case cases[] = {
        {R"({"Points":-1})", "Points: integer -1 out of range"},
        {R"({"Points":4294967296})", "Points: integer 4294967296 out of range"},
        {R"({"Points":1.0})", "Points: expected an integer, found number"},
        {R"({"TierId":"3"})", "TierId: expected an integer, found string"},
        {R"({"Melds":[{"Cards":[1,"x"]}]})", "Melds: [0]: Cards: [1]: expected an integer, found string"},
        {R"({"Melds":[{"MeldSuit":256}]})", "Melds: [0]: MeldSuit: integer 256 out of range"},
        {R"({"Melds":[7]})", "Melds: [0]: expected an object, found number"},
        {R"([])", "expected an object, found array"},
    };
    for (const Case& c : cases) {
        Profile profile;
        try {
            Json::FromValue(Json::Value::parse(c.Text), profile);
            // Reached when nothing was thrown. It records the failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.Text;
        } catch (const Json::RecordError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.Text;
        }
    }
}

TEST(JsonRecord, FloatsAreWrittenShortAndReadBackExactly) {
    // A float cannot hold 16777217, which is 2^24 + 1, so the value is already rounded before it
    // is written; what counts is that the same float comes back.
    for (const float value : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4e38f, -1.5e-30f}) {
        Json::Value json;
        Json::Write(json, "F", value);
        float back = 0.0f;
        Json::Read(Json::Value::parse(json.dump()), "F", back);
        EXPECT_EQ(back, value) << json.dump();
    }
    Json::Value json;
    // Widened to a double, 0.1f would print as 0.10000000149011612. The short form is enough to
    // get the same float back.
    Json::Write(json, "F", 0.1f);
    EXPECT_EQ(json.dump(), R"({"F":0.1})");
}

TEST(JsonRecord, WritingRefusesValuesJsonCannotHold) {
    struct Reading {
        float Value = 0.0f;
    };
    Reading reading;
    // Gives infinity, for which JSON has no number.
    reading.Value = 1.0f / 0.0f;
    Json::Value json;
    EXPECT_THROW(Json::Write(json, "Value", reading.Value), Json::RecordError);
    EXPECT_FALSE(Json::Parse("{\"a\":"));
    std::string reason;
    EXPECT_FALSE(Json::Parse("", &reason));
    EXPECT_EQ(reason, "not valid JSON");
    EXPECT_TRUE(Json::Parse(R"({"a":1})"));
}

} // namespace
} // namespace CorvaneLab
