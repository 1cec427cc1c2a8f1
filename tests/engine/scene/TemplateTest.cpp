/*
 * Loads JSON object templates through Assets, builds them with Runtime::Instantiate and checks
 * both the resulting objects and the refusal of bad content. The successful builds read fixture
 * files and compare components, transforms and the journal. Many refusals instead write small
 * files to a scratch directory, open a second Runtime on it and look for a piece of the
 * ContentError message. A refused build must also leave the list of root objects as it was, which
 * is why those tests look at Roots() after the catch.
 */
#include "SceneTestSupport.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace scenetest;
using engine::ObjectTemplate;
using engine::SceneObject;

namespace {
// Rounds to three decimals so that positions carrying float error from a rotation can be compared
// with exact literals: 0.99999994 becomes 1.
engine::Vector3 Round(engine::Vector3 v)
{
    auto r = [](float f) { return std::round(f * 1000.0f) / 1000.0f; };
    return {r(v.x), r(v.y), r(v.z)};
}
}  // namespace

TEST_F(SceneTest, TemplateBuildsObjectsReferencesAndNestedOverrides)
{
    SceneObject& holder = runtime->Instantiate(runtime->GetAssets().Load<ObjectTemplate>("holder.json"));
    EXPECT_EQ(holder.Tag(), "Respawn");
    EXPECT_EQ(holder.Layer(), 3);
    auto* main = holder.GetComponent<Recorder>();
    // Asserted, not just expected, because the next line dereferences the reference.
    ASSERT_TRUE(main->target);
    EXPECT_EQ(main->target->Name(), "Hand");  // a name path when no id matches

    // Rotated 90° about z and scaled 2: local (1, 0, 0) of Arm lands at (1, 4, 0).
    SceneObject& arm = holder.GetTransform().Find("Arm")->Owner();
    // Scaling gives (2, 0, 0) and the turn makes it (0, 2, 0); the remaining (1, 2, 0) is the
    // holder's own position.
    EXPECT_EQ(Round(arm.GetTransform().Position()), (engine::Vector3{1, 4, 0}));

    engine::Transform* marker = holder.GetTransform().Find("LeftMarker");
    ASSERT_NE(marker, nullptr);
    auto* nested = marker->Owner().GetComponent<Recorder>();
    // The journal check at the end uses this label as a prefix too, so the override has to be in
    // place before OnCreate runs.
    EXPECT_EQ(nested->label, "overridden");
    EXPECT_EQ(nested->target.Get(), &arm);  // override references resolve in the outer file
    EXPECT_EQ(Round(marker->LocalPosition()), (engine::Vector3{0, 3, 0}));

    // A component added to an object of the nested instance, with references of this file.
    auto* added = marker->Find("Tip")->Owner().GetComponent<Recorder>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->label, "tip");
    EXPECT_EQ(added->target->Name(), "Hand");

    // OnCreate ran for every component before Instantiate returned, in hierarchy order.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"holder.OnCreate", "holder.OnEnable", "overridden.OnCreate",
                                                   "overridden.OnEnable", "tip.OnCreate", "tip.OnEnable"}));
}

TEST_F(SceneTest, TemplateAssetLoadsOnce)
{
    // A second kind of asset, needed only to ask for a loaded path with the wrong type.
    struct OtherAsset : engine::Asset {};
    auto& a = runtime->GetAssets().Load<ObjectTemplate>("holder.json");
    auto& b = runtime->GetAssets().Load<ObjectTemplate>("./holder.json");
    // Addresses are compared, since two equal copies would not prove that the spellings share one
    // asset.
    EXPECT_EQ(&a, &b);
    // Asked again by either spelling: the same asset; asked as another kind: refused each time.
    EXPECT_EQ(&runtime->GetAssets().Load<ObjectTemplate>("./holder.json"), &a);
    EXPECT_EQ(&runtime->GetAssets().Load<ObjectTemplate>("holder.json"), &a);
    for (const char* path : {"holder.json", "./holder.json", "holder.json"}) {
        try {
            runtime->GetAssets().Load<OtherAsset>(path);
            ADD_FAILURE() << path << " loaded as another kind of asset";
        } catch (const engine::ContentError& e) {
            // The whole message is compared: it starts with the path as the caller spelled it, so
            // "./holder.json" keeps its "./" although the asset was first loaded as "holder.json".
            EXPECT_EQ(std::string(e.what()), std::string(path) + ": already loaded as another kind of asset");
        }
    }
}

