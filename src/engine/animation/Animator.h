#pragma once
// Animator: plays an AnimationGraph on the stick-figure bones under its object.
//
// Game code sets parameters (SetTrigger, SetBool, SetFloat, SetInteger — by name or by
// Animator::Hash(name)) and layer weights; the AnimationSystem advances every enabled
// animator once per frame (after coroutines, before tweens): transitions are taken,
// clips advance, clip events call the named method on the components of the animator's
// object, and the bones get their local rotations. Layers above the first blend over the
// layers below by their weight, on the bones their clips animate. A disabled animator
// leaves its bones alone (ragdolls drive them) and keeps its state.
//
// Fields: "_graph" ({"asset": "animation/x.json"}), "_speed" (playback speed, 1).

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bone;

class Animator : public Component {
public:
    // The id of a parameter name, the same for every animator and graph.
    static int Hash(std::string_view name);

    const AnimationGraph* Graph() const { return _graph.Get(); }
    // Plays another graph from its defaults (nullptr stops animating).
    void SetGraph(AnimationGraph* graph);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Parameters. An unknown name or id logs a warning (once per animator and name).
    void SetTrigger(std::string_view name) { SetTrigger(Hash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(Hash(name)); }
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(Hash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(Hash(name)); }
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(Hash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(Hash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(Hash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(Hash(name)); }
    int GetInteger(int id) const;
    // Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;

    // Layers: index by name (-1 if none), weight 0–1 (the first layer always counts fully).
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Back to the graph's defaults: every parameter, trigger and layer weight, and every
    // layer in its default state from the start.
    void ResetToDefault();
    // Jumps to a state of a layer at once, at `normalizedTime` of its clip.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // The current state of a layer and how far its clip has played (in clip lengths, so
    // a looping clip counts up past 1); empty / 0 for a bad layer.
    std::string CurrentStateName(int layer) const;
    float CurrentNormalizedTime(int layer) const;
    bool IsInTransition(int layer) const;

    // Advances the graph by dt seconds and poses the bones. The AnimationSystem calls it.
    void Advance(float dt);
    // Finds the bones under the object again (after bones were added or renamed).
    void RebindBones();

    void Reflect(Fields& f) override;
    void OnCreate() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playback {
        int state = 0;
        float time = 0;
        bool entered = true;  // events at time 0 still to fire
        int fromState = -1;  // cross-fading out of this state
        float fromTime = 0;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
        float lastAdvance = 0;  // the time span of the last advance: [time - lastAdvance, time]
    };
    struct BoundBone {
        std::string name;
        Ref<Bone> bone;
        Transform* transform = nullptr;  // the bone's, while the bone lives
        Quaternion rest;
    };

    // One bound clip per state of the graph (layers one after another): the clip its
    // tracks were looked up in, and that clip's track set at the time.
    struct BoundClip {
        const AnimationClip* clip = nullptr;
        std::uint64_t trackSet = 0;
    };
    using Track = AnimationClip::Track;
    // What one layer samples this frame: its state's tracks (one per bound bone) at a clip
    // time, and while cross-fading, the tracks of the state it leaves.
    struct LayerSample {
        float weight = 0;
        const AnimationClip* clip = nullptr;
        const Track* const* tracks = nullptr;
        float time = 0;
        const AnimationClip* fromClip = nullptr;
        const Track* const* fromTracks = nullptr;
        float fromTime = 0;
        bool fading = false;
        float blend = 1;
    };

    void ResetState();
    void EnsureBound() const;
    int Parameter(int id, AnimatorParameterType expected, const char* what) const;
    void Warn(int id, const std::string& what) const;
    static float ClipLength(const AnimatorState& state);
    bool Holds(const AnimatorTransition& t, const Playback& p, const AnimatorState& state) const;
    void TakeTransitions(int layerIndex);
    float StateSpeed(const AnimatorState& state) const;
    void AdvanceLayer(int layerIndex, float dt);
    // Calls the events in (from, to] of the state's clip (from its start when `entered`);
    // false when a handler reset or replaced the graph.
    bool FireEvents(const AnimatorState& state, double from, double to, bool entered);
    void CallEvent(const std::string& method);
    float ClipTime(const AnimatorState& state, float time) const;
    // Looks every state's tracks up by bone name, for the bones bound now.
    void BindTracks();
    void ResolveTracks(std::size_t boundState, const AnimationClip* clip);
    // The tracks of a layer's state, one per bound bone (nullptr where its clip leaves the
    // bone alone); looked up again if the state's clip or its track set changed.
    const Track* const* TracksOf(int layer, int state);
    void Pose();

    Ref<AnimationGraph> _graph;
    float _speed = 1;
    const AnimationGraph* _boundGraph = nullptr;
    std::vector<Value> _values;
    std::vector<Playback> _layers;
    std::vector<BoundBone> _bones;
    bool _bonesBound = false;
    std::vector<std::size_t> _firstBoundState;  // per layer of the graph
    std::vector<BoundClip> _boundClips;
    std::vector<const Track*> _tracks;  // per bound state, one per bone of _bones
    std::vector<LayerSample> _layerSamples;
    std::uint64_t _generation = 0;  // counts resets, so event handlers that reset are noticed
    mutable std::set<int> _warned;
    std::set<std::string> _warnedMethods;
};

}  // namespace engine
