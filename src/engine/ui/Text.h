#pragma once
// Text: interface text in DejaVu Sans, placed in its rectangle by `_alignment` and
// wrapped at the rectangle's width when `_wrap` is on. `_fontSize` is in reference
// pixels (scaled by the canvas like everything else); rich-text tags are hidden when
// `_richText` is on. Text does not catch the pointer unless `_raycastTarget` is set.

#include "engine/scene/FieldCodec.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    // Text does not catch the pointer by default.
    Text() : Graphic(false) {}

    // The text, its size in reference pixels, its place in the rectangle, rich-text tags.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool IsRichText() const { return _richText; }
    void SetRichText(bool richText) { _richText = richText; }

    // The text as shown (tags removed when rich text is on).
    std::string ShownText() const;

    void DrawScreen(DrawList& list, float alpha) override;
    void Reflect(Fields& f) override;

private:
    std::string _text;
    float _fontSize = 40.0f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _richText = true;
    bool _wrap = true;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft},
                  {"UpperCenter", engine::TextAnchor::UpperCenter}, {"UpperRight", engine::TextAnchor::UpperRight},
                  {"MiddleLeft", engine::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                  {"MiddleRight", engine::TextAnchor::MiddleRight}, {"LowerLeft", engine::TextAnchor::LowerLeft},
                  {"LowerCenter", engine::TextAnchor::LowerCenter}, {"LowerRight", engine::TextAnchor::LowerRight});
