// JSON records: keys in field order, no spaces, round trips, and errors that leave the
// record as it was.

#include "engine/platform/JsonRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The numbers are explicit because they are what gets written: a list of LvlSrt, Fs, LvlCpl
// becomes [1,5,2].
enum class RecordPlacement { LvlSrt = 1, LvlCpl = 2, Fs = 5 };
// The names serve reading, where a value may be given as a number or as a name.
ENGINE_ENUM_NAMES(RecordPlacement, {"LvlSrt", RecordPlacement::LvlSrt}, {"LvlCpl", RecordPlacement::LvlCpl},
                  {"Fs", RecordPlacement::Fs});

namespace {

using namespace engine;
using Placement = RecordPlacement;

// The order of the calls in Reflect decides the order of the keys in the output. The struct has no
// constructor, so tests can fill it with braces in member order.
struct ExitRecord {
    int cohorts = 0;
    int currentLevel = 0;
    std::string location;
    std::string whatHappened;
    int happenedAgo = 0;
    void Reflect(Fields& f)
    {
        f("cohorts", cohorts)("currentLevel", currentLevel)("location", location)("whatHappened", whatHappened)(
            "happenedAgo", happenedAgo);
    }
};

struct Placements {
    std::vector<Placement> _placements;
    float ratio = 0.5f;
    void Reflect(Fields& f) { f("_placements", _placements)("ratio", ratio); }
};

TEST(JsonRecordTest, WritesFieldsInOrderWithoutSpaces)
{
    ExitRecord record{0, 2, "Menu", "Win \"big\"", 12};
    EXPECT_EQ(JsonRecord::ToJson(record),
              R"({"cohorts":0,"currentLevel":2,"location":"Menu","whatHappened":"Win \"big\"","happenedAgo":12})");
    const Placements placements{{Placement::LvlSrt, Placement::Fs, Placement::LvlCpl}, 0.25f};
    EXPECT_EQ(JsonRecord::ToJson(placements), R"({"_placements":[1,5,2],"ratio":0.25})")
        << "enumerations as numbers, even those with names";
    // One list mixes both forms, the number 5 and a name.
    EXPECT_EQ(JsonRecord::FromJson<Placements>(R"({"_placements":[5,"LvlCpl"]})")._placements,
              (std::vector<Placement>{Placement::Fs, Placement::LvlCpl}));
}

TEST(JsonRecordTest, ReadsBackAndIgnoresUnknownKeys)
{
    const ExitRecord original{3, 7, "InGame", "Lose", 40};
    const auto copy = JsonRecord::FromJson<ExitRecord>(JsonRecord::ToJson(original));
    EXPECT_EQ(copy.currentLevel, 7);
    EXPECT_EQ(copy.whatHappened, "Lose");
    EXPECT_EQ(copy.happenedAgo, 40);

    const auto partial = JsonRecord::FromJson<ExitRecord>(R"({"currentLevel":4,"extra":true})");
    EXPECT_EQ(partial.currentLevel, 4);
    EXPECT_EQ(partial.location, "") << "missing keys keep the defaults";
}

TEST(JsonRecordTest, BadTextIsAnErrorThatLeavesTheRecordAsItWas)
{
    ExitRecord record{1, 2, "Menu", "Win", 3};
    // The first case matters most: its currentLevel of 9 is valid and comes before the bad field,
    // so a reader that assigned fields as it went would leave 9 behind. The others are a fraction
    // for an integer field, an object that is never closed, valid JSON that is not an object, and
    // empty text.
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"currentLevel":9,"happenedAgo":"soon"})", "field 'happenedAgo'"},
        {R"({"currentLevel":1.5})", "field 'currentLevel'"},
        {R"({"cohorts":0)", "parse error"},
        {R"([1,2])", "JSON object"},
        {"", "parse error"},
    };
    for (const auto& c : cases) {
        try {
            JsonRecord::FromJsonOverwrite(c.text, record);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        // All cases share one record, so the value must still be the initial 2 after each of them.
        EXPECT_EQ(record.currentLevel, 2) << c.text;
    }
}

}  // namespace
