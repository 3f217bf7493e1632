"""The fonts the app ships, and fonts/fonts.json, which maps the font names
the code asks for to these files.

Latin text uses Andika, whose letter shapes are the ones children learn (a
single-storey a, a tailed l). Chinese falls back to Noto Sans CJK, cut down to
the characters the app shows plus the common ones that players' names use, so
that it stays small."""

from __future__ import annotations

import bz2
import io
import json
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

from common import Output
from shell.titles import NAMES

ANDIKA = Path("/usr/share/fonts/truetype/andika")
NOTO_CJK = Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
NOTO_CJK_SC = 2  # the Simplified Chinese face within the collection
UNIHAN_VARIANTS = Path("/usr/share/unicode/Unihan_Variants.txt.bz2")

REGULAR, BOLD, CJK = "Andika-Regular.ttf", "Andika-Bold.ttf", "NotoSansCJK-Subset.otf"

# Font names the code uses, on each platform, mapped to the shipped files.
FACES = {
    "system": REGULAR,
    "systemBold": BOLD,
    "Helvetica-Bold": BOLD,
    "HelveticaNeue-Light": REGULAR,
    "HelveticaNeue": BOLD,  # the labels' font on iOS
    "Droid Sans": REGULAR,
    "Droid Sans Bold": BOLD,
}

# Chinese that the app shows as text: the interface strings in both scripts.
INTERFACE_CHINESE = [
    "是", "否", "成人", "儿童", "容易", "中等", "困難", "困难", "專家", "专家",
    "退出應用程序", "退出应用程序", "真的要退出", "姓名", "性別", "年齡", "年龄",
    "國家", "国家", "城市",
]
PUNCTUATION = "，。！？：；、（）《》「」『』—…·～"


def gb2312_level1() -> set[str]:
    """The 3755 most common simplified hanzi (GB2312 rows 16 to 55)."""
    chars = set()
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the last row is not full
    return chars


def traditional_forms(chars: set[str]) -> set[str]:
    """The traditional forms of chars, from the Unihan variants table."""
    forms = set()
    with bz2.open(UNIHAN_VARIANTS, "rt", encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3 and fields[1] == "kTraditionalVariant" and chr(int(fields[0][2:], 16)) in chars:
                forms.update(chr(int(v[2:].split("<")[0], 16)) for v in fields[2].split())
    return forms


def cjk_characters() -> str:
    common = gb2312_level1()
    shown = set("".join(INTERFACE_CHINESE) + "".join(text for text, _ in NAMES.values()) + "中文")
    ascii_ = {chr(c) for c in range(0x20, 0x7F)}
    return "".join(sorted(common | traditional_forms(common) | shown | ascii_ | set(PUNCTUATION)))


def cjk_subset() -> bytes:
    font = TTFont(NOTO_CJK, fontNumber=NOTO_CJK_SC, recalcTimestamp=False)
    options = subset.Options()
    # Text is drawn glyph by glyph from the character map; the regional glyph
    # substitutions would bring along thousands of glyphs nothing shows.
    options.layout_features = []
    options.name_IDs = ["*"]  # keeps the licence and copyright records
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=cjk_characters())
    subsetter.subset(font)
    buf = io.BytesIO()
    font.save(buf)
    return buf.getvalue()


def write(out: Output) -> None:
    for name in (REGULAR, BOLD):
        out.write_bytes(f"fonts/{name}", (ANDIKA / name).read_bytes())
    out.write_bytes(f"fonts/{CJK}", cjk_subset())
    index = {"default": REGULAR, "fallback": CJK, "faces": FACES}
    out.write_text("fonts/fonts.json", json.dumps(index, indent=2, sort_keys=True) + "\n")
