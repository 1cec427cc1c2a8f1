/*
 * Paints a DrawList into a surface's pixels on the CPU, spread over a pool of threads. Look first
 * finds each command's picture or text surface on the calling thread; Recorders then turn runs of
 * commands into simple primitives, listed by the horizontal strips of the surface they touch.
 * Flush cuts the strips into pieces of rows, and the threads replay the primitives piece by piece.
 * The order of the commands survives because the runs are consecutive and each piece replays the
 * recorders in order. Recorded primitives point into cached surfaces, so these must stay alive
 * until Flush has painted them.
 */
#include "engine/render/SoftwareDrawBackend.h"

#include "engine/core/Log.h"
#include "engine/render/EdgeFeather.h"

#include <SDL2/SDL_image.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kRimWidth = 1.0f;  // output pixels
constexpr int kMaxThreads = 8;  // painting a frame, by default
constexpr std::size_t kPiecesPerThread = 3;  // a strip busier than its share of these is cut
constexpr std::size_t kRunsPerThread = 4;  // runs of commands to record, taken by the next thread free

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// An output coordinate on the pixel grid: cut towards zero, and kept far from overflowing.
int ToPixel(float value)
{
    return static_cast<int>(std::clamp(value, -1.0e7f, 1.0e7f));
}

// A view, not a copy: the surface must outlive it. The pitch is in bytes and the pixels take 4
// bytes each, so the quotient is the step between rows in pixels, which padding can make larger
// than the width.
RasterImage ImageOf(const SDL_Surface* surface)
{
    return {static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

// Two triangles in a row that share two corners and make an upright rectangle: its top
// left corner `a` and bottom right corner `b` (vertex indices). False when they do not.
bool FindRectangle(const std::vector<SDL_Vertex>& v, const int prev[3], const int k[3], int& a, int& b)
{
    // Corners are matched by index, not by position: two vertices at the same place with different
    // indices do not count as shared.
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        if (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]) ++shared;
    }
    if (shared != 2) return false;
    auto at = [&](int i) { return v[static_cast<std::size_t>(i)].position; };
    const SDL_FPoint p0 = at(k[0]), p1 = at(k[1]), p2 = at(k[2]);
    // With y growing downwards, the top left corner has the smallest x and y and the bottom right
    // one the largest. For a triangle that is no half of an upright rectangle these picks are mere
    // candidates, which the corner test below can still turn down.
    if (p0.x <= p1.x && p0.y <= p1.y) {
        a = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
    } else {
        a = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
    }
    if (p0.x >= p1.x && p0.y >= p1.y) {
        b = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
    } else {
        b = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
    }
    const int c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
    const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
    const SDL_FPoint pa = at(a), pb = at(b);
    // A remaining corner takes its x from one end of the diagonal and its y from the other: with a
    // at (10, 20) and b at (30, 50) it must be at (10, 50) or (30, 20). The comparison is exact,
    // so a slightly turned shape stays two triangles.
    auto cornerOk = [&](SDL_FPoint pc) { return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x); };
    if (!cornerOk(at(c)) || !cornerOk(at(c2))) return false;
    // A rectangle is painted in the one colour of `a`, so a gradient across its corners has to
    // stay with the triangles.
    const SDL_Color col = v[static_cast<std::size_t>(a)].color;
    return SameColor(col, v[static_cast<std::size_t>(b)].color) &&
           SameColor(col, v[static_cast<std::size_t>(c)].color) &&
           SameColor(col, v[static_cast<std::size_t>(c2)].color);
}

}  // namespace

