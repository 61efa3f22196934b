#!/usr/bin/env python3
"""Writes the font fuzzer's seeds: a four-glyph TrueType font (simple, curved and composite
glyphs, a format 4 cmap, a kern pair, a name) as a bare sfnt, as a TrueType collection and as
WOFF. Usage: fuzz/make_font_seeds.py fuzz/corpus/font_fuzz"""
import struct
import sys
import zlib


def u16(*v):
    return struct.pack(">" + "H" * len(v), *v)


def i16(*v):
    return struct.pack(">" + "h" * len(v), *v)


def simple_glyph(contours, flags_on):
    """contours: lists of (x, y) absolute points; flags_on: matching lists of on-curve flags."""
    pts = [p for c in contours for p in c]
    ons = [f for c in flags_on for f in c]
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    out = i16(len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += u16(end)
    out += u16(0)  # no instructions
    out += bytes(1 if on else 0 for on in ons)
    px = py = 0
    dx = b""
    dy = b""
    for x, y in pts:
        dx += i16(x - px)
        dy += i16(y - py)
        px, py = x, y
    return out + dx + dy


def composite_glyph():
    out = i16(-1, 0, 0, 900, 700)
    # ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES | MORE_COMPONENTS, glyph 1 at (0, 0)
    out += u16(0x0001 | 0x0002 | 0x0020, 1) + i16(0, 0)
    # ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES | WE_HAVE_A_SCALE, glyph 2 at (400, 0), scale 0.5
    out += u16(0x0001 | 0x0002 | 0x0008, 2) + i16(400, 0) + i16(0x2000)
    return out


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


def tables():
    glyphs = [
        b"",
        simple_glyph([[(0, 0), (500, 700), (1000, 0)]], [[1, 1, 1]]),
        simple_glyph([[(100, 0), (100, 600), (500, 600), (500, 0)], [(200, 100), (300, 400), (400, 100)]],
                     [[1, 0, 1, 0], [1, 1, 1]]),
        composite_glyph(),
    ]
    glyf = b""
    loca = []
    for g in glyphs:
        loca.append(len(glyf) // 2)
        glyf += g + b"\0" * (len(g) % 2)
    loca.append(len(glyf) // 2)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 3, 1000, 0, 0,
                       0, 0, 1000, 700, 0, 8, 2, 0, 0)
    hhea = struct.pack(">Ihhh H hhh hhh hhhh h H", 0x00010000, 800, -200, 0, 1000, 0, 0, 1000, 1, 0,
                       0, 0, 0, 0, 0, 0, 4)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, 4, 8, 2, 8, 2, 2, 0, 0, 0, 0, 0, 0, 2, 1)
    hmtx = b"".join(u16(a) + i16(0) for a in (500, 1000, 600, 900))
    # Format 4: 'A' -> 1, 'V' -> 2, 'g' -> 3, then the final 0xFFFF segment.
    ends, starts, deltas = [0x41, 0x56, 0x67, 0xFFFF], [0x41, 0x56, 0x67, 0xFFFF], [1 - 0x41, 2 - 0x56, 3 - 0x67, 1]
    seg = len(ends)
    sub = u16(4, 16 + 8 * seg, 0, 2 * seg, 4, 1, 2 * seg - 4) + u16(*ends) + u16(0) + u16(*starts)
    sub += u16(*[d & 0xFFFF for d in deltas]) + u16(*([0] * seg))
    cmap = u16(0, 1, 3, 1) + struct.pack(">I", 12) + sub
    family = "Seed \u00e9".encode("utf-16-be")
    name = u16(0, 1, 6 + 12, 3, 1, 0x409, 1, len(family), 0) + family
    kern = u16(0, 1, 0, 14 + 6, 1, 1, 6, 0, 0) + u16(1, 2) + i16(-50)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    return {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
            b"kern": kern, b"loca": u16(*loca), b"maxp": maxp, b"name": name, b"post": post}


def sfnt(t, base=0):
    n = len(t)
    out = struct.pack(">IHHHH", 0x00010000, n, 128, 3, n * 16 - 128)
    offset = base + 12 + 16 * n
    data = b""
    for tag in sorted(t):
        out += tag + struct.pack(">III", 0, offset + len(data), len(t[tag]))
        data += pad4(t[tag])
    return out + data


def ttc(t):
    return b"ttcf" + struct.pack(">III", 0x00010000, 1, 16) + sfnt(t, base=16)


def woff(t):
    n = len(t)
    entries = b""
    data = b""
    offset = 44 + 20 * n
    for tag in sorted(t):
        raw = t[tag]
        comp = zlib.compress(raw)
        stored = comp if len(comp) < len(raw) else raw
        entries += tag + struct.pack(">IIII", offset + len(data), len(stored), len(raw), 0)
        data += pad4(stored)
    total = 44 + len(entries) + len(data)
    sfnt_size = 12 + 16 * n + sum(len(pad4(v)) for v in t.values())
    header = b"wOFF" + struct.pack(">IIHHIHHIIIII", 0x00010000, total, n, 0, sfnt_size, 1, 0, 0, 0,
                                   0, 0, 0)
    return header + entries + data


def main():
    out = sys.argv[1]
    t = tables()
    for name, data in (("seed.ttf", sfnt(t)), ("seed.ttc", ttc(t)), ("seed.woff", woff(t))):
        with open(f"{out}/{name}", "wb") as f:
            f.write(data)


main()
