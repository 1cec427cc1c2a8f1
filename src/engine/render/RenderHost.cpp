/*
 * Keeps one process-wide display target, a window or an offscreen surface, and paints frame draw
 * lists into it through a backend chosen when it is opened. Opening first releases the previous
 * target, then builds the new one and sets the mode last. Each present times the frame, executes
 * the list and lays the debug overlay on top. The state sits in a single struct that the static
 * functions share, so settings such as the overlay or font file can be made before a host is open.
 * Screenshots and pointer mapping use the same letterbox geometry as painting.
 */
#include "engine/render/RenderHost.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlDrawBackend.h"
#include "engine/render/SoftwareDrawBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A window host has window and renderer set, an offscreen host has surface set. Release() resets
// the target and the frame bookkeeping; logicalSize, videoStarted, the overlay settings, frameMs
// and fontFile carry over to the next host.
struct HostState {
    RenderMode mode = RenderMode::None;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<DrawBackend> backend;  // SDL's renderer for a window, our rasteriser offscreen
    Vector2 logicalSize{540.0f, 960.0f};
    bool videoStarted = false;
    bool ttfStarted = false;

    // Filled in window mode only; offscreen, the surface itself still holds the last picture.
    DrawList lastFrame;
    bool hasFrame = false;
    int presented = 0;

    bool drawOnRequest = false;
    bool frameRequested = false;

    bool overlay = false;
    std::string overlayText;
    std::vector<std::string> overlayButtons;
    Uint64 lastPresentTicks = 0;
    float frameMs = 0.0f;

    std::filesystem::path fontFile = kDefaultFont;
};

// Built on the first call, so there is no dependence on the initialisation order of other globals.
HostState& State()
{
    static HostState state;
    return state;
}

// Both openers ignore the result: without SDL_ttf the host still opens. The flag pairs one
// TTF_Init with one TTF_Quit in Release().
bool StartText(HostState& s)
{
    if (!s.ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Warning("text is not drawn: SDL_ttf did not start ({})", TTF_GetError());
            return false;
        }
        s.ttfStarted = true;
    }
    return true;
}

// Fits the logical screen into the output at one scale and centres it. With 540x960 logical and a
// 1080x2160 output, the scale is min(2, 2.25) = 2, x is 0 and y is (2160 - 1920) / 2 = 120.
Viewport CurrentViewport(const HostState& s)
{
    Viewport viewport;
    viewport.logicalSize = s.logicalSize;
    int w = static_cast<int>(s.logicalSize.x), h = static_cast<int>(s.logicalSize.y);
    if (s.renderer != nullptr) {
        // Output size, not window size: on a high-DPI display the renderer can have more pixels
        // than the window has units.
        SDL_GetRendererOutputSize(s.renderer, &w, &h);
    } else if (s.surface != nullptr) {
        w = s.surface->w;
        h = s.surface->h;
    }
    viewport.scale = std::min(static_cast<float>(w) / s.logicalSize.x, static_cast<float>(h) / s.logicalSize.y);
    // An output of zero width or height would give scale 0, and a logical size can't be mapped
    // back through that.
    if (viewport.scale <= 0.0f) viewport.scale = 1.0f;
    // Floored so the picture starts on a whole pixel, which SaveScreenshot() relies on when it
    // turns the offset into an integer rectangle.
    viewport.x = std::floor((static_cast<float>(w) - s.logicalSize.x * viewport.scale) * 0.5f);
    viewport.y = std::floor((static_cast<float>(h) - s.logicalSize.y * viewport.scale) * 0.5f);
    return viewport;
}

// The overlay lies along the bottom edge, below any interface a program puts near the
// bottom of a phone's screen: the text box at the left, the buttons stacked at the
// right, the first on top.
constexpr float kOverlayMargin = 4.0f;
// On a 540 wide screen the text box spans 4 to 330 and the buttons start at 540 - 4 - 200 = 336,
// so the two stay apart.
constexpr float kOverlayTextWidth = 326.0f;
constexpr float kOverlayTextSize = 13.0f;
constexpr float kOverlayLineHeight = 16.0f;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 17.0f;
constexpr float kButtonGap = 3.0f;  // clear of the boxes' soft rims
constexpr float kButtonTextSize = 12.0f;