// The rasterizers keep the surface's pixel pointer, size and pitch from here on, so the surface
// must stay as it is for as long as this object paints. Its pixels are taken as 32-bit values. A
// height that is no multiple of kStripRows gets one shorter strip at the end.
SoftwareDrawBackend::SoftwareDrawBackend(SDL_Surface* surface, std::filesystem::path fontFile, int threads)
    : _whole{0, 0, surface->w, surface->h},
      _pool(threads > 0 ? threads : WorkerPool::DefaultParts(kMaxThreads)),
      _strips(std::max((surface->h + kStripRows - 1) / kStripRows, 0)),
      _text(nullptr, std::move(fontFile))
{
    const auto count = static_cast<std::size_t>(_pool.Size());
    // Several runs per thread let a thread that drew light commands fetch another one: 8 threads
    // get 32 recorders. A single thread has nothing to share out and needs just one.
    const std::size_t runs = count == 1 ? 1 : count * kRunsPerThread;
    _recorders.reserve(runs);
    for (std::size_t i = 0; i < runs; ++i) _recorders.emplace_back(_whole);
    _rasters.reserve(count);
    // One rasterizer per thread over the same pixels: the clip is set on the rasterizer while
    // painting, so two threads cannot use the same one.
    for (std::size_t i = 0; i < count; ++i) {
        _rasters.push_back({SoftwareRasterizer(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                                               surface->pitch / 4)});
    }
    // Run p covers the commands from _splits[p] up to _splits[p + 1], which takes one boundary
    // more than there are runs.
    _splits.resize(runs + 1);
}

SoftwareDrawBackend::~SoftwareDrawBackend()
{
    for (auto& [file, picture] : _pictures) {
        if (picture.surface != nullptr) SDL_FreeSurface(picture.surface);
    }
}

