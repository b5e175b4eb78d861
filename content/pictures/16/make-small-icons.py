#!/usr/bin/env python3
"""Draws the 16 x 16 renderings of the window icons, pixel by pixel.

At title-bar size a scaled-down 32 x 32 drawing smears into a blur (a snowflake becomes a
disc, the faces lose their mouths), so each icon has a hand-placed 16 x 16 variant in the
same 16 colours. Run from anywhere; it rewrites the *.svg beside this script, all but
snowflake.svg, which is drawn by hand with thin strokes: its six arms and forks have no
clean pixel placement at this size.
"""
import os

PALETTE = {
    'K': '#000000', 'r': '#800000', 'g': '#008000', 'o': '#808000', 'n': '#000080',
    'p': '#800080', 't': '#008080', 's': '#C0C0C0', 'd': '#808080', 'R': '#FF0000',
    'G': '#00FF00', 'Y': '#FFFF00', 'B': '#0000FF', 'M': '#FF00FF', 'C': '#00FFFF',
    'W': '#FFFFFF',
}
N = 16


class Canvas:
    def __init__(self, rows=None):
        self.px = [['.'] * N for _ in range(N)]
        if rows:
            assert len(rows) <= N, rows
            for y, row in enumerate(rows):
                assert len(row) == N, (y, row, len(row))
                self.px[y] = list(row)

    def set(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < N and 0 <= y < N else '.'

    def fill_where(self, inside, c):
        for y in range(N):
            for x in range(N):
                if inside(x + 0.5, y + 0.5):
                    self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def outline(self, of, c):
        """Paints c on every empty pixel beside (not diagonally) a pixel of a colour in `of`."""
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        marks = [(x, y) for y in range(N) for x in range(N) if self.px[y][x] == '.' and
                 any(self.get(x + a, y + b) in of for a, b in steps)]
        for x, y in marks:
            self.px[y][x] = c

    def svg(self, title):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="16" height="16" '
               'viewBox="0 0 16 16" shape-rendering="crispEdges">',
               '  <!-- %s, drawn pixel by pixel for 16 x 16 (make-small-icons.py) -->' % title]
        for c in PALETTE:
            rects = []
            for y in range(N):
                x = 0
                while x < N:
                    if self.px[y][x] == c:
                        start = x
                        while x < N and self.px[y][x] == c:
                            x += 1
                        rects.append('M%d %dh%dv1h-%dz' % (start, y, x - start, x - start))
                    else:
                        x += 1
            if rects:
                out.append('  <path fill="%s" d="%s"/>' % (PALETTE[c], ''.join(rects)))
        out.append('</svg>')
        return '\n'.join(out) + '\n'


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


FACE = [
    ".....KKKKKK.....",
    "...KKYYYYYYKK...",
    "..KYYYYYYYYYYK..",
    ".KYYYYYYYYYYYYK.",
    ".KYYYKKYYKKYYYK.",
    "KYYYYKKYYKKYYYYK",
    "KYYYYKKYYKKYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    ".KYYYYYYYYYYYYK.",
    ".KYYYYYYYYYYYYK.",
    "..KYYYYYYYYYYK..",
    "...KKYYYYYYKK...",
    ".....KKKKKK.....",
]


def face(mouth, fill='Y'):
    rows = [r.replace('Y', fill) for r in FACE]
    for y, row in mouth.items():
        rows[y] = row.replace('Y', fill)
    return Canvas(rows)


SMILE = {9: "KYYKYYYYYYYYKYYK", 10: "KYYKKYYYYYYKKYYK", 11: ".KYYKKKKKKKKYYK."}
STRAIGHT = {10: "KYYYKKKKKKKKYYYK"}
FROWN = {10: "KYYYYYKKKKYYYYYK", 11: ".KYYKKYYYYKKYYK.", 12: ".KYKYYYYYYYYKYK."}
LAUGH = {9: "KYYKKKKKKKKKKYYK", 10: "KYYKRRRRRRRRKYYK", 11: ".KYYKRRRRRRKYYK.",
         12: ".KYYYKKKKKKYYYK."}


def sun():
    c = Canvas()
    c.fill_where(circle(8, 8, 3.9), 'Y')
    for x, y in [(7, 1), (8, 1), (7, 14), (8, 14), (1, 7), (1, 8), (14, 7), (14, 8),
                 (3, 3), (12, 3), (3, 12), (12, 12)]:
        c.set(x, y, 'Y')
    c.outline('Y', 'o')
    return c