TEST(ContentPaths, LinksLeadingOutOfTheContentDirectoryAreRefusedEveryTime)
{
    const std::filesystem::path base = testsupport::ScratchDirectory("content-links");
    std::filesystem::create_directories(base / "content");
    std::ofstream(base / "content" / "inside.json") << "{}";
    std::ofstream(base / "outside.json") << "{}";
    // One link stays inside the content directory and one leads out, so links as such are allowed
    // and only the target decides.
    std::filesystem::create_symlink(base / "content" / "inside.json", base / "content" / "near.json");
    std::filesystem::create_symlink(base / "outside.json", base / "content" / "far.json");
    engine::Assets assets(base / "content");
    // The second round asks for paths that were already resolved once; an answer remembered from
    // the first round must not let far.json through.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(assets.Resolve("inside.json"), base / "content" / "inside.json");
        // The path of the link itself comes back, not that of inside.json behind it.
        EXPECT_EQ(assets.Resolve("near.json"), base / "content" / "near.json");
        try {
            assets.Resolve("far.json");
            ADD_FAILURE() << "a link to a file outside was followed (round " << round << ")";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("the path leaves the content directory"), std::string::npos);
        }
    }
    std::filesystem::remove_all(base);
}

// One refused file. The name goes into the file name, the scratch directory and the test's own
// name, so it must be unique and made of letters, digits and underscores; expected is only a part
// of the message.
struct BadContent {
    const char* name;
    const char* json;
    const char* expected;
};

// Deriving from SceneTest matters for its SetUp, which registers the Recorder type that several
// rows use and empties the journal.
class BadContentTest : public SceneTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadContentTest, IsRefusedWithAMessageNamingTheProblem)
{
    const BadContent& bad = GetParam();
    const std::string file = std::string("bad_") + bad.name + ".json";
    const std::filesystem::path dir = testsupport::ScratchDirectory(std::string("bad-content-") + bad.name);
    std::ofstream(dir / file) << bad.json;
    engine::Runtime scratch(engine::RuntimeSettings{dir});
    const std::size_t objectsBefore = scratch.Roots().size();
    // Load and Instantiate share the try block, so a row passes whether its problem is found while
    // reading the file or while building the objects.
    try {
        scratch.Instantiate(scratch.GetAssets().Load<ObjectTemplate>(file));
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(bad.expected), std::string::npos) << e.what();
        // Whatever the problem is, the message must also name the file it was found in.
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    EXPECT_EQ(scratch.Roots().size(), objectsBefore);  // nothing half-built is left behind
    // The journal is shared by all runtimes, so it would also show hooks of Recorders built in the
    // scratch runtime.
    EXPECT_TRUE(Journal().empty());  // and no lifecycle call was made
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadContent{"syntax", "{\"name\": \"A\",\n  \"components\": [}", "line 2, column"},
        BadContent{"type", R"({"name": "A", "components": [{"type": "NoSuchType"}]})",
                   "unknown component type 'NoSuchType'"},
        BadContent{"field", R"({"name": "A", "components": [{"type": "Recorder", "fields": {"lable": "x"}}]})",
                   "unknown field 'lable'"},
        BadContent{"value", R"({"name": "A", "components": [{"type": "Recorder", "fields": {"label": 3}}]})",
                   "field 'label': expected a string"},
        BadContent{
            "ref",
            R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"target": {"ref": "nowhere"}}}]}]})",
            "object 'A/B': component 'Recorder' field 'target': no id or object named 'nowhere'"},
        BadContent{"duplicate", R"({"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]})",
                   "'x' is used twice"},
        BadContent{"outside", R"({"name": "A", "children": [{"instance": "../../etc/passwd"}]})",
                   "leaves the content directory"},
        BadContent{"absolute", R"({"name": "A", "children": [{"instance": "/etc/passwd"}]})",
                   "relative to the content directory"},
        BadContent{"key", R"({"name": "A", "colour": 1})", "unknown object key 'colour'"},
        BadContent{"layer", R"({"name": "A", "layer": 40})", "outside 0-31"},
        BadContent{"number", R"({"name": "A", "layer": 1e400})", "number overflow parsing '1e400'"},
        BadContent{"slash_in_root_name", R"({"name": "L/op", "children": [{"instanc": "props/tower.json"}]})",
                   "unknown object key 'instanc'"},
        BadContent{"nul_in_path", R"({"name": "A", "children": [{"instance": "props/to\u0000wer.json"}]})",
                   R"("props/to\0wer.json": a content path must not contain a NUL character)"}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

