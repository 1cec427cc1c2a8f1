// The wave spawner: timing of waves and announcements, counting, progress and the last
// enemy's death, friendly characters, stopping, and broken spawn points.

#include "ActorsFixture.h"

#include "actors/Enemy.h"
#include "actors/EnemySpawner.h"
#include "common/GameSignals.h"
#include "engine/particles/ParticleEmitter.h"

#include <vector>

namespace {

// Plays a spawner's waves in simulated time and compares the characters under its spawn points,
// its counts and its reports with a known timetable. The fixture spawns the level, runs one frame
// and then subscribes to both spawner events, so events keeps their order as text. Tests call
// StartLevel, let time pass, then count children or kill enemies. Those that build a second
// runtime make the fixture's runtime current again at the end.
class SpawnerTest : public ActorsTest {
protected:
    SpawnerTest()
    {
        level = &Spawn("actors/spawner_level.json");
        spawner = level->GetComponent<EnemySpawner>();
        RunFrames(1);
        spawner->ProgressUpdatedEvent.Subscribe([this](float p) { events.push_back("progress " + std::to_string(p)); });
        spawner->AllEnemiesKilledEvent.Subscribe([this] { events.push_back("all killed"); });
    }

    // Characters under a spawn point.
    int CharactersAt(const char* point) const { return level->GetTransform().Find(point)->ChildCount(); }
    int Characters() const { return CharactersAt("PointLeft") + CharactersAt("PointRight"); }
    engine::ParticleEmitter* Flash(const char* point) const
    {
        return level->GetTransform().Find(point)->Owner().GetComponent<engine::ParticleEmitter>();
    }