def heart():
    c = Canvas([
        "................",
        "..rrrr....rrrr..",
        ".rRRRRr..rRRRRr.",
        "rRWRRRRrrRRRRRRr",
        "rRWRRRRRRRRRRRRr",
        "rRRRRRRRRRRRRRRr",
        "rRRRRRRRRRRRRRRr",
        ".rRRRRRRRRRRRRr.",
        "..rRRRRRRRRRRr..",
        "...rRRRRRRRRr...",
        "....rRRRRRRr....",
        ".....rRRRRr.....",
        "......rRRr......",
        ".......rr.......",
        "................",
        "................",
    ])
    # Its grey shadow, one pixel down and right.
    for y in range(N - 2, -1, -1):
        for x in range(N - 2, -1, -1):
            if c.px[y][x] in 'rRW' and c.px[y + 1][x + 1] == '.':
                c.px[y + 1][x + 1] = 'd'
    return c


def house_car():
    return Canvas([
        ".....K..rr......",
        "....KrK.rr......",
        "...KrrrKrr......",
        "..KrrrrrK.......",
        ".KrrrrrrrK......",
        "KKKKKKKKKKK.....",
        ".KWWWWWWWK......",
        ".KCCWWWCCK......",
        ".KCCWWWCCK......",
        ".KWWWWWKKKKK....",
        ".KWooWKCCKCCK...",
        ".KWooKRRRRRRRRK.",
        ".KWooKRRRRRRRRRK",
        ".KKKKKKKKRRRKKKK",
        "......KsK...KsK.",
        ".......K.....K..",
    ])


def toilet():
    return Canvas([
        "................",
        ".KKKKKK.........",
        ".KWWWWK.........",
        ".KWddWK.........",
        ".KWWWWK.........",
        ".KWWWWK.........",
        ".KWWWWK.........",
        "..KKKKKKKKKKKKK.",
        "..KssssssssssssK",
        "..KWWWWWWWWWWWWK",
        "...KWWWWWWWWWWK.",
        "....KKWWWWWWKK..",
        "......KWWWK.....",
        "......KWWWK.....",
        ".....KKKKKKK....",
        "................",
    ])


def reality():
    return Canvas([
        ".KKKKKKKKKKKKKK.",
        ".KddddddddddddK.",
        ".KdKKKKKKKKKKdK.",
        ".KdKKKCCCCCCKdK.",
        ".KdKKrKKCCYYKdK.",
        ".KdKKrrKCCYYKdK.",
        ".KdKKrrKCCCCKdK.",
        ".KdKKrrKCCCCKdK.",
        ".KdKKrrKCWWCKdK.",
        ".KdKKrYKWWWWKdK.",
        ".KdKKrrKCCCCKdK.",
        ".KdKKrrKCCCCKdK.",
        ".KdKKrrKCCCCKdK.",
        ".KdKKrrKCCCCKdK.",
        ".KdKKrKKCCCCKdK.",
        ".KdKKKCCCCCCKdK.",
    ])


def eye():
    return Canvas([
        "................",
        "................",
        "................",
        ".....KKKKKK.....",
        "...KKWWWWWWKK...",
        "..KWWWnnnnWWWK..",
        ".KWWWnBBBBnWWWK.",
        "KWWWWnWKKBnWWWWK",
        "KWWWWnBKKBnWWWWK",
        ".KWWWnBBBBnWWWK.",
        "..KWWWnnnnWWWK..",
        "...KKWWWWWWKK...",
        ".....KKKKKK.....",
        "................",
        "................",
        "................",
    ])


def lightning():
    return Canvas([
        "......KKKKKK....",
        "......KYYYYK....",
        ".....KYYYYK.....",
        ".....KYYYK......",
        "....KYYYK.......",
        "....KYYYKKKKK...",
        "...KYYYYYYYYK...",
        "...KKKKYYYYK....",
        "......KYYYK.....",
        ".....KYYYK......",
        ".....KYYK.......",
        "....KYYK........",
        "....KYK.........",
        "...KYK..........",
        "...KK...........",
        "................",
    ])


def match():
    return Canvas([
        "........R.......",
        ".......RR.......",
        ".......RRR......",
        "......RRYR......",
        "......RYYRR.....",
        ".....RRYYYR.....",
        ".....RYYYYR.....",
        ".....RYYYYR.....",
        "......rRRr......",
        "......rRRr......",
        ".......rr.......",
        ".......oo.......",
        "......oo........",
        "......oo........",
        ".....oo.........",
        ".....o..........",
    ])


def rain_cloud():
    c = Canvas()
    blobs = [circle(5, 6.5, 3.2), circle(9, 5, 4), circle(12.3, 7.2, 2.8)]
    c.fill_where(lambda x, y: any(b(x, y) for b in blobs) or (3 <= x <= 14 and 6 <= y <= 10), 's')
    c.outline('s', 'd')
    for x, y in [(7, 3), (8, 3), (6, 4)]:
        c.set(x, y, 'W')
    for x0 in (4, 8, 12):
        c.set(x0, 12, 'B')
        c.set(x0 - 1, 13, 'B')
    for x0 in (6, 10):
        c.set(x0, 14, 'B')
        c.set(x0 - 1, 15, 'B')
    return c


