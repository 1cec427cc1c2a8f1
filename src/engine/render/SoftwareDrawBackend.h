#pragma once
// SoftwareDrawBackend: paints a DrawList into a 32-bit ARGB surface with our own
// SoftwareRasterizer (offscreen frames and screenshots), the same picture SDL's software
// renderer makes of it: corners on whole pixels (cut towards zero), upright rectangles of
// one colour (two triangles in a row sharing two corners) filled as rectangles, pictures on
// such rectangles copied, other triangles filled or textured by the rasteriser; flat shapes
// get the fading rims of EdgeFeather. Pictures and text surfaces are cached for the back
// end's lifetime.
//
// A frame is first taken apart into the rasteriser's primitives (in order, with the clip
// each is painted under), each listed in the strips of rows (kStripRows high) it touches;
// then the threads of a small pool take pieces of rows one by one, the busiest first, and
// paint the primitives of a piece in order, clipped to its rows. A piece is a strip, or
// part of one where many primitives crowd (characters walking along one band of the
// screen), so that no piece holds up the others. Every pixel sees the same operations in
// the same order as in one pass, so the picture is the same whatever the number of threads.

#include "engine/core/WorkerPool.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextCache.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <vector>

namespace engine {

class SoftwareDrawBackend : public DrawBackend {
public:
    // Paints into `surface` (ARGB8888; not owned, it must outlive the back end), text in
    // `fontFile`, on `threads` threads (0: one per hardware thread, at most 8).
    SoftwareDrawBackend(SDL_Surface* surface, std::filesystem::path fontFile, int threads = 0);
    ~SoftwareDrawBackend() override;
    SoftwareDrawBackend(const SoftwareDrawBackend&) = delete;
    SoftwareDrawBackend& operator=(const SoftwareDrawBackend&) = delete;

    void Execute(const DrawList& list, const Viewport& viewport) override;
    void Paint(const DrawCommand& command, const Viewport& viewport) override;

    // Threads a frame is painted on.
    int Threads() const { return _pool.Size(); }
    // Rows of a strip, and of the smallest piece a busy strip is cut into.
    static constexpr int kStripRows = 32;
    static constexpr int kPieceRows = 8;

private:
    // One rasteriser call, waiting to be painted.
    struct Primitive {
        enum class Kind : std::uint8_t { Clip, Rect, Triangle, Texture, Blit } kind = Kind::Clip;
        bool flag = false;  // Rect, Triangle: blended
        int top = 0, bottom = 0;  // the rows it may touch, [top, bottom), within the surface
        int image = -1;  // Texture, Blit: in the recorder's images
        SDL_Point points[3]{};  // corners; Rect, Clip: {x, y}, {w, h}; Blit: the target
        SDL_Color colors[3]{};  // Rect, Blit: colors[0]
    };
    // A picture a primitive reads, and its texel points (Blit: the source as {x, y}, {w, h}).
    struct ImageUse {
        RasterImage image;
        SDL_Point texels[3]{};
    };
    // What a command needs from the back end's caches, looked up before it is recorded.
    struct Lookup {
        const RasterImage* picture = nullptr;
        const TextCache::Entry* text = nullptr;
        bool skip = false;  // its picture or text cannot be drawn
    };

    // Takes commands apart into primitives, each listed in the strips of rows it touches.
    // A frame's commands are split between several, in order, recorded on several threads
    // at once: each on cache lines of its own.
    class alignas(64) Recorder {
    public:
        explicit Recorder(SDL_Rect whole);
        void SetClip(const SDL_Rect* clip);
        void FillRect(SDL_Rect rect, SDL_Color color, bool blend);
        void Record(const DrawCommand& command, const Lookup& lookup, const Viewport& viewport);
        void Forget();
        bool Empty() const { return _primitives.empty(); }
        // Primitives listed in a strip.
        std::size_t StripSize(int strip) const { return _strips[static_cast<std::size_t>(strip)].size(); }
        // Paints the primitives of `strip` that touch `rows` (rows of that strip).
        void PaintStrip(SoftwareRasterizer& raster, int strip, SDL_Rect rows) const;

    private:
        Primitive& Add(Primitive::Kind kind, int top, int bottom);
        ImageUse& AddImage(const RasterImage& image, int& index);
        void PaintTriangles(const DrawCommand& command, const RasterImage* image, const Viewport& viewport);
        void PaintText(const TextDraw& text, const TextCache::Entry& entry, const Viewport& viewport);
        // Triangles in output pixels, as SDL's software renderer takes them apart.
        void Geometry(const RasterImage* image, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices, bool blend);
        void Triangle(const RasterImage* image, const std::vector<SDL_Vertex>& vertices, const int corner[3],
                      bool blend);
        // A rectangle found in two triangles: A its top left corner, B its bottom right one.
        void Rectangle(const RasterImage* image, const SDL_Vertex& a, const SDL_Vertex& b);
        void FillTriangle(const SDL_Point corners[3], const SDL_Color colors[3], bool blend);
        void TextureTriangle(const RasterImage& image, const SDL_Point texels[3], const SDL_Point corners[3],
                             const SDL_Color colors[3]);
        void Blit(const RasterImage& image, SDL_Rect source, SDL_Rect target, SDL_Color modulate);

        SDL_Rect _whole;
        SDL_Rect _clip;
        std::vector<Primitive> _primitives;
        std::vector<ImageUse> _images;
        std::vector<std::vector<std::uint32_t>> _strips;  // primitives (indices) touching each strip
        std::vector<SDL_Vertex> _vertices;
        std::vector<SDL_Vertex> _rimVertices;
        std::vector<int> _rimIndices;
    };

    // A picture as 32-bit ARGB, or none when it cannot be loaded.
    const RasterImage* Picture(const std::filesystem::path& file);
    Lookup Look(const DrawCommand& command, const Viewport& viewport);
    // Rows of one strip, painted by one thread at a time.
    struct Piece {
        int strip = 0;
        SDL_Rect rows{};
        std::size_t weight = 0;  // primitives listed, for the busiest-first order
    };
    // Paints what was recorded, piece by piece, and forgets it.
    void Flush();
    void CutPieces();
    void PaintPieces(int thread);

    SDL_Rect _whole;
    WorkerPool _pool;
    std::vector<Recorder> _recorders;  // one per thread
    // A thread's rasteriser, on cache lines of its own (its clip changes often).
    struct alignas(64) ThreadRaster {
        SoftwareRasterizer raster;
    };
    std::vector<ThreadRaster> _rasters;  // one per thread
    std::vector<Lookup> _lookups;  // of the frame's commands
    std::vector<std::size_t> _splits;  // the first command of each recorder, and the end
    const DrawList* _list = nullptr;  // being recorded
    const Viewport* _viewport = nullptr;
    int _strips = 0;
    std::vector<Piece> _pieces;
    std::atomic<std::size_t> _nextPiece{0};
    std::atomic<std::size_t> _nextRun{0};
    TextCache _text;
    // A loaded picture (surface null when it could not be loaded) and its pixels.
    struct LoadedPicture {
        SDL_Surface* surface = nullptr;
        RasterImage image;
    };
    std::map<std::filesystem::path, LoadedPicture> _pictures;
};

}  // namespace engine
