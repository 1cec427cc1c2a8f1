#pragma once
// SdlInputSource: input from the SDL event queue of the game window. The left mouse button
// is finger 0 (so the game plays with the mouse as it does with a finger), touch-screen
// fingers get the lowest free finger ids, keys carry their SDL key names, and window
// events become application events (minimised: Pause, restored: Resume, focus lost /
// gained, SDL_QUIT: Quit). SDL must be initialised (at least SDL_INIT_EVENTS) before Poll.

#include "engine/input/IInputSource.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class SdlInputSource : public IInputSource {
public:
    // Maps a window pixel (origin top left) to logical screen pixels (540x960, origin
    // bottom left); supplied by the window owner, who knows the letterboxing.
    using WindowToLogical = std::function<Vector2(int windowX, int windowY)>;

    explicit SdlInputSource(WindowToLogical windowToLogical);

    // Drains the SDL event queue (SDL_PollEvent) and appends the translated events.
    void Poll(int frame, std::vector<InputEvent>& out) override;

    // Called with every SDL event drained by Poll, before it is translated, so the window
    // owner can still see resizes and the like. May be empty.
    void SetRawEventObserver(std::function<void(const SDL_Event&)> observer)
    {
        _rawEventObserver = std::move(observer);
    }

private:
    void Translate(const SDL_Event& sdlEvent, int frame, std::vector<InputEvent>& out);
    void TranslateFinger(const SDL_Event& sdlEvent, int frame, std::vector<InputEvent>& out);
    void TranslateWindow(const SDL_Event& sdlEvent, int frame, std::vector<InputEvent>& out);
    // Finger id of an SDL finger that is down, or -1.
    int FindFinger(std::int64_t sdlFingerId) const;
    // True when a touch-screen finger that is down has this finger id.
    bool IsTouchFingerId(int fingerId) const;
    // The lowest finger id used neither by the mouse button nor by another finger.
    int FreeFingerId() const;

    WindowToLogical _windowToLogical;
    std::function<void(const SDL_Event&)> _rawEventObserver;
    std::vector<std::pair<std::int64_t, int>> _fingers;  // SDL finger id -> our finger id
    bool _mouseHeld = false;
    bool _paused = false;
};

}  // namespace engine
