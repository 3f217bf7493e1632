"""Level 3's labelling board: a child's body, a drop frame and fourteen word
labels. The game puts frame i at a fixed point of a 320 x 480 screen and the
picture centred at (160, 270); the picture draws a line from each frame's
inner edge to the body part that label i names."""

from __future__ import annotations

import json

import art
from common import Output, PALETTE
from lettering import fit_size, label

PICTURE_W, PICTURE_H = 180, 300
PICTURE_LEFT, PICTURE_TOP = 160 - PICTURE_W / 2, 270 - PICTURE_H / 2
FRAME_W, FRAME_H = 50, 20
LABEL_W, LABEL_H = 45, 15
# The labels' words, label i's at position i - 1, for the game to read them aloud.
LABELS_FILE = "level_3_labels.json"

# Label number: (word, frame centre on screen, the body part's point on screen).
PARTS = {
    1: ("hair", (100, 160), (157, 172)),
    2: ("ear", (95, 200), (139, 205)),
    3: ("mouth", (110, 230), (173, 223)),
    4: ("neck", (100, 260), (174, 245)),
    5: ("hand", (70, 300), (107, 302)),
    6: ("tummy", (110, 340), (168, 304)),
    7: ("foot", (80, 410), (150, 405)),
    8: ("leg", (245, 400), (193, 388)),
    9: ("knee", (245, 360), (192, 367)),
    10: ("arm", (265, 290), (219, 283)),
    11: ("shoulder", (260, 255), (204, 256)),
    12: ("cheek", (245, 225), (199, 216)),
    13: ("nose", (255, 200), (179, 211)),
    14: ("eye", (260, 175), (192, 198)),
}


def child() -> str:
    """The figure, in screen coordinates (the caller shifts it into the picture).
    It stands right of the picture's centre because the left column of frames
    reaches further in than the right one."""
    skin, skin_dark = "#FFD3A8", art.shade("#FFD3A8", 0.3)
    shirt, shorts, hair = PALETTE["sky"], PALETTE["purple"], PALETTE["wood_dark"]
    limb = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return "".join([
        # Legs and arms first, outlined by a wider stroke in a deeper shade.
        f'<path d="M165,340 L164,398 M191,340 L193,398" {limb} stroke="{skin_dark}" stroke-width="17"/>',
        f'<path d="M165,340 L164,398 M191,340 L193,398" {limb} stroke="{skin}" stroke-width="12"/>',
        f'<path d="M154,262 L132,286 L112,300 M202,262 L218,283 L226,302" {limb} stroke="{skin_dark}" '
        f'stroke-width="16"/>',
        f'<path d="M154,262 L132,286 L112,300 M202,262 L218,283 L226,302" {limb} stroke="{skin}" '
        f'stroke-width="11"/>',
        f'<circle cx="108" cy="302" r="9" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        f'<circle cx="227" cy="305" r="9" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        f'<ellipse cx="153" cy="405" rx="15" ry="7.5" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        f'<ellipse cx="204" cy="405" rx="15" ry="7.5" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        f'<path d="M160,369 q5,-4 10,0 M187,369 q5,-4 10,0" fill="none" stroke="{skin_dark}" '
        f'stroke-width="1.4" stroke-linecap="round"/>',
        f'<rect x="171" y="232" width="14" height="20" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        # Shorts, then the shirt over their waistband.
        f'<path d="M152,312 L204,312 L206,346 L181,346 L178,330 L175,346 L150,346 Z" fill="{shorts}" '
        f'stroke="{art.shade(shorts)}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<path d="M150,252 Q178,244 206,252 L214,272 L204,276 L205,318 L151,318 L152,276 L142,272 Z" '
        f'fill="{shirt}" stroke="{art.shade(shirt)}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<circle cx="178" cy="284" r="8" fill="{PALETTE["sun"]}" stroke="{art.shade(PALETTE["sun"])}" '
        f'stroke-width="1.5"/>',
        # Head: ears, face, hair, features.
        f'<circle cx="140" cy="205" r="8" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        f'<circle cx="216" cy="205" r="8" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        f'<circle cx="178" cy="200" r="38" fill="{skin}" stroke="{skin_dark}" stroke-width="2.5"/>',
        f'<path d="M141,196 Q140,158 178,158 Q216,158 215,196 Q206,178 188,176 Q190,168 180,166 '
        f'Q176,178 150,180 Q144,186 141,196 Z" fill="{hair}" stroke="{art.shade(hair)}" stroke-width="2.5" '
        f'stroke-linejoin="round"/>',
        f'<circle cx="165" cy="198" r="4.2" fill="{PALETTE["ink"]}"/><circle cx="191" cy="198" r="4.2" '
        f'fill="{PALETTE["ink"]}"/>',
        '<circle cx="166.3" cy="196.6" r="1.4" fill="#FFFFFF"/><circle cx="192.3" cy="196.6" r="1.4" '
        'fill="#FFFFFF"/>',
        f'<circle cx="157" cy="215" r="5.5" fill="{PALETTE["pink"]}" fill-opacity="0.8"/>'
        f'<circle cx="199" cy="215" r="5.5" fill="{PALETTE["pink"]}" fill-opacity="0.8"/>',
        f'<path d="M175,206 Q179,214 182,210" fill="none" stroke="{skin_dark}" stroke-width="2.2" '
        f'stroke-linecap="round"/>',
        f'<path d="M167,220 Q178,230 189,220" fill="{PALETTE["red"]}" stroke="{art.shade(PALETTE["red"])}" '
        f'stroke-width="2" stroke-linejoin="round"/>',
    ])


