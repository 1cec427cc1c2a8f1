/*
 * Checks which renderers reach a frame's draw list, in what order and with what geometry, without
 * opening a window. The fixture holds a runtime with a perspective camera at z = −20; the tests
 * add objects, let RenderSystem build a DrawList and read its commands. Each command's source
 * points back to the component it came from, so a list can be read as object names or matched with
 * one renderer. Building a list runs no frame, so time stands still between the checks unless a
 * test calls RunFrame.
 */
#include "RenderTestSupport.h"

#include "engine/animation/Bone.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StickFigureRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Assets.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class DrawOrderTest : public ::testing::Test {
protected:
    DrawOrderTest() : runtime(render_test::Settings(FLINGKEEP_FIXTURES_DIR)) { render_test::AddMainCamera(runtime); }

    // The camera looks along +z from −20, so a larger z means farther away. The runtime owns the
    // object, and the returned reference is valid only while that object lives.
    SpriteRenderer& Sprite(const std::string& name, int order, float z)
    {
        SceneObject& object = runtime.CreateObject(name);
        object.GetTransform().SetPosition({0, 0, z});
        auto* renderer = object.AddComponent<SpriteRenderer>();
        renderer->SetSortingOrder(order);
        return *renderer;
    }

    // Names of the objects that drew, in painting order (each once).
    std::vector<std::string> Painted()
    {
        DrawList list;
        runtime.GetSystem<RenderSystem>().BuildFrame(list);
        std::vector<std::string> names;
        for (const DrawCommand& command : list.Commands()) {
            // The cast is not checked at run time, so each source must really be a Component.
            const auto* component = static_cast<const Component*>(command.source);
            const std::string& name = component->Owner().Name();
            // Only neighbouring repeats are merged. An object whose commands were split by another
            // object's would be listed twice, which shows up as a wrong order.
            if (names.empty() || names.back() != name) names.push_back(name);
        }
        return names;
    }

    Runtime runtime;
};

TEST_F(DrawOrderTest, SortingOrderThenFarToNearThenCreation)
{
    // The order −2 comes first although that sprite is nearest to the camera. Among the four with
    // order 0 the distance decides: "far" is 30 units away, the two middle ones 20 and "near" 15.
    // The middle pair ties and keeps its order of creation.
    Sprite("front", 5, 0);
    Sprite("near", 0, -5);
    Sprite("far", 0, 10);
    Sprite("middle-first", 0, 0);
    Sprite("middle-second", 0, 0);
    Sprite("back", -2, -10);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"back", "far", "middle-first", "middle-second", "near", "front"}));
}

TEST_F(DrawOrderTest, DisabledAndInactiveRenderersAreNotDrawn)
{
    Sprite("shown", 0, 0);
    Sprite("disabled", 0, 0).SetEnabled(false);
    Sprite("inactive", 0, 0).Owner().SetActive(false);
    SpriteRenderer& reordered = Sprite("reordered", 3, 0);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"shown", "reordered"}));
    // A frame has already been built with the order 3, so this also shows that a later change is
    // picked up.
    reordered.SetSortingOrder(-1);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"reordered", "shown"}));
}

TEST_F(DrawOrderTest, ParticlesAreDrawnByTheirSortingOrderInTheirColour)
{
    Sprite("under", 0, 0);
    Sprite("over", 2, 0);
    SceneObject& object = runtime.CreateObject("sparks");
    object.GetTransform().SetPosition({2, 3, 0});
    auto* emitter = object.AddComponent<ParticleEmitter>();
    emitter->SetPreset(&runtime.GetAssets().Load<ParticlePreset>("render/particles/burst.json"));
    emitter->SetSortingOrder(1);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"under", "over"}));  // nothing alive yet

    emitter->Emit(5);
    ASSERT_EQ(emitter->LiveParticles().size(), 5u);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"under", "sparks", "over"}));
    DrawList list;
    runtime.GetSystem<RenderSystem>().BuildFrame(list);
    // Index 1 lies between "under" and "over": all five particles share one command.
    const DrawCommand& sparks = list.Commands()[1];
    EXPECT_EQ(sparks.source, emitter);
    // Five discs of one world unit across, centred on the emitter's screen point.
    const Vector3 center = Camera::Main()->WorldToScreen({2, 3, 0});
    // At depth 20 the view is about 23.09 units high over 960 pixels, or 0.02406 units per pixel,
    // so half a unit is about 20.8 pixels.
    const float radius = 0.5f / Camera::Main()->WorldUnitsPerPixel(20.0f);
    // Each disc is drawn as a regular octagon, made of eight triangles of ½ · r² · sin 45°. That
    // is about 1,222 square pixels per disc and 6,109 for the five.
    EXPECT_NEAR(sparks.mesh.Area(), 5.0f * 8.0f * 0.5f * radius * radius * std::sin(6.2831853f / 8.0f), 1.0f);
    for (const MeshVertex& v : sparks.mesh.vertices) {
        EXPECT_EQ(v.color, Color::Red());
        // This holds for each vertex because the discs have no vertex at their centre and no time
        // has passed since Emit, so the particles are still at the emitter.
        EXPECT_NEAR(Vector2::Distance(v.position, Vector2(center.x, center.y)), radius, 1e-2f);
    }
}

