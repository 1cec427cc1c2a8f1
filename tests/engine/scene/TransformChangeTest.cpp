// A transform's change count tells its followers (physics bodies, path indexes) whether it
// or anything above it moved since they last looked: it must move on every such change,
// stay put otherwise, and never come back to a value it had, whatever the hierarchy does.

#include "SceneTestSupport.h"

#include <set>

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using scenetest::SceneTest;

class TransformChangeTest : public SceneTest {
public:
    // A fresh hierarchy: Root > Arm > Hand, and Other, which has moved a few times.
    void Build()
    {
        root = &runtime->CreateObject("Root");
        arm = &runtime->CreateObject("Arm", root);
        hand = &runtime->CreateObject("Hand", arm);
        other = &runtime->CreateObject("Other");
        for (int i = 0; i < 5; ++i) other->GetTransform().SetLocalPosition({1.0f * i, 0, 0});
    }

    SceneObject* root = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* other = nullptr;
};

TEST_F(TransformChangeTest, CountsMoveWithTheTransformOrItsParentsOnly)
{
    struct Case {
        const char* what;
        void (*change)(TransformChangeTest&);
        bool root, arm, hand, other;
    };
    const Case cases[] = {
        {"root moves",
         [](TransformChangeTest& t) {
             t.root->GetTransform().SetLocalPosition({0, 1, 0});
         },
         true, true, true, false},
        {"arm turns",
         [](TransformChangeTest& t) {
             t.arm->GetTransform().SetLocalEulerAngles({0, 0, 30});
         },
         false, true, true, false},
        {"hand grows",
         [](TransformChangeTest& t) {
             t.hand->GetTransform().SetLocalScale({2, 2, 2});
         },
         false, false, true, false},
        {"other moves",
         [](TransformChangeTest& t) {
             t.other->GetTransform().SetPosition({3, 3, 3});
         },
         false, false, false, true},
        {"hand leaves for other",
         [](TransformChangeTest& t) { t.hand->GetTransform().SetParent(&t.other->GetTransform()); }, false, false, true,
         false},
        {"nothing", [](TransformChangeTest&) {}, false, false, false, false},
    };
    for (const Case& c : cases) {
        Build();
        SceneObject* objects[] = {root, arm, hand, other};
        std::uint64_t before[4];
        for (int i = 0; i < 4; ++i) before[i] = objects[i]->GetTransform().ChangeCount();
        c.change(*this);
        const bool expected[] = {c.root, c.arm, c.hand, c.other};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(objects[i]->GetTransform().ChangeCount() != before[i], expected[i])
                << c.what << ": " << objects[i]->Name();
        }
    }
}

TEST_F(TransformChangeTest, ReparentingNeverBringsACountBack)
{
    // Moving between parents with few and many changes (and to the root and back) must not
    // land a transform, or one below it, on a count it had before.
    Build();
    std::set<std::uint64_t> seenArm, seenHand;
    auto look = [&](const char* step) {
        EXPECT_TRUE(seenArm.insert(arm->GetTransform().ChangeCount()).second) << step;
        EXPECT_TRUE(seenHand.insert(hand->GetTransform().ChangeCount()).second) << step;
    };
    look("start");
    arm->GetTransform().SetParent(&other->GetTransform());
    look("under the busy parent");
    arm->GetTransform().SetParent(nullptr);
    look("a root");
    arm->GetTransform().SetParent(&root->GetTransform(), false);
    look("back under the quiet parent");
    arm->GetTransform().SetLocalPosition({0, 0, 1});
    look("moved");
}