// Loads a picture on its first use and keeps it until the destructor. The returned pointer stays
// valid while more pictures are added, because a std::map does not move its elements; _lookups
// depends on that.
const RasterImage* SoftwareDrawBackend::Picture(const std::filesystem::path& file)
{
    if (const auto it = _pictures.find(file); it != _pictures.end()) {
        return it->second.surface != nullptr ? &it->second.image : nullptr;
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // Converted to 32-bit ARGB, since ImageOf reads the pixels as 32-bit values.
    SDL_Surface* surface = loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    // A failed load is stored too, with a null surface, so the file is not tried again and the
    // warning appears once instead of every frame.
    LoadedPicture& picture = _pictures[file];
    picture.surface = surface;
    if (surface == nullptr) {
        Log::Warning("cannot draw the picture '{}': {}", file.string(), IMG_GetError());
        return nullptr;
    }
    picture.image = ImageOf(surface);
    return &picture.image;
}

// Finds what a command needs from the caches. It may change both of them, so it runs on the
// calling thread and never inside the pool's work.
SoftwareDrawBackend::Lookup SoftwareDrawBackend::Look(const DrawCommand& command, const Viewport& viewport)
{
    Lookup lookup;
    if (command.kind == DrawKind::Triangles) {
        if (!command.image.empty()) {
            lookup.picture = Picture(command.image);
            // A mesh whose picture cannot be had is left out altogether; with just a null picture
            // it would be painted as a flat shape.
            lookup.skip = lookup.picture == nullptr;
        }
        return lookup;
    }
    const TextDraw& text = command.text;
    // Text is made at its final size on the output: 14 at a scale of 1.5 is looked up at 21
    // pixels, so PaintText needs no scaling.
    const int pixelSize = static_cast<int>(std::lround(text.pixelSize * viewport.scale));
    const int wrap = static_cast<int>(std::lround(text.wrapWidth * viewport.scale));
    lookup.text = _text.Get(text.text, pixelSize, wrap, text.lineAlignment);
    lookup.skip = lookup.text == nullptr || lookup.text->surface == nullptr;
    return lookup;
}

// The background and the viewport's clip go into the first recorder, which is replayed before the
// others. That clip stays in force there after the frame, and a later Paint records under it.
void SoftwareDrawBackend::Execute(const DrawList& list, const Viewport& viewport)
{
    Recorder& first = _recorders.front();
    first.SetClip(nullptr);
    const Color clear = list.ClearColor();
    const SDL_Rect area = viewport.Area();
    // Black bars round the viewport (none when it fills the surface).
    SDL_Rect covered{};
    // On a 1920 by 1080 surface, a viewport 1440 wide covers only a part and the whole surface is
    // blackened first. A viewport reaching past every edge covers it all and skips this.
    if (!SDL_IntersectRect(&area, &_whole, &covered) || !SDL_RectEquals(&covered, &_whole)) {
        first.FillRect(_whole, SDL_Color{0, 0, 0, 255}, false);
    }
    first.FillRect(area, SDL_Color{ColorChannel(clear.r), ColorChannel(clear.g), ColorChannel(clear.b), 255}, false);
    first.SetClip(&area);

    // Pictures and text are looked up first, here: the caches are not shared. A new string
    // may push older surfaces out of the text cache; then what uses them is painted first,
    // and the frame is recorded on this thread.
    const auto& commands = list.Commands();
    _lookups.clear();
    bool alone = _pool.Size() == 1;
    for (const DrawCommand& command : commands) {
        // Asked before Look, because looking up is what could drop a surface that an earlier entry
        // of _lookups still points to. The entries made so far stay valid, and the single-threaded
        // path goes on from them.
        if (command.kind == DrawKind::Text && _text.Full()) {
            alone = true;
            break;
        }
        _lookups.push_back(Look(command, viewport));
    }
    if (alone) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (i >= _lookups.size()) {
                // Here every command before this one is already recorded, so Flush paints all that
                // uses the present surfaces before Look may drop one. Recording then continues
                // under the same clip.
                if (commands[i].kind == DrawKind::Text && _text.Full()) Flush();
                _lookups.push_back(Look(commands[i], viewport));
            }
            first.Record(commands[i], _lookups[i], viewport);
        }
        Flush();
        return;
    }
    // The commands split into runs of about the same number of triangles, a few per thread,
    // each recorded under the viewport's clip by the next thread free.
    std::size_t total = 0;
    // The extra 16 gives weight to commands with few or no indices, such as text.
    for (const DrawCommand& command : commands) total += command.mesh.indices.size() + 16;
    const std::size_t parts = _recorders.size();
    std::size_t at = 0, done = 0;
    _splits[0] = 0;
    for (std::size_t part = 1; part < parts; ++part) {
        // 16 commands of 84 indices weigh 100 each, 1600 in all; with 8 runs the targets are 200,
        // 400 and so on, and each run gets two commands. One huge command can pass several targets
        // at once, which leaves the runs after it empty.
        const std::size_t target = total * part / parts;
        while (at < commands.size() && done < target) done += commands[at++].mesh.indices.size() + 16;
        _splits[part] = at;
    }
    _splits[parts] = commands.size();
    _list = &list;
    _viewport = &viewport;
    _nextRun.store(0, std::memory_order_relaxed);
    // Which thread takes a run does not matter: run p goes into recorder p, so each recorder is
    // filled by one thread and the painting order is fixed by p. The counter only hands out
    // distinct numbers, for which relaxed order is enough.
    auto record = [this, &area, parts](int) {
        for (auto p = _nextRun.fetch_add(1, std::memory_order_relaxed); p < parts;
             p = _nextRun.fetch_add(1, std::memory_order_relaxed)) {
            Recorder& recorder = _recorders[p];
            // Recorder 0 already holds the background and the viewport's clip. The others may
            // still have a clip from an earlier frame.
            if (p > 0) recorder.SetClip(&area);
            const auto& all = _list->Commands();
            for (std::size_t i = _splits[p]; i < _splits[p + 1]; ++i) recorder.Record(all[i], _lookups[i], *_viewport);
        }
    };
    // The lambda and the pointers it reads live only for this call, so the code relies on Run
    // returning after all threads have finished.
    _pool.Run(record);
    _list = nullptr;
    _viewport = nullptr;
    Flush();
}

// Paints one command at once, over what is there and under the clip the first recorder last had:
// the viewport of the latest Execute, or the whole surface before any.
void SoftwareDrawBackend::Paint(const DrawCommand& command, const Viewport& viewport)
{
    const Lookup lookup = Look(command, viewport);
    _recorders.front().Record(command, lookup, viewport);
    Flush();
}

