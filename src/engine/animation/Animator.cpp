// Animator: the controller's playback. Sections, in file order:
//   set-up              parameter name hashes, graph binding, creation
//   parameters          triggers, bools, floats, ints, with a warning for a wrong name or type
//   layers and state    layer weights, resets, Play, the current state of a layer
//   playback            transitions, clip events, advancing each layer once per frame
//   pose                binding bones and writing the sampled rotations

#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Bone.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {
// More clip cycles than this in one advance fire their events only for the last ones.
constexpr int kMaxCyclesPerAdvance = 64;

// Maps ids back to names so that Warn can print them. The map is built on the first call, so Hash
// also works from a static initializer in another source file.
std::unordered_map<int, std::string>& HashedNames()
{
    static std::unordered_map<int, std::string> names;
    return names;
}

const char* TypeLabel(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    }
    return "";
}
}  // namespace

// 32-bit FNV-1a over the bytes of the name, so ids are case-sensitive and stable between runs. The
// cast to int makes about half of them negative: "a" gives 0xE40C292C, that is -468965076. The
// sign of an id therefore says nothing about whether it is valid.
int Animator::Hash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const int id = static_cast<int>(hash);
    // On a collision the first name stays in the map; that affects only the text of warnings, not
    // the id.
    HashedNames().try_emplace(id, name);
    return id;
}

void Animator::Reflect(Fields& f)
{
    f("_graph", _graph)("_speed", _speed);
}

void Animator::OnCreate()
{
    GetRuntime().GetSystem<AnimationSystem>().Register(*this);
    EnsureBound();
}

// Playback restarts at once, even when the same graph is passed again. The bones wait for the next
// Pose, because which bones are wanted depends on the graph's animated bone names.
void Animator::SetGraph(AnimationGraph* graph)
{
    _graph = Ref<AnimationGraph>(graph);
    ResetState();
    _bonesBound = false;
}

// ---- parameters -------------------------------------------------------------------------

void Animator::Warn(int id, const std::string& what) const
{
    // The set holds ids, not reasons: after one warning about an id, a later one stays silent even
    // if the cause differs, for example an unknown name first and a wrong type later.
    if (!_warned.insert(id).second) return;
    const auto it = HashedNames().find(id);
    const std::string name = it != HashedNames().end() ? "'" + it->second + "'" : "with id " + std::to_string(id);
    Log::Warning("Animator on '{}': {} {}", Owner().Path(), what, name);
}

// Const so that getters can bind too, hence the cast below. ResetState makes both pointers equal,
// so further calls cost one comparison until the field changes again.
void Animator::EnsureBound() const
{
    // A graph set through the field before OnCreate (or replaced) is taken up at first use.
    if (_boundGraph != _graph.Get()) {
        auto* self = const_cast<Animator*>(this);
        self->ResetState();
        self->_bonesBound = false;
    }
}