// A rectangle in logical pixels with y upwards, hence bottom <= top. Points on the border count as
// inside.
struct Box {
    float left, bottom, right, top;
    bool Contains(Vector2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

// Must agree with the text PaintOverlay() builds: the frame time line, then the extra lines.
// "a\nb" gives 1 + 1 + 1 = 3; a trailing newline counts as one more line.
int OverlayLines(const HostState& s)
{
    return 1 + (s.overlayText.empty()
                    ? 0
                    : 1 + static_cast<int>(std::count(s.overlayText.begin(), s.overlayText.end(), '\n')));
}

// The height comes from the line count, not from measured text: three lines give 6 + 48 = 54, so
// the top lies at 58.
Box OverlayTextBox(const HostState& s)
{
    const float height = 6.0f + kOverlayLineHeight * static_cast<float>(OverlayLines(s));
    return {kOverlayMargin, kOverlayMargin, kOverlayMargin + kOverlayTextWidth, kOverlayMargin + height};
}

// Shared by painting and hit testing, so a click lands on what is seen. `index` must be below the
// button count, or the unsigned subtraction wraps. With three buttons, index 0 has two below it
// and its bottom is 4 + 2 * 20 = 44; index 2 sits at 4.
Box OverlayButtonBox(const HostState& s, std::size_t index)
{
    const float right = s.logicalSize.x - kOverlayMargin;
    const auto below = static_cast<float>(s.overlayButtons.size() - 1 - index);
    const float bottom = kOverlayMargin + below * (kButtonHeight + kButtonGap);
    return {right - kButtonWidth, bottom, right, bottom + kButtonHeight};
}

void PaintBox(HostState& s, const Viewport& viewport, const Box& b, Color color)
{
    DrawCommand box;
    box.mesh.AddConvexPolygon({{{b.left, b.bottom}, color, {}},
                               {{b.right, b.bottom}, color, {}},
                               {{b.right, b.top}, color, {}},
                               {{b.left, b.top}, color, {}}});
    // Goes straight to the backend instead of into the frame's list, so the stored last frame
    // stays free of the overlay.
    s.backend->Paint(box, viewport);
}

void PaintLabel(HostState& s, const Viewport& viewport, const std::string& text, float x, float y, float size,
                Color color)
{
    DrawCommand label;
    label.kind = DrawKind::Text;
    label.text.text = text;
    label.text.pixelSize = size;
    label.text.color = color;
    label.text.position = {x, y};
    // Makes (x, y) the label's top left corner, as y points upwards.
    label.text.pivot = {0.0f, 1.0f};
    label.text.lineAlignment = 0.0f;
    s.backend->Paint(label, viewport);
}

void PaintOverlay(HostState& s, const Viewport& viewport)
{
    std::string text =
        fmt::format("frame {:.1f} ms ({:.0f} fps)", s.frameMs, s.frameMs > 0.0f ? 1000.0f / s.frameMs : 0.0f);
    if (!s.overlayText.empty()) text += "\n" + s.overlayText;
    const Box textBox = OverlayTextBox(s);
    PaintBox(s, viewport, textBox, Color(0.0f, 0.0f, 0.0f, 0.6f));
    PaintLabel(s, viewport, text, textBox.left + 6.0f, textBox.top - 3.0f, kOverlayTextSize,
               Color(1.0f, 0.95f, 0.5f, 1.0f));
    for (std::size_t i = 0; i < s.overlayButtons.size(); ++i) {
        const Box button = OverlayButtonBox(s, i);
        PaintBox(s, viewport, button, Color(0.15f, 0.2f, 0.35f, 0.85f));
        PaintLabel(s, viewport, s.overlayButtons[i], button.left + 6.0f, button.top - 2.0f, kButtonTextSize,
                   Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

// Also cleans up after a half-finished open, so every handle is tested for null, and calling it
// with nothing open does no harm.
void Release(HostState& s)
{
    // The backend was built on the renderer or surface, so it goes before them, and before
    // TTF_Quit(), after which no font may be closed.
    s.backend.reset();
    // A renderer belongs to its window and is destroyed ahead of it.
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    if (s.surface != nullptr) SDL_FreeSurface(s.surface);
    s.renderer = nullptr;
    s.window = nullptr;
    s.surface = nullptr;
    // SDL video stays initialised once started: quitting it unloads the drivers' libraries
    // while they still hold allocations for the life of the process.
    if (s.ttfStarted) {
        TTF_Quit();
        s.ttfStarted = false;
    }
    s.mode = RenderMode::None;
    s.drawOnRequest = false;
    s.frameRequested = false;
    s.hasFrame = false;
    s.lastFrame.Clear();
    s.presented = 0;
    // Zero marks "no previous frame", so the time spent between two hosts isn't measured as a
    // frame.
    s.lastPresentTicks = 0;
}

// The browser's renderer draws with WebGL, so the window is made for OpenGL at once: made
// without the flag, SDL makes it again for the renderer, and the first window's touch and
// mouse handlers stay on the canvas beside the new ones, so every touch reached the game
// twice.
Uint32 WindowFlags()
{
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    flags |= SDL_WINDOW_OPENGL;
#endif
    return flags;
}

}  // namespace

bool RenderHost::OpenWindow(int w, int h, const char* title)
{
    HostState& s = State();
    // Runs before the size check, so even a refused call closes the host that was open.
    Release(s);
    if (w <= 0 || h <= 0) {
        Log::Warning("no window: the screen size {}x{} is not positive", w, h);
        return false;
    }
    if (!s.videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Warning("no window: SDL video did not start ({})", SDL_GetError());
            return false;
        }
        s.videoStarted = true;
    }
    s.logicalSize = {static_cast<float>(w), static_cast<float>(h)};
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, WindowFlags());
    if (s.window == nullptr) {
        Log::Warning("no window: {}", SDL_GetError());
        Release(s);
        return false;
    }
    SDL_SetWindowMinimumSize(s.window, w / 4, h / 4);
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to SDL's software renderer where no accelerated one with vsync can be made.
    if (s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer == nullptr) {
        Log::Warning("no window renderer: {}", SDL_GetError());
        Release(s);
        return false;
    }
    // Before the backend is built, since fonts can be opened only while SDL_ttf is running.
    StartText(s);
    s.backend = std::make_unique<SdlDrawBackend>(s.renderer, s.fontFile);
    // Set last: until here the mode is None, so a failed open leaves Present() and WantsFrame()
    // inactive.
    s.mode = RenderMode::Window;
    return true;
}

bool RenderHost::OpenOffscreen(int w, int h, int paintBands)
{
    HostState& s = State();
    Release(s);
    if (w <= 0 || h <= 0) {
        Log::Warning("no offscreen surface: the screen size {}x{} is not positive", w, h);
        return false;
    }
    // Without a display, any later SDL start-up (events, input) must not look for one.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    s.logicalSize = {static_cast<float>(w), static_cast<float>(h)};
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s.surface == nullptr) {
        Log::Warning("no offscreen surface: {}", SDL_GetError());
        Release(s);
        return false;
    }
    StartText(s);
    // Paints into the surface directly, which lets SaveScreenshot() write that surface without
    // painting again.
    s.backend = std::make_unique<SoftwareDrawBackend>(s.surface, s.fontFile, paintBands);
    s.mode = RenderMode::Offscreen;
    return true;
}

void RenderHost::Close()
{
    Release(State());
}

RenderMode RenderHost::Mode()
{
    return State().mode;
}

Vector2 RenderHost::LogicalSize()
{
    return State().logicalSize;
}

void RenderHost::SetDrawOnRequest(bool onRequest)
{
    State().drawOnRequest = onRequest;
}

void RenderHost::RequestFrame()
{
    State().frameRequested = true;
}

bool RenderHost::WantsFrame()
{
    const HostState& s = State();
    return s.mode != RenderMode::None && (!s.drawOnRequest || s.frameRequested);
}

void RenderHost::Present(const DrawList& frame)
{
    HostState& s = State();
    if (s.mode == RenderMode::None || !s.backend) return;
    // A request lasts until a frame is presented, and several requests made before that yield one
    // frame.
    s.frameRequested = false;
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame after an open has nothing to measure against and just starts the clock.
    if (s.lastPresentTicks != 0) {
        const float ms = static_cast<float>(static_cast<double>(now - s.lastPresentTicks) * 1000.0 /
                                            static_cast<double>(SDL_GetPerformanceFrequency()));
        // The first interval is taken as it is, later ones weigh a tenth: at 16 ms, a single 36 ms
        // frame moves the value to 14.4 + 3.6 = 18.
        s.frameMs = s.frameMs <= 0.0f ? ms : s.frameMs * 0.9f + ms * 0.1f;
    }
    s.lastPresentTicks = now;

    const Viewport viewport = CurrentViewport(s);
    s.backend->Execute(frame, viewport);
    if (s.overlay) PaintOverlay(s, viewport);
    if (s.mode == RenderMode::Window) {
        s.lastFrame = frame;  // kept to paint it again for a screenshot
        SDL_RenderPresent(s.renderer);
    }
    s.hasFrame = true;
    ++s.presented;
}

int RenderHost::PresentedFrames()
{
    return State().presented;
}

// The overlay is part of the picture when it is on. For a window, the frame is painted at the
// window's present size with the present overlay text, which may differ from what was shown.
bool RenderHost::SaveScreenshot(const std::filesystem::path& png)
{
    HostState& s = State();
    if (s.mode == RenderMode::None) {
        Log::Error("no screenshot '{}': nothing is being drawn (no window or offscreen surface)", png.string());
        return false;
    }
    if (!s.hasFrame) {
        Log::Error("no screenshot '{}': no frame has been drawn yet", png.string());
        return false;
    }
    // Stays -1 if the surface or the read-back fails, so those cases reach the error report below
    // too.
    int result = -1;
    if (s.mode == RenderMode::Offscreen) {
        result = IMG_SavePNG(s.surface, png.string().c_str());
    } else {
        // The window's back buffer is undefined after a present: paint the frame again,
        // read it back, and leave it unpresented (the next frame clears it).
        const Viewport viewport = CurrentViewport(s);
        s.backend->Execute(s.lastFrame, viewport);
        if (s.overlay) PaintOverlay(s, viewport);
        // Rounded, because a product such as 959.9999 would lose a row or column if truncated.
        const int w = static_cast<int>(std::lround(s.logicalSize.x * viewport.scale));
        const int h = static_cast<int>(std::lround(s.logicalSize.y * viewport.scale));
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot != nullptr) {
            // Leaves out the letterbox bars: for a 1080x2160 output of a 540x960 screen it reads
            // 1080x1920 pixels from y = 120.
            const SDL_Rect area{static_cast<int>(viewport.x), static_cast<int>(viewport.y), w, h};
            if (SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0) {
                result = IMG_SavePNG(shot, png.string().c_str());
            }
            SDL_FreeSurface(shot);
        }
    }
    if (result != 0) {
        Log::Error("no screenshot '{}': {}", png.string(), SDL_GetError());
        return false;
    }
    return true;
}