// Paints what has been recorded and empties the recorders. The pieces have to be cut after the
// last Record, as their weights count the primitives listed, and Forget must wait until the
// painting is over.
void SoftwareDrawBackend::Flush()
{
    if (std::all_of(_recorders.begin(), _recorders.end(), [](const Recorder& r) { return r.Empty(); })) return;
    CutPieces();
    _nextPiece.store(0, std::memory_order_relaxed);
    auto paint = [this](int thread) { PaintPieces(thread); };
    _pool.Run(paint);
    for (Recorder& recorder : _recorders) recorder.Forget();
}

// Fills _pieces with areas of rows that do not overlap and together cover the surface. The weight
// of a strip is the number of primitives listed for it, an estimate that ignores how large they
// are.
void SoftwareDrawBackend::CutPieces()
{
    _pieces.clear();
    std::size_t total = 0;
    for (int strip = 0; strip < _strips; ++strip) {
        Piece piece;
        piece.strip = strip;
        const int top = strip * kStripRows;
        // The last strip may be cut short by the end of the surface.
        piece.rows = SDL_Rect{_whole.x, top, _whole.w, std::min(kStripRows, _whole.h - top)};
        for (const Recorder& recorder : _recorders) piece.weight += recorder.StripSize(strip);
        total += piece.weight;
        _pieces.push_back(piece);
    }
    if (_pool.Size() == 1) return;
    // A strip with more than its share of the work is cut into pieces of rows.
    const std::size_t share =
        std::max<std::size_t>(total / (static_cast<std::size_t>(_pool.Size()) * kPiecesPerThread), 1);
    const std::size_t strips = _pieces.size();
    for (std::size_t i = 0; i < strips; ++i) {
        // A copy, because the first cut overwrites this element and push_back may move the whole
        // vector. `strips` was taken beforehand, so the pieces appended here are not cut again.
        const Piece whole = _pieces[i];
        const int cuts = static_cast<int>(std::min<std::size_t>((whole.weight + share - 1) / share,
                                                                static_cast<std::size_t>(kStripRows / kPieceRows)));
        if (cuts <= 1) continue;
        // Rounded up so the cuts cover all rows: 10 rows in 4 cuts become 3, 3, 3 and 1. A short
        // strip can end up with fewer pieces than `cuts`.
        const int rows = (whole.rows.h + cuts - 1) / cuts;
        const int end = whole.rows.y + whole.rows.h;
        for (int top = whole.rows.y; top < end; top += rows) {
            Piece piece = whole;
            piece.rows.y = top;
            piece.rows.h = std::min(rows, end - top);
            piece.weight = whole.weight / static_cast<std::size_t>(cuts);
            if (top == whole.rows.y) {
                _pieces[i] = piece;
            } else {
                _pieces.push_back(piece);
            }
        }
    }
    // Heaviest first, so the light pieces are left to fill the gaps at the end and no thread
    // starts a long one last. The rows do not overlap, so the order has no effect on the picture.
    std::stable_sort(_pieces.begin(), _pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.weight > b.weight; });
}

// Runs on each thread of the pool until no piece is left. Threads write to different rows, so the
// pixels need no lock.
void SoftwareDrawBackend::PaintPieces(int thread)
{
    SoftwareRasterizer& raster = _rasters[static_cast<std::size_t>(thread)].raster;
    for (std::size_t i = _nextPiece.fetch_add(1, std::memory_order_relaxed); i < _pieces.size();
         i = _nextPiece.fetch_add(1, std::memory_order_relaxed)) {
        const Piece& piece = _pieces[i];
        // The recorders hold consecutive runs of commands; replaying them in this order keeps
        // later commands on top.
        for (const Recorder& recorder : _recorders) recorder.PaintStrip(raster, piece.strip, piece.rows);
    }
}

SoftwareDrawBackend::Recorder::Recorder(SDL_Rect whole)
    : _whole(whole),
      _clip(whole),
      _strips(static_cast<std::size_t>(std::max((whole.h + kStripRows - 1) / kStripRows, 0)))
{}

// The clip rectangle is kept, so the next batch goes on under it; Add writes it out again.
void SoftwareDrawBackend::Recorder::Forget()
{
    _primitives.clear();
    _images.clear();
    for (auto& strip : _strips) strip.clear();
}

