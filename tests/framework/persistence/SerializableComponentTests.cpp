// The state protocol on a real scene: stored texts of the demo component, the held-back
// events, and what malformed stored texts do to a load.

#include "PersistenceTestSupport.h"

#include "framework/persistence/DemoComponent.h"
#include "framework/persistence/SerializationErrors.h"
#include "framework/persistence/SerializationEventsCaller.h"

#include <vector>

namespace TeskWorks::Serialization {
namespace {

using engine::Color;
using engine::Preferences;
using engine::Vector3;
using Testing::FieldOf;

// A component's persisted fields are stored as one text under its preference key, and these tests
// follow that text from save to load and back. Most build an inactive object, give the component
// its key, and activate it, which runs the creation step and, if the settings ask for it, the
// load. Fields are read and changed by their reflected names through FieldOf. Load and save events
// are kept until the first frame, after which they are raised at once. Demo components under the
// same key share one stored text, which is how a second one can restore what the first one saved.
constexpr const char* DemoKey = "DemoState";
// Each entry is a field name, '!', the value and a closing ';', in a fixed field order. Floats
// have seven decimals, and an empty array or list leaves nothing between '!' and ';'.
constexpr const char* InitialText =
    "_floatFiled!0.0000000;_intFiled!0;_stringFiled!Default Value;_vectorsArrayFiled!;_colorsListFiled!;";

// A component with a persisted field the codecs cannot store.
enum class Mood { Calm };
class MoodyComponent : public SerializableComponent<> {
protected:
    // Listing the field is accepted for any type that compiles here; the refusal comes only when a
    // save tries to turn the value into text.
    void ReflectFields(engine::Fields& f) override { f.Persisted("_mood", _mood); }

private:
    Mood _mood = Mood::Calm;
};

// A component with a plain text field, which cannot be missing.
class LabelComponent : public SerializableComponent<> {
public:
    // As a plain std::string it has no missing state, unlike the demo's optional _stringFiled, so
    // the text "Nil" has no special meaning for it.
    std::string label = "start";

protected:
    void ReflectFields(engine::Fields& f) override { f.Persisted("_label", label); }
};

// The store is new for each test, so a text under DemoKey can come only from the test itself.
class SerializableComponentTest : public Testing::SceneTest {
protected:
    // A demo component with its own key and a SerializationEventsCaller, created as a
    // scene load creates it (both components present before the creation steps).
    DemoComponent& MakeDemo(bool loadOnInit = true, const std::string& key = DemoKey)
    {
        engine::SceneObject& object = InactiveObject("Demo");
        auto* demo = object.AddComponent<DemoComponent>();
        // The settings must be in place before activation, because the load at creation already
        // uses the key and the load-on-init choice.
        demo->SetSerializationSettings(SerializationSettings(key, loadOnInit));
        object.AddComponent<SerializationEventsCaller>();
        object.SetActive(true);
        return *demo;
    }

