#pragma once
// TextLabel: text in the world, drawn at its object's position facing the camera.
// `_fontSize` is the height of a line in world units (times the object's scale);
// rich-text tags are hidden when `_richText` is on.

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextLabel : public Renderer {
public:
    // The text, its colour, line height (world units) and alignment about the position.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    // The text as shown (tags removed when rich text is on).
    std::string ShownText() const;

    // An estimate from the character count (the font is not consulted).
    engine::Bounds Bounds() const override;
    void Draw(RenderContext& context) override;
    void Reflect(Fields& f) override;

private:
    std::string _text;
    engine::Color _color = engine::Color::White();
    float _fontSize = 1.0f;
    TextAlignment _alignment = TextAlignment::Center;
    bool _richText = true;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAlignment, {"Left", engine::TextAlignment::Left},
                  {"Center", engine::TextAlignment::Center}, {"Right", engine::TextAlignment::Right});
