/*
 * Follows a touch from the screen to a physics body: pressing, picking, dragging, flinging and the
 * ways a press ends or never begins. Apart from the release velocity cases, which call a static
 * function, the tests run on the FingerTest scene. Input enters through the programmable touch and
 * the level signals, steps carry it on, and the outcome is read from the effector, the grabber and
 * the body. A press needs the level start signal first. The effector can drop its press one step
 * before the grabber lets go, so checks on the two are often a step apart.
 */
#include "FingerTestSupport.h"

#include "common/Layers.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Toggle.h"

using engine::Vector2;
using engine::Vector3;
using finger_test::FingerTest;

namespace {

struct ReleaseCase {
    Vector3 diff;
    float multiplier;
    Vector2 expected;
};

class ReleaseVelocityTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseVelocityTest, IsTheFingerMotionTimesTheMultiplierClampedTo100)
{
    const ReleaseCase c = GetParam();
    const Vector2 v = Draggable::ReleaseVelocity(c.diff, c.multiplier);
    // The tolerance absorbs float rounding: 0.6f and 0.8f have no exact binary value, so their
    // products may miss 60 and 80 slightly.
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseVelocityTest,
                         ::testing::Values(ReleaseCase{{2, 0, 0}, 100, {100, 0}},  // 200 clamped
                                           ReleaseCase{{0.6f, 0.8f, 0}, 100, {60, 80}},  // exactly 100: kept
                                           ReleaseCase{{0, -3, 0}, 50, {0, -100}},  // clamped downwards
                                           ReleaseCase{{0.1f, 0.2f, 5}, 10, {1, 2}}));  // z is ignored

// Candidates at the given offsets from the grabber, in contact order; the expected pick.
struct PickCase {
    std::vector<Vector3> offsets;
    // An index into the offsets, and equally into the bodies, which are created in the same order.
    int expected;
};

class GrabberPickTest : public FingerTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(GrabberPickTest, PicksTheNearestCandidateAndTheEarliestAmongEquals)
{
    const PickCase c = GetParam();
    const Vector3 at{0, 30, 0};  // far from everything else
    effector->GetTransform().SetPosition(at);
    std::vector<Draggable*> bodies;
    for (const Vector3& offset : c.offsets) bodies.push_back(&AddBody(at + offset));
    Step();
    // Contacts are reported by hand so that their order is the order of the offsets, not whatever
    // order the physics finds them in. The tie case depends on it.
    for (Draggable* body : bodies) grabber->OnTriggerBegin(*body->GetComponent<engine::Collider2D>());
    grabber->OnTriggerBegin(*bodies.front()->GetComponent<engine::Collider2D>());  // no duplicates
    ASSERT_EQ(grabber->Candidates().size(), bodies.size());

    // The effector was not pressed: the pick still happens, and the next step lets go.
    Step();
    EXPECT_EQ(grabber->GrabbedItem(), static_cast<IDraggable*>(bodies[static_cast<std::size_t>(c.expected)]));
    EXPECT_TRUE(grabber->Candidates().empty());
    Step();
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
}

// Distances 2 and 1 pick index 1. Distances 1 and 1 tie, so the earlier contact, index 0, wins.
// Distances 1, 1 and 0.5 pick the last one, which shows that coming first matters only in a tie.
INSTANTIATE_TEST_SUITE_P(Cases, GrabberPickTest,
                         ::testing::Values(PickCase{{{2, 0, 0}, {1, 0, 0}}, 1}, PickCase{{{1, 0, 0}, {0, -1, 0}}, 0},
                                           PickCase{{{0, 1, 0}, {-1, 0, 0}, {0, 0.5f, 0}}, 2}));

// A level start while the finger is held starts the press; a level end during a drag
// flings the body and then ignores the pointer until the next start.
class LevelEndTest : public FingerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelEndTest, ReleasesAndFlingsTheBodyThenIgnoresThePointer)
{
    Draggable& body = AddBody({0, 0, 0});
    auto* rb = body.GetComponent<engine::RigidBody2D>();
    int dragEnds = 0;
    body.DragEndEvent.Subscribe([&] { ++dragEnds; });

