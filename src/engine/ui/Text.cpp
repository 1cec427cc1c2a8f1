/*
 * Turns the text, its rectangle and its transform into one TextDraw for the draw list. Position,
 * size and wrap width are worked out anew on each draw, so the setters only need to store their
 * values.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

void Text::Reflect(Fields& f)
{
    Graphic::Reflect(f);
    f("_text", _text)("_fontSize", _fontSize)("_alignment", _alignment)("_richText", _richText)("_wrap", _wrap);
}

std::string Text::ShownText() const
{
    return _richText ? StripRichTextTags(_text) : _text;
}

void Text::DrawScreen(DrawList& list, float alpha)
{
    // Relies on TextAnchor being declared row by row, three to a row from the top. MiddleRight is
    // 5: column 2 gives ax = 1, row 1 gives ay = 0.5.
    const int index = static_cast<int>(_alignment);
    const float ax = static_cast<float>(index % 3) * 0.5f;
    const float ay = 1.0f - static_cast<float>(index / 3) * 0.5f;
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    const Vector3 anchor = t.LocalToWorld({r.x + ax * r.width, r.y + ay * r.height, 0.0f});
    const Vector3 scale = t.LossyScale();
    TextDraw text;
    text.text = ShownText();
    // A mirrored object has a negative scale, which must not produce a negative size.
    text.pixelSize = _fontSize * std::fabs(scale.y);
    text.color = DrawColor(alpha);
    text.position = {anchor.x, anchor.y};
    text.pivot = {ax, ay};
    text.lineAlignment = ax;
    text.wrapWidth = _wrap ? std::fabs(r.width * scale.x) : 0.0f;
    text.rotationDegrees = t.EulerAngles().z;
    list.AddText(std::move(text), this);
}

}  // namespace engine
