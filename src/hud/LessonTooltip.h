#pragma once
// LessonTooltip: a lesson of a level, the first time a player meets something new (walls,
// a turret slot, a pit and the turtle, movers, friends, enemies from both sides). Which
// lesson a level shows, where its bubble stands and what it says are the level's content:
// a level places props/lesson.json and sets its key and message.
//
// A lesson the player has not seen holds the level (GameSignals: the waves wait, the
// friendly characters stand still) from the moment the level is created; when the level starts (the first touch) its bubble (a MessageTooltip) pops up
// and types the message, and the HUD's LessonPanel takes the next tap, which closes the
// lesson: the bubble pops away, the lesson is stored as seen and the waves go on. A seen
// lesson does nothing, on this level and on every other that carries the same key.
//
// Stored: the int "LessonSeen.<key>" = 1, made durable when the lesson closes.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

class MessageTooltip;

class LessonTooltip : public engine::Component {
public:
    // The preference key that marks lesson `lessonKey` as seen.
    static std::string SeenKey(std::string_view lessonKey);
    // True once the player closed lesson `lessonKey`.
    static bool IsSeen(std::string_view lessonKey);

    const std::string& LessonKey() const { return _lessonKey; }
    const std::string& Message() const { return _message; }
    // True from the level start until the tap that closes the lesson.
    bool IsShowing() const { return _showing; }

    // The tap: hides the bubble, stores the lesson as seen and lets the waves go on.
    void Close();

    // Authored: "_lessonKey" (the lesson, e.g. "walls"), "_message" (what the bubble says;
    // "\n" breaks a line), "_tooltip" (the bubble).
    void Reflect(engine::Fields& f) override;
    // An unseen lesson holds the waves and waits for the level start.
    void OnCreate() override;
    // Lets go of the waves and of the HUD's catcher.
    void OnDestroy() override;

private:
    void OnLevelStarted(int levelIndex);
    // Holds the level (GameSignals) or lets it go.
    void Hold(bool held);

    std::string _lessonKey;
    std::string _message;
    engine::Ref<MessageTooltip> _tooltip;
    bool _waiting = false;  // unseen: holding the waves until the level starts and the lesson closes
    bool _showing = false;
    bool _holding = false;
};
