/*
 * Turns meshes and text into draw commands at the end of the frame's list, so the order of calls
 * is the order of painting.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::AddTriangles(Mesh2D mesh, std::filesystem::path image, const void* source)
{
    if (mesh.Empty()) return;
    DrawCommand& command = _commands.emplace_back();
    command.kind = DrawKind::Triangles;
    command.mesh = std::move(mesh);
    command.image = std::move(image);
    command.source = source;
}

void DrawList::AddText(TextDraw text, const void* source)
{
    // Empty, sizeless or fully transparent text would paint nothing, so no command is stored.
    if (text.text.empty() || text.pixelSize <= 0.0f || text.color.a <= 0.0f) return;
    DrawCommand& command = _commands.emplace_back();
    command.kind = DrawKind::Text;
    command.text = std::move(text);
    command.source = source;
}

}  // namespace engine
