/*
 * Loads an animation graph from JSON and prepares it for playback. Names in the file are resolved
 * to indices, so states, transitions and conditions refer to each other and to parameters by
 * position. Load therefore works in a fixed order: parameters first, then each layer's states,
 * then its default state and transitions. Graphs can also be built with AddParameter and AddLayer;
 * either way Finish comes last, as it builds the hash lookup, the transition order and the list of
 * animated bones.
 */
#include "engine/animation/AnimationGraph.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/JsonValueCodec.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {
// The records in this namespace mirror the JSON. They hold names as written, which Load swaps for
// indices.
struct ConditionRecord {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    void Reflect(Fields& f) { f("parameter", parameter)("mode", mode)("threshold", threshold); }
};
struct TransitionRecord {
    std::string from;
    std::string to;
    std::vector<ConditionRecord> conditions;
    // Optional, so that a missing exit time differs from an exit time of 0.
    std::optional<float> exitTime;
    float duration = 0.1f;
    bool canTransitionToSelf = false;
    void Reflect(Fields& f)
    {
        f("from", from)("to", to)("conditions", conditions)("exitTime", exitTime)("duration", duration)(
            "canTransitionToSelf", canTransitionToSelf);
    }
};
struct StateRecord {
    std::string name;
    // An empty clip or speedParameter means the state has none, and Load skips the lookup.
    std::string clip;
    float speed = 1;
    std::string speedParameter;
    void Reflect(Fields& f) { f("name", name)("clip", clip)("speed", speed)("speedParameter", speedParameter); }
};
struct LayerRecord {
    std::string name;
    float weight = 1;
    std::string defaultState;
    std::vector<StateRecord> states;
    std::vector<TransitionRecord> transitions;
    void Reflect(Fields& f)
    {
        f("name", name)("weight", weight)("defaultState", defaultState)("states", states)("transitions", transitions);
    }
};
struct ParameterRecord {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Kept as raw JSON because the kind of value allowed depends on `type`; BuildParameter checks
    // it.
    Json defaultValue;
    void Reflect(Fields& f) { f("name", name)("type", type)("default", defaultValue); }
};
struct GraphRecord {
    std::vector<ParameterRecord> parameters;
    std::vector<LayerRecord> layers;
    void Reflect(Fields& f) { f("parameters", parameters)("layers", layers); }
};

const char* TypeName(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Trigger:
        return "Trigger";
    case AnimatorParameterType::Bool:
        return "Bool";
    case AnimatorParameterType::Float:
        return "Float";
    case AnimatorParameterType::Int:
        return "Int";
    }
    return "?";
}

// Checks the default against the declared type and fills only the matching default field. A
// missing or null default leaves the values that AnimatorParameter starts with.
AnimatorParameter BuildParameter(const ParameterRecord& record, const std::string& where)
{
    if (record.name.empty()) throw ContentError(where + ".name: a parameter needs a name");
    AnimatorParameter p;
    p.name = record.name;
    p.hash = Animator::Hash(record.name);
    p.type = record.type;
    const Json& d = record.defaultValue;
    if (d.is_null()) return p;
    switch (record.type) {
    case AnimatorParameterType::Trigger:
    case AnimatorParameterType::Bool:
        if (!d.is_boolean()) throw ContentError(where + ".default: expected true or false");
        p.defaultBool = d.get<bool>();
        break;
    case AnimatorParameterType::Float:
        // A whole number such as 2 is accepted for a Float, while 2.5 is refused for an Int below.
        if (!d.is_number()) throw ContentError(where + ".default: expected a number");
        p.defaultFloat = d.get<float>();
        break;
    case AnimatorParameterType::Int:
        if (!d.is_number_integer()) throw ContentError(where + ".default: expected a whole number");
        p.defaultInt = d.get<int>();
        break;
    }
    return p;
}

// Refuses a condition whose test makes no sense for its parameter: If and IfNot need a Bool or
// Trigger, Greater and Less a Float or Int, Equals and NotEqual an Int. A Float can't be tested
// for equality, so a file that tries it fails at load.
void CheckConditionFits(AnimatorConditionMode mode, AnimatorParameterType type, const std::string& name,
                        const std::string& where)
{
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool fits = true;
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        fits = flag;
        break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        fits = !flag;
        break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        fits = type == AnimatorParameterType::Int;
        break;
    }
    if (!fits) {
        throw ContentError(where + ".mode: this test does not apply to parameter '" + name + "' of type " +
                           TypeName(type));
    }
}
}  // namespace