// Undoes the letterbox and flips y. In a 1080x2160 window over 540x960, pixel (540, 1080) becomes
// (270, 960 - 960 / 2) = (270, 480). Points on the bars aren't clamped: (540, 0) gives y = 1020.
// Without a window only the flip remains.
Vector2 RenderHost::WindowToLogical(int windowX, int windowY)
{
    const HostState& s = State();
    float w = s.logicalSize.x, h = s.logicalSize.y;
    if (s.window != nullptr) {
        int ww = 0, wh = 0;
        // Window units rather than renderer pixels, because SDL reports mouse positions in them.
        SDL_GetWindowSize(s.window, &ww, &wh);
        w = static_cast<float>(ww);
        h = static_cast<float>(wh);
    }
    float scale = std::min(w / s.logicalSize.x, h / s.logicalSize.y);
    if (scale <= 0.0f) scale = 1.0f;
    const float offsetX = (w - s.logicalSize.x * scale) * 0.5f;
    const float offsetY = (h - s.logicalSize.y * scale) * 0.5f;
    return {(static_cast<float>(windowX) - offsetX) / scale,
            s.logicalSize.y - (static_cast<float>(windowY) - offsetY) / scale};
}

void RenderHost::SetDebugOverlay(bool on)
{
    State().overlay = on;
}
bool RenderHost::IsDebugOverlayOn()
{
    return State().overlay;
}
void RenderHost::SetDebugOverlayButtons(std::vector<std::string> labels)
{
    State().overlayButtons = std::move(labels);
}

int RenderHost::DebugOverlayButtonAt(Vector2 logicalPoint)
{
    const HostState& s = State();
    if (!s.overlay) return -1;
    // The boxes are separated by a gap, so at most one contains the point; a point in the gap
    // gives -1.
    for (std::size_t i = 0; i < s.overlayButtons.size(); ++i) {
        if (OverlayButtonBox(s, i).Contains(logicalPoint)) return static_cast<int>(i);
    }
    return -1;
}

void RenderHost::SetDebugOverlayText(std::string lines)
{
    State().overlayText = std::move(lines);
}
float RenderHost::FrameMilliseconds()
{
    return State().frameMs;
}

void RenderHost::SetFontFile(std::filesystem::path file)
{
    State().fontFile = std::move(file);
}
const std::filesystem::path& RenderHost::FontFile()
{
    return State().fontFile;
}

}  // namespace engine
