#!/usr/bin/env python3
"""Draws the program's icons and logos and writes them as PNG files into the "Images" folder of
"Libraries". Each picture is drawn on white, which the image library shows as transparent. The
application icon, which the desktop shows, is drawn on a transparent ground in every size of the
icon theme's "hicolor" folders.

Usage: make_images.py [images folder [icons folder]]
       (defaults: resources/Libraries/Images and resources/icons of the project)
"""
import math
import os
import struct
import sys
import zlib

WHITE = (255, 255, 255)
INK = (40, 48, 64)
PAPER = (250, 250, 246)
BLUE = (52, 101, 164)
RED = (204, 0, 0)
YELLOW = (237, 212, 0)
GREEN = (78, 154, 6)
GREY = (136, 138, 133)


class Canvas:
    # A ground of None is transparent: the picture is then written with an alpha channel.
    def __init__(self, width, height, ground=WHITE):
        self.width, self.height = width, height
        self.transparent = ground is None
        self.pixels = [[ground] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.line(x0, y0, x1, y0, colour)
        self.line(x1, y0, x1, y1, colour)
        self.line(x1, y1, x0, y1, colour)
        self.line(x0, y1, x0, y0, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def disc(self, cx, cy, r, colour, ring=None):
        for y in range(self.height):
            for x in range(self.width):
                d = math.hypot(x - cx, y - cy)
                if d <= r and (ring is None or d >= r - ring):
                    self.dot(x, y, colour)

    def png(self):
        def rgba(p):
            return (0, 0, 0, 0) if p is None else p + (255,)

        pixel = rgba if self.transparent else (lambda p: p)
        raw = b"".join(b"\0" + bytes(c for p in row for c in pixel(p)) for row in self.pixels)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        colour_type = 6 if self.transparent else 2
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, colour_type, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def page(c):
    c.fill(7, 3, 22, 28, PAPER)
    c.frame(7, 3, 22, 28, INK)
    c.line(22, 3, 26, 7, INK)
    c.frame(7, 3, 26, 28, INK)


def lines(c, x0, x1, y0, y1, colour=GREY):
    for y in range(y0, y1 + 1, 4):
        c.line(x0, y, x1, y, colour)


def new_document(c):
    page(c)
    c.disc(24, 24, 5, YELLOW)


def open_document(c):
    c.fill(3, 9, 28, 26, YELLOW)
    c.frame(3, 9, 28, 26, INK)
    c.fill(3, 6, 12, 9, YELLOW)
    c.frame(3, 6, 12, 9, INK)


def save_document(c):
    c.fill(4, 4, 27, 27, BLUE)
    c.fill(9, 4, 22, 12, PAPER)
    c.fill(9, 18, 22, 27, GREY)
    c.frame(4, 4, 27, 27, INK)


def page_setup(c):
    page(c)
    c.frame(10, 8, 19, 23, BLUE)


def print_(c):
    c.fill(9, 3, 22, 12, PAPER)
    c.frame(9, 3, 22, 12, INK)
    c.fill(3, 12, 28, 22, GREY)
    c.frame(3, 12, 28, 22, INK)
    c.fill(9, 19, 22, 28, PAPER)
    c.frame(9, 19, 22, 28, INK)


def cut(c):
    c.line(10, 3, 20, 20, INK)
    c.line(21, 3, 11, 20, INK)
    c.disc(9, 24, 4, RED, ring=2)
    c.disc(22, 24, 4, RED, ring=2)


def copy(c):
    c.fill(4, 4, 17, 21, PAPER)
    c.frame(4, 4, 17, 21, INK)
    c.fill(13, 10, 26, 27, PAPER)
    c.frame(13, 10, 26, 27, INK)
    lines(c, 16, 23, 14, 24)


def paste(c):
    c.fill(5, 6, 24, 28, (193, 125, 17))
    c.frame(5, 6, 24, 28, INK)
    c.fill(10, 3, 19, 8, GREY)
    c.fill(12, 12, 27, 29, PAPER)
    c.frame(12, 12, 27, 29, INK)


def insert_date(c):
    c.fill(4, 6, 27, 27, PAPER)
    c.frame(4, 6, 27, 27, INK)
    c.fill(4, 6, 27, 11, RED)
    for y in range(14, 26, 4):
        for x in range(7, 25, 5):
            c.fill(x, y, x + 2, y + 1, GREY)


def insert_time(c):
    c.disc(15, 15, 12, PAPER)
    c.disc(15, 15, 12, INK, ring=1.5)
    c.line(15, 15, 15, 7, INK)
    c.line(15, 15, 21, 18, INK)


def search(c):
    c.disc(13, 13, 9, (220, 230, 242))
    c.disc(13, 13, 9, INK, ring=2)
    for i in range(3):
        c.line(19 + i, 20, 27 + i, 28, INK)


def note(c):
    c.disc(15, 15, 14, BLUE)
    c.fill(14, 7, 17, 9, PAPER)
    c.fill(14, 12, 17, 24, PAPER)


def linebreaks(c):
    c.line(25, 5, 25, 18, INK)
    c.line(25, 18, 8, 18, INK)
    c.line(8, 18, 13, 13, INK)
    c.line(8, 18, 13, 23, INK)
    c.fill(3, 26, 28, 27, GREY)


def logo(c, colours):
    w, h = c.width, c.height
    for i, colour in enumerate(colours):
        c.disc(w // 2 + (i - 1) * w // 5, h // 2, min(w, h) // 3, colour, ring=min(w, h) // 10)


def application_icon(c):
    """A page of text lines running into a funnel: text going through a filter. Drawn in
    fractions of the size so that every icon size shows the same picture."""
    n = c.width

    def at(f):
        return round(f * (n - 1))

    stroke = max(1, n // 32)
    c.fill(at(0.12), at(0.04), at(0.72), at(0.80), PAPER)
    for i in range(stroke):
        c.frame(at(0.12) + i, at(0.04) + i, at(0.72) - i, at(0.80) - i, INK)
    for k, f in enumerate((0.16, 0.28, 0.40)):
        end = 0.62 if k % 2 == 0 else 0.52
        c.fill(at(0.22), at(f), at(end), at(f) + stroke - 1, GREY)
    # The funnel: a wide rim narrowing to a spout, over the lower right corner of the page.
    top, neck, bottom = 0.46, 0.74, 0.96
    centre = 0.66
    for y in range(at(top), at(neck) + 1):
        t = (y - at(top)) / max(1, at(neck) - at(top))
        half = 0.30 - t * 0.22
        c.fill(at(centre - half), y, at(centre + half), y, BLUE)
    c.fill(at(centre - 0.08), at(neck), at(centre + 0.08), at(bottom), BLUE)
    c.fill(at(centre - 0.30), at(top), at(centre + 0.30), at(top) + stroke - 1, INK)


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

PICTURES = {
    "NewDocument": (32, 32, new_document),
    "OpenDocument": (32, 32, open_document),
    "SaveDocument": (32, 32, save_document),
    "PageSetup": (32, 32, page_setup),
    "Print": (32, 32, print_),
    "Cut": (32, 32, cut),
    "Copy": (32, 32, copy),
    "Paste": (32, 32, paste),
    "InsertDate": (32, 32, insert_date),
    "InsertTime": (32, 32, insert_time),
    "Search": (32, 32, search),
    "Note": (32, 32, note),
    "Linebreaks": (32, 32, linebreaks),
    # The sizes of the about box's canvases, which show their pictures unscaled.
    "Logo2": (457, 148, lambda c: logo(c, [BLUE, GREEN, RED])),
    "KelmornWorksLogo": (185, 40, lambda c: logo(c, [GREY, BLUE, GREY])),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Libraries",
                                                                 "Images")
    icons = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "resources", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, draw) in PICTURES.items():
        canvas = Canvas(width, height)
        draw(canvas)
        write(os.path.join(folder, name + ".png"), canvas)
    for size in ICON_SIZES:
        canvas = Canvas(size, size, ground=None)
        application_icon(canvas)
        apps = os.path.join(icons, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(apps, exist_ok=True)
        write(os.path.join(apps, "vorlane.png"), canvas)


def write(path, canvas):
    with open(path, "wb") as out:
        out.write(canvas.png())


if __name__ == "__main__":
    main()
