/*
 * Validates a fixture content directory inside the test process and checks that faulty turret
 * slots, turrets and coins are reported with file, object and field, while sound ones are not
 * mentioned.
 */
#include "app/AllTypes.h"
#include "app/ContentChecks.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EconomyRules, SlotsTurretsAndCoinsMissingTheirPartsAreNamedWithTheirFile)
{
    // The component types must be known before content that uses them is validated.
    flingkeep::RegisterAllTypes();
    engine::Log::SetConsoleOutput(false);
    engine::Runtime runtime{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR "/app/economy"}};
    const std::vector<std::string> problems = flingkeep::ValidateContent(runtime, flingkeep::ContentChecks::ForGame());
    // Joined into one text, so the order of the problems does not matter and a failure can print
    // them all.
    std::string all;
    for (const std::string& p : problems) all += p + "\n";

    for (const char* expected : {
             "props/slot_without_turret.json: TurretSlot on 'Slot' has no turret template (_turretTemplate)",
             "props/turret_without_projectile.json: Turret on 'Gun' has no projectile template (_projectile)",
             "props/coin_without_collector.json: Coin on 'Coin/Face' has no collector (_hudCollector)",
             "levels/priced_slots.json: TurretSlot on 'PricedSlots/Free' has the price 0 (_coinPrice)",
             "levels/priced_slots.json: TurretSlot on 'PricedSlots/Paying' has the price -10 (_coinPrice)",
         }) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
    }
    for (const char* good : {"good_turret.json", "good_shot.json", "levels/level.json"}) {
        EXPECT_EQ(all.find(good), std::string::npos) << good << "\nin:\n" << all;
    }
    // A price of 1 is the smallest accepted one, next to the refused 0.
    EXPECT_EQ(all.find("PricedSlots/Cheap"), std::string::npos) << "one coin is a price";
}

}  // namespace