    // Counts events in the order they come.
    struct Recorder {
        // The handlers keep this Recorder's address, so it must not be moved or destroyed while a
        // watched component can still raise events.
        std::vector<std::string> events;
        void Watch(ISerializableComponent& component)
        {
            component.LoadEvent().Subscribe([this] { events.push_back("load"); });
            component.SaveEvent().Subscribe([this] { events.push_back("save"); });
        }
    };
};

TEST_F(SerializableComponentTest, DemoStoredTexts)
{
    DemoComponent& demo = MakeDemo();
    demo.SaveDemo();
    // The load at creation found nothing stored, so the fields still have their starting values
    // when they are saved.
    EXPECT_EQ(Preferences::GetString(DemoKey), InitialText);

    // Array elements are joined with '#', so two vectors give "(...)#(...)", while a single colour
    // needs no separator. The comma inside a vector or colour belongs to the element.
    FieldOf<std::vector<Vector3>>(demo, "_vectorsArrayFiled") = {{1, 2, 3}, {0, -0.5f, 0}};
    FieldOf<std::vector<Color>>(demo, "_colorsListFiled") = {Color(1, 0, 0, 1)};
    FieldOf<float>(demo, "_floatFiled") = 2.5f;
    FieldOf<int>(demo, "_intFiled") = -7;
    // This field can be reached by name but is not persisted: the change must not show up in the
    // stored text.
    FieldOf<std::string>(demo, "_notSerializableField") = "changed";
    demo.SaveDemo();
    EXPECT_EQ(Preferences::GetString(DemoKey),
              "_floatFiled!2.5000000;_intFiled!-7;_stringFiled!Default Value;"
              "_vectorsArrayFiled!(1.0000000, 2.0000000, 3.0000000)#(0.0000000, -0.5000000, 0.0000000);"
              "_colorsListFiled!RGBA(1.0000000, 0.0000000, 0.0000000, 1.0000000);");

    // A second component under the same key restores every persisted field at creation.
    DemoComponent& copy = MakeDemo();
    EXPECT_TRUE(copy.IsLoaded());
    EXPECT_EQ(FieldOf<float>(copy, "_floatFiled"), 2.5f);
    EXPECT_EQ(FieldOf<int>(copy, "_intFiled"), -7);
    EXPECT_EQ(FieldOf<std::vector<Vector3>>(copy, "_vectorsArrayFiled"),
              (std::vector<Vector3>{{1, 2, 3}, {0, -0.5f, 0}}));
    EXPECT_EQ(FieldOf<std::vector<Color>>(copy, "_colorsListFiled"), std::vector<Color>{Color(1, 0, 0, 1)});
    // The copy has its own starting value here, not "changed", because nothing about this field
    // was stored.
    EXPECT_EQ(FieldOf<std::string>(copy, "_notSerializableField"), "Default Value");
}

TEST_F(SerializableComponentTest, NilStringsComeBackMissing)
{
    DemoComponent& demo = MakeDemo();
    auto& text = FieldOf<std::optional<std::string>>(demo, "_stringFiled");
    // A missing text and the literal text "Nil" are stored alike, so both come back as missing.
    // The difference is lost at the save.
    for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>("Nil")}) {
        text = value;
        demo.SaveDemo();
        EXPECT_NE(Preferences::GetString(DemoKey).find("_stringFiled!Nil;"), std::string::npos);
        // Another value is set between save and load, so that nullopt afterwards can come only
        // from the load.
        text = "something";
        demo.LoadDemo();
        EXPECT_EQ(text, std::nullopt);
    }
}

TEST_F(SerializableComponentTest, EventsAreHeldBackUntilTheFirstFrame)
{
    Preferences::SetString(DemoKey, "_intFiled!5;");
    engine::SceneObject& object = InactiveObject("Demo");
    auto* demo = object.AddComponent<DemoComponent>();
    demo->SetSerializationSettings(SerializationSettings(DemoKey));
    object.AddComponent<SerializationEventsCaller>();
    Recorder early;
    early.Watch(*demo);  // subscribes at its own creation step, before the load
    object.SetActive(true);

    EXPECT_TRUE(demo->IsLoaded());
    EXPECT_EQ(FieldOf<int>(*demo, "_intFiled"), 5);
    // Together with the load at creation this makes two loads and one save before the first frame,
    // yet the recorder gets one "load" and one "save". Held-back events are merged by kind and do
    // not queue up for each call.
    demo->Load();  // a second load before the first frame
    demo->Save(false);
    EXPECT_TRUE(early.events.empty());

    RunFrame();
    EXPECT_EQ(early.events, (std::vector<std::string>{"load", "save"}));

    Recorder late;
    late.Watch(*demo);  // after the first-frame step: no event for the earlier load
    RunFrame();
    EXPECT_TRUE(late.events.empty());

    // From here on no frame is needed: each call raises its event before it returns, so the order
    // is that of the calls, save and then load.
    demo->Save(true);
    demo->Load();
    EXPECT_EQ(late.events, (std::vector<std::string>{"save", "load"}));
}

TEST_F(SerializableComponentTest, WithoutLoadOnInitNothingLoadsAtCreation)
{
    Preferences::SetString(DemoKey, "_intFiled!5;");
    DemoComponent& demo = MakeDemo(false);
    // The frame shows that the first-frame step does not make up for the skipped load either; the
    // field stays 0 until LoadDemo is called.
    RunFrame();
    EXPECT_FALSE(demo.IsLoaded());
    EXPECT_EQ(FieldOf<int>(demo, "_intFiled"), 0);
    demo.LoadDemo();
    EXPECT_EQ(FieldOf<int>(demo, "_intFiled"), 5);
}

