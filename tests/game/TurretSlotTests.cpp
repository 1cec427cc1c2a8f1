// Turret slots: the affordable and grey looks with the pulse, following the balance, and
// the purchase by a pointer press on the slot.

#include "EconomyTestSupport.h"

#include "actors/Turret.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "interaction/TurretSlot.h"

namespace economy_test {
namespace {

// Base fixture state comes first: the coin manager is made in the initializer list, so it exists
// before any test places a slot that has to follow the balance.
class TurretSlotTest : public EconomyTest {
protected:
    TurretSlotTest() : coins(MakeCoinManager()), level(runtime.CreateObject("Level")) {}

    TurretSlot& PlaceSlot(engine::Vector3 position)
    {
        // The slot is a child of level, which is the parent the purchase test later expects the
        // new turret to have.
        engine::SceneObject& object =
            runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>("props/turret_slot.json"), position,
                                engine::Quaternion::Identity(), &level);
        return *object.GetComponent<TurretSlot>();
    }
    static bool Shows(TurretSlot& slot, const char* look)
    {
        // IsActiveSelf reads the look's own flag, whatever the state of its parents. The look must
        // be a child of exactly that name, as the result of Find is used unchecked.
        return slot.Owner().GetTransform().Find(look)->Owner().IsActiveSelf();
    }
    static float Scale(TurretSlot& slot) { return slot.GetTransform().LocalScale().x; }
    // The middle of the slot's pad.
    static engine::Vector3 Pad(TurretSlot& slot)
    {
        return slot.GetTransform().Position() + engine::Vector3(0, -0.5f, 0);
    }

    CoinManager& coins;
    engine::SceneObject& level;
};

TEST_F(TurretSlotTest, TheSlotPulsesWhileAffordableAndIsGreyAtScaleOneWhileNot)
{
    TurretSlot& slot = PlaceSlot({0, 0, -1});
    RunFrames(1);
    EXPECT_EQ(slot.Owner().FindInChildren<engine::TextLabel>()->GetText(), "50");
    EXPECT_TRUE(Shows(slot, "GrayButton"));
    EXPECT_FALSE(Shows(slot, "Button"));
    EXPECT_FALSE(slot.IsPlayingAnim());

    // No frame runs before the looks are checked, so the slot has to react inside AddCoin itself.
    // A balance equal to the price of 50 already counts as enough.
    coins.AddCoin(50);
    EXPECT_TRUE(Shows(slot, "Button"));
    EXPECT_FALSE(Shows(slot, "GrayButton"));
    EXPECT_TRUE(slot.IsPlayingAnim());
    RunSeconds(0.4f);
    const float grown = Scale(slot);
    EXPECT_GT(grown, 1.02f);
    EXPECT_LT(grown, TurretSlot::PulseScale);
    RunSeconds(TurretSlot::PulseDuration);  // on the way back down: the pulse loops as a yoyo
    EXPECT_LT(Scale(slot), TurretSlot::PulseScale);
    coins.AddCoin(1);  // still affordable: the pulse goes on undisturbed
    EXPECT_TRUE(slot.IsPlayingAnim());

    // 51 - 2 = 49 coins, one short of the price, so the slot must turn grey again.
    coins.SpendCoint(2);
    EXPECT_TRUE(Shows(slot, "GrayButton"));
    EXPECT_FALSE(slot.IsPlayingAnim());
    // The scale snaps back to exactly 1 in the same call. The second check half a second later
    // catches a pulse that was left running and would write the scale again.
    EXPECT_EQ(Scale(slot), 1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(Scale(slot), 1.0f);
}

TEST_F(TurretSlotTest, PressingAnAffordableSlotBuysATurretInItsPlaceAndGreysTheOthers)
{
    TurretSlot& bought = PlaceSlot({-3, 0, -1});
    // The ref is taken while the slot lives and tests false once the slot is destroyed, so the
    // outcome can be checked without touching the dead reference.
    const engine::Ref<TurretSlot> boughtRef(bought);
    TurretSlot& other = PlaceSlot({3, 0, -1});
    RunFrames(1);
    coins.AddCoin(50);
    // BoughtCount belongs to the class, not to one slot, so the test compares the difference and
    // does not expect an absolute number.
    const int boughtBefore = TurretSlot::BoughtCount();

    TapWorld(Pad(bought));  // the last use of `bought`: it is gone after the purchase
    EXPECT_EQ(coins.CoinsCount(), 0);
    EXPECT_EQ(TurretSlot::BoughtCount(), boughtBefore + 1);
    EXPECT_FALSE(boughtRef);
    // The purchase took all 50 coins, so the second slot can no longer be paid for and has to
    // change its look without being touched.
    EXPECT_TRUE(Shows(other, "GrayButton"));
    const std::vector<Turret*> turrets = runtime.FindAll<Turret>();
    ASSERT_EQ(turrets.size(), 1u);
    // The turret takes over the slot's parent and place: below level, at x = -3 and y = 0.
    EXPECT_EQ(turrets[0]->Owner().Parent(), &level);
    EXPECT_NEAR(turrets[0]->GetTransform().Position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(turrets[0]->GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(TurretSlotTest, WithoutEnoughCoinsAPressOnlySaysSo)
{
    TurretSlot& slot = PlaceSlot({0, 0, -1});
    RunFrames(1);
    // 30 coins are 20 short of the price. The press must leave a log line, and the balance, the
    // slot and the turret count unchanged.
    coins.AddCoin(30);
    TapWorld(Pad(slot));
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "Not enough money"));
    EXPECT_EQ(coins.CoinsCount(), 30);
    EXPECT_TRUE(slot.IsAlive());
    EXPECT_TRUE(runtime.FindAll<Turret>().empty());
}

}  // namespace
}  // namespace economy_test