// Changes the clip for what is recorded from here on; null means the whole surface. It is recorded
// as a primitive with the position in points[0] and the size in points[1].
void SoftwareDrawBackend::Recorder::SetClip(const SDL_Rect* clip)
{
    _clip = clip == nullptr ? _whole : *clip;
    Primitive& p = Add(Primitive::Kind::Clip, 0, 0);
    p.points[0] = {_clip.x, _clip.y};
    p.points[1] = {_clip.w, _clip.h};
}

// Appends a primitive covering the rows from `top` up to, not including, `bottom`, and lists it
// for the strips it touches. The reference is good only until the next Add, which may move the
// vector.
SoftwareDrawBackend::Primitive& SoftwareDrawBackend::Recorder::Add(Primitive::Kind kind, int top, int bottom)
{
    // Each batch starts under the clip in force.
    if (_primitives.empty() && kind != Primitive::Kind::Clip) {
        // A rasterizer may still carry the clip of another piece, so a batch that begins without a
        // clip gets one as primitive 0, listed for every strip.
        for (auto& strip : _strips) strip.push_back(0);
        Primitive& clip = _primitives.emplace_back();
        clip.points[0] = {_clip.x, _clip.y};
        clip.points[1] = {_clip.w, _clip.h};
    }
    const auto index = static_cast<std::uint32_t>(_primitives.size());
    if (kind == Primitive::Kind::Clip) {
        // A clip matters to every strip, whatever its rows: each strip is replayed by itself and
        // must see all changes of the clip.
        for (auto& strip : _strips) strip.push_back(index);
    } else if (bottom > 0 && top < _whole.h) {
        // Only the strips it touches list it (none when it misses the surface's rows).
        const int first = std::max(top, 0) / kStripRows;
        // `bottom` is the row after the last, hence the - 1. If strips had 32 rows, a primitive
        // from row 30 to 64 would go to strips 0 and 1, not 2.
        const int last = (std::min(bottom, _whole.h) - 1) / kStripRows;
        for (int s = first; s <= last; ++s) _strips[static_cast<std::size_t>(s)].push_back(index);
    }
    Primitive& p = _primitives.emplace_back();
    p.kind = kind;
    // Kept for PaintStrip, which skips primitives outside its rows. A clip has 0 for both and is
    // exempt from that test.
    p.top = std::clamp(top, 0, _whole.h);
    p.bottom = std::clamp(bottom, 0, _whole.h);
    return p;
}

// Pictures sit in a list of their own, and a primitive refers to its entry by index, which stays
// right when the list grows; the returned reference does not.
SoftwareDrawBackend::ImageUse& SoftwareDrawBackend::Recorder::AddImage(const RasterImage& image, int& index)
{
    index = static_cast<int>(_images.size());
    ImageUse& use = _images.emplace_back();
    use.image = image;
    return use;
}

void SoftwareDrawBackend::Recorder::FillRect(SDL_Rect rect, SDL_Color color, bool blend)
{
    // A negative height counts as none, so `bottom` never lies above `top`.
    Primitive& p = Add(Primitive::Kind::Rect, rect.y, rect.y + std::max(rect.h, 0));
    p.flag = blend;
    p.points[0] = {rect.x, rect.y};
    p.points[1] = {rect.w, rect.h};
    p.colors[0] = color;
}

void SoftwareDrawBackend::Recorder::FillTriangle(const SDL_Point corners[3], const SDL_Color colors[3], bool blend)
{
    const int top = std::min({corners[0].y, corners[1].y, corners[2].y});
    const int bottom = std::max({corners[0].y, corners[1].y, corners[2].y});
    if (top == bottom) return;  // no area
    Primitive& p = Add(Primitive::Kind::Triangle, top, bottom);
    p.flag = blend;
    std::copy(corners, corners + 3, p.points);
    std::copy(colors, colors + 3, p.colors);
}