def question_disc():
    c = Canvas()
    c.fill_where(circle(8, 8, 7.5), 'K')
    c.fill_where(circle(8, 8, 6.4), 'W')
    mark = [
        (3, "......RRRR......"),
        (4, ".....RR..RR....."),
        (5, ".........RR....."),
        (6, "........RR......"),
        (7, ".......RR......."),
        (8, ".......RR......."),
        (10, ".......RR......."),
        (11, ".......RR......."),
    ]
    for y, row in mark:
        for x, ch in enumerate(row):
            if ch != '.':
                c.set(x, y, ch)
    return c


def smiley():
    return face(SMILE, 'W')


def kavex():
    c = face(SMILE)
    c.set(6, 4, 'W')
    c.set(10, 4, 'W')
    return c


def wheelchair():
    return Canvas([
        ".BBBBBBBBBBBBBB.",
        "BBBBBBBWWBBBBBBB",
        "BBBBBBBWWBBBBBBB",
        "BBBBBBBBBBBBBBBB",
        "BBBBBBBWBBBBBBBB",
        "BBBBBBBWBBBBBBBB",
        "BBBBBBBWWWWBBBBB",
        "BBBBWBBWBBBBBBBB",
        "BBBWBBBWBBBBBBBB",
        "BBWBBBBWWWWWBBBB",
        "BBWBBBBBBBBWBBBB",
        "BBWBBBBBBBBBWBBB",
        "BBBWBBBBBBWBWWBB",
        "BBBBWWWWWWBBBBBB",
        "BBBBBBBBBBBBBBBB",
        ".BBBBBBBBBBBBBB.",
    ])


def zigzag_arrow():
    return Canvas([
        "................",
        ".......nn.......",
        "......nBBn......",
        "......nBWn......",
        ".....nBBWBn.....",
        ".....nBBBWn.....",
        "....nBBBBWBn....",
        "....nBBBWBBn....",
        "...nBBBWBBBBn...",
        "...nBBWBBBBBn...",
        "..nBBBBWBBWBBn..",
        "..nBBBBBWWWBBn..",
        ".nBBBBBBBWWBBBn.",
        ".nBBBBBBBBWBBBn.",
        "nBBBBBBBBBBBBBBn",
        "nnnnnnnnnnnnnnnn",
    ])


def opposite_sex():
    c = Canvas()
    ring = ["..XXX..", ".X...X.", "X.....X", "X.....X", "X.....X", ".X...X.", "..XXX.."]

    def put_ring(left, top, colour):
        for y, row in enumerate(ring):
            for x, ch in enumerate(row):
                if ch == 'X':
                    c.set(left + x, top + y, colour)

    put_ring(0, 0, 'R')  # female: ring, stem and crossbar
    c.line(3, 7, 3, 14, 'R')
    c.line(1, 11, 5, 11, 'R')
    put_ring(5, 5, 'B')  # male: ring and arrow
    c.line(10, 6, 14, 2, 'B')
    c.line(12, 2, 14, 2, 'B')
    c.line(14, 2, 14, 4, 'B')
    return c


ICONS = {
    'face-smiling': ('smiling yellow face', lambda: face(SMILE)),
    'face-straight': ('yellow face with a straight mouth', lambda: face(STRAIGHT)),
    'face-frowning': ('frowning yellow face', lambda: face(FROWN)),
    'face-laughing': ('laughing yellow face', lambda: face(LAUGH)),
    'smiley': ('black-and-white smiley', smiley),
    'kavex': ('program icon', kavex),
    'sun': ('yellow sun', sun),
    'heart': ('red heart', heart),
    'house-car': ('house with a red car', house_car),
    'toilet': ('toilet seen from the side', toilet),
    'reality': ('a door standing ajar', reality),
    'eye': ('eye', eye),
    'lightning': ('lightning bolt', lightning),
    'match': ('burning match', match),
    'rain-cloud': ('rain cloud', rain_cloud),
    'question-disc': ('question mark on a disc', question_disc),
    'wheelchair': ('wheelchair symbol', wheelchair),
    'zigzag-arrow': ('zigzag arrow in a triangle', zigzag_arrow),
    'opposite-sex': ('male and female symbols', opposite_sex),
}

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (title, draw) in ICONS.items():
        with open(os.path.join(here, name + '.svg'), 'w', encoding='utf-8') as f:
            f.write(draw().svg(title))
