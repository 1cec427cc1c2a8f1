/*
 * Moves a lesson from waiting to showing to seen, and holds the level on the way. OnCreate takes
 * the hold, OnLevelStarted opens the bubble and the panel, and Close stores the key and lets go.
 * OnDestroy gives back whatever is still held, so a lesson removed halfway does not leave the
 * level stopped.
 */
#include "hud/LessonTooltip.h"

#include "common/GameSignals.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hud/LessonPanel.h"
#include "toolkit/MessageTooltip.h"

std::string LessonTooltip::SeenKey(std::string_view lessonKey)
{
    return "LessonSeen." + std::string(lessonKey);
}

bool LessonTooltip::IsSeen(std::string_view lessonKey)
{
    return engine::Preferences::GetInt(SeenKey(lessonKey), 0) != 0;
}

void LessonTooltip::Reflect(engine::Fields& f)
{
    f("_lessonKey", _lessonKey)("_message", _message)("_tooltip", _tooltip);
    f.Method("Close", [this] { Close(); });
}

void LessonTooltip::OnCreate()
{
    if (_lessonKey.empty() || IsSeen(_lessonKey)) return;
    _waiting = true;
    Hold(true);
    GameSignals::Current().LevelStartEvent.Subscribe(this, &LessonTooltip::OnLevelStarted);
}

void LessonTooltip::OnDestroy()
{
    // A lesson that was already seen or closed has no hold of its own, so it must not switch off
    // one that another lesson may have set.
    if (_holding) Hold(false);
    GameSignals::Current().LevelStartEvent.Unsubscribe(this, &LessonTooltip::OnLevelStarted);
    if (LessonPanel* panel = LessonPanel::Instance()) panel->Release(*this);
}

void LessonTooltip::OnLevelStarted(int /*levelIndex*/)
{
    if (!_waiting || _showing) return;
    // Closed on another level with the same key since this one loaded.
    if (IsSeen(_lessonKey)) {
        _waiting = false;
        Hold(false);
        return;
    }
    _showing = true;
    if (MessageTooltip* tooltip = _tooltip.Get()) {
        tooltip->ClearText();
        // The callback captures a reference and a copy of the text instead of `this`, so it can
        // run after the lesson is gone and skips a bubble that no longer exists.
        engine::Ref<MessageTooltip> bubble(tooltip);
        const std::string message = _message;
        tooltip->Show([bubble, message] {
            if (MessageTooltip* shown = bubble.Get()) shown->UpdateMessage(message);
        });
    }
    if (LessonPanel* panel = LessonPanel::Instance()) {
        panel->Open(*this);
    } else {
        // No HUD to take the tap: the lesson cannot hold the level.
        Close();
    }
}

void LessonTooltip::Close()
{
    // A call before the level start ends here, so a lesson is not stored as seen before it was
    // shown; so does a second call.
    if (!_showing) return;
    _showing = false;
    _waiting = false;
    if (MessageTooltip* tooltip = _tooltip.Get()) tooltip->Hide();
    engine::Preferences::SetInt(SeenKey(_lessonKey), 1);
    engine::Preferences::Save();
    Hold(false);
    // After a tap the panel has already dropped this lesson and the call changes nothing; a Close
    // from elsewhere needs it to hide the catcher.
    if (LessonPanel* panel = LessonPanel::Instance()) panel->Release(*this);
}

void LessonTooltip::Hold(bool held)
{
    _holding = held;
    GameSignals::Current().SetLevelHeld(held);
}