    touch->Press(ScreenOf({0, 0, 0}));
    Steps(3);
    EXPECT_FALSE(effector->IsPressed()) << "input is off before the level starts";

    // The touch is still down from before and is not pressed again, so the start signal alone has
    // to turn it into a press.
    signals->LevelStartEvent.Raise(0);
    Steps(3);
    ASSERT_TRUE(effector->IsPressed());
    ASSERT_EQ(grabber->GrabbedItem(), static_cast<IDraggable*>(&body));
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_EQ(body.Owner().Layer(), Layers::GrabbedItem);

    // The finger goes 0.5 units per step, from x = 0.5 to x = 3. The body only has to pass 1.5,
    // which leaves room for lag, and the finger is still moving when the level ends, so there is
    // motion left to fling with.
    for (int i = 1; i <= 6; ++i) {
        touch->MoveTo(ScreenOf({0.5f * static_cast<float>(i), 0, 0}));
        Step();
    }
    EXPECT_GT(rb->Position().x, 1.5f) << "the body follows the finger";

    // True fails the level and false completes it; both must end the drag in the same way.
    if (GetParam()) {
        signals->LevelFailEvent.Raise(0);
    } else {
        signals->LevelCompletedEvent.Raise(0);
    }
    // Checked before any step: raising the signal ends the press and the input at once, while the
    // grabber gets the following step to let go.
    EXPECT_FALSE(effector->IsPressed());
    EXPECT_FALSE(reader->IsInputEnabled());
    Step();
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
    EXPECT_EQ(dragEnds, 1);
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_EQ(body.Owner().Layer(), Layers::Enemy);
    EXPECT_GT(rb->Velocity().x, 1.0f) << "flung with the finger's last motion";

    // Lifting and pressing again shows that a new touch is ignored too, not just the one that was
    // down when the level ended.
    touch->Release();
    Step();
    touch->Press(ScreenOf({3, 0, 0}));
    Steps(3);
    EXPECT_FALSE(effector->IsPressed());
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FailOrComplete, LevelEndTest, ::testing::Bool());

// The panel covers the touch point but has no widget to take the touch, so the press is only
// delayed. Compare the next test, where a Toggle keeps it for good.
TEST_F(FingerTest, TouchOverTheInterfaceStartsThePressOnTheFirstMove)
{
    engine::SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = runtime.CreateObject("Panel", &canvas);
    panel.AddComponent<engine::RectLayout>()->SetSizeDelta({1080, 1920});
    panel.AddComponent<engine::Image>();
    signals->LevelStartEvent.Raise(0);
    Step();

    touch->Press({270, 480});
    Step();
    EXPECT_FALSE(effector->IsPressed());
    // The touch point has not changed; one more step with the finger held is enough to start the
    // press.
    Step();
    EXPECT_TRUE(effector->IsPressed());
}

TEST_F(FingerTest, ATouchThatAWidgetTakesNeverPressesTheFinger)
{
    engine::SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& button = runtime.CreateObject("SoundSwitch", &canvas);
    button.AddComponent<engine::RectLayout>()->SetSizeDelta({200, 200});
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Toggle>();
    AddBody({0, 0, 0});  // under the switch, in the middle of the screen
    signals->LevelStartEvent.Raise(0);
    Step();

    touch->Press({270, 480});
    Steps(5);
    // Neither moving nor holding on for more steps may turn a touch that began on the switch into
    // a press.
    touch->MoveTo({300, 500});
    Steps(5);
    EXPECT_FALSE(effector->IsPressed()) << "the switch had the touch";
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
    touch->Release();
    Step();
    EXPECT_FALSE(effector->IsPressed());
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
}

