#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

using std::int64_t;
using std::uint32_t;

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t Pack(SDL_Color c)
{
    return Pack(c.r, c.g, c.b, c.a);
}

// Blended triangles, one source colour (0 < a < 255) over many pixels: the source's alpha
// weighs it, both terms rounded down by shifts; the source's terms are worked out once.
struct TriangleBlend {
    uint32_t r, g, b, a, inverse;
    explicit TriangleBlend(uint32_t src)
        : r((((src >> 16) & 0xFFu) * (src >> 24)) >> 8),
          g((((src >> 8) & 0xFFu) * (src >> 24)) >> 8),
          b(((src & 0xFFu) * (src >> 24)) >> 8),
          a((255u * (src >> 24)) >> 8),
          inverse(255u - (src >> 24))
    {}
    uint32_t operator()(uint32_t dst) const
    {
        return Pack(r + ((((dst >> 16) & 0xFFu) * inverse) >> 8), g + ((((dst >> 8) & 0xFFu) * inverse) >> 8),
                    b + (((dst & 0xFFu) * inverse) >> 8), a + (((dst >> 24) * inverse) >> 8));
    }
};

// One pixel of a blended triangle.
uint32_t BlendTriangle(uint32_t dst, uint32_t src)
{
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    return TriangleBlend(src)(dst);
}

// Blended rectangles: premultiplied colour plus the rest of the destination, divided by 255.
struct RectBlend {
    uint32_t r, g, b, a, inverse;
    explicit RectBlend(SDL_Color c)
        : r(c.r * c.a / 255u), g(c.g * c.a / 255u), b(c.b * c.a / 255u), a(c.a), inverse(255u - c.a)
    {}
    uint32_t operator()(uint32_t dst) const
    {
        return Pack(r + ((dst >> 16) & 0xFFu) * inverse / 255u, g + ((dst >> 8) & 0xFFu) * inverse / 255u,
                    b + (dst & 0xFFu) * inverse / 255u, a + (dst >> 24) * inverse / 255u);
    }
};

// A picture's texel, tinted and faded, over the destination.
uint32_t BlendModulated(uint32_t dst, uint32_t src, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool tint,
                        bool fade)
{
    uint32_t sr = (src >> 16) & 0xFFu, sg = (src >> 8) & 0xFFu, sb = src & 0xFFu, sa = src >> 24;
    if (tint) {
        sr = sr * mr / 255u;
        sg = sg * mg / 255u;
        sb = sb * mb / 255u;
    }
    if (fade) sa = sa * ma / 255u;
    if (sa < 255) {
        sr = sr * sa / 255u;
        sg = sg * sa / 255u;
        sb = sb * sa / 255u;
    }
    const uint32_t inverse = 255u - sa;
    return Pack(sr + inverse * ((dst >> 16) & 0xFFu) / 255u, sg + inverse * ((dst >> 8) & 0xFFu) / 255u,
                sb + inverse * (dst & 0xFFu) / 255u, sa + inverse * (dst >> 24) / 255u);
}

