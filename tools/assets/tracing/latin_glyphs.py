"""Print letters and digits as stroke skeletons in a 180 x 265 box, in the
order and direction schools teach them: strokes start at the top and on the
left, round letters start near the top right and circle back (anticlockwise).

Every skeleton stays 18 units inside the box so the thick stroke and its
outline are never clipped."""

from __future__ import annotations

from .strokes import Stroke, arc, dot, joined, line

BOX = (180, 265)

# Capitals and digits: top line, middle, baseline.
T, M, B = 28, 132.5, 237
# Small letters: ascender line, x-height, baseline, descender.
A, X, BS, D = 25, 102, 195, 245
XM = (X + BS) / 2  # middle of the x-height


def _bowl_back(cx: float = 88) -> Stroke:
    """The round part of a, d, g, q: from one o'clock back round to the start."""
    return arc(cx, XM, 42, (BS - X) / 2, -40, -400)


def _bowl_forward(cx: float = 88) -> Stroke:
    """The round part of b and p, leaving the stem and circling forward."""
    return arc(cx, XM, 43, (BS - X) / 2, 180, 540)


CAPITALS: dict[str, list[Stroke]] = {
    "A": [line((90, T), (28, B)), line((90, T), (152, B)), line((50, 165), (130, 165))],
    "B": [line((40, T), (40, B)),
          joined(line((40, T), (92, T)), arc(92, (T + M) / 2, 48, (M - T) / 2, -90, 90), line((92, M), (40, M))),
          joined(line((40, M), (98, M)), arc(98, (M + B) / 2, 54, (B - M) / 2, -90, 90), line((98, B), (40, B)))],
    "C": [arc(95, M, 68, (B - T) / 2, -40, -320)],
    "D": [line((40, T), (40, B)),
          joined(line((40, T), (70, T)), arc(70, M, 82, (B - T) / 2, -90, 90), line((70, B), (40, B)))],
    "E": [line((40, T), (40, B)), line((40, T), (145, T)), line((40, M), (128, M)), line((40, B), (145, B))],
    "F": [line((40, T), (40, B)), line((40, T), (145, T)), line((40, M), (128, M))],
    "G": [joined(arc(95, M, 65, (B - T) / 2, -40, -360), line((160, M), (105, M)))],
    "H": [line((35, T), (35, B)), line((145, T), (145, B)), line((35, M), (145, M))],
    "I": [line((90, T), (90, B)), line((48, T), (132, T)), line((48, B), (132, B))],
    "J": [joined(line((122, T), (122, 175)), arc(82, 175, 40, 58, 0, 170)), line((80, T), (155, T))],
    "K": [line((40, T), (40, B)), line((145, T), (42, 142), (150, B))],
    "L": [line((45, T), (45, B), (145, B))],
    "M": [line((30, T), (30, B)), line((30, T), (90, 172), (150, T), (150, B))],
    "N": [line((35, T), (35, B)), line((35, T), (145, B), (145, T))],
    "O": [arc(90, M, 65, (B - T) / 2, -90, -450)],
    "P": [line((40, T), (40, B)),
          joined(line((40, T), (92, T)), arc(92, 82, 55, 54, -90, 90), line((92, 136), (40, 136)))],
    "Q": [arc(90, M, 65, (B - T) / 2, -90, -450), line((105, 185), (155, B))],
    "R": [line((40, T), (40, B)),
          joined(line((40, T), (92, T)), arc(92, 82, 55, 54, -90, 90), line((92, 136), (40, 136))),
          line((88, 136), (150, B))],
    "S": [joined(arc(90, 80, 55, 52, -30, -270), arc(90, 184.5, 60, 52.5, -90, 150))],
    "T": [line((30, T), (150, T)), line((90, T), (90, B))],
    "U": [joined(line((35, T), (35, 170)), arc(90, 170, 55, B - 170, 180, 0), line((145, 170), (145, T)))],
    "V": [line((30, T), (90, B), (150, T))],
    "W": [line((20, T), (52, B), (90, T + 40), (128, B), (160, T))],
    "X": [line((35, T), (145, B)), line((145, T), (35, B))],
    "Y": [line((35, T), (90, M)), line((145, T), (90, M), (90, B))],
    "Z": [line((35, T), (145, T), (35, B), (145, B))],
}