void SoftwareDrawBackend::Recorder::TextureTriangle(const RasterImage& image, const SDL_Point texels[3],
                                                    const SDL_Point corners[3], const SDL_Color colors[3])
{
    const int top = std::min({corners[0].y, corners[1].y, corners[2].y});
    const int bottom = std::max({corners[0].y, corners[1].y, corners[2].y});
    if (top == bottom) return;  // no area
    int index = 0;
    // `use` stays valid across the Add below, since pictures and primitives are in separate
    // vectors.
    ImageUse& use = AddImage(image, index);
    std::copy(texels, texels + 3, use.texels);
    Primitive& p = Add(Primitive::Kind::Texture, top, bottom);
    p.image = index;
    std::copy(corners, corners + 3, p.points);
    std::copy(colors, colors + 3, p.colors);
}

void SoftwareDrawBackend::Recorder::Blit(const RasterImage& image, SDL_Rect source, SDL_Rect target, SDL_Color modulate)
{
    int index = 0;
    ImageUse& use = AddImage(image, index);
    // A blit needs no triangle corners, so the first two texels hold the source's position and
    // size, and the points do the same for the target.
    use.texels[0] = {source.x, source.y};
    use.texels[1] = {source.w, source.h};
    Primitive& p = Add(Primitive::Kind::Blit, target.y, target.y + std::max(target.h, 0));
    p.image = index;
    p.points[0] = {target.x, target.y};
    p.points[1] = {target.w, target.h};
    p.colors[0] = modulate;
}

// Replays one strip's primitives in the order they were recorded, limited to `rows`, which may be
// just a part of the strip. It changes nothing in the recorder, so several threads can replay the
// same one.
void SoftwareDrawBackend::Recorder::PaintStrip(SoftwareRasterizer& raster, int strip, SDL_Rect rows) const
{
    const int top = rows.y, bottom = rows.y + rows.h;
    for (const std::uint32_t index : _strips[static_cast<std::size_t>(strip)]) {
        const Primitive& p = _primitives[index];
        if (p.kind != Primitive::Kind::Clip && (p.bottom <= top || p.top >= bottom)) continue;
        switch (p.kind) {
        case Primitive::Kind::Clip: {
            const SDL_Rect clip{p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y};
            SDL_Rect inStrip{};
            // Each clip is narrowed to the piece's rows, which is what keeps a thread out of the
            // rows of the others. With no overlap an empty rectangle is set instead of whatever
            // the failed intersection left behind.
            if (!SDL_IntersectRect(&clip, &rows, &inStrip)) inStrip = SDL_Rect{};
            raster.SetClip(&inStrip);
            break;
        }
        case Primitive::Kind::Rect:
            raster.FillRect(SDL_Rect{p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y}, p.colors[0], p.flag);
            break;
        case Primitive::Kind::Triangle:
            raster.FillTriangle(p.points, p.colors, p.flag);
            break;
        case Primitive::Kind::Texture: {
            const ImageUse& use = _images[static_cast<std::size_t>(p.image)];
            raster.TextureTriangle(use.image, use.texels, p.points, p.colors);
            break;
        }
        case Primitive::Kind::Blit: {
            const ImageUse& use = _images[static_cast<std::size_t>(p.image)];
            raster.Blit(use.image, SDL_Rect{use.texels[0].x, use.texels[0].y, use.texels[1].x, use.texels[1].y},
                        SDL_Rect{p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y}, p.colors[0]);
            break;
        }
        }
    }
}

void SoftwareDrawBackend::Recorder::Record(const DrawCommand& command, const Lookup& lookup, const Viewport& viewport)
{
    // Past this point text commands have an entry with a surface, because Look marks those without
    // one as skipped.
    if (lookup.skip) return;
    if (command.kind == DrawKind::Triangles) {
        PaintTriangles(command, lookup.picture, viewport);
    } else {
        PaintText(command.text, *lookup.text, viewport);
    }
}