// Finds a parameter by hash, or returns -1. The map it reads is filled by Finish, so a parameter
// added from code isn't found here until Finish has run.
int AnimationGraph::ParameterIndex(int hash) const
{
    const auto it = _parameterByHash.find(hash);
    return it == _parameterByHash.end() ? -1 : it->second;
}

void AnimationGraph::AddParameter(AnimatorParameter parameter)
{
    // A hash of 0 counts as not set and is worked out from the name; a hash given by the caller is
    // kept.
    if (parameter.hash == 0) parameter.hash = Animator::Hash(parameter.name);
    _parameters.push_back(std::move(parameter));
}

void AnimationGraph::AddLayer(AnimatorLayer layer)
{
    _layers.push_back(std::move(layer));
}

// Derives everything that depends on the complete graph. It rebuilds its results from scratch, so
// it can be called again after more parameters or layers are added.
void AnimationGraph::Finish()
{
    _parameterByHash.clear();
    for (std::size_t i = 0; i < _parameters.size(); ++i) _parameterByHash[_parameters[i].hash] = static_cast<int>(i);
    // A set, so a bone animated by several clips is listed once; the names come out sorted.
    std::set<std::string> bones;
    for (AnimatorLayer& layer : _layers) {
        // Moves the transitions from any state (from is -1) ahead of the others and keeps the
        // given order within both groups: from values 0, -1, 1, -1 become -1, -1, 0, 1. Order
        // inside a group is thus still up to the author. Transitions refer to states by index and
        // not to each other, so moving them breaks no reference.
        std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
        for (const AnimatorState& state : layer.states) {
            if (state.clip == nullptr) continue;
            for (const auto& [bone, keys] : state.clip->Tracks()) bones.insert(bone);
        }
    }
    _animatedBones.assign(bones.begin(), bones.end());
}