SMALL: dict[str, list[Stroke]] = {
    "a": [_bowl_back(), line((130, X), (130, BS))],
    "b": [line((45, A), (45, BS)), _bowl_forward()],
    "c": [arc(92, XM, 45, (BS - X) / 2, -40, -320)],
    "d": [_bowl_back(), line((130, A), (130, BS))],
    "e": [joined(line((48, XM), (134, XM)), arc(91, XM, 43, (BS - X) / 2, 0, -320))],
    "f": [joined(arc(112, 68, 35, 40, -30, -180), line((77, 68), (77, BS))), line((45, X), (120, X))],
    "g": [_bowl_back(), joined(line((130, X), (130, 215)), arc(88, 215, 42, 30, 0, 160))],
    "h": [line((45, A), (45, BS)),
          joined(arc(88, 145, 43, 43, 180, 360), line((131, 145), (131, BS)))],
    "i": [line((90, X), (90, BS)), dot(90, 58)],
    "j": [joined(line((105, X), (105, 215)), arc(70, 215, 35, 30, 0, 160)), dot(105, 58)],
    "k": [line((45, A), (45, BS)), line((128, X), (47, 158), (132, BS))],
    "l": [line((90, A), (90, BS))],
    "m": [line((30, X), (30, BS)),
          joined(arc(60, 132, 30, 30, 180, 360), line((90, 132), (90, BS))),
          joined(arc(120, 132, 30, 30, 180, 360), line((150, 132), (150, BS)))],
    "n": [line((45, X), (45, BS)),
          joined(arc(88, 145, 43, 43, 180, 360), line((131, 145), (131, BS)))],
    "o": [arc(90, XM, 45, (BS - X) / 2, -90, -450)],
    "p": [line((45, X), (45, D)), _bowl_forward()],
    "q": [_bowl_back(), line((130, X), (130, D))],
    "r": [line((50, X), (50, BS)), arc(92, 145, 42, 43, 180, 315)],
    "s": [joined(arc(90, 125, 38, 23, -30, -270), arc(90, 171.5, 42, 23.5, -90, 150))],
    "t": [joined(line((88, 45), (88, 175)), arc(113, 175, 25, 20, 180, 70)), line((55, X), (125, X))],
    "u": [joined(line((45, X), (45, 150)), arc(88, 150, 43, 45, 180, 0), line((131, 150), (131, X))),
          line((131, X), (131, BS))],
    "v": [line((40, X), (90, BS), (140, X))],
    "w": [line((25, X), (55, BS), (90, X + 12), (125, BS), (155, X))],
    "x": [line((45, X), (135, BS)), line((135, X), (45, BS))],
    "y": [line((45, X), (87, BS)), line((135, X), (60, D))],
    "z": [line((45, X), (135, X), (45, BS), (135, BS))],
}

DIGITS: dict[str, list[Stroke]] = {
    "0": [arc(90, M, 60, (B - T) / 2, -90, -450)],
    "1": [line((70, 55), (95, T), (95, B))],
    "2": [joined(arc(90, 85, 55, 55, 200, 390), line((35, B), (150, B)))],
    "3": [joined(arc(88, 80, 52, 52, 200, 450), arc(88, 184.5, 58, 52.5, -90, 160))],
    "4": [line((60, T), (38, 165), (158, 165)), line((122, T), (122, B))],
    "5": [joined(line((50, T), (46, 120)), arc(88, 170, 58, 60, -120, 150)), line((50, T), (145, T))],
    "6": [joined(arc(105, 150, 62, 118, -70, -180), arc(92, 180, 50, 52, 180, -180))],
    "7": [line((35, T), (150, T), (75, B))],
    "8": [joined(arc(90, 80, 45, 52, -30, -270), arc(90, 184.5, 55, 52.5, -90, 270),
                 arc(90, 80, 45, 52, 90, -30))],
    "9": [joined(arc(90, 85, 50, 55, 0, -360), line((140, 85), (140, B)))],
}
