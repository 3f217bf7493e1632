"""The one button family of the app: a round or pill-shaped face in a bright
colour, a deeper outline, a soft shadow below and a top highlight. The pressed
look sinks the face onto its shadow and darkens it a little, so a child sees
the button go down under the finger."""

from __future__ import annotations

from art import document, panel, shade


def button(width: float, height: float, fill: str, icon=None, pressed: bool = False,
           shape: str = "round") -> str:
    """A whole button image of width x height units. icon(cx, cy, w, h, fill)
    returns the SVG drawn on the w x h face.
    shape is "round" (a circle as large as fits), "pill" (the whole width,
    round ends) or "card" (the whole width, softly rounded corners)."""
    depth = max(2.0, round(min(width, height) * 0.07))
    outline = max(2.0, min(width, height) * 0.055)
    if shape == "round":
        side = min(width, height - depth)
        x, y, w, h = (width - side) / 2, (height - depth - side) / 2, side, side
        radius = side / 2
    else:
        x, y, w, h = 0.0, 0.0, width, height - depth
        radius = h / 2 if shape == "pill" else h * 0.28
    face = shade(fill, 0.12) if pressed else fill
    if pressed:
        # The face sits where its shadow was; a thin shadow stays as a rim.
        body = panel("btn", x, y + depth * 0.75, w, h, radius, face, outline, shadow=depth * 0.25)
        y += depth * 0.75
    else:
        body = panel("btn", x, y, w, h, radius, face, outline, shadow=depth)
    art = icon(x + w / 2, y + h / 2, w, h, face) if icon else ""
    return document(width, height, body + art)