std::unique_ptr<AnimationGraph> AnimationGraph::Load(AssetSource& source)
{
    const std::string& file = source.path;
    GraphRecord record;
    JsonRecord::ReadContent(source.ReadJson(), record, file);
    auto graph = std::make_unique<AnimationGraph>();

    for (std::size_t i = 0; i < record.parameters.size(); ++i) {
        const std::string where = file + ": parameters[" + std::to_string(i) + "]";
        AnimatorParameter p = BuildParameter(record.parameters[i], where);
        // Runs before the parameter is added, so it compares with the earlier ones only and the
        // error names the second listing.
        if (graph->ParameterIndexByName(p.name) >= 0)
            throw ContentError(where + ".name: '" + p.name + "' is listed twice");
        graph->AddParameter(std::move(p));
        graph->_parameterByHash[graph->_parameters.back().hash] = static_cast<int>(graph->_parameters.size() - 1);
    }
    if (record.layers.empty()) throw ContentError(file + ": layers: a graph needs at least one layer");

    for (std::size_t li = 0; li < record.layers.size(); ++li) {
        const LayerRecord& lr = record.layers[li];
        const std::string where = file + ": layers[" + std::to_string(li) + "]";
        if (lr.name.empty()) throw ContentError(where + ".name: a layer needs a name");
        if (lr.states.empty()) throw ContentError(where + ".states: a layer needs at least one state");
        AnimatorLayer layer;
        layer.name = lr.name;
        // Out-of-range weights are pulled in, not refused: 1.5 becomes 1 and -0.2 becomes 0.
        layer.weight = std::clamp(lr.weight, 0.0f, 1.0f);
        for (std::size_t si = 0; si < lr.states.size(); ++si) {
            const StateRecord& sr = lr.states[si];
            const std::string at = where + ".states[" + std::to_string(si) + "]";
            // "Any" is reserved because a transition's `from` uses it to mean every state; a state
            // of that name could not be told apart from it.
            if (sr.name.empty() || sr.name == "Any") {
                throw ContentError(at + ".name: a state needs a name other than \"Any\"");
            }
            for (const AnimatorState& other : layer.states) {
                if (other.name == sr.name) throw ContentError(at + ".name: '" + sr.name + "' is listed twice");
            }
            AnimatorState state;
            state.name = sr.name;
            state.speed = sr.speed;
            if (!sr.clip.empty()) {
                try {
                    // The state keeps the address of the loaded clip, not a copy.
                    state.clip = &source.assets.Load<AnimationClip>(sr.clip);
                } catch (const ContentError& e) {
                    // Rethrown with the state's position in front, so the message shows which
                    // graph entry asked for the clip as well as what went wrong with it.
                    throw ContentError(at + ".clip: " + e.what());
                }
            }
            if (!sr.speedParameter.empty()) {
                state.speedParameter = graph->ParameterIndexByName(sr.speedParameter);
                // The index test must come first, since -1 can't be used to look up the type.
                if (state.speedParameter < 0 ||
                    graph->_parameters[state.speedParameter].type != AnimatorParameterType::Float) {
                    throw ContentError(at + ".speedParameter: no Float parameter '" + sr.speedParameter + "'");
                }
            }
            layer.states.push_back(std::move(state));
        }
        // Searches the layer by reference, so it is only complete now that all states have been
        // added. Returns -1 for an unknown name.
        const auto stateIndex = [&layer](const std::string& name) {
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == name) return static_cast<int>(i);
            }
            return -1;
        };
        // Without a named default, the layer keeps the defaultState that AnimatorLayer starts
        // with.
        if (!lr.defaultState.empty()) {
            layer.defaultState = stateIndex(lr.defaultState);
            if (layer.defaultState < 0) throw ContentError(where + ".defaultState: no state '" + lr.defaultState + "'");
        }
        for (std::size_t ti = 0; ti < lr.transitions.size(); ++ti) {
            const TransitionRecord& tr = lr.transitions[ti];
            const std::string at = where + ".transitions[" + std::to_string(ti) + "]";
            AnimatorTransition t;
            // Here -1 has two sources: the word "Any" and a failed search. The next test looks at
            // the name again to tell them apart, so a misspelt state is reported and doesn't turn
            // into a transition from every state.
            t.from = tr.from == "Any" ? -1 : stateIndex(tr.from);
            if (tr.from != "Any" && t.from < 0)
                throw ContentError(at + ".from: no state '" + tr.from + "' (or \"Any\")");
            t.to = stateIndex(tr.to);
            if (t.to < 0) throw ContentError(at + ".to: no state '" + tr.to + "'");
            t.exitTime = tr.exitTime;
            // A negative duration becomes 0.
            t.duration = std::max(0.0f, tr.duration);
            t.canTransitionToSelf = tr.canTransitionToSelf;
            // With neither, nothing in the file would say when the transition is to happen.
            if (tr.conditions.empty() && !t.exitTime) {
                throw ContentError(at + ": a transition needs conditions or an exit time");
            }
            for (std::size_t ci = 0; ci < tr.conditions.size(); ++ci) {
                const ConditionRecord& cr = tr.conditions[ci];
                const std::string cat = at + ".conditions[" + std::to_string(ci) + "]";
                AnimatorCondition c;
                c.parameter = graph->ParameterIndexByName(cr.parameter);
                if (c.parameter < 0) throw ContentError(cat + ".parameter: no parameter '" + cr.parameter + "'");
                // Needs the parameter's type, which is why the index is checked just before.
                CheckConditionFits(cr.mode, graph->_parameters[c.parameter].type, cr.parameter, cat);
                c.mode = cr.mode;
                c.threshold = cr.threshold;
                t.conditions.push_back(c);
            }
            layer.transitions.push_back(std::move(t));
        }
        // Done before AddLayer, so the layer isn't compared with itself.
        for (const AnimatorLayer& other : graph->_layers) {
            if (other.name == layer.name) throw ContentError(where + ".name: '" + layer.name + "' is listed twice");
        }
        graph->AddLayer(std::move(layer));
    }
    // Has to follow the last AddLayer: bones and transitions of a layer added later would be left
    // out of its work.
    graph->Finish();
    return graph;
}

// A plain search by name that doesn't use the hash map, so Load can call it before Finish. Returns
// the first match, or -1.
int AnimationGraph::ParameterIndexByName(const std::string& name) const
{
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