// Turns an id into an index that is valid for both the graph's Parameters() and _values, which
// ResetState fills in the same order. Returns -1 after a warning, and callers then leave the
// values alone or return false or 0.
int Animator::Parameter(int id, AnimatorParameterType expected, const char* what) const
{
    EnsureBound();
    const AnimationGraph* graph = _boundGraph;
    const int index = graph != nullptr ? graph->ParameterIndex(id) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= _values.size()) {
        Warn(id, std::string("has no ") + TypeLabel(expected) + " parameter");
        return -1;
    }
    if (graph->Parameters()[index].type != expected) {
        Warn(id, std::string(what) + " does not fit the type of parameter");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(int id)
{
    if (const int i = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) _values[i].b = true;
}
void Animator::ResetTrigger(int id)
{
    if (const int i = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) _values[i].b = false;
}
void Animator::SetBool(int id, bool value)
{
    if (const int i = Parameter(id, AnimatorParameterType::Bool, "SetBool"); i >= 0) _values[i].b = value;
}
bool Animator::GetBool(int id) const
{
    const int i = Parameter(id, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[i].b;
}
void Animator::SetFloat(int id, float value)
{
    if (const int i = Parameter(id, AnimatorParameterType::Float, "SetFloat"); i >= 0) _values[i].f = value;
}
float Animator::GetFloat(int id) const
{
    const int i = Parameter(id, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[i].f : 0.0f;
}
void Animator::SetInteger(int id, int value)
{
    if (const int i = Parameter(id, AnimatorParameterType::Int, "SetInteger"); i >= 0) _values[i].i = value;
}
int Animator::GetInteger(int id) const
{
    const int i = Parameter(id, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? _values[i].i : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const
{
    const int i = Parameter(Hash(name), AnimatorParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && _values[i].b;
}

// ---- layers and state -----------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const
{
    EnsureBound();
    if (_boundGraph == nullptr) return -1;
    const auto& layers = _boundGraph->Layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Layer 0 reports 1 whatever weight is stored for it, matching Pose and AdvanceLayer, which also
// ignore the stored value.
float Animator::GetLayerWeight(int layer) const
{
    EnsureBound();
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return layer == 0 ? 1.0f : _layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    EnsureBound();
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warning("Animator on '{}': SetLayerWeight: no layer {}", Owner().Path(), layer);
        return;
    }
    _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Rebuilds values and layers from the graph's defaults. This invalidates references into _values
// and _layers, so code that runs event handlers compares _generation before and after and stops if
// it moved. Bound bones are not touched here; callers that change the graph clear _bonesBound
// themselves.
void Animator::ResetState()
{
    _boundGraph = _graph.Get();
    ++_generation;
    _values.clear();
    _layers.clear();
    if (_boundGraph == nullptr) return;
    for (const AnimatorParameter& p : _boundGraph->Parameters()) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset even if its parameter carries a true default.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        _values.push_back(v);
    }
    for (const AnimatorLayer& layer : _boundGraph->Layers()) {
        Playback p;
        p.state = layer.defaultState;
        p.weight = layer.weight;
        _layers.push_back(p);
    }
}

void Animator::ResetToDefault()
{
    ResetState();
}

// Leaves _generation alone, unlike a reset: when an event handler calls this, the remaining events
// of the window being fired are still called.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    EnsureBound();
    if (_boundGraph == nullptr || layer < 0 || layer >= LayerCount()) return;
    const auto& states = _boundGraph->Layers()[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != stateName) continue;
        Playback& p = _layers[layer];
        p.state = static_cast<int>(i);
        const float length = states[i].clip != nullptr ? states[i].clip->Length() : 1.0f;
        // Playback time is in clip seconds: 0.5 on a clip of 2 seconds starts at 1. Negative input
        // starts at 0.
        p.time = std::max(0.0f, normalizedTime) * length;
        // Only a start at exactly 0 leaves the events at time 0 to be fired; a later start skips
        // the events before it.
        p.entered = p.time == 0;
        p.fromState = -1;
        // An empty last advance keeps a looping exit time from seeing the jump as playback passing
        // the point.
        p.lastAdvance = 0;
        return;
    }
    Log::Warning("Animator on '{}': Play: layer {} has no state '{}'", Owner().Path(), layer, stateName);
}

std::string Animator::CurrentStateName(int layer) const
{
    if (_boundGraph == nullptr || layer < 0 || layer >= LayerCount()) return {};
    return _boundGraph->Layers()[layer].states[_layers[layer].state].name;
}

float Animator::CurrentNormalizedTime(int layer) const
{
    if (_boundGraph == nullptr || layer < 0 || layer >= LayerCount()) return 0.0f;
    const AnimatorState& s = _boundGraph->Layers()[layer].states[_layers[layer].state];
    const float length = s.clip != nullptr ? s.clip->Length() : 1.0f;
    return _layers[layer].time / length;
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < LayerCount() && _layers[layer].fromState >= 0;
}

// ---- playback -----------------------------------------------------------------------------------

float Animator::StateSpeed(const AnimatorState& state) const
{
    float speed = state.speed;
    // The parameter multiplies the fixed speed: 0.3 with a parameter value of 5 plays 1.5 clip
    // seconds per second, and 0 freezes the state.
    if (state.speedParameter >= 0 && static_cast<std::size_t>(state.speedParameter) < _values.size()) {
        speed *= _values[state.speedParameter].f;
    }
    return speed;
}

// A state without a clip counts as one second long, so its exit time reads as seconds and the
// divisions by length have a usable divisor.
float Animator::ClipLength(const AnimatorState& state)
{
    return state.clip != nullptr ? state.clip->Length() : 1.0f;
}

// All conditions must hold, then the exit time if there is one. With neither, the transition is
// taken at the first chance.
bool Animator::Holds(const AnimatorTransition& t, const Playback& p, const AnimatorState& state) const
{
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = _values[c.parameter];
        const AnimatorParameterType type = _boundGraph->Parameters()[c.parameter].type;
        // If and IfNot read the bool and the equality modes read the int directly; only Greater
        // and Less use this number.
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is stored as a float and is rounded to the nearest integer here, so
            // 2.6 compares as 3.
            ok = v.i == static_cast<int>(std::lround(c.threshold));
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!ok) return false;
    }
    if (!t.exitTime) return true;
    // Exit time: a clip that plays once waits until it reaches the point; a looping clip
    // leaves when playback passes the point in some cycle.
    const float length = ClipLength(state);
    const double now = p.time / length;
    const double exit = *t.exitTime;
    const bool looping = state.clip != nullptr && state.clip->IsLooping();
    if (!looping) return now >= exit;
    // Some exit + k (k = 0, 1, ...) inside the last advance (before, now].
    if (now < exit) return false;
    // Example: length 2, exit 0.5, time 5.1 after an advance of 0.2. Then now is 2.55, before is
    // 2.45, and the latest exit point is 0.5 + floor(2.05) = 2.5, which lies between them, so the
    // transition holds. After another 0.2 before is 2.55 and it no longer does: a condition that
    // comes true late waits for the next cycle.
    const double before = (p.time - p.lastAdvance) / length;
    return exit + std::floor(now - exit) > before;
}

// Takes at most one transition per call, the first in the list that holds, so list order is
// priority. It runs before AdvanceLayer and therefore judges exit times by the time reached in the
// previous advance.
void Animator::TakeTransitions(int layerIndex)
{
    const AnimatorLayer& layer = _boundGraph->Layers()[layerIndex];
    Playback& p = _layers[layerIndex];
    const AnimatorState& state = layer.states[p.state];
    for (const AnimatorTransition& t : layer.transitions) {
        // Any-state transitions are not held back by a fade. If one interrupts, the new fade
        // starts from the current state and the older source state is dropped.
        if (t.from >= 0 && (t.from != p.state || p.fromState >= 0)) continue;  // a fade finishes first
        if (t.from < 0 && t.to == p.state && !t.canTransitionToSelf) continue;
        if (!Holds(t, p, state)) continue;
        // Triggers are used up only by the transition that is taken. Values are shared by all
        // layers and layers run in order, so a trigger consumed in layer 0 is already unset when
        // layer 1 is checked.
        for (const AnimatorCondition& c : t.conditions) {
            if (_boundGraph->Parameters()[c.parameter].type == AnimatorParameterType::Trigger)
                _values[c.parameter].b = false;
        }
        // The state being left keeps its own clock for the length of the fade; a duration of 0
        // cuts straight over.
        if (t.duration > 0) {
            p.fromState = p.state;
            p.fromTime = p.time;
            p.fadeElapsed = 0;
            p.fadeDuration = t.duration;
        } else {
            p.fromState = -1;
        }
        p.state = t.to;
        p.time = 0;
        p.entered = true;
        p.lastAdvance = 0;
        return;
    }
}

void Animator::CallEvent(const std::string& method)
{
    bool found = false;
    std::vector<Component*> components;
    // The pointers are copied first so that a handler which changes the object's component list
    // does not disturb the loop. The check below then skips components that an earlier handler
    // destroyed or marked.
    for (const auto& c : Owner().Components()) components.push_back(c.get());
    for (Component* c : components) {
        if (!c->IsAlive() || c->IsMarkedForDestruction()) continue;
        auto call = c->FindMethod(method);
        if (!call) continue;
        found = true;
        GetRuntime().Guard(c, ("animation event " + method).c_str(), call);
    }
    if (!found && _warnedMethods.insert(method).second) {
        Log::Warning("Animator on '{}': no component of the object has the method '{}' of a clip event", Owner().Path(),
                     method);
    }
}

// The window is open at the start and closed at the end, so an event exactly where two advances
// meet fires once. Within a window, events fire in the clip's list order. A standstill or backward
// playback fires none.
bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool entered)
{
    const AnimationClip* clip = state.clip;
    if (clip == nullptr || clip->Events().empty() || !(to > from)) return true;
    // Handlers may reset the animator or destroy it. Both are checked after each call, and false
    // tells the caller that its references into the playback state may be stale.
    const std::uint64_t generation = _generation;
    const double length = clip->Length();
    const auto fireWindow = [&](double low, double high) {
        for (const AnimationEvent& e : clip->Events()) {
            if (e.time > low && e.time <= high) {
                CallEvent(e.method);
                if (_generation != generation || !IsAlive()) return false;
            }
        }
        return true;
    };
    if (!clip->IsLooping()) {
        // A low bound of -1 lets events at time 0 through. Past the end the high bound stays at
        // the clip's length, so the window is empty and nothing repeats.
        return fireWindow(entered ? -1.0 : from, std::min(to, length));
    }
    // Each cycle touched gets a window in that cycle's own time. With length 2, going from 1.5 to
    // 2.5 touches cycles 0 and 1 and gives (1.5, 2.5] and (-0.5, 0.5], so events at 1.8 and at 0
    // both fire.
    const long long firstCycle = static_cast<long long>(std::floor(from / length));
    const long long lastCycle = static_cast<long long>(std::floor(to / length));
    for (long long k = std::max(firstCycle, lastCycle - kMaxCyclesPerAdvance); k <= lastCycle; ++k) {
        const double low = (k == firstCycle && entered) ? -1.0 : from - k * length;
        if (!fireWindow(low, to - k * length)) return false;
    }
    return true;
}

void Animator::AdvanceLayer(int layerIndex, float dt)
{
    const AnimatorLayer& layer = _boundGraph->Layers()[layerIndex];
    const std::uint64_t generation = _generation;
    // A layer with zero weight still advances and changes state, but its events stay silent.
    const bool fires = layerIndex == 0 || _layers[layerIndex].weight > 0;

    // All playback fields are updated before any event is called, so a handler that calls Play is
    // not overwritten afterwards. After FireEvents, p must not be used: a reset rebuilds the
    // vector it points into.
    Playback& p = _layers[layerIndex];
    const AnimatorState& state = layer.states[p.state];
    const float from = p.time;
    const float step = dt * StateSpeed(state);
    p.time += step;
    p.lastAdvance = step;
    const bool entered = p.entered;
    p.entered = false;
    const float to = p.time;
    // The state being left plays on at its own speed, and its events fire before those of the new
    // state, including the advance in which the fade ends.
    if (p.fromState >= 0) {
        const AnimatorState& fading = layer.states[p.fromState];
        const float fadeFrom = p.fromTime;
        p.fromTime += dt * StateSpeed(fading);
        const float fadeTo = p.fromTime;
        // The dt here already includes the animator's speed: at speed 2, a fade of 0.1 lasts 0.05
        // seconds of frame time. State speeds do not affect it.
        p.fadeElapsed += dt;
        const bool fadeDone = p.fadeElapsed >= p.fadeDuration;
        if (fadeDone) p.fromState = -1;
        if (fires && !FireEvents(fading, fadeFrom, fadeTo, false)) return;
        if (_generation != generation) return;
    }
    if (fires) FireEvents(state, from, to, entered);
}

void Animator::Advance(float dt)
{
    EnsureBound();
    if (_boundGraph == nullptr) return;
    dt *= _speed;
    const std::uint64_t generation = _generation;
    for (int i = 0; i < LayerCount(); ++i) {
        TakeTransitions(i);
        AdvanceLayer(i, dt);
        // After a reset the layers are fresh ones at their defaults, so the rest of this pass is
        // dropped instead of advancing them halfway through.
        if (_generation != generation || !IsAlive()) break;
    }
    Pose();
}

// ---- pose ---------------------------------------------------------------------------------------

void Animator::RebindBones()
{
    _bones.clear();
    _bonesBound = true;
    if (_boundGraph != nullptr) {
        const auto& wanted = _boundGraph->AnimatedBones();
        Owner().VisitHierarchy([&](SceneObject& object) {
            // The binary search needs the graph's animated bone names to be sorted.
            if (!std::binary_search(wanted.begin(), wanted.end(), object.Name())) return;
            Bone* bone = object.GetComponent<Bone>();
            if (bone == nullptr) return;
            for (const BoundBone& b : _bones) {
                if (b.name == object.Name()) return;  // the first bone of a name wins
            }
            // The rest rotation is whatever the transform holds at this moment, and Pose
            // multiplies every later pose onto it.
            _bones.push_back(
                {object.Name(), Ref<Bone>(bone), &object.GetTransform(), object.GetTransform().LocalRotation()});
        });
    }
    // Each row of the track table has one entry per bound bone, so the table must be rebuilt
    // whenever _bones changes.
    BindTracks();
}

// Lays out one flat table with a row per state and a column per bone. With layers of 3 and 2
// states and 10 bones, the layers begin at rows 0 and 3 and the table has 50 entries; state 1 of
// layer 1 is row 4, starting at entry 40.
void Animator::BindTracks()
{
    _firstBoundState.clear();
    _boundClips.clear();
    _tracks.clear();
    if (_boundGraph == nullptr) return;
    std::size_t states = 0;
    for (const AnimatorLayer& layer : _boundGraph->Layers()) {
        _firstBoundState.push_back(states);
        states += layer.states.size();
    }
    _boundClips.resize(states);
    _tracks.resize(states * _bones.size());
    for (std::size_t l = 0; l < _firstBoundState.size(); ++l) {
        const auto& layerStates = _boundGraph->Layers()[l].states;
        for (std::size_t s = 0; s < layerStates.size(); ++s)
            ResolveTracks(_firstBoundState[l] + s, layerStates[s].clip);
    }
}

void Animator::ResolveTracks(std::size_t boundState, const AnimationClip* clip)
{
    // The version is stored with the clip so that TracksOf can tell when the track pointers in
    // this row are out of date.
    _boundClips[boundState] = {clip, clip != nullptr ? clip->TrackSetVersion() : 0};
    const Track** row = _tracks.data() + boundState * _bones.size();
    for (std::size_t b = 0; b < _bones.size(); ++b)
        row[b] = clip != nullptr ? clip->FindTrack(_bones[b].name) : nullptr;
}

const Animator::Track* const* Animator::TracksOf(int layer, int state)
{
    const std::size_t boundState = _firstBoundState[layer] + static_cast<std::size_t>(state);
    const AnimationClip* clip = _boundGraph->Layers()[layer].states[state].clip;
    const BoundClip& bound = _boundClips[boundState];
    if (bound.clip != clip || (clip != nullptr && bound.trackSet != clip->TrackSetVersion())) {
        // Refills the row in place without moving the table, so rows already handed out for other
        // layers in the same Pose stay valid.
        ResolveTracks(boundState, clip);
    }
    return _tracks.data() + boundState * _bones.size();
}

float Animator::ClipTime(const AnimatorState& state, float time) const
{
    const AnimationClip* clip = state.clip;
    if (clip == nullptr) return 0.0f;
    const float length = clip->Length();
    // A clip that plays once holds its last pose after the end.
    if (!clip->IsLooping()) return std::clamp(time, 0.0f, length);
    const float wrapped = std::fmod(time, length);
    // fmod keeps the sign of the time, so backward playback needs the shift: -0.5 in a clip of 2
    // seconds becomes 1.5.
    return wrapped < 0 ? wrapped + length : wrapped;
}

void Animator::Pose()
{
    if (!_bonesBound) RebindBones();
    const auto& layers = _boundGraph->Layers();
    // What each layer samples is the same for every bone: its clips, their tracks and times.
    _layerSamples.assign(static_cast<std::size_t>(LayerCount()), LayerSample{});
    for (int i = 0; i < LayerCount(); ++i) {
        const Playback& p = _layers[i];
        LayerSample& sample = _layerSamples[i];
        sample.weight = i == 0 ? 1.0f : p.weight;
        // The sample keeps null track rows here, which is why the bone loop must test the weight
        // before it reads them.
        if (sample.weight <= 0) continue;
        const AnimatorState& state = layers[i].states[p.state];
        sample.clip = state.clip;
        sample.tracks = TracksOf(i, p.state);
        sample.time = ClipTime(state, p.time);
        if (p.fromState >= 0) {
            const AnimatorState& from = layers[i].states[p.fromState];
            sample.fading = true;
            sample.fromClip = from.clip;
            sample.fromTracks = TracksOf(i, p.fromState);
            sample.fromTime = ClipTime(from, p.fromTime);
            sample.blend = p.fadeDuration > 0 ? std::clamp(p.fadeElapsed / p.fadeDuration, 0.0f, 1.0f) : 1.0f;
        }
    }
    for (std::size_t b = 0; b < _bones.size(); ++b) {
        // The transform pointer is usable only while the bone lives, so this test comes before any
        // use of it.
        if (!_bones[b].bone) continue;
        // Poses are relative to rest, so identity means the rest rotation. A bound bone that no
        // layer touches this frame is therefore written back to rest.
        Quaternion pose = Quaternion::Identity();
        for (const LayerSample& sample : _layerSamples) {
            if (sample.weight <= 0) continue;
            const Track* track = sample.tracks[b];
            // Without a track the layer takes the pose built up by the layers below, so fading to
            // or from an empty state blends with those layers, not with the rest pose.
            const Quaternion current = track != nullptr ? sample.clip->SampleClamped(*track, sample.time) : pose;
            Quaternion layerPose = current;
            bool touched = track != nullptr;
            if (sample.fading) {
                const Track* fromTrack = sample.fromTracks[b];
                const Quaternion previous =
                    fromTrack != nullptr ? sample.fromClip->SampleClamped(*fromTrack, sample.fromTime) : pose;
                layerPose = Quaternion::Slerp(previous, current, sample.blend);
                touched = touched || fromTrack != nullptr;
            }
            // The weight sets how far the bone moves from the lower result to this layer's: 0.25
            // goes a quarter of the way, 1 replaces it. Bones without a track in either state keep
            // the lower result.
            if (touched) pose = Quaternion::Slerp(pose, layerPose, sample.weight);
        }
        _bones[b].transform->SetLocalRotation(_bones[b].rest * pose);
    }
}

}  // namespace engine