TEST_F(SceneTest, ComponentsAddedToAMissingObjectOfAnInstanceAreRefused)
{
    try {
        runtime->Instantiate(runtime->GetAssets().Load<ObjectTemplate>("bad_added_path.json"));
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        // The message has to name the nested file in which the object was looked for, not just the
        // file that asked for the addition.
        EXPECT_NE(std::string(e.what()).find("addComponents: no object 'Nowhere' in nested/marker.json"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(runtime->Roots().empty());
}

TEST_F(SceneTest, TemplateThatContainsItselfIsRefused)
{
    EXPECT_THROW(runtime->Instantiate(runtime->GetAssets().Load<ObjectTemplate>("self_nesting.json")),
                 engine::ContentError);
    // The message names the file that loops, not whichever instance came next at the limit.
    try {
        runtime->Instantiate(runtime->GetAssets().Load<ObjectTemplate>("self_after_sibling.json"));
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: a result of 0 means the message begins with the text. The chain in brackets lists
        // the files from the outermost to the repeated one.
        EXPECT_EQ(message.rfind("self_after_sibling.json: object 'Level/Inner': instance: self_after_sibling.json "
                                "contains itself (self_after_sibling.json -> self_after_sibling.json)",
                                0),
                  0u)
            << message;
        EXPECT_EQ(message.find("marker"), std::string::npos) << message;
    }
    EXPECT_TRUE(runtime->Roots().empty());
}

// Nesting deep enough to overflow the stack ends in an error naming the file, both in the
// JSON text and in objects stacked through several template files.
TEST_F(SceneTest, NestingPastTheLimitsIsRefusedWithTheFileName)
{
    const auto dir = testsupport::ScratchDirectory("deep-content");
    // Apart from its depth this is well-formed JSON, with every bracket closed, so depth is the
    // only ground for refusing it.
    std::ofstream(dir / "deep_json.json")
        << "{\"name\": \"A\", \"tag\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    // Three files of 100 levels each, each ending in an instance of the next.
    for (int file = 0; file < 3; ++file) {
        std::string entry = file < 2 ? "{\"instance\": \"chain_" + std::to_string(file + 1) + ".json\"}"
                                     : std::string("{\"name\": \"Leaf\"}");
        // Wraps the entry from the inside out. Each level adds one object and one array, so a file
        // is about 200 JSON levels deep, below the 512 limit, and its 100 objects are below the
        // 256 limit. Only the three files together, with 300 nested objects, go too deep, so the
        // count must carry on across instances.
        for (int level = 0; level < 100; ++level) entry = "{\"name\": \"L\", \"children\": [" + entry + "]}";
        std::ofstream(dir / ("chain_" + std::to_string(file) + ".json")) << entry;
    }
    struct Case {
        const char* file;
        const char* expected;
    };
    for (const Case& c : {Case{"deep_json.json", "deep_json.json: nested more than 512 levels deep"},
                          Case{"chain_0.json", "objects nested more than 256 deep"}}) {
        // A new runtime for each case keeps the check for empty roots independent of the case
        // before.
        engine::Runtime scratch(engine::RuntimeSettings{dir});
        try {
            scratch.Instantiate(scratch.GetAssets().Load<ObjectTemplate>(c.file));
            ADD_FAILURE() << c.file << ": expected a content error";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_TRUE(scratch.Roots().empty()) << c.file;
    }
}

TEST_F(SceneTest, LayerNamesComeFromEachRuntimesOwnSettings)
{
    const std::string file = "layer_by_name.json";
    const std::filesystem::path dir = testsupport::ScratchDirectory("layer-names");
    std::ofstream(dir / file) << R"({"name": "A", "layer": "Enemy"})";
    engine::RuntimeSettings named{dir};
    // The index in this list is the layer number; the slots other than 10 stay empty strings.
    named.layerNames.resize(32);
    named.layerNames[10] = "Enemy";
    engine::Runtime withNames(named);
    engine::Runtime withoutNames(engine::RuntimeSettings{dir});  // the current runtime now

    // The runtime made last has no layer names, so looking the name up in the current runtime
    // would fail here. Getting 10 shows that the runtime doing the build supplies the names.
    EXPECT_EQ(withNames.Instantiate(withNames.GetAssets().Load<ObjectTemplate>(file)).Layer(), 10);
    try {
        withoutNames.Instantiate(withoutNames.GetAssets().Load<ObjectTemplate>(file));
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown layer name \"Enemy\""), std::string::npos) << e.what();
    }
}

namespace {
// Notes, when its file has been built, the label it ended with and whether its object is
// live yet; refuses to be built when asked to.
class BuiltProbe : public engine::Component {
public:
    // Both fields can be set from a template, so a fixture file decides the label and whether the
    // build is refused.
    void Reflect(engine::Fields& f) override { f("label", label)("refuse", refuse); }
    void OnBuilt() override
    {
        if (refuse) throw engine::FieldError("cannot take this shape");
        // The suffix appears only if the object is already live. The expected lists below have no
        // such entry, so an OnBuilt that came too late would fail the comparison.
        Journal().push_back(label + ".OnBuilt" + (Owner().IsLive() ? " (live)" : ""));
    }
    void OnCreate() override { Journal().push_back(label + ".OnCreate"); }

    std::string label;
    bool refuse = false;
};
}  // namespace

TEST_F(SceneTest, BuiltHooksSeeTheOverridesAndRunBeforeAnythingGoesLive)
{
    // SetUp does not register this type, and the fixture files below name it, so it must be
    // registered before the first Instantiate.
    engine::TypeRegistry::Register<BuiltProbe>("BuiltProbe");
    runtime->Instantiate(runtime->GetAssets().Load<ObjectTemplate>("built/outer.json"));
    // Both OnBuilt entries come before the first OnCreate, so the whole tree, nested instance
    // included, is shaped before any part of it starts.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"outer.OnBuilt", "inner as placed.OnBuilt", "outer.OnCreate",
                                                   "inner as placed.OnCreate"}));

    // Built below an inactive object nothing goes live, but the pieces are still shaped.
    Journal().clear();
    SceneObject& shelf = runtime->CreateObject("Shelf");
    shelf.SetActive(false);
    runtime->Instantiate(runtime->GetAssets().Load<ObjectTemplate>("built/outer.json"), &shelf);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"outer.OnBuilt", "inner as placed.OnBuilt"}));

    // A hook that refuses its values fails the build like a bad field, naming the object.
    Journal().clear();
    // Counted afresh here because the first build and the shelf are still roots; the refused build
    // must add nothing to them.
    const std::size_t roots = runtime->Roots().size();
    try {
        runtime->Instantiate(runtime->GetAssets().Load<ObjectTemplate>("built/refusing.json"));
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        // The text thrown by the hook is kept as the end of the message, after the file, the
        // object path and the component type.
        EXPECT_STREQ(e.what(), "built/refusing.json: object 'Piece/Part': component 'BuiltProbe': cannot take this "
                               "shape");
    }
    EXPECT_EQ(runtime->Roots().size(), roots);
    // Not even an OnBuilt entry is expected, as the refusing probe throws before it writes its
    // note.
    EXPECT_TRUE(Journal().empty());
}