TEST_F(FingerTest, DraggingIntoAnUnreachableAreaDropsTheBody)
{
    engine::SceneObject& area = runtime.CreateObject("Unreachable");
    area.SetLayer(Layers::UnreachableArea);
    area.GetTransform().SetPosition({5, 0, 0});
    // Centred on x = 5 and 2 wide, the box spans x from 4 to 6, so the body's start at 0 is
    // outside and the finger's next point is in the middle of it.
    area.AddComponent<engine::BoxCollider3D>()->SetSize({2, 20, 2});
    Draggable& body = AddBody({0, 0, 0});
    int dragEnds = 0;
    body.DragEndEvent.Subscribe([&] { ++dragEnds; });
    signals->LevelStartEvent.Raise(0);

    touch->Press(ScreenOf({0, 0, 0}));
    Steps(3);
    ASSERT_EQ(grabber->GrabbedItem(), static_cast<IDraggable*>(&body));
    touch->MoveTo(ScreenOf({5, 0, 0}));
    Step();
    // The press ends in the very step that brings the finger into the area; the grabber follows
    // one step later.
    EXPECT_FALSE(effector->IsPressed());
    Step();
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
    EXPECT_EQ(dragEnds, 1);

    // Out of the area with the finger still down: a fresh press.
    touch->MoveTo(ScreenOf({0, 0, 0}));
    Step();
    EXPECT_TRUE(effector->IsPressed());
    // The jump back from x = 5 to 0 must not count as finger motion, so the new press starts with
    // a zero difference.
    EXPECT_FLOAT_EQ(effector->Diff().SqrMagnitude(), 0.0f);
}

TEST_F(FingerTest, AHeldBodyThatIsDestroyedStaysHeldUntilTheFingerLetsGo)
{
    Draggable& first = AddBody({0, 0, 0});
    signals->LevelStartEvent.Raise(0);
    touch->Press(ScreenOf({0, 0, 0}));
    Steps(3);
    ASSERT_EQ(grabber->GrabbedItem(), static_cast<IDraggable*>(&first));

    runtime.Destroy(first.Owner());
    Draggable& second = AddBody({0, 0, 0});  // under the finger, inside its trigger
    Steps(4);
    // Holding and the held item are separate answers: the hold lasts until release, while the item
    // reads as null once its object is gone. That is what keeps the second body from being picked
    // up in the same press.
    EXPECT_TRUE(grabber->IsHolding());
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
    EXPECT_TRUE(grabber->Candidates().empty()) << "nothing is collected during the press";
    EXPECT_FALSE(second.GetComponent<engine::RigidBody2D>()->IsKinematic()) << "the same press picks up nothing";

    touch->Release();
    Steps(2);
    EXPECT_FALSE(grabber->IsHolding());
    touch->Press(ScreenOf({0, 0, 0}));
    Steps(3);
    EXPECT_EQ(grabber->GrabbedItem(), static_cast<IDraggable*>(&second)) << "a new press can";
}

TEST_F(FingerTest, BodyWhoseRigidBodyIsGoneIsForgottenSilently)
{
    Draggable& body = AddBody({0, 0, 0});
    int dragEnds = 0;
    body.DragEndEvent.Subscribe([&] { ++dragEnds; });
    signals->LevelStartEvent.Raise(0);
    touch->Press(ScreenOf({0, 0, 0}));
    Steps(3);
    ASSERT_EQ(grabber->GrabbedItem(), static_cast<IDraggable*>(&body));

    // Only the rigid body goes; the Draggable lives on, so unlike in the test above the grabber
    // still has an item to report.
    runtime.Destroy(*body.GetComponent<engine::RigidBody2D>());
    Steps(2);
    EXPECT_EQ(grabber->GrabbedItem(), static_cast<IDraggable*>(&body)) << "still held while pressed";
    touch->Release();
    Steps(2);
    EXPECT_EQ(grabber->GrabbedItem(), nullptr);
    // A normal release raises this event once; without a rigid body the item is dropped with no
    // event and no logged error.
    EXPECT_EQ(dragEnds, 0);
    EXPECT_TRUE(engine::Log::CountCaptured(engine::LogLevel::Error) == 0);
}

}  // namespace
