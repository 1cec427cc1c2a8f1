#pragma once
// RenderHost: where frames go — a window, an offscreen software surface (screenshots
// with no display), or nowhere (plain headless runs). Process-wide: one host at a time,
// opened by the program before its frames run and closed at exit.
//
// The logical screen is `w`×`h` pixels (540×960 by default) with the origin at the
// bottom left; a window of another size shows it scaled and letterboxed.

#include "engine/core/Vector2.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class DrawList;

enum class RenderMode { None, Window, Offscreen };

class RenderHost {
public:
    // Opens a resizable window (vsync) showing a w×h logical screen. False, with a logged
    // reason, when there is no display or SDL cannot make the window.
    static bool OpenWindow(int w, int h, const char* title);
    // Draws into a w×h software surface with our own rasteriser; needs no display. Frames
    // are painted in `paintBands` bands of rows on as many threads (0: the back end's choice).
    static bool OpenOffscreen(int w, int h, int paintBands = 0);
    // Releases the window or surface; the mode returns to None.
    static void Close();
    static RenderMode Mode();

    // The logical screen size (540×960 until a host opens with another).
    static Vector2 LogicalSize();

    // Writes the last frame drawn as a PNG (the logical screen, without letterbox bars).
    // False, with a logged reason, when there is no frame or the file cannot be written.
    static bool SaveScreenshot(const std::filesystem::path& png);

    // Maps a window pixel (origin top left) to logical screen pixels (origin bottom left).
    static Vector2 WindowToLogical(int windowX, int windowY);

    // The debug overlay along the bottom edge: frame time and any extra lines in the
    // bottom left corner, the buttons stacked in the bottom right one.
    static void SetDebugOverlay(bool on);
    static bool IsDebugOverlayOn();
    // Extra overlay lines (bodies, layers, ...), set by the program each frame.
    static void SetDebugOverlayText(std::string lines);
    // The overlay's buttons, top to bottom (the program decides what
    // they do). DebugOverlayButtonAt gives the index of the button at a logical screen
    // point while the overlay is shown, else -1.
    static void SetDebugOverlayButtons(std::vector<std::string> labels);
    static int DebugOverlayButtonAt(Vector2 logicalPoint);
    // The wall-clock time between the last two presented frames, smoothed (ms).
    static float FrameMilliseconds();

    // The TrueType font for all text (DejaVu Sans by default). Takes effect at the next
    // Open.
    static void SetFontFile(std::filesystem::path file);
    static const std::filesystem::path& FontFile();

    // On request only: frames are drawn only when asked for with RequestFrame (offscreen
    // screenshots of chosen frames); otherwise every frame is drawn. Off at every Open.
    static void SetDrawOnRequest(bool onRequest);
    // Asks for the next frame to be drawn (when drawing on request).
    static void RequestFrame();
    // True when the coming frame is to be drawn: a host is open, and it draws every frame
    // or this one was requested.
    static bool WantsFrame();

    // Paints a frame and shows it (called by the RenderSystem for each frame drawn).
    static void Present(const DrawList& frame);
    // Frames presented since the host opened.
    static int PresentedFrames();
};

}  // namespace engine
