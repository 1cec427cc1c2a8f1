// The animator on stick-figure bones: the humanoid attack clip's events, layer weights,
// triggers and exit times, reset to defaults, bones following changed clips and graphs, and
// content errors.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Bone.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The fixed time step of these tests, so that frame counts and event times do not depend on the
// machine's speed.
constexpr float kFrame = 1.0f / 60.0f;

// Records the clip events it receives, like the humanoid controller does.
class EventRecorder : public Component {
public:
    std::vector<std::string> calls;
    void Reflect(Fields& f) override
    {
        // Clip events reach the recorder by these names, so they must match the names used in the
        // clips exactly. The calls are stored in order, which lets a test check the sequence as
        // well as the number.
        f.Method("OnAttack", [this] { calls.push_back("OnAttack"); });
        f.Method("FinishAttack", [this] { calls.push_back("FinishAttack"); });
        f.Method("OnWaveStart", [this] { calls.push_back("OnWaveStart"); });
        f.Method("OnWaveEnd", [this] { calls.push_back("OnWaveEnd"); });
    }
};

void RunSeconds(Runtime& runtime, float seconds)
{
    // Adding 0.5 rounds to the nearest frame, because the cast alone would drop a frame when the
    // float product lands just below a whole number. For example, 2.5 s gives 150 frames.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
}

// Reads a bone's local turn about z as a signed angle, for bones directly under the stick figure's
// chest. A bone that is not found gives -1 instead of a null access, so the comparison fails with
// a readable number.
float EulerZ(SceneObject& model, const char* bone)
{
    float z = model.GetTransform().Find(std::string("Hips/Spine/Chest/") + bone) != nullptr
                  ? model.GetTransform().Find(std::string("Hips/Spine/Chest/") + bone)->LocalEulerAngles().z
                  : -1.0f;
    // Turns angles above 180 into negative ones, so 350 becomes -10 and can be compared with a
    // small signed value.
    return z > 180.0f ? z - 360.0f : z;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
    {
        // Runs before the test body, so the engine types are registered before any test creates a
        // Runtime or loads a template.
        RegisterEngineTypes();
        Log::SetConsoleOutput(false);
        Log::ClearCaptured();
    }
};