int64_t FloorDiv(int64_t n, int64_t d)  // d > 0
{
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// FloorDiv through a double division (much cheaper than a 64-bit one), made exact by one
// step either way: the values of a frame are far below 2^52.
int64_t FastFloorDiv(int64_t n, int64_t d)  // d > 0
{
    auto q = static_cast<int64_t>(std::floor(static_cast<double>(n) / static_cast<double>(d)));
    if (q * d > n) {
        --q;
    } else if ((q + 1) * d <= n) {
        ++q;
    }
    return q;
}

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// A triangle ready to be walked row by row. Points are doubled, so pixel centres are at
// odd coordinates; the edge weights w0..w2 of a pixel are non-negative inside (after the
// top-left bias), and their sum is `area` at every point.
struct Triangle {
    int64_t x[3], y[3];
    int64_t area = 0;
    SDL_Rect box{};  // the pixels to visit (clipped)
    int64_t stepX[3]{}, stepY[3]{}, rowStart[3]{}, bias[3]{};

    // False when the triangle has no area or no pixel to visit.
    bool Set(const SDL_Point corners[3], SDL_Rect clip)
    {
        for (int i = 0; i < 3; ++i) {
            x[i] = static_cast<int64_t>(corners[i].x) * 2;
            y[i] = static_cast<int64_t>(corners[i].y) * 2;
        }
        area = Cross(x[0], y[0], x[1], y[1], x[2], y[2]);
        if (area == 0) return false;
        const int64_t minX = std::min({x[0], x[1], x[2]}), maxX = std::max({x[0], x[1], x[2]});
        const int64_t minY = std::min({y[0], y[1], y[2]}), maxY = std::max({y[0], y[1], y[2]});
        const int64_t left = std::max<int64_t>(minX / 2, clip.x);
        const int64_t top = std::max<int64_t>(minY / 2, clip.y);
        const int64_t right = std::min<int64_t>(maxX / 2, static_cast<int64_t>(clip.x) + clip.w);  // exclusive
        const int64_t bottom = std::min<int64_t>(maxY / 2, static_cast<int64_t>(clip.y) + clip.h);
        if (right <= left || bottom <= top) return false;
        box = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top)};
        const bool clockwise = area > 0;
        area = std::llabs(area);
        const int64_t sign = clockwise ? 1 : -1;
        const int64_t px = left * 2 + 1, py = top * 2 + 1;
        for (int i = 0; i < 3; ++i) {
            const int a = (i + 1) % 3, b = (i + 2) % 3;  // the edge opposite corner i
            stepX[i] = sign * (y[a] - y[b]) * 2;
            stepY[i] = sign * (x[b] - x[a]) * 2;
            rowStart[i] = sign * Cross(x[a], y[a], x[b], y[b], px, py);
            bias[i] = TopLeft(a, b, clockwise) ? 0 : -1;
        }
        return true;
    }

    bool TopLeft(int a, int b, bool clockwise) const
    {
        if (clockwise) return (y[a] == y[b] && x[a] < x[b]) || y[b] < y[a];
        return (y[a] == y[b] && x[b] < x[a]) || y[a] < y[b];
    }

    // The weights at pixel `x` of row `row` (both from the box's top left).
    void Weights(int row, int x, int64_t w[3]) const
    {
        for (int i = 0; i < 3; ++i) w[i] = rowStart[i] + stepY[i] * row + stepX[i] * x;
    }
};

