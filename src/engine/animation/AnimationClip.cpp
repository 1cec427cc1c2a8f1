/*
 * Builds bone tracks and events from a JSON asset or from code, and turns a track and a time into
 * a rotation. Load checks the length first, then passes each key and event it has checked to
 * AddKey and AddEvent, which place them in time order. Reading relies on that order: a binary
 * search finds the two keys around the time, and the arc stored for that pair gives the rotation.
 * AddKey therefore updates keys and arcs together, so that n keys have n - 1 arcs.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Json.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/JsonValueCodec.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace engine {
namespace {
struct ClipHeader {
    float length = 0;
    bool loop = false;
    // Stays raw JSON because its member names are bone names; Load walks them itself.
    Json bones = Json::object();
    std::vector<Json> events;
    void Reflect(Fields& f) { f("length", length)("loop", loop)("bones", bones)("events", events); }
};
struct KeyRecord {
    float time = 0;
    Vector3 rotation;
    void Reflect(Fields& f) { f("time", time)("rotation", rotation); }
};
struct EventRecord {
    float time = 0;
    std::string method;
    void Reflect(Fields& f) { f("time", time)("method", method); }
};

template <class T>
T ReadStrict(const Json& json, const std::string& where)
{
    T record;
    JsonRecord::ReadContent(json, record, where);
    return record;
}
}  // namespace

void AnimationClip::AddKey(const std::string& bone, float time, Quaternion rotation)
{
    // try_emplace leaves an existing track as it is, so the version counts new bones, not new
    // keys.
    auto [entry, added] = _tracks.try_emplace(bone);
    if (added) ++_trackSetVersion;
    Track& track = entry->second;
    auto& keys = track.keys;
    // After the keys of the same time, so keys given in order are appended: loading stays
    // linear however many keys share a time.
    const auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const auto index = static_cast<std::size_t>(at - keys.begin());
    keys.insert(at, Key{time, rotation});
    // Only the arcs next to the new key change.
    const auto arc = [&keys](std::size_t i) { return SlerpArc(keys[i].rotation, keys[i + 1].rotation); };
    // A lone key has no neighbour and so no arc.
    if (keys.size() < 2) return;
    if (index + 1 == keys.size()) {
        track.arcs.push_back(arc(index - 1));
        return;
    }
    // A key put before others splits an arc. With keys at 0, 1 and 2, adding 0.5 gives index 1:
    // the arc 0.5 to 1 is inserted at 1, arcs[0] is remade as 0 to 0.5, and 1 to 2 moves up to
    // arcs[2]. At index 0 there is no arc before the key to remake.
    track.arcs.insert(track.arcs.begin() + static_cast<std::ptrdiff_t>(index), arc(index));
    if (index > 0) track.arcs[index - 1] = arc(index - 1);
}

void AnimationClip::AddEvent(float time, std::string method)
{
    // Events of the same time keep the order they were added in.
    const auto at = std::upper_bound(_events.begin(), _events.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, AnimationEvent{time, std::move(method)});
}

Quaternion AnimationClip::Track::Sample(float time) const
{
    if (keys.empty()) return Quaternion::Identity();
    if (time <= keys.front().time) return keys.front().rotation;
    if (time >= keys.back().time) return keys.back().rotation;
    // The two returns above leave a time strictly between the first and last key, so next is
    // neither begin() nor end() and prev exists. Where keys share a time, prev is the last of
    // them, so the rotation jumps there.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    // With keys at 0 and 0.4, time 0.1 gives t = 0.25.
    const float t = span > 0 ? (time - prev->time) / span : 1.0f;
    // Quaternion::Slerp(prev->rotation, next->rotation, t), with the arc made once.
    return arcs[static_cast<std::size_t>(prev - keys.begin())].At(Math::Clamp01(t));
}

const AnimationClip::Track* AnimationClip::FindTrack(std::string_view bone) const
{
    // The map's std::less<> lets a string_view be looked up without building a string.
    const auto it = _tracks.find(bone);
    return it != _tracks.end() ? &it->second : nullptr;
}

bool AnimationClip::Sample(const std::string& bone, float time, Quaternion& rotation) const
{
    const Track* track = FindTrack(bone);
    // The caller's rotation is left unchanged when the bone has no track.
    if (track == nullptr) return false;
    rotation = SampleClamped(*track, time);
    return true;
}

std::unique_ptr<AnimationClip> AnimationClip::Load(AssetSource& source)
{
    const Json& json = source.ReadJson();
    const std::string& file = source.path;
    const auto header = ReadStrict<ClipHeader>(json, file);
    // Written as a negation so that NaN is refused as well.
    if (!(header.length > 0)) throw ContentError(file + ": length: a clip needs a length above 0 seconds");
    if (!header.bones.is_object()) {
        throw ContentError(file + ": bones: expected an object of bone names with their keys");
    }
    auto clip = std::make_unique<AnimationClip>(header.length, header.loop);
    for (const auto& [bone, keys] : header.bones.items()) {
        const std::string where = file + ": bones." + bone;
        if (!keys.is_array() || keys.empty()) throw ContentError(where + ": expected a list of keys");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Errors count keys from 0: the second key of UpperArmR is reported as
            // bones.UpperArmR[1].
            const auto key = ReadStrict<KeyRecord>(keys[i], where + "[" + std::to_string(i) + "]");
            // Both ends are allowed, so a 0.8 s clip may have a key at 0.8.
            if (key.time < 0 || key.time > header.length) {
                throw ContentError(where + "[" + std::to_string(i) + "].time: outside the clip (0 to " +
                                   std::to_string(header.length) + " s)");
            }
            // Keys may be listed in any order, since AddKey sorts them in.
            clip->AddKey(bone, key.time, Quaternion::Euler(key.rotation));
        }
    }
    for (std::size_t i = 0; i < header.events.size(); ++i) {
        const std::string where = file + ": events[" + std::to_string(i) + "]";
        const auto event = ReadStrict<EventRecord>(header.events[i], where);
        if (event.method.empty()) throw ContentError(where + ".method: an event needs a method name");
        if (event.time < 0 || event.time > header.length) {
            throw ContentError(where + ".time: outside the clip (0 to " + std::to_string(header.length) + " s)");
        }
        clip->AddEvent(event.time, event.method);
    }
    return clip;
}

}  // namespace engine
