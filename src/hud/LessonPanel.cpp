/*
 * Keeps a reference to at most one open lesson and shows the catcher while it is set. Control runs
 * both ways: a lesson calls Open and Release on the panel, and the catcher's button calls Close on
 * the lesson.
 */
#include "hud/LessonPanel.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hud/LessonTooltip.h"

void LessonPanel::Reflect(engine::Fields& f)
{
    f("_catcher", _catcher);
    f.Method("OnCloseLessonBtnClick", [this] { OnCloseLessonBtnClick(); });
}

void LessonPanel::OnCreate()
{
    Singleton<LessonPanel>::OnCreate();
    SetCatcherShown(false);
}

void LessonPanel::Open(LessonTooltip& lesson)
{
    _lesson = engine::Ref<LessonTooltip>(&lesson);
    SetCatcherShown(true);
}

void LessonPanel::Release(const LessonTooltip& lesson)
{
    if (_lesson.Get() != &lesson) return;
    _lesson.Reset();
    SetCatcherShown(false);
}

bool LessonPanel::IsOpen() const
{
    return static_cast<bool>(_lesson);
}

void LessonPanel::OnCloseLessonBtnClick()
{
    LessonTooltip* lesson = _lesson.Get();
    // Forgotten before Close, which calls Release in turn; Release then finds no match and
    // returns.
    _lesson.Reset();
    SetCatcherShown(false);
    if (lesson != nullptr) lesson->Close();
}

void LessonPanel::OnFrame()
{
    if (!_lesson && _catcher && _catcher->IsActiveSelf()) SetCatcherShown(false);
}

void LessonPanel::SetCatcherShown(bool shown)
{
    if (engine::SceneObject* catcher = _catcher.Get()) catcher->SetActive(shown);
}
