/*
 * Turns queued SDL events into InputEvents stamped with the polled frame. Poll drains the queue
 * and hands each event to Translate, which handles mouse, key and application events itself and
 * passes finger and window events to TranslateFinger and TranslateWindow. The mouse and the touch
 * fingers draw on one range of finger ids, kept apart through _mouseHeld and _fingers. _paused
 * makes Pause and Resume alternate, whichever SDL event caused them.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

InputEvent MakeEvent(int frame, InputEventType type)
{
    InputEvent event;
    event.frame = frame;
    event.type = type;
    return event;
}

}  // namespace

SdlInputSource::SdlInputSource(WindowToLogical windowToLogical) : _windowToLogical(std::move(windowToLogical))
{
    // With no converter given, window pixels pass through unscaled and with y still counted
    // downwards. Calling an empty std::function would throw, so the translation code relies on
    // this fallback.
    if (!_windowToLogical) {
        _windowToLogical = [](int windowX, int windowY) {
            return Vector2{static_cast<float>(windowX), static_cast<float>(windowY)};
        };
    }
}

void SdlInputSource::Poll(int frame, std::vector<InputEvent>& out)
{
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent) == 1) {
        // The observer also sees events that Translate ignores, and it runs before this event
        // changes the mouse, finger or pause state.
        if (_rawEventObserver) _rawEventObserver(sdlEvent);
        Translate(sdlEvent, frame, out);
    }
}

void SdlInputSource::Translate(const SDL_Event& sdlEvent, int frame, std::vector<InputEvent>& out)
{
    switch (sdlEvent.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto& button = sdlEvent.button;
        // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID; letting it
        // through would press twice for one touch.
        if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
            return;  // touches arrive as finger events; other buttons are not the pointer
        const bool down = sdlEvent.type == SDL_MOUSEBUTTONDOWN;
        // Drops a repeated press or release, and a press while a touch finger owns id 0. The
        // release that follows such a refused press is dropped too: _mouseHeld is still false, so
        // down == _mouseHeld.
        if (down == _mouseHeld || (down && IsTouchFingerId(0))) return;
        _mouseHeld = down;
        InputEvent event = MakeEvent(frame, down ? InputEventType::Down : InputEventType::Up);
        event.position = _windowToLogical(button.x, button.y);
        out.push_back(std::move(event));
        return;
    }
    case SDL_MOUSEMOTION: {
        const auto& motion = sdlEvent.motion;
        // Hovering with no button held still yields Move events, except while a touch finger has
        // id 0, whose position the mouse would otherwise overwrite.
        if (motion.which == SDL_TOUCH_MOUSEID || (!_mouseHeld && IsTouchFingerId(0))) return;
        InputEvent event = MakeEvent(frame, InputEventType::Move);
        event.position = _windowToLogical(motion.x, motion.y);
        out.push_back(std::move(event));
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateFinger(sdlEvent, frame, out);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Key repeats are skipped, so holding a key yields a single KeyDown. SDL returns an empty
        // name for a key it cannot name, and that key gives no event.
        if (sdlEvent.key.repeat != 0) return;
        const char* name = SDL_GetKeyName(sdlEvent.key.keysym.sym);
        if (name == nullptr || name[0] == '\0') return;
        InputEvent event =
            MakeEvent(frame, sdlEvent.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp);
        event.key = name;
        out.push_back(std::move(event));
        return;
    }
    case SDL_WINDOWEVENT:
        TranslateWindow(sdlEvent, frame, out);
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        // The flag is shared with TranslateWindow: if the window is minimised and the app also
        // goes to the background, one Pause goes out, and the first event that ends either state
        // sends the one Resume.
        if (!_paused) {
            _paused = true;
            out.push_back(MakeEvent(frame, InputEventType::Pause));
        }
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        if (_paused) {
            _paused = false;
            out.push_back(MakeEvent(frame, InputEventType::Resume));
        }
        return;
    case SDL_QUIT:
        out.push_back(MakeEvent(frame, InputEventType::Quit));
        return;
    default:
        return;
    }
}

void SdlInputSource::TranslateFinger(const SDL_Event& sdlEvent, int frame, std::vector<InputEvent>& out)
{
    const auto& finger = sdlEvent.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse, which is already finger 0

    // Finger coordinates are fractions of the window the finger is on.
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    // If no window is found at all, the size stays 0 by 0 and the finger lands on window pixel (0,
    // 0).
    if (window == nullptr) window = SDL_GetKeyboardFocus();
    int width = 0, height = 0;
    if (window != nullptr) SDL_GetWindowSize(window, &width, &height);
    // Scaling to whole window pixels lets fingers use the same converter as the mouse: x = 0.25 in
    // a window 1000 wide becomes pixel 250.
    const Vector2 position = _windowToLogical(static_cast<int>(std::lround(finger.x * static_cast<float>(width))),
                                              static_cast<int>(std::lround(finger.y * static_cast<float>(height))));

    int fingerId = FindFinger(finger.fingerId);
    InputEvent event;
    event.frame = frame;
    event.position = position;
    if (sdlEvent.type == SDL_FINGERDOWN) {
        // A second down for a finger already held is ignored, which keeps each SDL id in _fingers
        // once.
        if (fingerId >= 0) return;
        fingerId = FreeFingerId();
        _fingers.emplace_back(finger.fingerId, fingerId);
        event.type = InputEventType::Down;
    } else {
        // A motion or lift with no recorded down has no finger id to report, so it is dropped.
        if (fingerId < 0) return;
        if (sdlEvent.type == SDL_FINGERUP) {
            // Frees the id for the next touch; fingerId was looked up earlier, so the Up event
            // still carries it.
            std::erase_if(_fingers, [&](const auto& entry) { return entry.first == finger.fingerId; });
            event.type = InputEventType::Up;
        } else {
            event.type = InputEventType::Move;
        }
    }
    event.fingerId = fingerId;
    out.push_back(std::move(event));
}

void SdlInputSource::TranslateWindow(const SDL_Event& sdlEvent, int frame, std::vector<InputEvent>& out)
{
    switch (sdlEvent.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!_paused) {
            _paused = true;
            out.push_back(MakeEvent(frame, InputEventType::Pause));
        }
        return;
    case SDL_WINDOWEVENT_RESTORED:
        if (_paused) {  // a restore from maximised is no resume
            _paused = false;
            out.push_back(MakeEvent(frame, InputEventType::Resume));
        }
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Focus changes are passed on as they come, without touching _paused.
        out.push_back(MakeEvent(frame, InputEventType::FocusLost));
        return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.push_back(MakeEvent(frame, InputEventType::FocusGained));
        return;
    default:
        return;
    }
}

int SdlInputSource::FindFinger(std::int64_t sdlFingerId) const
{
    for (const auto& [sdlId, fingerId] : _fingers) {
        if (sdlId == sdlFingerId) return fingerId;
    }
    return -1;
}

bool SdlInputSource::IsTouchFingerId(int fingerId) const
{
    return std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& entry) { return entry.second == fingerId; });
}

int SdlInputSource::FreeFingerId() const
{
    // Ends because finitely many ids are taken. With the mouse held and one touch on id 1,
    // candidates 0 and 1 are refused and 2 is returned; once that touch lifts, 1 is handed out
    // again.
    for (int candidate = 0;; ++candidate) {
        if (!(candidate == 0 && _mouseHeld) && !IsTouchFingerId(candidate)) return candidate;
    }
}

}  // namespace engine