TEST_F(AnimatorTest, HumanoidAttackCallsOnAttackThenFinishAttackOncePerCycle)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_CONTENT_DIR});
    SceneObject& model = runtime.CreateObject("Model");
    for (const char* name : {"Hips", "UpperArmR"}) runtime.CreateObject(name, &model).AddComponent<Bone>();
    auto* recorder = model.AddComponent<EventRecorder>();
    auto* animator = model.AddComponent<Animator>();
    animator->SetGraph(&runtime.GetAssets().Load<AnimationGraph>("animation/humanoid_controller.json"));
    const int attackLayer = animator->GetLayerIndex("Attack");
    // An unknown layer gives -1, so the test stops here rather than use that as an index below.
    ASSERT_EQ(attackLayer, 1);

    animator->SetLayerWeight(attackLayer, 1.0f);
    animator->SetBool("Attack", true);
    // That is 2.5 s in all. The extra 0.1 s leaves room for the third FinishAttack, but it must
    // stay short enough that a fourth OnAttack does not arrive.
    RunSeconds(runtime, 0.8f * 3 + 0.1f);  // three attack cycles of 0.8 s
    const std::vector<std::string> cycle = {"OnAttack", "FinishAttack"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(recorder->calls, expected);
    EXPECT_EQ(animator->CurrentStateName(attackLayer), "Attack");

    // The attack ends when "Attack" goes off; a weightless layer fires nothing.
    animator->SetBool("Attack", false);
    RunSeconds(runtime, 0.3f);
    EXPECT_EQ(animator->CurrentStateName(attackLayer), "Empty");
    // Without this the six calls recorded above would still be there and the check for an empty
    // list would fail.
    recorder->calls.clear();
    animator->SetLayerWeight(attackLayer, 0.0f);
    animator->SetBool("Attack", true);
    // Longer than one 0.8 s attack cycle, so a layer that still fired its events would be caught.
    RunSeconds(runtime, 1.0f);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, HumanoidParametersLeadToTheirStates)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_CONTENT_DIR});
    SceneObject& model = runtime.CreateObject("Model");
    auto* animator = model.AddComponent<Animator>();
    animator->SetGraph(&runtime.GetAssets().Load<AnimationGraph>("animation/humanoid_controller.json"));
    // The state is read only after a first frame has run.
    runtime.RunFrame(kFrame);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");

    // The steps share one animator, so each starts in the state the last one reached, and their
    // order matters. "Moving" leads back to Idle from both Dance and Death, and Death is entered
    // straight from Happy. A null trigger means that the speed alone must cause the change.
    const struct {
        const char* trigger;
        float speed;
        const char* state;
    } steps[] = {
        {nullptr, 4.0f, "Walk"},  {nullptr, 0.0f, "Idle"},  {"Dancing", 0.0f, "Dance"}, {"Moving", 0.0f, "Idle"},
        {"Happy", 0.0f, "Happy"}, {"Death", 0.0f, "Death"}, {"Moving", 0.0f, "Idle"},
    };
    for (const auto& step : steps) {
        animator->SetFloat("Speed", step.speed);
        if (step.trigger != nullptr) animator->SetTrigger(step.trigger);
        // Thirty frames, which gives the change of state time to take place before it is checked.
        RunSeconds(runtime, 0.5f);
        EXPECT_EQ(animator->CurrentStateName(0), step.state) << (step.trigger ? step.trigger : "Speed");
    }
    // The steps end in Idle, so the animator has to leave it first; otherwise the check after the
    // reset would pass without a reset.
    animator->SetTrigger("Dancing");
    RunSeconds(runtime, 0.5f);
    animator->ResetToDefault();
    runtime.RunFrame(kFrame);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, LayersBlendByWeightOnTheBonesTheyAnimate)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    SceneObject& model = runtime.Instantiate(runtime.GetAssets().Load<ObjectTemplate>("animation/stick_figure.json"));
    auto* animator = model.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const int top = animator->GetLayerIndex("Top");
    ASSERT_EQ(top, 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(top), 0.25f) << "the graph's default weight";

    // UpperArmR rests at 5 degrees; the base clip turns it by 20, the top layer by 80.
    const struct {
        // The arm's angle is the rest pose plus a blend of both clips: 5 + 20 + weight * (80 -
        // 20). A weight of 0.25 gives 25 + 15 = 40, and a weight of 1 gives 85, where the top
        // layer has fully replaced the base clip's turn.
        float weight;
        float arm;
    } cases[] = {{0.0f, 25.0f}, {0.25f, 40.0f}, {0.5f, 55.0f}, {1.0f, 85.0f}};
    for (const auto& c : cases) {
        animator->SetLayerWeight(top, c.weight);
        // One frame is enough to show the new weight. The expected angles also require each frame
        // to start from the rest pose, as turns that piled up would drift from case to case.
        runtime.RunFrame(kFrame);
        EXPECT_NEAR(EulerZ(model, "UpperArmR"), c.arm, 0.05f) << "weight " << c.weight;
        EXPECT_NEAR(EulerZ(model, "Head"), 10.0f, 0.05f) << "the top layer does not animate the head";
    }
    // Weights are limited to 1, so 3 is stored as 1.
    animator->SetLayerWeight(top, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(top), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f) << "the first layer always counts fully";
    EXPECT_EQ(animator->GetLayerIndex("Missing"), -1);
}