// floor(n / d) for n = start, start + step, ... (d > 0), without dividing at every step.
struct FloorStepper {
    int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    void Start(int64_t value, int64_t step, int64_t divisor)
    {
        d = divisor;
        q = FastFloorDiv(value, d);
        r = value - q * d;
        dq = FastFloorDiv(step, d);
        dr = step - dq * d;
    }
    void Next()
    {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// The pixels inside a triangle, row by row: on row y, x is inside when every edge's
// weight plus its bias is >= 0. Each edge bounds x from one side (or holds a whole row or
// none, when it is parallel to the rows); the bounds move by fixed steps from row to row.
class SpanWalker {
public:
    explicit SpanWalker(const Triangle& t) : _width(t.box.w)
    {
        for (int i = 0; i < 3; ++i) {
            const int64_t at = t.rowStart[i] + t.bias[i];
            if (t.stepX[i] > 0) {
                // x >= ceil(-at / stepX)
                _kind[i] = Kind::Low;
                _bound[i].Start(-at + t.stepX[i] - 1, -t.stepY[i], t.stepX[i]);
            } else if (t.stepX[i] < 0) {
                // x <= floor(at / -stepX)
                _kind[i] = Kind::High;
                _bound[i].Start(at, t.stepY[i], -t.stepX[i]);
            } else {
                _kind[i] = Kind::Whole;
                _at[i] = at;
                _atStep[i] = t.stepY[i];
            }
        }
    }

    // The current row's pixels inside, [first, last] from the box's left; false when none.
    // Then moves to the next row.
    bool Next(int& first, int& last)
    {
        int64_t lo = 0, hi = _width - 1;
        bool any = true;
        for (int i = 0; i < 3; ++i) {
            switch (_kind[i]) {
            case Kind::Low:
                lo = std::max(lo, _bound[i].q);
                _bound[i].Next();
                break;
            case Kind::High:
                hi = std::min(hi, _bound[i].q);
                _bound[i].Next();
                break;
            case Kind::Whole:
                any = any && _at[i] >= 0;
                _at[i] += _atStep[i];
                break;
            }
        }
        if (!any || lo > hi) return false;
        first = static_cast<int>(lo);
        last = static_cast<int>(hi);
        return true;
    }

private:
    enum class Kind { Low, High, Whole };
    int64_t _width;
    Kind _kind[3]{};
    FloorStepper _bound[3];
    int64_t _at[3]{}, _atStep[3]{};
};

// Calls paint(row, first, last) for every row of the box with pixels inside. Narrow
// triangles (most are: rims, limbs) are tested pixel by pixel, which needs no division;
// wider ones walk their edges' bounds.
template <typename Paint>
void ForEachSpan(const Triangle& t, Paint&& paint)
{
    constexpr int kNarrow = 24;
    if (t.box.w > kNarrow) {
        SpanWalker spans(t);
        for (int row = 0; row < t.box.h; ++row) {
            int first = 0, last = 0;
            if (spans.Next(first, last)) paint(row, first, last);
        }
        return;
    }
    int64_t w0 = t.rowStart[0] + t.bias[0], w1 = t.rowStart[1] + t.bias[1], w2 = t.rowStart[2] + t.bias[2];
    for (int row = 0; row < t.box.h; ++row) {
        int first = -1, last = -1;
        int64_t a = w0, b = w1, c = w2;
        for (int x = 0; x < t.box.w; ++x) {
            if ((a | b | c) >= 0) {
                if (first < 0) first = x;
                last = x;
            } else if (first >= 0) {
                break;
            }
            a += t.stepX[0];
            b += t.stepX[1];
            c += t.stepX[2];
        }
        if (first >= 0) paint(row, first, last);
        w0 += t.stepY[0];
        w1 += t.stepY[1];
        w2 += t.stepY[2];
    }
}

// One colour channel across a triangle: the same at every corner, or interpolated along
// each row without dividing at every pixel.
struct ChannelRamp {
    bool constant = true;
    int64_t value = 0;  // when constant
    int64_t c[3]{};
    int64_t area = 1, dq = 0, dr = 0;  // a row step of the numerator, divided by the area
    int64_t q = 0, r = 0;

    ChannelRamp(Uint8 c0, Uint8 c1, Uint8 c2, const Triangle& t)
        : constant(c0 == c1 && c1 == c2), value(c0), c{c0, c1, c2}, area(t.area)
    {
        if (constant) return;
        const int64_t step = t.stepX[0] * c[0] + t.stepX[1] * c[1] + t.stepX[2] * c[2];
        dq = FloorDiv(step, area);
        dr = step - dq * area;
    }
    // Starts a row at the pixel with these weights.
    void Start(const int64_t w[3])
    {
        if (constant) {
            q = value;
            return;
        }
        const int64_t n = w[0] * c[0] + w[1] * c[1] + w[2] * c[2];
        q = n / area;
        r = n - q * area;
    }
    void Next()
    {
        if (constant) return;
        q += dq;
        r += dr;
        if (r >= area) {
            r -= area;
            ++q;
        }
    }
};

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(std::uint32_t* pixels, int width, int height, int pitch)
    : _pixels(pixels), _width(width), _height(height), _pitch(pitch), _clip{0, 0, width, height}
{}

void SoftwareRasterizer::SetClip(const SDL_Rect* clip)
{
    const SDL_Rect whole{0, 0, _width, _height};
    if (clip == nullptr || !SDL_IntersectRect(clip, &whole, &_clip)) _clip = clip == nullptr ? whole : SDL_Rect{};
}

SDL_Rect SoftwareRasterizer::Clipped(SDL_Rect rect) const
{
    SDL_Rect out{};
    if (!SDL_IntersectRect(&rect, &_clip, &out)) return SDL_Rect{};
    return out;
}

void SoftwareRasterizer::Clear(SDL_Color color)
{
    const uint32_t value = Pack(color);
    for (int y = 0; y < _height; ++y) std::fill_n(Row(y), _width, value);
}

void SoftwareRasterizer::FillRect(SDL_Rect rect, SDL_Color color, bool blend)
{
    const SDL_Rect area = Clipped(rect);
    if (area.w <= 0 || area.h <= 0) return;
    if (!blend || color.a == 255) {
        const uint32_t value = Pack(color);
        for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(Row(y) + area.x, area.w, value);
        return;
    }
    const RectBlend mix(color);
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* p = Row(y) + area.x;
        for (int x = 0; x < area.w; ++x) p[x] = mix(p[x]);
    }
}

void SoftwareRasterizer::FillTriangle(const SDL_Point corners[3], const SDL_Color colors[3], bool blend)
{
    Triangle t;
    if (!t.Set(corners, _clip)) return;
    const SDL_Color c0 = colors[0], c1 = colors[1], c2 = colors[2];
    const bool uniform = c0.r == c1.r && c0.g == c1.g && c0.b == c1.b && c0.a == c1.a && c1.r == c2.r && c1.g == c2.g &&
                         c1.b == c2.b && c1.a == c2.a;
    if (uniform) {
        const uint32_t value = Pack(c0);
        if (blend && c0.a == 0) return;
        const bool write = !blend || c0.a == 255;
        const TriangleBlend mix(value);
        ForEachSpan(t, [&](int row, int first, int last) {
            uint32_t* p = Row(t.box.y + row) + t.box.x;
            if (write) {
                std::fill(p + first, p + last + 1, value);
            } else {
                for (int x = first; x <= last; ++x) p[x] = mix(p[x]);
            }
        });
        return;
    }
    ChannelRamp r(c0.r, c1.r, c2.r, t), g(c0.g, c1.g, c2.g, t), b(c0.b, c1.b, c2.b, t), a(c0.a, c1.a, c2.a, t);
    // Colours that change only from row to row (a sky) fill each row with one colour.
    const bool flatRows =
        r.dq == 0 && r.dr == 0 && g.dq == 0 && g.dr == 0 && b.dq == 0 && b.dr == 0 && a.dq == 0 && a.dr == 0;
    const bool fadeOnly = blend && r.constant && g.constant && b.constant;
    const uint32_t rgb = Pack(c0.r, c0.g, c0.b, 0);
    ForEachSpan(t, [&](int row, int first, int last) {
        uint32_t* p = Row(t.box.y + row) + t.box.x;
        int64_t w[3];
        t.Weights(row, first, w);
        r.Start(w);
        g.Start(w);
        b.Start(w);
        a.Start(w);
        if (flatRows) {
            const uint32_t value = Pack(static_cast<uint32_t>(r.q), static_cast<uint32_t>(g.q),
                                        static_cast<uint32_t>(b.q), static_cast<uint32_t>(a.q));
            if (!blend || (value >> 24) == 255) {
                std::fill(p + first, p + last + 1, value);
            } else if ((value >> 24) != 0) {
                for (int x = first; x <= last; ++x) p[x] = BlendTriangle(p[x], value);
            }
            return;
        }
        if (fadeOnly) {
            // One colour fading (a rim): only the alpha changes along the row.
            for (int x = first; x <= last; ++x) {
                if (a.q != 0) p[x] = BlendTriangle(p[x], rgb | (static_cast<uint32_t>(a.q) << 24));
                a.Next();
            }
            return;
        }
        for (int x = first; x <= last; ++x) {
            const uint32_t value = Pack(static_cast<uint32_t>(r.q), static_cast<uint32_t>(g.q),
                                        static_cast<uint32_t>(b.q), static_cast<uint32_t>(a.q));
            p[x] = blend ? BlendTriangle(p[x], value) : value;
            r.Next();
            g.Next();
            b.Next();
            a.Next();
        }
    });
}

void SoftwareRasterizer::TextureTriangle(const RasterImage& image, const SDL_Point texels[3],
                                         const SDL_Point corners[3], const SDL_Color colors[3])
{
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return;
    Triangle t;
    if (!t.Set(corners, _clip)) return;
    // Texel points on the far edges of the used area step back inside it.
    SDL_Point s[3] = {texels[0], texels[1], texels[2]};
    const int maxX = std::max({s[0].x, s[1].x, s[2].x}), minX = std::min({s[0].x, s[1].x, s[2].x});
    const int maxY = std::max({s[0].y, s[1].y, s[2].y}), minY = std::min({s[0].y, s[1].y, s[2].y});
    for (SDL_Point& p : s) {
        if (maxX > minX && p.x == maxX) --p.x;
        if (maxY > minY && p.y == maxY) --p.y;
    }
    const SDL_Color c0 = colors[0], c1 = colors[1], c2 = colors[2];
    const bool uniform = c0.r == c1.r && c0.g == c1.g && c0.b == c1.b && c0.a == c1.a && c1.r == c2.r && c1.g == c2.g &&
                         c1.b == c2.b && c1.a == c2.a;
    const bool tint = c0.r != 255 || c1.r != 255 || c2.r != 255 || c0.g != 255 || c1.g != 255 || c2.g != 255 ||
                      c0.b != 255 || c1.b != 255 || c2.b != 255;
    const bool fade = c0.a != 255 || c1.a != 255 || c2.a != 255;
    const int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x, s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
    const int64_t baseX = static_cast<int64_t>(s[2].x) * t.area, baseY = static_cast<int64_t>(s[2].y) * t.area;
    const int64_t cr[3] = {c0.r, c1.r, c2.r}, cg[3] = {c0.g, c1.g, c2.g}, cb[3] = {c0.b, c1.b, c2.b},
                  ca[3] = {c0.a, c1.a, c2.a};
    auto dot = [](const int64_t w[3], const int64_t c[3]) { return w[0] * c[0] + w[1] * c[1] + w[2] * c[2]; };
    SpanWalker spans(t);
    for (int row = 0; row < t.box.h; ++row) {
        int first = 0, last = 0;
        if (!spans.Next(first, last)) continue;
        int64_t w[3];
        t.Weights(row, first, w);
        uint32_t* p = Row(t.box.y + row) + t.box.x;
        for (int x = first; x <= last; ++x) {
            const int64_t sx = (w[0] * s20x + w[1] * s21x + baseX) / t.area;
            const int64_t sy = (w[0] * s20y + w[1] * s21y + baseY) / t.area;
            const auto tx = static_cast<int>(std::clamp<int64_t>(sx, 0, image.width - 1));
            const auto ty = static_cast<int>(std::clamp<int64_t>(sy, 0, image.height - 1));
            const uint32_t texel = image.pixels[static_cast<std::ptrdiff_t>(ty) * image.pitch + tx];
            uint32_t mr = c0.r, mg = c0.g, mb = c0.b, ma = c0.a;
            if (!uniform) {
                mr = static_cast<uint32_t>(dot(w, cr) / t.area);
                mg = static_cast<uint32_t>(dot(w, cg) / t.area);
                mb = static_cast<uint32_t>(dot(w, cb) / t.area);
                ma = static_cast<uint32_t>(dot(w, ca) / t.area);
            }
            p[x] = BlendModulated(p[x], texel, mr, mg, mb, ma, tint, fade);
            for (int i = 0; i < 3; ++i) w[i] += t.stepX[i];
        }
    }
}

void SoftwareRasterizer::Blit(const RasterImage& image, SDL_Rect source, SDL_Rect target, SDL_Color modulate)
{
    if (image.pixels == nullptr || source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) return;
    const SDL_Rect whole{0, 0, image.width, image.height};
    if (!SDL_IntersectRect(&source, &whole, &source)) return;
    const SDL_Rect area = Clipped(target);
    if (area.w <= 0 || area.h <= 0) return;
    const bool tint = modulate.r != 255 || modulate.g != 255 || modulate.b != 255;
    const bool fade = modulate.a != 255;
    const bool scaled = source.w != target.w || source.h != target.h;
    // Nearest texel in 16.16 steps from the middle of the first one.
    const int64_t stepX = scaled ? (static_cast<int64_t>(source.w) << 16) / target.w : 1 << 16;
    const int64_t stepY = scaled ? (static_cast<int64_t>(source.h) << 16) / target.h : 1 << 16;
    const int64_t startX = scaled ? stepX / 2 : 0, startY = scaled ? stepY / 2 : 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto sy = static_cast<int>(std::min<int64_t>((startY + stepY * (y - target.y)) >> 16, source.h - 1));
        const uint32_t* texels = image.pixels + static_cast<std::ptrdiff_t>(source.y + sy) * image.pitch + source.x;
        uint32_t* p = Row(y);
        int64_t position = startX + stepX * (area.x - target.x);
        for (int x = area.x; x < area.x + area.w; ++x, position += stepX) {
            const uint32_t texel = texels[std::min<int64_t>(position >> 16, source.w - 1)];
            if (!tint && !fade && !scaled) {
                p[x] = BlendTriangle(p[x], texel);
            } else if (!tint && !fade && (texel >> 24) == 0) {
                continue;  // a transparent texel leaves the pixel as it is
            } else if (!tint && !fade && (texel >> 24) == 255) {
                p[x] = texel;
            } else {
                p[x] = BlendModulated(p[x], texel, modulate.r, modulate.g, modulate.b, modulate.a, tint, fade);
            }
        }
    }
}

}  // namespace engine
