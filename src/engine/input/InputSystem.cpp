/*
 * Turns the events of all sources into one snapshot per frame. BeginFrame clears last frame's
 * flags, puts the postponed events ahead of the newly polled ones, applies them in order and then
 * derives touches and axes from the result. Finger and key state lives on between frames, and an
 * event that would change the same finger or key a second time in a frame is carried to the next.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

bool Contains(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

InputSystem::~InputSystem()
{
    // Input would otherwise keep a pointer to a destroyed system.
    if (Input::Current() == this) Input::SetCurrent(nullptr);
}

void InputSystem::AddSource(std::unique_ptr<IInputSource> source)
{
    if (source) _sources.push_back(std::move(source));
}

void InputSystem::RemoveSources()
{
    _sources.clear();
}

bool InputSystem::AllSourcesFinished() const
{
    // all_of is true for an empty range, so having no sources must be answered separately.
    if (_sources.empty()) return false;
    return std::all_of(_sources.begin(), _sources.end(), [](const auto& source) { return source->IsFinished(); });
}

void InputSystem::SetMultiTouchEnabled(bool enabled)
{
    _multiTouchEnabled = enabled;
    if (enabled) return;
    std::erase_if(_fingers, [](const Finger& finger) { return finger.fingerId != 0; });
    // Postponed events of the other fingers go too, so that none of them is applied if multi-touch
    // is switched on again before the next frame.
    std::erase_if(_carried, [](const InputEvent& event) { return IsPointerEvent(event.type) && event.fingerId != 0; });
}

void InputSystem::BeginFrame(int frame)
{
    ResetFrameFlags();
    _snapshot.frame = frame;

    // Postponed events come first because they are older than anything polled now. The list is
    // emptied before ProcessEvents fills it again for the next frame.
    std::vector<InputEvent> events = std::move(_carried);
    _carried.clear();
    const std::size_t carried = events.size();
    for (auto& source : _sources) {
        // Each source has its own try block, so a failing one does not keep the rest from being
        // polled. Events it appended before throwing are still processed.
        try {
            source->Poll(frame, events);
        } catch (const std::exception& error) {
            Log::Error("input source failed at frame {}: {}", frame, error.what());
        }
    }
    // Starts after the carried events, which the observer already saw in the frame they were
    // polled; showing them again would record them twice.
    if (polledEventObserver) {
        for (std::size_t i = carried; i < events.size(); ++i) polledEventObserver(events[i]);
    }

    ProcessEvents(events);
    BuildTouches();

    _snapshot.horizontal = 0.0f;
    _snapshot.vertical = 0.0f;
    const auto held = [this](const char* a, const char* b) { return _snapshot.IsKeyHeld(a) || _snapshot.IsKeyHeld(b); };
    // Either key of a pair counts once, and opposite directions cancel: Right with D gives 1,
    // Right with A gives 0.
    if (held("Right", "D")) _snapshot.horizontal += 1.0f;
    if (held("Left", "A")) _snapshot.horizontal -= 1.0f;
    if (held("Up", "W")) _snapshot.vertical += 1.0f;
    if (held("Down", "S")) _snapshot.vertical -= 1.0f;
}

void InputSystem::ResetFrameFlags()
{
    _snapshot.pointerDown = false;
    _snapshot.pointerUp = false;
    _snapshot.keysDown.clear();
    _snapshot.keysUp.clear();
    // A lifted finger stays in the list through the frame of its release so that BuildTouches can
    // report it as Ended, and is dropped here. This also frees its id before a postponed down adds
    // the finger again.
    std::erase_if(_fingers, [](const Finger& finger) { return !finger.held; });
    for (Finger& finger : _fingers) {
        finger.frameStartPosition = finger.position;
        finger.began = false;
        finger.ended = false;
    }
}

void InputSystem::ProcessEvents(std::vector<InputEvent>& events)
{
    // Once one event of a finger or key waits for the next frame, every later event of the
    // same finger or key waits too, so their order is kept.
    std::vector<int> changedFingers, waitingFingers;
    // These sets ignore letter case, so "a" and "A" wait as the same key.
    KeyNameSet changedKeys, waitingKeys;

    for (InputEvent& event : events) {
        if (IsApplicationEvent(event.type)) {
            // Handled on the spot and never postponed. The handler therefore runs while the
            // snapshot is half built, before touches and axes are refreshed.
            DeliverApplicationEvent(event);
        } else if (IsPointerEvent(event.type)) {
            if (!_multiTouchEnabled && event.fingerId != 0) continue;
            // A tap polled whole in frame 10 shows its down in frame 10 and its up in frame 11. A
            // double tap (down, up, down, up) polled in frame 10 is spread over frames 10 to 13,
            // one change in each.
            if (Contains(waitingFingers, event.fingerId) || !ApplyPointer(event, changedFingers)) {
                if (!Contains(waitingFingers, event.fingerId)) waitingFingers.push_back(event.fingerId);
                _carried.push_back(std::move(event));
            }
        } else if (!event.key.empty()) {
            if (waitingKeys.contains(event.key) || !ApplyKey(event, changedKeys)) {
                waitingKeys.insert(event.key);
                _carried.push_back(std::move(event));
            }
        }
    }
}

bool InputSystem::ApplyPointer(const InputEvent& event, std::vector<int>& changedFingers)
{
    Finger* finger = FindFinger(event.fingerId);
    const bool held = finger && finger->held;
    const bool primary = event.fingerId == 0;

    // Only a real change of the pressed state counts against the limit of one per frame; moves and
    // repeated downs are applied at once.
    const bool changesPress =
        (event.type == InputEventType::Down && !held) || (event.type == InputEventType::Up && held);
    if (changesPress && Contains(changedFingers, event.fingerId)) return false;

    switch (event.type) {
    case InputEventType::Down:
        if (held) {
            finger->position = event.position;  // a repeated down moves the finger
        } else {
            // Start and current position are equal at first, so later moves are measured from
            // where the finger went down.
            _fingers.push_back({event.fingerId, event.position, event.position, true, true, false});
            changedFingers.push_back(event.fingerId);
            if (primary) _snapshot.pointerDown = true;
        }
        break;
    case InputEventType::Move:
        if (held) finger->position = event.position;
        break;
    case InputEventType::Up:
        // Returns true because the event is used up; false would carry it from frame to frame.
        if (!held) return true;  // nothing to lift
        finger->position = event.position;
        finger->held = false;
        finger->ended = true;
        changedFingers.push_back(event.fingerId);
        if (primary) _snapshot.pointerUp = true;
        break;
    default:
        break;
    }
    // Also reached by a move with no finger down, which is how hovering updates the pointer.
    if (primary) _snapshot.pointerPosition = event.position;
    return true;
}

bool InputSystem::ApplyKey(const InputEvent& event, KeyNameSet& changedKeys)
{
    const bool held = _snapshot.keysHeld.contains(event.key);
    const bool down = event.type == InputEventType::KeyDown;
    // Tested before the once-per-frame rule, so key repeats are swallowed instead of piling up in
    // the carried list.
    if (down == held) return true;  // a repeat, or a release of a key that is not down
    if (changedKeys.contains(event.key)) return false;
    changedKeys.insert(event.key);
    if (down) {
        _snapshot.keysHeld.insert(event.key);
        _snapshot.keysDown.insert(event.key);
    } else {
        _snapshot.keysHeld.erase(event.key);
        _snapshot.keysUp.insert(event.key);
    }
    return true;
}

void InputSystem::DeliverApplicationEvent(const InputEvent& event)
{
    if (!applicationEventHandler) return;
    try {
        applicationEventHandler(event);
    } catch (const std::exception& error) {
        Log::Error("application event handler failed at frame {}: {}", event.frame, error.what());
    }
}

void InputSystem::BuildTouches()
{
    _snapshot.touches.clear();
    _snapshot.pointerHeld = false;
    for (const Finger& finger : _fingers) {
        Touch touch;
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        touch.deltaPosition = finger.position - finger.frameStartPosition;
        // The order of the tests decides the phase: a finger that goes down and moves in the same
        // frame is Began, and one that moves and is lifted is Ended.
        if (finger.began)
            touch.phase = TouchPhase::Began;
        else if (finger.ended)
            touch.phase = TouchPhase::Ended;
        else if (finger.position != finger.frameStartPosition)
            touch.phase = TouchPhase::Moved;
        else
            touch.phase = TouchPhase::Stationary;
        _snapshot.touches.push_back(touch);
        if (finger.fingerId == 0 && finger.held) _snapshot.pointerHeld = true;
    }
}

InputSystem::Finger* InputSystem::FindFinger(int fingerId)
{
    // The pointer leads into the vector, so it is valid only until a finger is added or erased.
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.fingerId == fingerId; });
    return it == _fingers.end() ? nullptr : &*it;
}

}  // namespace engine
