/*
 * Pushes hand-made events into SDL's own queue and checks what SdlInputSource makes of them. One
 * poll drains the queue: the raw observer sees each event, while the output holds the translated
 * ones. Window positions pass through the function given to the constructor, which here flips y.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Events pushed into SDL's queue (no window or display needed) come out translated.
TEST(SdlInputSourceTest, TranslatesQueuedSdlEvents)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlInputSource source([](int x, int y) { return Vector2{static_cast<float>(x), static_cast<float>(960 - y)}; });
    std::vector<SDL_Event> seen;
    source.SetRawEventObserver([&](const SDL_Event& event) { seen.push_back(event); });

    // SDL_PushEvent copies the event, so one variable serves for all; it is cleared between kinds
    // because SDL_Event is a union whose old bytes would show through.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 60;
    SDL_PushEvent(&event);
    event.button.button = SDL_BUTTON_RIGHT;  // not the pointer
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
    event.key.repeat = 1;  // auto-repeat is no new press
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_RESTORED;  // not minimised before: no resume
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);

    std::vector<InputEvent> out;
    source.Poll(3, out);
    SDL_Quit();

    // Eight events were pushed and five come out: the right button, the repeated key and the first
    // restore are dropped.
    EXPECT_EQ(seen.size(), 8u);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].type, InputEventType::Down);
    EXPECT_EQ(out[0].fingerId, 0);
    // The converter turns y = 60 into 960 - 60 = 900.
    EXPECT_EQ(out[0].position, (Vector2{100, 900}));
    EXPECT_EQ(out[0].frame, 3);
    EXPECT_EQ(out[1].type, InputEventType::KeyDown);
    EXPECT_EQ(out[1].key, "Escape");
    EXPECT_EQ(out[2].type, InputEventType::Pause);
    EXPECT_EQ(out[3].type, InputEventType::Resume);
    EXPECT_EQ(out[4].type, InputEventType::Quit);
}

}  // namespace
