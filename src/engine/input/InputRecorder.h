#pragma once
// InputRecorder: records a run so it can be replayed — every input event the sources
// hand to an InputSystem, stamped with its frame, and the length of every frame — and
// writes it in the input-script format (see ScriptInputSource), together with what the
// caller knows of the run (seed, UTC start, scene, starting preferences).

#include "engine/core/Json.h"
#include "engine/input/InputEvent.h"
#include "engine/input/RecordedRun.h"

#include <string>
#include <vector>

namespace engine {

class InputSystem;

class InputRecorder {
public:
    // Starts recording the events `input` polls (replacing its polled-event observer).
    // The recorder must outlive the recording, or Detach first.
    void Attach(InputSystem& input);
    void Detach(InputSystem& input);
    // Records the length of the next frame (call once per frame, in order).
    void AddFrame(float seconds) { _frameSeconds.push_back(seconds); }

    // The recording as an input script. `run` gives the seed, UTC start, scene and
    // preferences; its frame lengths are ignored in favour of those recorded.
    Json ToScript(const RecordedRun& run) const;
    // A script as text with one event a line, for people who read or edit it.
    static std::string ScriptText(const Json& script);

    const std::vector<InputEvent>& Events() const { return _events; }
    int FrameCount() const { return static_cast<int>(_frameSeconds.size()); }

private:
    std::vector<InputEvent> _events;
    std::vector<float> _frameSeconds;
};

}  // namespace engine
