#pragma once
// LessonPanel: the HUD's part of a lesson (LessonTooltip). While a lesson is open a
// full-screen catcher lies over the level with a "Tap to continue" line: it takes the
// tap that closes the lesson, so that tap neither starts, grabs nor flings anything, and
// the level's own bubble says what the lesson teaches.
//
// Content: content/ui/lesson_panel.json (the catcher's button calls OnCloseLessonBtnClick).

#include "common/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class LessonTooltip;

class LessonPanel : public Singleton<LessonPanel> {
public:
    // Shows the catcher for `lesson`; its tap closes that lesson.
    void Open(LessonTooltip& lesson);
    // Hides the catcher if `lesson` opened it.
    void Release(const LessonTooltip& lesson);
    // True while a lesson waits for its tap.
    bool IsOpen() const;

    // The catcher's button: closes the open lesson.
    void OnCloseLessonBtnClick();

    // Authored: "_catcher" (the full-screen object); the method OnCloseLessonBtnClick.
    void Reflect(engine::Fields& f) override;
    // Hides the catcher.
    void OnCreate() override;
    // A lesson whose level went away (a restart, the level map) takes its catcher with it.
    void OnFrame() override;

private:
    void SetCatcherShown(bool shown);

    engine::Ref<engine::SceneObject> _catcher;
    engine::Ref<LessonTooltip> _lesson;
};
