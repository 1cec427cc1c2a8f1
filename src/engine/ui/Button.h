#pragma once
// Button: a widget that is clicked — the pointer goes down on it and comes up over it.
// A click calls the methods bound in `_onClick` (see MethodBinding.h), then raises
// ClickEvent.

#include "engine/core/Event.h"
#include "engine/ui/MethodBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> ClickEvent;

    // The methods bound in the template.
    const MethodCalls& OnClick() const { return _onClick; }
    // Clicks the button as the pointer would (also when it is not interactable).
    void Click();

    void OnPointerClick() override { Click(); }
    void Reflect(Fields& f) override;

private:
    MethodCalls _onClick;
};

}  // namespace engine