TEST_F(DrawOrderTest, StickFigureDrawsEveryBoneInTheMaterialColour)
{
    SceneObject& figure = runtime.CreateObject("Figure");
    auto* renderer = figure.AddComponent<StickFigureRenderer>();
    renderer->OwnMaterial().SetColor(Color::Red());
    SceneObject& hips = runtime.CreateObject("Hips", &figure);
    hips.AddComponent<Bone>();
    // The head hangs below the hips and not directly below the figure, so bones must be found
    // deeper than the first level.
    SceneObject& head = runtime.CreateObject("Head", &hips);
    head.GetTransform().SetLocalPosition({0, 1, 0});
    head.AddComponent<Bone>();
    SceneObject& leg = runtime.CreateObject("UpperLegL", &hips);
    leg.AddComponent<Bone>();
    leg.SetActive(false);

    DrawList list;
    runtime.GetSystem<RenderSystem>().BuildFrame(list);
    ASSERT_EQ(list.Commands().size(), 2u);  // hips and head; the inactive leg is left out
    for (const DrawCommand& command : list.Commands()) {
        EXPECT_EQ(command.source, renderer);
        for (const MeshVertex& v : command.mesh.vertices) EXPECT_EQ(v.color, Color::Red());
    }
    const Bounds bounds = renderer->Bounds();
    EXPECT_TRUE(bounds.Contains({0, -0.5f, 0}));  // the hips' end
    EXPECT_TRUE(bounds.Contains({0, 1.0f, 0}));  // the head
}

// The figure keeps the bones it found between frames: switching a bone's object on or off,
// adding or destroying a bone, or moving it to another figure must show in the next frame.
TEST_F(DrawOrderTest, StickFigureFollowsItsBonesFromFrameToFrame)
{
    SceneObject& figure = runtime.CreateObject("Figure");
    figure.AddComponent<StickFigureRenderer>();
    SceneObject& hips = runtime.CreateObject("Hips", &figure);
    hips.AddComponent<Bone>();
    SceneObject& leg = runtime.CreateObject("UpperLegL", &hips);
    leg.AddComponent<Bone>();
    SceneObject& elsewhere = runtime.CreateObject("Elsewhere");
    // Each call fills a new list, and a bone that is drawn adds one command, so the result is the
    // number of bones in that frame.
    auto boneMeshes = [&] {
        DrawList list;
        runtime.GetSystem<RenderSystem>().BuildFrame(list);
        return list.Commands().size();
    };
    ASSERT_EQ(boneMeshes(), 2u);
    leg.SetActive(false);
    EXPECT_EQ(boneMeshes(), 1u);
    leg.SetActive(true);
    EXPECT_EQ(boneMeshes(), 2u);
    SceneObject& arm = runtime.CreateObject("UpperArmL", &hips);
    EXPECT_EQ(boneMeshes(), 2u);  // no bone on it yet
    arm.AddComponent<Bone>();
    EXPECT_EQ(boneMeshes(), 3u);
    // The new parent has no StickFigureRenderer above it, so the leg is drawn by nobody and the
    // hips and the arm remain.
    leg.GetTransform().SetParent(&elsewhere.GetTransform());
    EXPECT_EQ(boneMeshes(), 2u);
    runtime.Destroy(arm);
    // Runs a whole frame after Destroy before counting, so that the arm is gone and only the hips
    // are left.
    runtime.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(boneMeshes(), 1u);
}

TEST_F(DrawOrderTest, SpriteBoundsFollowTheTransform)
{
    SpriteRenderer& sprite = Sprite("box", 0, 0);
    sprite.InlineShape().size = {2, 1};
    sprite.GetTransform().SetPosition({3, 1, 0});
    sprite.GetTransform().SetLocalScale({2, 2, 1});
    const Bounds bounds = sprite.Bounds();
    EXPECT_NEAR(bounds.center.x, 3.0f, 1e-4f);
    // The shape's width of 2 times the scale of 2 gives 4; the height of 1 gives 2 in the same
    // way.
    EXPECT_NEAR(bounds.Size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 2.0f, 1e-4f);
}

TEST_F(DrawOrderTest, WorldTextHidesRichTextTags)
{
    SceneObject& object = runtime.CreateObject("Label");
    auto* label = object.AddComponent<TextLabel>();
    // The last "<" opens no tag, so it has to stay in the text while the colour and bold tags
    // vanish.
    label->SetText("<color=#FF0000>Great</color> <b>job</b> 3 < 4");
    DrawList list;
    runtime.GetSystem<RenderSystem>().BuildFrame(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].text.text, "Great job 3 < 4");
    EXPECT_NEAR(list.Commands()[0].text.position.x, 270.0f, 1e-3f);
}

}  // namespace
