#pragma once
// InputSystem: owns the input sources and turns their events into one InputSnapshot per
// frame. The frame loop calls BeginFrame once at the start of each frame; game code then
// reads Snapshot() (usually through the static Input facade).
//
// Snapshot rules:
// - Down and up flags (pointer, touches, keys) are set only in the frame they are reported.
// - Between a down and an up the pointer stays held at its last position.
// - A finger or key changes between down and up at most once per frame. When a source
//   reports down and up within one frame, the frame shows the down (and held) and the up
//   follows in the next frame, so both are seen exactly once, even by code that checks
//   "down, else held, else up".
// - With multi-touch off only finger 0 (the first finger, or the mouse) is seen.
// - Application events (Pause, Resume, FocusLost, FocusGained, Quit) never enter the
//   snapshot: they go to `applicationEventHandler`, in order, during BeginFrame.

#include "engine/input/IInputSource.h"
#include "engine/input/InputSnapshot.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class InputSystem {
public:
    InputSystem() = default;
    // Stops being the current system of Input if it is.
    ~InputSystem();

    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Takes ownership of a source; it is polled from the next BeginFrame on, after the
    // sources added before it.
    void AddSource(std::unique_ptr<IInputSource> source);
    // Destroys every source. Fingers and keys held stay held until a new source lifts them.
    void RemoveSources();
    // Number of sources owned.
    int SourceCount() const { return static_cast<int>(_sources.size()); }
    // True when there is at least one source and every source reports IsFinished().
    bool AllSourcesFinished() const;

    // Polls every source for `frame` and builds the snapshot of that frame. Exceptions from
    // a source or from the handler are logged as errors; the frame goes on.
    void BeginFrame(int frame);
    // The snapshot built by the last BeginFrame (an idle one before the first).
    const InputSnapshot& Snapshot() const { return _snapshot; }

    // On by default. Off: events of fingers other than 0 are ignored and such fingers
    // already down are forgotten from the next frame on.
    void SetMultiTouchEnabled(bool enabled);
    bool IsMultiTouchEnabled() const { return _multiTouchEnabled; }

    // Receives the application events of each frame, in order. May be empty (they are dropped).
    std::function<void(const InputEvent&)> applicationEventHandler;
    // Sees every event as the sources hand it over, in order, before the snapshot rules
    // apply (a recording of them replays the same frames). May be empty.
    std::function<void(const InputEvent&)> polledEventObserver;

private:
    struct Finger {
        int fingerId = 0;
        Vector2 position{0.0f, 0.0f};
        Vector2 frameStartPosition{0.0f, 0.0f};
        bool held = false;
        bool began = false;
        bool ended = false;
    };

    void ResetFrameFlags();
    void ProcessEvents(std::vector<InputEvent>& events);
    // Applies one pointer or key event. Returns false when it has to wait for the next frame.
    bool ApplyPointer(const InputEvent& event, std::vector<int>& changedFingers);
    bool ApplyKey(const InputEvent& event, KeyNameSet& changedKeys);
    void DeliverApplicationEvent(const InputEvent& event);
    void BuildTouches();
    Finger* FindFinger(int fingerId);

    std::vector<std::unique_ptr<IInputSource>> _sources;
    std::vector<InputEvent> _carried;  // events postponed to the next frame
    std::vector<Finger> _fingers;  // in the order they went down
    InputSnapshot _snapshot;
    bool _multiTouchEnabled = true;
};

}  // namespace engine
