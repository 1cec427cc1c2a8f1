/*
 * Places a string at the object's projected position and queues it on the context's draw list as
 * text, not as a mesh. ShownText feeds both Draw and Bounds, so hidden tags add no width.
 */
#include "engine/render/TextLabel.h"

#include "engine/render/RenderContext.h"
#include "engine/render/RichText.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

namespace {

float PivotX(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left:
        return 0.0f;
    case TextAlignment::Right:
        return 1.0f;
    case TextAlignment::Center:
        break;
    }
    return 0.5f;
}

}  // namespace

void TextLabel::Reflect(Fields& f)
{
    Renderer::Reflect(f);
    f("_text", _text)("_color", _color)("_fontSize", _fontSize)("_alignment", _alignment)("_richText", _richText);
}

std::string TextLabel::ShownText() const
{
    return _richText ? StripRichTextTags(_text) : _text;
}

engine::Bounds TextLabel::Bounds() const
{
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const float height = _fontSize * std::fabs(scale.y);
    // size() counts bytes, so a two-byte UTF-8 character counts twice in this estimate.
    const float width = 0.55f * _fontSize * std::fabs(scale.x) * static_cast<float>(ShownText().size());
    const float pivot = PivotX(_alignment);
    // Shifts the centre so the box fits the alignment: four letters at size 1 are 2.2 wide, and
    // left-aligned the centre moves by +1.1.
    return engine::Bounds(t.Position() + Vector3((0.5f - pivot) * width, 0.0f, 0.0f), Vector3(width, height, 0.0f));
}

void TextLabel::Draw(RenderContext& context)
{
    const Transform& t = GetTransform();
    const auto anchor = context.Project(t.Position());
    if (!anchor) return;
    TextDraw text;
    text.text = ShownText();
    text.pixelSize = _fontSize * std::fabs(t.LossyScale().y) * context.PixelsPerUnitAt(t.Position());
    text.color = _color * MaterialColor();
    text.position = *anchor;
    text.pivot = {PivotX(_alignment), 0.5f};
    // The same fraction places the whole block about the anchor and aligns the lines within it.
    text.lineAlignment = PivotX(_alignment);
    text.rotationDegrees = t.EulerAngles().z;
    context.List().AddText(std::move(text), this);
}

}  // namespace engine