TEST_F(SerializableComponentTest, NothingStoredStillCountsAsALoad)
{
    DemoComponent& demo = MakeDemo();
    Recorder recorder;
    // Subscribing after the creation step is still early enough, because the event of that load
    // waits for the first frame.
    recorder.Watch(demo);
    RunFrame();
    EXPECT_TRUE(demo.IsLoaded());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"load"});
    // With no stored text the field keeps its starting value and does not become missing.
    EXPECT_EQ(FieldOf<std::optional<std::string>>(demo, "_stringFiled"), "Default Value");
}

TEST_F(SerializableComponentTest, SaveFlushesOnlyWhenAsked)
{
    DemoComponent& demo = MakeDemo();
    // Save(false) changes the store, so the new text can be read back at once, but leaves the
    // change pending. Save(true) also flushes it.
    demo.Save(false);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(Preferences::GetString(DemoKey), InitialText);
    demo.Save(true);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(demo.IsSaved());
}

TEST_F(SerializableComponentTest, ADamagedStoredEntryLeavesOnlyItsFieldAsItWasAndTheOthersLoad)
{
    struct Case {
        const char* text;
        float floatAfter;
        int intAfter;
        const char* warned;  // what the warning names beside the component and its key
    };
    // Before each load the float is 1 and the int is 4, so those numbers mark a field left alone.
    // In the second case the first entry wins: 2.5 stays and the later 3 is dropped. In the fourth
    // the number is too large for an int. In the last a vector has two parts instead of three, and
    // the float stays 1 because the text has no entry for it.
    const Case cases[] = {
        {"_floatFiled!2.5000000;garbage;_intFiled!7;", 2.5f, 7, "'garbage' has no '!'"},
        {"_floatFiled!2.5000000;_floatFiled!3;_intFiled!7;", 2.5f, 7, "'_floatFiled' comes a second time"},
        {"_floatFiled!2.5000000;_intFiled!abc;", 2.5f, 4, "the stored value of '_intFiled', 'abc', cannot be read"},
        {"_floatFiled!2.5000000;_intFiled!99999999999;", 2.5f, 4, "'_intFiled', '99999999999', cannot be read"},
        {"_vectorsArrayFiled!(1, 2);_intFiled!7;", 1.0f, 7, "'_vectorsArrayFiled', '(1, 2)', cannot be read"},
    };
    for (const Case& c : cases) {
        Preferences::SetString(DemoKey, c.text);
        engine::SceneObject& object = InactiveObject("Demo");
        auto* demo = object.AddComponent<DemoComponent>();
        demo->SetSerializationSettings(SerializationSettings(DemoKey));
        // These values must be set before activation, since the load runs during SetActive(true)
        // and would otherwise be overwritten by them.
        FieldOf<float>(*demo, "_floatFiled") = 1.0f;
        FieldOf<int>(*demo, "_intFiled") = 4;
        object.AddComponent<SerializationEventsCaller>();
        // Messages of earlier rounds are dropped, so the count of exactly one warning belongs to
        // this load.
        engine::Log::ClearCaptured();
        object.SetActive(true);

        EXPECT_TRUE(demo->IsLoaded()) << c.text;
        EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Error), 0) << c.text;
        EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 1) << c.text;
        EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning,
                                                  "'Demo' (TeskWorks::Serialization::DemoComponent), preference key '" +
                                                      std::string(DemoKey) + "': "))
            << c.text;
        EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, c.warned)) << c.text;
        EXPECT_EQ(FieldOf<float>(*demo, "_floatFiled"), c.floatAfter) << c.text;
        EXPECT_EQ(FieldOf<int>(*demo, "_intFiled"), c.intAfter) << c.text;
        EXPECT_EQ(Preferences::GetString(DemoKey), c.text) << "the stored text is kept until the next save";
        // The object is destroyed and a frame is run, so each round starts without the previous
        // component in the scene.
        runtime.Destroy(object);
        RunFrame();
    }
    // The damaged entry now comes first and the load is called directly: it must not throw, and
    // the entry after it must still be read.
    Preferences::SetString(DemoKey, "_intFiled!x;_floatFiled!6;");
    DemoComponent& direct = MakeDemo(false);
    EXPECT_NO_THROW(direct.Load());
    EXPECT_EQ(FieldOf<float>(direct, "_floatFiled"), 6.0f);
}

