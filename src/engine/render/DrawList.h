#pragma once
// DrawList: one frame's drawing, in logical screen pixels (origin bottom left, y up),
// in the order things are painted. The scene builds it without touching SDL; a back end
// (SdlDrawBackend) paints it, and tests inspect it.

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh2D.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class DrawKind { Triangles, Text };

// A line or block of text. `position` is the point of the text's box given by `pivot`
// (fractions of the box: (0, 0) bottom left, (0.5, 0.5) centre); the box turns by
// `rotationDegrees` (counter-clockwise) about that point.
struct TextDraw {
    std::string text;
    float pixelSize = 16.0f;  // the font's size in logical pixels
    Color color = Color::White();
    Vector2 position;
    Vector2 pivot{0.5f, 0.5f};
    float rotationDegrees = 0.0f;
    float wrapWidth = 0.0f;  // logical pixels; 0 does not wrap
    float lineAlignment = 0.5f;  // 0 left, 0.5 centre, 1 right, for wrapped lines
};

struct DrawCommand {
    DrawKind kind = DrawKind::Triangles;
    Mesh2D mesh;  // Triangles: positions in screen pixels
    std::filesystem::path image;  // Triangles: a picture file, or empty for flat colour
    TextDraw text;  // Text
    const void* source = nullptr;  // who drew it (for tests and debugging)
};

class DrawList {
public:
    // Empties the list for a new frame (and resets the clear colour).
    void Clear()
    {
        _commands.clear();
        _clearColor = Color(0.1f, 0.1f, 0.12f, 1.0f);
    }
    // The colour the frame starts from.
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }

    // Appends triangles (screen pixels). Empty meshes are dropped.
    void AddTriangles(Mesh2D mesh, std::filesystem::path image = {}, const void* source = nullptr);
    void AddText(TextDraw text, const void* source = nullptr);

    // The commands in painting order.
    const std::vector<DrawCommand>& Commands() const { return _commands; }

private:
    std::vector<DrawCommand> _commands;
    Color _clearColor{0.1f, 0.1f, 0.12f, 1.0f};
};

}  // namespace engine
