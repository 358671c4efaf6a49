#!/usr/bin/python3
"""Writes the source picture and the golden pictures of the image-style drawing
test (test_DessinImage.cpp), computed here pixel by pixel without Qt: nearest
sampling at pixel centres, the state grid, colour keys, mirroring, a quarter
turn about the drawn rectangle's centre and opacity. Run it again only when a
case of the test changes: python3 make_goldens.py <directory>."""
import math
import os
import sys

from PIL import Image

CYAN, RED, MAGENTA, GREEN, BLUE, YELLOW = (0, 255, 255, 255), (255, 0, 0, 255), (255, 0, 255, 255), \
    (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 0, 255)
CLEAR = (0, 0, 0, 0)


def source():
    """8 x 4: two states of 4 x 4 side by side."""
    px = {}
    for y in range(4):
        for x in range(8):
            px[x, y] = RED if x < 4 else BLUE
    px[0, 0] = CYAN
    px[1, 1] = MAGENTA
    px[2, 2] = CLEAR
    px[3, 3] = GREEN
    px[4, 0] = CYAN
    px[5, 1] = MAGENTA
    px[7, 3] = YELLOW
    return px


def cell(px, state, key=None, flip=False):
    """The 4 x 4 state, keyed and mirrored."""
    c = {}
    for y in range(4):
        for x in range(4):
            v = px[state * 4 + x, y]
            if key == 'magenta' and v[:3] == MAGENTA[:3]:
                v = CLEAR
            if key == 'topleft' and v[:3] == px[state * 4, 0][:3]:
                v = CLEAR
            c[(3 - x) if flip else x, y] = v
    return c


def draw(w, h, part, pw, ph, rect, tile=False, turn=0, centre=None, opacity=255):
    """part (pw x ph) into rect (x, y, w, h): stretched, or tiled at its own size."""
    out = {(x, y): CLEAR for y in range(h) for x in range(w)}
    rx, ry, rw, rh = rect
    cx, cy = centre if centre else (rx + rw / 2, ry + rh / 2)
    for y in range(h):
        for x in range(w):
            sx, sy = x + 0.5, y + 0.5
            if turn == 90:  # the inverse of a clockwise quarter turn on screen
                dx, dy = sx - cx, sy - cy
                sx, sy = dy + cx, -dx + cy
            if not (rx <= sx < rx + rw and ry <= sy < ry + rh):
                continue
            if tile:
                u, v = int(sx - rx) % pw, int(sy - ry) % ph
            else:
                u, v = int((sx - rx) * pw / rw), int((sy - ry) * ph / rh)
            p = part[u, v]
            a = p[3] * opacity // 255 if opacity != 255 else p[3]
            out[x, y] = p[:3] + (a,) if a else CLEAR
    return out


def scaled(part, pw, ph, kx, ky):
    return {(x, y): part[x // kx, y // ky] for y in range(ph * ky) for x in range(pw * kx)}


def save(px, w, h, path):
    im = Image.new('RGBA', (w, h))
    for (x, y), v in px.items():
        im.putpixel((x, y), v)
    im.save(path)


def main(directory):
    os.makedirs(directory, exist_ok=True)
    src = source()
    save(src, 8, 4, os.path.join(directory, 'etats.png'))
    W, H = 16, 12
    cases = {
        # display mode 1, alpha, state 1: at its own size at (2, 2)
        'mode1_alpha': draw(W, H, cell(src, 0), 4, 4, (2, 2, 4, 4)),
        # mode 3, state 2 stretched over the whole painter
        'mode3_etire': draw(W, H, cell(src, 1), 4, 4, (0, 0, 16, 12)),
        # mode 4, state 1 at the custom scale 2 x 1, tiled; 3 tiles across at most
        'mode4_mosaique': draw(W, H, scaled(cell(src, 0), 4, 4, 2, 1), 8, 4, (0, 0, 16, 12), tile=True),
        'mode4_repetitions': draw(W, H, scaled(cell(src, 0), 4, 4, 2, 1), 8, 4, (0, 0, 8, 8), tile=True),
        # mode 6, state 2 of the grid stretched into (4, 0, 8, 4)
        'mode6_image': draw(W, H, cell(src, 1), 4, 4, (4, 0, 8, 4)),
        # transparency 2: magenta is a key; 3: the top-left pixel's colour is one
        'transparence2_magenta': draw(W, H, cell(src, 0, key='magenta'), 4, 4, (0, 0, 4, 4)),
        'transparence3_pixel': draw(W, H, cell(src, 0, key='topleft'), 4, 4, (0, 0, 4, 4)),
        # mirrored, a quarter turn about the centre, half opacity
        'miroir_rotation_opacite': draw(W, H, cell(src, 0, flip=True), 4, 4, (4, 4, 4, 4), turn=90, opacity=128),
    }
    for name, px in cases.items():
        save(px, W, H, os.path.join(directory, name + '.png'))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