TEST_F(SerializableComponentTest, UnreadableFloatsAreLoggedAndTheLoadSucceeds)
{
    // An unreadable float is reported as an error that quotes the text, where an unreadable int in
    // the test above gives a warning. The entry "unknown" matches no field of the component and
    // does not stop the load.
    Preferences::SetString(DemoKey, "_floatFiled!abc;_intFiled!3;unknown!1;");
    DemoComponent& demo = MakeDemo();
    EXPECT_TRUE(demo.IsLoaded());
    EXPECT_TRUE(LoggedError("Can't parse float from value: 'abc'"));
    EXPECT_EQ(FieldOf<float>(demo, "_floatFiled"), 0.0f);
    EXPECT_EQ(FieldOf<int>(demo, "_intFiled"), 3);
}

TEST_F(SerializableComponentTest, ASaveThatCannotBeStoredKeepsTheStoredText)
{
    DemoComponent& demo = MakeDemo();
    demo.SaveDemo();
    // A ';' ends an entry, so "a;b" would be cut into "a" and a stray "b" on the next load. The
    // save throws before the preference is replaced, so the earlier text survives.
    FieldOf<std::optional<std::string>>(demo, "_stringFiled") = "a;b";
    EXPECT_THROW(demo.SaveDemo(), FormatError);
    EXPECT_EQ(Preferences::GetString(DemoKey), InitialText);
}

TEST_F(SerializableComponentTest, ARefusedSaveNamesTheComponentTheKeyAndTheValue)
{
    DemoComponent& demo = MakeDemo();
    FieldOf<std::optional<std::string>>(demo, "_stringFiled") = "tea;biscuits and a very long story after them";
    try {
        demo.SaveDemo();
        FAIL() << "expected FormatError";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        // The message quotes the first 24 characters of the value, up to the space after "very",
        // and then three dots.
        for (const char* part :
             {"'Demo' (", "DemoComponent)", "'DemoState'", "'_stringFiled'", "'tea;biscuits and a very ...'"}) {
            EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
        }
        EXPECT_EQ(message.find("story"), std::string::npos) << "only the value's first characters";
    }
}

TEST_F(SerializableComponentTest, TextsSurviveAReloadAndAReSaveUnchanged)
{
    // A text that may be missing is an optional text; a plain text keeps "Nil" as it is.
    DemoComponent& demo = MakeDemo();
    // The missing text is stored as "Nil", read back as missing and stored as "Nil" again, so the
    // second save produces the same text.
    FieldOf<std::optional<std::string>>(demo, "_stringFiled") = std::nullopt;
    demo.SaveDemo();
    const std::string stored = Preferences::GetString(DemoKey);
    demo.LoadDemo();
    demo.SaveDemo();
    EXPECT_EQ(Preferences::GetString(DemoKey), stored);
    EXPECT_EQ(FieldOf<std::optional<std::string>>(demo, "_stringFiled"), std::nullopt);

    engine::SceneObject& object = runtime.CreateObject("Label");
    auto* label = object.AddComponent<LabelComponent>();
    // Loading on init is off, so the values checked below come from the explicit Save and Load
    // calls.
    label->SetSerializationSettings(SerializationSettings("LabelState", false));
    label->label = "Nil";
    label->Save(true);
    label->label = "other";
    label->Load();
    EXPECT_EQ(label->label, "Nil");
    label->Save(true);
    EXPECT_EQ(Preferences::GetString("LabelState"), "_label!Nil;");
}

TEST_F(SerializableComponentTest, UnsupportedPersistedTypesAreRefused)
{
    engine::SceneObject& object = runtime.CreateObject("Moody");
    auto* moody = object.AddComponent<MoodyComponent>();
    // The exception leaves the component unsaved: IsSaved must not report true for an attempt that
    // failed.
    EXPECT_THROW(moody->Save(true), NotSupportedError);
    EXPECT_FALSE(moody->IsSaved());
}

}  // namespace
}  // namespace TeskWorks::Serialization