void SoftwareDrawBackend::Recorder::PaintTriangles(const DrawCommand& command, const RasterImage* image,
                                                   const Viewport& viewport)
{
    _vertices.clear();
    _vertices.reserve(command.mesh.vertices.size());
    // Only a flat mesh with full alpha at each corner can be written without blending; one
    // translucent corner makes the whole mesh blend.
    bool opaque = image == nullptr;
    bool invisible = true;
    for (const MeshVertex& v : command.mesh.vertices) {
        opaque = opaque && v.color.a >= 1.0f;
        SDL_Vertex out;
        out.position = viewport.ToOutput(v.position);
        out.color = SDL_Color{ColorChannel(v.color.r), ColorChannel(v.color.g), ColorChannel(v.color.b),
                              ColorChannel(v.color.a)};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        // Tested on the converted channel, so an alpha too faint for the 8-bit range counts as
        // none. A mesh without vertices also ends up as invisible.
        invisible = invisible && out.color.a == 0;
        _vertices.push_back(out);
    }
    // Blended at alpha 0 everywhere, it would leave every pixel as it is.
    if (invisible) return;
    Geometry(image, _vertices, command.mesh.indices, !opaque);
    if (image != nullptr) return;
    // Flat shapes get a one-pixel fading rim, which smooths their stair-stepped borders.
    _rimVertices.clear();
    _rimIndices.clear();
    AppendEdgeFeather(_vertices, command.mesh.indices, kRimWidth, _rimVertices, _rimIndices);
    // A rim's quads fade from the shape's alpha to 0, so none is one colour (or all of it
    // is transparent and leaves every pixel as it is): no rectangles to look for.
    for (std::size_t i = 0; i + 2 < _rimIndices.size(); i += 3) Triangle(nullptr, _rimVertices, &_rimIndices[i], true);
}

// Paints a list of triangles while holding one back in `prev`, to see whether the next completes a
// rectangle, which is filled in one go. For the indices 0 1 2, 0 2 3 the first is held, the second
// matches, and a single rectangle comes out.
void SoftwareDrawBackend::Recorder::Geometry(const RasterImage* image, const std::vector<SDL_Vertex>& vertices,
                                             const std::vector<int>& indices, bool blend)
{
    const int count = static_cast<int>(vertices.size());
    int prev[3] = {-1, -1, -1};
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
        // A triangle with an index outside the vertices is passed over; the held one stays for the
        // next.
        if (k[0] < 0 || k[0] >= count || k[1] < 0 || k[1] >= count || k[2] < 0 || k[2] >= count) continue;
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int a = 0, b = 0;
        if (FindRectangle(vertices, prev, k, a, b)) {
            Rectangle(image, vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)]);
            // -1 marks that nothing is held; a valid index is never negative. Both triangles are
            // used up, so the next one starts afresh.
            prev[0] = -1;
            continue;
        }
        Triangle(image, vertices, prev, blend);
        std::copy(k, k + 3, prev);
    }
    // The last triangle has no successor to pair with and is still waiting here.
    if (prev[0] != -1) Triangle(image, vertices, prev, blend);
}

void SoftwareDrawBackend::Recorder::Triangle(const RasterImage* image, const std::vector<SDL_Vertex>& vertices,
                                             const int corner[3], bool blend)
{
    SDL_Point points[3];
    SDL_Color colors[3];
    SDL_Point texels[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(corner[i])];
        points[i] = {ToPixel(v.position.x), ToPixel(v.position.y)};
        colors[i] = v.color;
        if (image != nullptr) {
            // Texture coordinates become texels: 0.5 in a picture 64 wide is 32. Without a picture
            // the texels stay unset and are not read.
            texels[i] = {ToPixel(v.tex_coord.x * static_cast<float>(image->width)),
                         ToPixel(v.tex_coord.y * static_cast<float>(image->height))};
        }
    }
    if (image != nullptr) {
        TextureTriangle(*image, texels, points, colors);
    } else {
        FillTriangle(points, colors, blend);
    }
}

