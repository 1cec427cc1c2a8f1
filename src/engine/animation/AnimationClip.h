#pragma once
// AnimationClip: an asset of bone rotations over time, with events.
//
// content/animation/<name>.json:
//   {"length": 0.8, "loop": true,
//    "bones": {"UpperArmR": [{"time": 0, "rotation": [0, 0, 0]},
//                            {"time": 0.4, "rotation": [0, 0, 120]}]},
//    "events": [{"time": 0.4, "method": "OnAttack"}]}
// A key's rotation is in Euler degrees, relative to the bone's rest pose (its authored
// local rotation); between keys the rotation is interpolated along the shortest arc.
// Events name a method that the animator calls on the components of its object when
// playback passes the event's time.

#include "engine/core/Quaternion.h"
#include "engine/scene/Asset.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetSource;

struct AnimationEvent {
    float time = 0;
    std::string method;
};

class AnimationClip : public Asset {
public:
    struct Key {
        float time = 0;
        Quaternion rotation;
    };
    // One bone's keys in time order, with the arc from each key to the next worked out
    // once (arcs[i] goes from keys[i] to keys[i + 1]).
    struct Track {
        std::vector<Key> keys;
        std::vector<SlerpArc> arcs;
        // The rotation at `time`: the first or last key outside them, else along the arc
        // between the keys around it.
        Quaternion Sample(float time) const;
    };

    float Length() const { return _length; }
    bool IsLooping() const { return _loop; }
    // Bone names with their keys, in time order.
    const std::map<std::string, Track, std::less<>>& Tracks() const { return _tracks; }
    bool Animates(const std::string& bone) const { return _tracks.count(bone) != 0; }
    // Events in time order.
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // The rotation of `bone` at clip time `time` (clamped to the clip), relative to the
    // rest pose; false if the clip does not animate the bone.
    bool Sample(const std::string& bone, float time, Quaternion& rotation) const;

    // The keys of `bone`, or nullptr if the clip does not animate it. The track stays at
    // the same address for the clip's life (keys added later show up in it); a bone that
    // gains its first key afterwards is a new track, counted by TrackSetVersion().
    const Track* FindTrack(std::string_view bone) const;
    // Goes up whenever a bone gains its first key: whoever kept FindTrack results looks again.
    std::uint64_t TrackSetVersion() const { return _trackSetVersion; }
    // A track's rotation at clip time `time`, clamped to the clip as Sample does.
    Quaternion SampleClamped(const Track& track, float time) const
    {
        return track.Sample(std::clamp(time, 0.0f, _length));
    }

    // Builds a clip from code (tests, generated content).
    AnimationClip(float length, bool loop) : _length(length), _loop(loop) {}
    void AddKey(const std::string& bone, float time, Quaternion rotation);
    void AddEvent(float time, std::string method);

    // The loader registered for content: throws ContentError naming the file and field.
    static std::unique_ptr<AnimationClip> Load(AssetSource& source);

private:
    float _length;
    bool _loop;
    std::map<std::string, Track, std::less<>> _tracks;
    std::uint64_t _trackSetVersion = 0;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
