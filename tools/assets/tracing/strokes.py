"""Stroke skeletons: a character is a list of strokes in writing order, each
stroke a polyline of (x, y) points in the character's own box. The same
skeleton is drawn as the character images and sampled as the guide markers,
so every marker lies on the ink."""

from __future__ import annotations

import math

Point = tuple[float, float]
Stroke = list[Point]


def line(*points: Point) -> Stroke:
    return [(float(x), float(y)) for x, y in points]


def arc(cx: float, cy: float, rx: float, ry: float, start: float, end: float) -> Stroke:
    """An elliptical arc from angle start to end in degrees (0 is right, 90 is
    down, as on screen); end < start runs counter-clockwise."""
    steps = max(8, int(abs(end - start) / 3))
    return [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
            for a in (start + (end - start) * i / steps for i in range(steps + 1))]


def joined(*parts: Stroke) -> Stroke:
    """One continuous stroke through several parts, in order."""
    points: Stroke = []
    for part in parts:
        if points and math.dist(points[-1], part[0]) < 1e-6:
            part = part[1:]
        points.extend(part)
    return points


def dot(x: float, y: float) -> Stroke:
    return [(float(x), float(y))]


def length(stroke: Stroke) -> float:
    return sum(math.dist(a, b) for a, b in zip(stroke, stroke[1:]))


def _pieces(stroke: Stroke, sharp_turn: float = 60.0) -> list[Stroke]:
    """The stroke cut at its sharp corners (the point of a V, the cusp where
    a 9 leaves its loop), each corner ending one piece and starting the next."""
    pieces, current = [], [stroke[0]]
    for prev, here, nxt in zip(stroke, stroke[1:], stroke[2:]):
        current.append(here)
        a = math.atan2(here[1] - prev[1], here[0] - prev[0])
        b = math.atan2(nxt[1] - here[1], nxt[0] - here[0])
        turn = abs((math.degrees(b - a) + 180) % 360 - 180)
        if turn > sharp_turn:
            pieces.append(current)
            current = [here]
    current.append(stroke[-1])
    pieces.append(current)
    return pieces


def _resample_piece(piece: Stroke, spacing: float) -> Stroke:
    total = length(piece)
    gaps = max(1, round(total / spacing))
    points, walked, seg = [], 0.0, 0
    for t in (total * i / gaps for i in range(gaps + 1)):
        while seg < len(piece) - 2 and walked + math.dist(piece[seg], piece[seg + 1]) < t:
            walked += math.dist(piece[seg], piece[seg + 1])
            seg += 1
        a, b = piece[seg], piece[seg + 1]
        d = math.dist(a, b) or 1.0
        f = min(1.0, max(0.0, (t - walked) / d))
        points.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    return points


def resample(stroke: Stroke, spacing: float) -> Stroke:
    """Points at even spacing along the stroke, both ends and every sharp
    corner included, so that no two neighbours bunch up where the pen turns;
    each piece's gap is the nearest to spacing that divides it evenly."""
    if len(stroke) == 1 or length(stroke) < spacing / 2:
        return [stroke[0]]
    points: Stroke = []
    for piece in _pieces(stroke):
        sampled = _resample_piece(piece, spacing)
        points.extend(sampled[1:] if points else sampled)
    # A short piece between two corners would bunch its points: thin them out,
    # keeping the stroke's end.
    kept = [points[0]]
    for p in points[1:]:
        if math.dist(kept[-1], p) >= spacing / 2:
            kept.append(p)
        elif p is points[-1] and len(kept) > 1:
            kept[-1] = p
    return kept


def svg_path(stroke: Stroke) -> str:
    """The stroke as SVG path data; a single point becomes a zero-length
    segment, which a round line cap draws as a dot."""
    if len(stroke) == 1:
        x, y = stroke[0]
        return f"M{x:.2f} {y:.2f}h0.01"
    head, *rest = stroke
    return f"M{head[0]:.2f} {head[1]:.2f}" + "".join(f"L{x:.2f} {y:.2f}" for x, y in rest)