void SoftwareDrawBackend::Recorder::Rectangle(const RasterImage* image, const SDL_Vertex& a, const SDL_Vertex& b)
{
    const float x = a.position.x, y = a.position.y, w = b.position.x - x, h = b.position.y - y;
    if (image != nullptr) {
        const float texW = static_cast<float>(image->width), texH = static_cast<float>(image->height);
        SDL_Rect source{static_cast<int>(a.tex_coord.x * texW), static_cast<int>(a.tex_coord.y * texH), 0, 0};
        // Measured from the start already cut to a whole texel: u from 0.25 to 0.75 in a picture
        // 64 wide gives x = 16 and w = 48 - 16 = 32.
        source.w = static_cast<int>(b.tex_coord.x * texW - static_cast<float>(source.x));
        source.h = static_cast<int>(b.tex_coord.y * texH - static_cast<float>(source.y));
        if (source.w > 0 && source.h > 0) {
            Blit(*image, source, SDL_Rect{ToPixel(x), ToPixel(y), ToPixel(w), ToPixel(h)}, a.color);
            return;
        }
        if (source.w != 0 && source.h != 0) return;  // a mirrored picture: not drawn
    }
    // A rectangle of exactly no size is dropped, but one 0.4 pixels wide is widened to 1 below, so
    // thin lines do not vanish. A picture whose source has no width or height also gets here and
    // is filled with the plain colour.
    if (w == 0.0f || h == 0.0f) return;
    FillRect(SDL_Rect{ToPixel(x), ToPixel(y), std::max(ToPixel(w), 1), std::max(ToPixel(h), 1)}, a.color, true);
}

void SoftwareDrawBackend::Recorder::PaintText(const TextDraw& text, const TextCache::Entry& entry,
                                              const Viewport& viewport)
{
    const RasterImage image = ImageOf(entry.surface);
    const SDL_Color color{ColorChannel(text.color.r), ColorChannel(text.color.g), ColorChannel(text.color.b),
                          ColorChannel(text.color.a)};
    const SDL_FPoint anchor = viewport.ToOutput(text.position);
    const float width = static_cast<float>(entry.width), height = static_cast<float>(entry.height);
    // The pivot is a fraction of the text's size with y counted from the bottom, turned here into
    // pixels from the top left: (0.5, 1) on a text of 100 by 20 is (50, 0), the middle of its top
    // edge.
    const SDL_FPoint pivot{text.pivot.x * width, (1.0f - text.pivot.y) * height};
    const float left = anchor.x - pivot.x, top = anchor.y - pivot.y;
    // Unturned text is copied pixel for pixel at its own size.
    if (std::fabs(text.rotationDegrees) < 0.01f || std::fabs(text.rotationDegrees - 360.0f) < 0.01f) {
        Blit(image, SDL_Rect{0, 0, entry.width, entry.height},
             SDL_Rect{ToPixel(left), ToPixel(top), entry.width, entry.height}, color);
        return;
    }
    // Turned about the pivot (counter-clockwise on the screen), as two textured triangles.
    const float radians = text.rotationDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    auto corner = [&](float dx, float dy) {
        const float ox = dx - pivot.x, oy = dy - pivot.y;
        // y grows downwards on the output, hence the signs: at 90 degrees the offset (10, 0)
        // becomes (0, -10), so what was to the right of the pivot is now above it.
        return SDL_Point{ToPixel(anchor.x + ox * c + oy * s), ToPixel(anchor.y - ox * s + oy * c)};
    };
    const SDL_Point points[4] = {corner(0, 0), corner(width, 0), corner(width, height), corner(0, height)};
    const SDL_Point texels[4] = {{0, 0}, {entry.width, 0}, {entry.width, entry.height}, {0, entry.height}};
    const SDL_Color colors[3] = {color, color, color};
    // Both triangles share the diagonal from corner 0 to corner 2 with the same rounded points and
    // texels, so the halves meet along one line.
    const SDL_Point first[3] = {points[0], points[1], points[2]}, firstTexels[3] = {texels[0], texels[1], texels[2]};
    const SDL_Point second[3] = {points[0], points[2], points[3]}, secondTexels[3] = {texels[0], texels[2], texels[3]};
    TextureTriangle(image, firstTexels, first, colors);
    TextureTriangle(image, secondTexels, second, colors);
}

}  // namespace engine
