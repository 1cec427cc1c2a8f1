"""The game's icon (the tower of dist/flingkeep.png: a grey keep with battlements, a dark
window and door, a blue flag, on sky and grass) drawn at any size as a PNG, with only
Python's standard library: the page's manifest needs it at 192 and 512 pixels."""
import struct
import zlib

SKY = (0xdc, 0xee, 0xf8)
GRASS = (0x5a, 0xa0, 0x4a)
STONE = (0xb4, 0xac, 0xa2)
STONE_SHADE = (0x98, 0x90, 0x86)
DARK = (0x2e, 0x2a, 0x3c)
DOOR = (0x6a, 0x3e, 0x22)
FLAG = (0x2a, 0x7c, 0xd6)
POLE = (0x50, 0x50, 0x58)
BAR = (0xd8, 0x36, 0x36)


def _shape_colour(x, y):
    """The colour at (x, y) in a 1 x 1 square, y down."""
    if y > 0.9:
        return GRASS
    # The flag on its pole, above the right battlement.
    if 0.70 <= x <= 0.72 and 0.10 <= y <= 0.32:
        return POLE
    if 0.72 < x <= 0.84 and 0.11 <= y <= 0.21 and (y - 0.11) <= 0.1 - (x - 0.72) * 0.35:
        return FLAG
    # The health bar above the keep.
    if 0.46 <= x <= 0.66 and 0.035 <= y <= 0.07:
        return BAR
    # The keep: a body, four battlements, a window and a door with a round top.
    if 0.32 <= x <= 0.72 and 0.32 <= y <= 0.9:
        if 0.5 <= x <= 0.58 and 0.46 <= y <= 0.58 and ((x - 0.54) / 0.04) ** 2 + ((y - 0.52) / 0.06) ** 2 <= 1:
            return DARK
        if 0.46 <= x <= 0.62 and 0.72 <= y <= 0.9 and (y >= 0.8 or (x - 0.54) ** 2 + (y - 0.8) ** 2 <= 0.08 ** 2):
            return DOOR
        return STONE_SHADE if x > 0.66 else STONE
    if 0.27 <= y < 0.32:
        for left in (0.32, 0.43, 0.54, 0.65):
            if left <= x <= left + 0.07:
                return STONE
    return SKY


def icon_png(size):
    """The icon as PNG bytes, size x size, each pixel the mean of 4 x 4 samples."""
    rows = bytearray()
    n = 4
    for py in range(size):
        rows.append(0)  # no filter
        for px in range(size):
            r = g = b = 0
            for sy in range(n):
                for sx in range(n):
                    c = _shape_colour((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    r += c[0]
                    g += c[1]
                    b += c[2]
            rows += bytes((r // (n * n), g // (n * n), b // (n * n)))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + \
        chunk(b'IEND', b'')
