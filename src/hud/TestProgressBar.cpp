/*
 * Drives a progress bar by hand through four methods registered by name; without a bar assigned
 * they do nothing.
 */
#include "hud/TestProgressBar.h"

#include "engine/scene/Fields.h"

namespace {
constexpr float kStep = 0.3f;
}

void TestProgressBar::Reflect(engine::Fields& f)
{
    f("_abstractProgressBar", _abstractProgressBar);
    f.Method("Show", [this] { Show(); });
    f.Method("Hide", [this] { Hide(); });
    f.Method("Increment", [this] { Increment(); });
    f.Method("Decrement", [this] { Decrement(); });
}

void TestProgressBar::Show()
{
    if (auto* bar = _abstractProgressBar.Get()) bar->Show();
}

void TestProgressBar::Hide()
{
    if (auto* bar = _abstractProgressBar.Get()) bar->Hide(false);
}

void TestProgressBar::Increment()
{
    // The step is added to the bar's own current value, so no copy is kept here: 0.5 becomes a
    // request for 0.8.
    if (auto* bar = _abstractProgressBar.Get()) bar->SetValue(bar->GetValue() + kStep);
}

void TestProgressBar::Decrement()
{
    if (auto* bar = _abstractProgressBar.Get()) bar->SetValue(bar->GetValue() - kStep);
}