TEST_F(AnimatorTest, TriggerPlaysAStateOnceAndExitTimeReturns)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    SceneObject& model = runtime.Instantiate(runtime.GetAssets().Load<ObjectTemplate>("animation/stick_figure.json"));
    auto* recorder = model.AddComponent<EventRecorder>();
    auto* animator = model.GetComponent<Animator>();
    runtime.RunFrame(kFrame);
    EXPECT_EQ(animator->CurrentStateName(0), "Pose");

    animator->SetTrigger("Wave");
    // This single frame takes the transition, uses up the trigger and fires the event at the
    // clip's start.
    runtime.RunFrame(kFrame);
    EXPECT_EQ(animator->CurrentStateName(0), "Wave");
    EXPECT_FALSE(animator->IsTriggerSet("Wave")) << "the transition used the trigger";
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnWaveStart"}));
    // Long enough to pass the end of the clip, where the end event fires and the exit time leads
    // back to Pose.
    RunSeconds(runtime, 0.6f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnWaveStart", "OnWaveEnd"}));
    EXPECT_EQ(animator->CurrentStateName(0), "Pose") << "back after the clip's end (exit time 1)";
}

TEST_F(AnimatorTest, ResetToDefaultRestoresParametersLayersAndStates)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    SceneObject& model = runtime.Instantiate(runtime.GetAssets().Load<ObjectTemplate>("animation/stick_figure.json"));
    auto* animator = model.GetComponent<Animator>();
    // Every value is moved away from its default first: Busy from true, Level from 2, Speed from
    // 1.5, the layer's weight from 0.25 and the state from Pose. A reset that missed one of them
    // would show below.
    animator->SetBool("Busy", false);
    animator->SetInteger("Level", 7);
    animator->SetFloat("Speed", 4.0f);
    animator->SetLayerWeight(1, 1.0f);
    animator->Play("Wave");
    animator->SetTrigger("Wave");
    runtime.RunFrame(kFrame);

    // No frame runs between the reset and the checks, so the defaults must be back as soon as the
    // call returns.
    animator->ResetToDefault();
    EXPECT_TRUE(animator->GetBool("Busy"));
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(animator->IsTriggerSet("Wave"));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f);
    EXPECT_EQ(animator->CurrentStateName(0), "Pose");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(0), 0.0f);
}