def frame_edge(frame: tuple[float, float], part: tuple[float, float]) -> tuple[float, float]:
    """The middle of the frame's side that faces the body part."""
    fx, fy = frame
    return (fx + FRAME_W / 2, fy) if part[0] > fx else (fx - FRAME_W / 2, fy)


def leader_lines() -> str:
    ink = PALETTE["ink"]
    out = []
    for _, frame, part in PARTS.values():
        (x0, y0), (x1, y1) = frame_edge(frame, part), part
        out.append(f'<path d="M{x0},{y0} L{x1},{y1}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
                   f'<path d="M{x0},{y0} L{x1},{y1}" stroke="{ink}" stroke-width="1.8" stroke-linecap="round"/>'
                   f'<circle cx="{x1}" cy="{y1}" r="3.2" fill="{PALETTE["red"]}" stroke="#FFFFFF" '
                   f'stroke-width="1.3"/>')
    return "".join(out)


def picture() -> str:
    return art.document(PICTURE_W, PICTURE_H, f'<g transform="translate({-PICTURE_LEFT},{-PICTURE_TOP})">'
                                              f'{child()}{leader_lines()}</g>')


def frame() -> str:
    """50 x 20: the empty slot a label is dropped into."""
    edge = PALETTE["sky_dark"]
    return art.document(FRAME_W, FRAME_H,
                        f'<rect x="1" y="1" width="48" height="18" rx="7" fill="{art.tint(PALETTE["sky"], 0.8)}" '
                        f'stroke="{edge}" stroke-width="1.8" stroke-dasharray="4 2.5"/>')


def word_label(word: str) -> str:
    """45 x 15: the word on a tag that the child drags."""
    tag = PALETTE["sun"]
    return art.document(LABEL_W, LABEL_H,
                        art.panel("tag", 0.5, 0.5, 44, 13, 5, tag, outline=1.4, shadow=1.5)
                        + label(word, 22.5, 7.2, fit_size(word, 38, 11), PALETTE["ink"]))


def write(out: Output) -> None:
    art.write_png(out, "images/level3/bodyparts.png", picture(), PICTURE_W, PICTURE_H)
    art.write_png(out, "images/level3/frame.png", frame(), FRAME_W, FRAME_H)
    for number, (word, _, _) in PARTS.items():
        art.write_png(out, f"images/level3/{number}.png", word_label(word), LABEL_W, LABEL_H)
    words = [word for _, (word, _, _) in sorted(PARTS.items())]
    out.write_text(LABELS_FILE, json.dumps(words) + "\n")