    engine::SceneObject* level = nullptr;
    EnemySpawner* spawner = nullptr;
    std::vector<std::string> events;
};

TEST_F(SpawnerTest, WavesAppearOneCharacterAtATimeAfterTheirAnnouncement)
{
    EXPECT_EQ(spawner->CalculateEnemyCount(), 5);
    EXPECT_EQ(spawner->BlueCharactersToSpawn(), 1);
    RunSeconds(1);
    EXPECT_EQ(Characters(), 0) << "idle until the level starts";

    spawner->StartLevel();
    EXPECT_EQ(spawner->TotalEnemyCount(), 5);
    RunFrames(2);
    EXPECT_TRUE(Flash("PointLeft")->IsEmitting()) << "the first character is announced";
    RunSeconds(0.4f);
    EXPECT_EQ(Characters(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(CharactersAt("PointLeft"), 1) << "created after 0.5 s";
    EXPECT_FALSE(Flash("PointLeft")->IsEmitting());

    // Wave 1 lasts 2 × (0.5 + 1) = 3 s and is followed by 2 s between waves; wave 2's
    // friendly character appears at point 1 at 5.5 s.
    RunSeconds(4.2f);
    // At about 4.8 s both characters of wave 1 are out (at 0.5 s and 2 s) and the next is due at
    // 5.5 s. The two steps of 0.4 s that follow look at about 5.2 s and 5.6 s, one on each side of
    // that moment.
    EXPECT_EQ(CharactersAt("PointLeft"), 2);
    EXPECT_EQ(CharactersAt("PointRight"), 0);
    RunSeconds(0.4f);
    EXPECT_EQ(CharactersAt("PointRight"), 0);
    RunSeconds(0.4f);
    EXPECT_EQ(CharactersAt("PointRight"), 1);
    EXPECT_EQ(spawner->SpawnedEnemies().size(), 2u) << "friendly characters are not tracked";

    // Wave 2's own pause of 0.5 s, then wave 3: three at random points, 1 s apart.
    RunSeconds(4);
    EXPECT_EQ(Characters(), 6);
    EXPECT_EQ(spawner->SpawnedEnemies().size(), 5u);
}

TEST_F(SpawnerTest, ProgressIsTheDeadShareAndTheLastDeathCompletesTheLevel)
{
    spawner->StartLevel();
    RunSeconds(12);
    ASSERT_EQ(spawner->SpawnedEnemies().size(), 5u);
    std::vector<Enemy*> enemies;
    // The spawner's list loses its enemies as they die and is empty at the end, so the pointers
    // are copied out before the first kill.
    for (const auto& e : spawner->SpawnedEnemies()) enemies.push_back(e.Get());

    for (std::size_t i = 0; i < enemies.size(); ++i) {
        enemies[i]->GetKilled();
        // The second call on a dead enemy must count for nothing: counted twice, the first enemy
        // would bring the progress to 0.4 instead of 0.2.
        enemies[i]->GetKilled();
        EXPECT_FLOAT_EQ(spawner->CalculateLevelProgress(), static_cast<float>(i + 1) / 5.0f);
    }
    const std::vector<std::string> expected = {"progress " + std::to_string(0.2f), "progress " + std::to_string(0.4f),
                                               "progress " + std::to_string(0.6f), "progress " + std::to_string(0.8f),
                                               "progress " + std::to_string(1.0f), "all killed"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(spawner->SpawnedEnemies().empty());
}

TEST_F(SpawnerTest, FriendlyDeathsChangeNoProgress)
{
    spawner->StartLevel();
    RunSeconds(6);
    // At 6 s the friendly character of 5.5 s is the first child here, because wave 1 uses only the
    // left point. Wave 3 may later put enemies under the same point.
    Enemy* friendly = level->GetTransform().Find("PointRight")->GetChild(0)->Owner().GetComponent<Enemy>();
    ASSERT_FALSE(friendly->isEnemy);
    friendly->GetKilled();
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(spawner->CalculateLevelProgress(), 0.0f);
}

TEST_F(SpawnerTest, StoppingDuringTheAnnouncementSpawnsNothingMore)
{
    spawner->StartLevel();
    // 0.3 s lies inside the first 0.5 s announcement, so Reset has to cancel a character that is
    // already announced but not yet created.
    RunSeconds(0.3f);
    spawner->Reset();
    RunSeconds(10);
    EXPECT_EQ(Characters(), 0);

    spawner->StartLevel();
    RunSeconds(1);
    EXPECT_EQ(Characters(), 1) << "a new start plays from the first wave";
    spawner->TestStop();
    RunSeconds(10);
    EXPECT_EQ(Characters(), 1) << "characters already spawned remain";
}

TEST_F(SpawnerTest, RandomizedWavesMayReuseAPoint)
{
    // Over several seeds, some wave of three random picks hits one point twice in a row.
    bool repeated = false;
    // With two points, three picks avoid a repeat only as left-right-left or right-left-right. If
    // picks are even and independent, that is 2 of 8 cases, so eight seeds in a row without a
    // repeat have a chance of about 1 in 65,000.
    for (std::uint64_t seed = 1; seed <= 8 && !repeated; ++seed) {
        engine::Runtime seeded{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR, seed}};
        engine::SceneObject& lvl =
            seeded.Instantiate(seeded.GetAssets().Load<engine::ObjectTemplate>("actors/spawner_level.json"));
        seeded.RunFrame(kFrame);
        lvl.GetComponent<EnemySpawner>()->StartLevel();
        std::vector<int> points;
        int left = 0, right = 0;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            seeded.RunFrame(kFrame);
            const int l = lvl.GetTransform().Find("PointLeft")->ChildCount();
            const int r = lvl.GetTransform().Find("PointRight")->ChildCount();
            if (l > left) points.push_back(0);
            if (r > right) points.push_back(1);
            left = l, right = r;
        }
        ASSERT_EQ(points.size(), 6u);
        // Entries 0 to 2 are wave 1 and the friendly character, 3 to 5 the random wave. Starting
        // at 4 compares only picks within that wave; starting at 3 would compare its first pick
        // with the friend's point.
        for (std::size_t i = 4; i < points.size(); ++i) repeated = repeated || points[i] == points[i - 1];
    }
    runtime.MakeCurrent();
    EXPECT_TRUE(repeated);
}

TEST_F(SpawnerTest, ASpawnPointOutOfRangeIsReportedAndLeftOut)
{
    engine::Runtime other{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
    engine::SceneObject& lvl =
        other.Instantiate(other.GetAssets().Load<engine::ObjectTemplate>("actors/spawner_bad_point.json"));
    other.RunFrame(kFrame);
    auto* badSpawner = lvl.GetComponent<EnemySpawner>();
    int completions = 0;
    badSpawner->AllEnemiesKilledEvent.Subscribe([&] { ++completions; });
    badSpawner->StartLevel();
    for (int frame = 0; frame < 60 * 4; ++frame) other.RunFrame(kFrame);

    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, "spawn point 3"));
    ASSERT_EQ(badSpawner->SpawnedEnemies().size(), 1u);
    EXPECT_EQ(badSpawner->TotalEnemyCount(), 1) << "the left-out enemy is not waited for";
    badSpawner->SpawnedEnemies()[0]->GetKilled();
    EXPECT_EQ(completions, 1);
    runtime.MakeCurrent();
}

TEST_F(SpawnerTest, ALevelWithoutEnemiesReportsNoProgress)
{
    EnemySpawner& empty = *runtime.CreateObject("Empty").AddComponent<EnemySpawner>();
    RunFrames(1);
    empty.StartLevel();
    EXPECT_EQ(empty.TotalEnemyCount(), 0);
    // A dead share of 0 out of 0 would be NaN, which fails this comparison, so a total of zero
    // must not reach a plain division.
    EXPECT_FLOAT_EQ(empty.CalculateLevelProgress(), 0.0f);
}

TEST_F(SpawnerTest, WavesWithoutEnemiesPlayButNeverReportAllKilled)
{
    // Enemy waves of no enemies around a friendly one: the waves play, the friendly
    // character appears and dies, and neither progress nor "all killed" is reported.
    engine::SceneObject& noEnemies = Spawn("actors/spawner_no_enemies.json");
    EnemySpawner& waves = *noEnemies.GetComponent<EnemySpawner>();
    std::vector<std::string> heard;
    waves.ProgressUpdatedEvent.Subscribe([&](float p) { heard.push_back("progress " + std::to_string(p)); });
    waves.AllEnemiesKilledEvent.Subscribe([&] { heard.push_back("all killed"); });
    RunFrames(1);
    waves.StartLevel();
    RunSeconds(8);
    engine::Transform& point = *noEnemies.GetTransform().Find("Point");
    ASSERT_EQ(point.ChildCount(), 1) << "only the friendly character";
    point.GetChild(0)->Owner().GetComponent<Enemy>()->GetKilled();
    RunSeconds(4);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_FLOAT_EQ(waves.CalculateLevelProgress(), 0.0f);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

TEST_F(SpawnerTest, AHeldLevelHoldsTheWavesBeforeTheirNextCharacterAndTheyGoOnWhereTheyStood)
{
    GameSignals::Current().SetLevelHeld(true);
    spawner->StartLevel();
    RunSeconds(10);
    EXPECT_EQ(Characters(), 0) << "nothing is announced or created while held";
    EXPECT_FALSE(Flash("PointLeft")->IsEmitting());

    GameSignals::Current().SetLevelHeld(false);
    RunSeconds(0.6f);
    EXPECT_EQ(CharactersAt("PointLeft"), 1) << "the first character 0.5 s after the release";
    // Held again within the wave: the second of the wave waits too.
    GameSignals::Current().SetLevelHeld(true);
    RunSeconds(5);
    EXPECT_EQ(Characters(), 1);
    GameSignals::Current().SetLevelHeld(false);
    // The second character comes 1.5 s after the first, and 0.1 s of that had passed when the
    // level was held. At most 1.4 s is left, so 1.6 s is enough whether or not the pause between
    // characters ran on during the hold.
    RunSeconds(1.6f);
    EXPECT_EQ(CharactersAt("PointLeft"), 2);
}

TEST_F(SpawnerTest, EachRepeatPassAddsAQuarterOfEveryEnemyWaveRoundedUp)
{
    // {count, pass, characters}
    const int cases[][3] = {{4, 0, 4}, {4, 1, 5}, {4, 2, 6}, {1, 1, 2}, {10, 1, 13}, {10, 4, 20},
                            {0, 3, 0}, {-2, 1, 0}, {6, -1, 6}, {20, 1000, 220}, {900, 40, 1000}};
    // The addition is count × pass / 4, rounded up: 10 in pass 1 adds 2.5, taken as 3, which gives
    // 13. A negative count gives 0 and a negative pass adds nothing. Growth is limited too: 20 in
    // pass 1000 gives 220, what pass 40 would give (20 + 200), and 900 in pass 40 gives 1000
    // rather than 9900.
    for (const auto& c : cases) {
        EXPECT_EQ(EnemySpawner::CountInPass(c[0], c[1]), c[2]) << c[0] << " in pass " << c[1];
    }
    // The fixture's waves: 2 and 3 enemies and one friend; in pass 1, 3 and 4 enemies and
    // still one friend, all counted for the progress.
    spawner->SetRepeatPass(1);
    spawner->StartLevel();
    EXPECT_EQ(spawner->TotalEnemyCount(), 7);
    EXPECT_EQ(spawner->BlueCharactersToSpawn(), 1);
}

}  // namespace