// A bone keeps following the clip that plays now: after a clip gains a track, after Play
// switches to a state of another clip, after bones are added, and after a new graph.
TEST_F(AnimatorTest, BonesFollowTheCurrentClipsAfterClipsBonesAndGraphsChange)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    SceneObject& model = runtime.CreateObject("Model");
    for (const char* name : {"UpperArmR", "Head"}) runtime.CreateObject(name, &model).AddComponent<Bone>();
    const auto turn = [](float z) { return Quaternion::Euler(Vector3(0, 0, z)); };
    const auto angle = [&model](const char* bone) {
        // These bones sit directly under the model, so their bare names are enough. A missing bone
        // gives -1, which the steps below expect for Chest until it is created.
        Transform* t = model.GetTransform().Find(bone);
        const float z = t != nullptr ? t->LocalEulerAngles().z : -1.0f;
        return z > 180.0f ? z - 360.0f : z;
    };
    // Binding takes the bones' rotations as their rest pose: back to rest before a rebind.
    const auto toRest = [&model] {
        for (Transform* t : model.GetTransform().Children()) t->SetLocalRotation(Quaternion::Identity());
    };

    AnimationClip armOnly(1.0f, true);
    // A single key makes the clip a constant pose, so the expected angles do not depend on how far
    // it has played.
    armOnly.AddKey("UpperArmR", 0.0f, turn(30));
    AnimationClip whole(1.0f, true);
    whole.AddKey("UpperArmR", 0.0f, turn(-10));
    whole.AddKey("Head", 0.0f, turn(15));
    // No Chest bone exists yet when this clip first plays, so the track has nothing to turn until
    // the fourth step adds the bone.
    whole.AddKey("Chest", 0.0f, turn(25));
    AnimatorLayer base;
    base.name = "Base";
    // The states refer to the clips by address, so a key added to armOnly later shows up in the
    // graph that is already playing.
    base.states = {{"Arm", &armOnly}, {"Whole", &whole}};
    AnimationGraph graph;
    graph.AddLayer(base);
    graph.Finish();
    AnimationClip headOnly(1.0f, true);
    headOnly.AddKey("Head", 0.0f, turn(5));
    AnimatorLayer single;
    single.name = "Base";
    single.states = {{"Head", &headOnly}};
    AnimationGraph other;
    other.AddLayer(single);
    other.Finish();

    auto* animator = model.AddComponent<Animator>();
    animator->SetGraph(&graph);
    // The steps run in order on the same animator and build on each other. Each lists the angles
    // expected one frame after its change: 0 is a bone at rest and -1 a bone that does not exist.
    const struct {
        const char* step;
        std::function<void()> change;
        float arm, head, chest;
    } steps[] = {
        {"first pose", [] {}, 30, 0, -1},
        {"the playing clip gains a track", [&] { armOnly.AddKey("Head", 0.0f, turn(40)); }, 30, 40, -1},
        {"another state plays", [&] { animator->Play("Whole"); }, -10, 15, -1},
        {"a bone is added and bound",
         [&] {
             // The arm stands at -10 from the previous step. Bound like that, -10 would become its
             // rest pose and the clip's own -10 would come on top, giving -20.
             toRest();
             runtime.CreateObject("Chest", &model).AddComponent<Bone>();
             animator->RebindBones();
         },
         -10, 15, 25},
        {"a graph whose clips animate only the head",
         [&] {
             // The new graph has no track for the arm or chest, so they stay at the pose they were
             // bound in. Without this they would keep -10 and 25, and the head would reach 15 + 5
             // = 20 instead of 5.
             toRest();
             animator->SetGraph(&other);
         },
         0, 5, 0},
    };
    for (const auto& s : steps) {
        s.change();
        runtime.RunFrame(kFrame);
        EXPECT_NEAR(angle("UpperArmR"), s.arm, 0.05f) << s.step;
        EXPECT_NEAR(angle("Head"), s.head, 0.05f) << s.step;
        EXPECT_NEAR(angle("Chest"), s.chest, 0.05f) << s.step;
    }
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndDisabledAnimatorLeavesBonesAlone)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    SceneObject& model = runtime.Instantiate(runtime.GetAssets().Load<ObjectTemplate>("animation/stick_figure.json"));
    auto* animator = model.GetComponent<Animator>();
    // Three calls with the same unknown name give one warning. The wrong type used for "Busy"
    // below gives the second, hence the count of 2.
    for (int i = 0; i < 3; ++i) animator->SetFloat("Sped", 1.0f);
    animator->SetFloat("Busy", 1.0f);  // a bool set as a float
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 2);
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Warning, "'Sped'"));

    animator->SetEnabled(false);
    Transform* arm = model.GetTransform().Find("Hips/Spine/Chest/UpperArmR");
    // The arm is turned by hand after the animator is switched off. Twelve frames later it must
    // still be at 33, which a running animator would have overwritten with its clip's angle.
    arm->SetLocalEulerAngles(Vector3(0, 0, 33));
    RunSeconds(runtime, 0.2f);
    EXPECT_NEAR(arm->LocalEulerAngles().z, 33.0f, 1e-3f);
}

TEST_F(AnimatorTest, BadGraphsAndClipsAreContentErrorsNamingTheFileAndField)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    const struct {
        // The path and the text must both appear in the error. The text gives the place inside the
        // file, with indices counted from 0.
        const char* path;
        bool isClip;
        const char* mentions;
    } cases[] = {
        {"animation/bad_condition_graph.json", false, "transitions[0].conditions[0].parameter: no parameter 'Sped'"},
        {"animation/bad_clip_graph.json", false, "states[0].clip"},
        {"animation/bad_key_clip.json", true, "bones.Head[0].rotation"},
    };
    for (const auto& c : cases) {
        try {
            // Load takes the asset type as a template argument, fixed at compile time, so the flag
            // has to choose between two calls.
            if (c.isClip) {
                runtime.GetAssets().Load<AnimationClip>(c.path);
            } else {
                runtime.GetAssets().Load<AnimationGraph>(c.path);
            }
            // Records a failure without leaving the loop, so the other files are still tried.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
