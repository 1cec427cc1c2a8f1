// Position helpers and hierarchy queries on scene objects.

#include "engine/scene/Runtime.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/TransformPositionExtension.h"

#include <gtest/gtest.h>

namespace TeskWorks::Tools::Extensions {
namespace {

using engine::Vector3;
using TPE = TransformPositionExtension;

TEST(TransformPositionExtensionTest, WorldAndLocalComponents)
{
    engine::Runtime runtime;
    engine::SceneObject& parent = runtime.CreateObject("Parent");
    // The parent only shifts by 10 along x and has no rotation or scale set, so world x is local x
    // plus 10, while y and z read the same in both spaces.
    parent.GetTransform().SetPosition(Vector3(10, 0, 0));
    engine::SceneObject& child = runtime.CreateObject("Child", &parent);
    engine::Transform& t = child.GetTransform();
    t.SetPosition(Vector3(1, 2, 3));

    // World x 5 under a parent at 10 is stored as local x -5, which the next local check relies
    // on.
    TPE::SetX(t, 5);
    EXPECT_EQ(t.Position(), Vector3(5, 2, 3));
    TPE::SetLocalYZ(t, 0, 0);
    EXPECT_EQ(t.LocalPosition(), Vector3(-5, 0, 0));
    // The offset is applied in world space: (5, 0, 0) becomes (6, 1, 0), which is local (-4, 1,
    // 0).
    TPE::AddXY(t, 1, 1);
    EXPECT_EQ(t.Position(), Vector3(6, 1, 0));
    TPE::AddLocalZ(t, 2);
    EXPECT_EQ(t.LocalPosition(), Vector3(-4, 1, 2));
    // An empty {} leaves that axis as it was, so x and y stay 6 and 1 and just z is replaced.
    TPE::SetPosition(t, {}, {}, 9);
    EXPECT_EQ(t.Position(), Vector3(6, 1, 9));
}

TEST(TransformExtensionTest, ChildrenTagsDistancesAndActivation)
{
    engine::Runtime runtime;
    engine::SceneObject& root = runtime.CreateObject("Root");
    root.SetTag("Enemy");
    engine::SceneObject& a = runtime.CreateObject("A", &root);
    a.SetTag("Enemy");
    engine::SceneObject& hidden = runtime.CreateObject("Hidden", &root);
    // Inside keeps its own active flag but now sits under an inactive parent, so a search can miss
    // it even though its tag matches.
    hidden.SetActive(false);
    engine::SceneObject& inside = runtime.CreateObject("Inside", &hidden);
    inside.SetTag("Enemy");
    runtime.CreateObject("B", &root);

    // Comparing names as a vector checks the order of the results as well as their content.
    auto names = [](const std::vector<engine::SceneObject*>& objects) {
        std::vector<std::string> result;
        for (auto* o : objects) result.push_back(o->Name());
        return result;
    };
    // The starting object counts as a match too. With false, Inside is left out because of its
    // inactive parent.
    EXPECT_EQ(names(TransformExtension::GetChildrenByTag(root, "Enemy", false)),
              (std::vector<std::string>{"Root", "A"}));
    EXPECT_EQ(names(TransformExtension::GetChildrenByTag(root, "Enemy", true)),
              (std::vector<std::string>{"Root", "A", "Inside"}));
    EXPECT_TRUE(TransformExtension::GetChildrenByTag(hidden.GetTransform(), "Enemy", false).empty());
    EXPECT_EQ(TransformExtension::GetChildrenByTag(root.GetTransform(), "Enemy", true).size(), 3u);
    // Three matches the direct children A, Hidden and B; Inside is one level deeper.
    EXPECT_EQ(TransformExtension::GetChildren(root.GetTransform()).size(), 3u);

    // This gives a 3-4-5 triangle from the root, and leaves a gap of 4 on y alone to (3, 0, 0).
    a.GetTransform().SetPosition(Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(TransformExtension::Distance(root, a), 5);
    EXPECT_FLOAT_EQ(TransformExtension::Distance(a.GetTransform(), Vector3(3, 0, 0)), 4);

    TransformExtension::SetActive(a.GetTransform(), false);
    EXPECT_FALSE(a.IsActiveSelf());
}

}  // namespace
}  // namespace TeskWorks::Tools::Extensions
