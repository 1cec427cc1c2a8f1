/*
 * Loads interface templates in which a button names a method of another component, then clicks the
 * button with a simulated finger or directly. ClickRecorder writes its clicks and frame hooks to
 * one static list, which shows whether the method ran and in what order. Finger changes take
 * effect when the next frame runs, so each press, move and release is followed by one.
 */
#include "InterfaceTestSupport.h"

#include "engine/scene/ContentError.h"
#include "engine/scene/Fields.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

using namespace engine;
using interface_test::InterfaceTest;

namespace {

// Records the order of its named method against its own frame hook.
class ClickRecorder : public Component {
public:
    // The list belongs to no instance, so it can still be read after a recorder has been
    // destroyed.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    void Reflect(Fields& f) override
    {
        // This name is what a template's click binding is matched against when it loads.
        f.Method("OnReplayBtnClick", [] { Calls().push_back("click"); });
    }
    void OnFrame() override { Calls().push_back("frame"); }
};

class ButtonTest : public InterfaceTest {
protected:
    ButtonTest()
    {
        // Has to come before any Load, because the templates refer to the component by this name.
        TypeRegistry::Register<ClickRecorder>("ClickRecorder");
        ClickRecorder::Calls().clear();
    }
};

TEST_F(ButtonTest, ClickCallsTheBoundMethodBeforeTheFrame)
{
    SceneObject& hud = Load("ui/button_bound.json");
    auto* button = hud.GetTransform().Find("ReplayButton")->Owner().GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->OnClick().bindings.size(), 1u);
    int raised = 0;
    button->ClickEvent.Subscribe([&] { ++raised; });

    finger->Press({270, 480});  // the button covers screen 170..370 × 430..530
    Frame();
    // Drops what the press frame recorded, leaving only the frame of the release to compare.
    ClickRecorder::Calls().clear();
    finger->Release();
    Frame();
    EXPECT_EQ(ClickRecorder::Calls(), (std::vector<std::string>{"click", "frame"}));
    EXPECT_EQ(raised, 1);
}

TEST_F(ButtonTest, NoClickWhenLiftedElsewhereOrNotInteractable)
{
    SceneObject& hud = Load("ui/button_bound.json");
    auto* button = hud.GetTransform().Find("ReplayButton")->Owner().GetComponent<Button>();
    int raised = 0;
    button->ClickEvent.Subscribe([&] { ++raised; });

    finger->Press({270, 480});
    Frame();
    // A click needs the finger to lift over the button, not just to press there.
    finger->MoveTo({20, 20});  // slides off before lifting
    Frame();
    finger->Release();
    Frame();
    EXPECT_EQ(raised, 0);

    button->SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(raised, 0);
    button->SetInteractable(true);
    Tap({270, 480});
    EXPECT_EQ(raised, 1);
}

TEST_F(ButtonTest, MissingMethodIsALoadErrorThatNamesIt)
{
    try {
        Load("ui/button_missing_method.json");
        FAIL() << "the template loaded";
    } catch (const ContentError& e) {
        // The message has to name the file, the method, the field and the component type, so that
        // the author of the template can find the mistake.
        const std::string message = e.what();
        EXPECT_NE(message.find("ui/button_missing_method.json"), std::string::npos) << message;
        EXPECT_NE(message.find("OnReplayButtonClick"), std::string::npos) << message;
        EXPECT_NE(message.find("_onClick"), std::string::npos) << message;
        EXPECT_NE(message.find("ClickRecorder"), std::string::npos) << message;
    }
    EXPECT_EQ(runtime.FindObject("Hud"), nullptr);  // nothing half-built is left behind
}

TEST_F(ButtonTest, DestroyedTargetIsSkipped)
{
    SceneObject& hud = Load("ui/button_bound.json");
    auto* button = hud.GetTransform().Find("ReplayButton")->Owner().GetComponent<Button>();
    runtime.Destroy(*hud.GetComponent<ClickRecorder>());
    // Destruction is finished at the end of a frame, so one must run before the click.
    Frame();
    ClickRecorder::Calls().clear();
    // Clicks directly, without the finger. The binding still exists but its target is gone, so it
    // is passed over without an error.
    button->Click();
    EXPECT_TRUE(ClickRecorder::Calls().empty());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

}  // namespace
