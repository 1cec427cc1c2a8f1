#pragma once
// AnimationGraph: the asset an Animator plays — named parameters, layers of states with
// clips, and transitions between them.
//
// content/animation/<name>.json:
//   {"parameters": [{"name": "Death", "type": "Trigger"},
//                   {"name": "Speed", "type": "Float", "default": 0}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "animation/humanoid/idle.json"},
//                           {"name": "Walk", "clip": "...", "speed": 0.3, "speedParameter": "Speed"},
//                           {"name": "Empty"}],
//                "transitions": [{"from": "Any", "to": "Death", "duration": 0.1,
//                                 "conditions": [{"parameter": "Death", "mode": "If"}]},
//                                {"from": "Idle", "to": "Walk", "exitTime": 0.5,
//                                 "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]}]}]}
//
// Parameter types: Trigger, Bool, Float, Int. Condition modes: If / IfNot (Bool, Trigger),
// Greater / Less (Float, Int), Equals / NotEqual (Int). A transition from "Any" may leave
// any state (not its own target unless "canTransitionToSelf"); "exitTime" (in clip
// lengths) makes it wait until playback reaches that point; "duration" is the cross-fade
// in seconds. A state without a clip poses nothing, so lower layers show through.

#include "engine/scene/Asset.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AnimationClip;
struct AssetSource;

enum class AnimatorParameterType { Trigger, Bool, Float, Int };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into Parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index, -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.1f;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1;
    int speedParameter = -1;  // a Float parameter multiplying the speed, or -1
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
};

class AnimationGraph : public Asset {
public:
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    // The index of the parameter with this name hash, or -1.
    int ParameterIndex(int hash) const;
    // The index of the parameter with this name, or -1.
    int ParameterIndexByName(const std::string& name) const;
    // Every bone name that some clip of the graph animates.
    const std::vector<std::string>& AnimatedBones() const { return _animatedBones; }

    // The loader registered for content: throws ContentError naming the file and field.
    static std::unique_ptr<AnimationGraph> Load(AssetSource& source);

    // Building from code (tests): parameters and layers, then Finish().
    void AddParameter(AnimatorParameter parameter);
    void AddLayer(AnimatorLayer layer);
    void Finish();

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
    std::unordered_map<int, int> _parameterByHash;
    std::vector<std::string> _animatedBones;
};

}  // namespace engine

#include "engine/scene/FieldCodec.h"

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, {"Trigger", engine::AnimatorParameterType::Trigger},
                  {"Bool", engine::AnimatorParameterType::Bool}, {"Float", engine::AnimatorParameterType::Float},
                  {"Int", engine::AnimatorParameterType::Int});
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {"If", engine::AnimatorConditionMode::If},
                  {"IfNot", engine::AnimatorConditionMode::IfNot}, {"Greater", engine::AnimatorConditionMode::Greater},
                  {"Less", engine::AnimatorConditionMode::Less}, {"Equals", engine::AnimatorConditionMode::Equals},
                  {"NotEqual", engine::AnimatorConditionMode::NotEqual});
