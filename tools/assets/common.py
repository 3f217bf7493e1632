"""Shared pieces of the asset generator: where files go, the house style, and
deterministic writers for images and sounds.

Every module makes its files through an `Output`, which remembers what was
written so that assets/manifest/<module>.txt lists exactly what the module
promises, and files a module no longer makes are removed on the next run.
"""

from __future__ import annotations

import io
import os
import subprocess
import tempfile
from pathlib import Path

from PIL import Image

TOOLS = Path(__file__).resolve().parent
ROOT = TOOLS.parent.parent
ASSETS = ROOT / "assets"
NODE_MODULES = TOOLS / "node_modules"

# One bright, friendly palette for every screen (hex RGB).
PALETTE = {
    "sky": "#5BC0EB",
    "sky_dark": "#2E86C1",
    "grass": "#9BC53D",
    "grass_dark": "#5E8C31",
    "sun": "#FDE74C",
    "orange": "#FA7921",
    "red": "#E55934",
    "pink": "#F7A1C4",
    "rose": "#E2669E",  # a pink deep enough to carry white letters
    "purple": "#9B5DE5",
    "cream": "#FFF8E7",
    "wood": "#C68B59",
    "wood_dark": "#8D5B3A",
    "ink": "#3D3B8E",
    "white": "#FFFFFF",
    "shadow": "#00000033",
}

# Font families as fontconfig knows them; rsvg-convert renders SVG text with them.
LATIN_FAMILY = "Andika"
CJK_FAMILY = "Noto Sans CJK SC"

# fontTools stamps the fonts it writes with this date instead of the clock,
# so the subset font comes out the same on every run.
os.environ.setdefault("SOURCE_DATE_EPOCH", "0")


def variant_name(rel: str, scale: int) -> str:
    """'images/a.png' -> 'images/a@2x.png' (scale 1 gives the plain name)."""
    if scale == 1:
        return rel
    stem, dot, ext = rel.rpartition(".")
    return f"{stem}@{scale}x{dot}{ext}"


class Output:
    """Writes one module's files under assets/ and keeps its manifest."""

    def __init__(self, module: str):
        self.module = module
        self.written: set[str] = set()
        self.manifest = ASSETS / "manifest" / f"{module}.txt"

    def path(self, rel: str) -> Path:
        if rel.startswith("/") or ".." in Path(rel).parts:
            raise ValueError(f"asset path must stay inside assets/: {rel}")
        p = ASSETS / rel
        p.parent.mkdir(parents=True, exist_ok=True)
        self.written.add(rel)
        return p

    def write_bytes(self, rel: str, data: bytes) -> None:
        p = self.path(rel)
        if not p.exists() or p.read_bytes() != data:
            p.write_bytes(data)

    def write_text(self, rel: str, text: str) -> None:
        self.write_bytes(rel, text.encode("utf-8"))

    def write_image(self, rel: str, image: Image.Image, quality: int = 88) -> None:
        """PNG (lossless, no metadata) or JPEG by the file's extension."""
        buf = io.BytesIO()
        if rel.lower().endswith((".jpg", ".jpeg")):
            image.convert("RGB").save(buf, "JPEG", quality=quality, optimize=True)
        else:
            image.save(buf, "PNG", optimize=True)
        self.write_bytes(rel, buf.getvalue())

    def write_variants(self, rel: str, render, scales=(1, 2), quality: int = 88) -> None:
        """render(scale) returns the image drawn at that scale; the plain file is
        scale 1 (one pixel per content unit), '@2x' twice and '@4x' four times that."""
        for s in scales:
            self.write_image(variant_name(rel, s), render(s), quality)

    def write_svg_variants(self, rel: str, svg: str, width: int, height: int,
                           scales=(1, 2), quality: int = 88) -> None:
        """An SVG drawn in a width x height content-unit box, rasterised per scale."""
        self.write_variants(rel, lambda s: svg_to_image(svg, width * s, height * s), scales, quality)

    def finish(self) -> None:
        """Writes the manifest and removes files this module made before but not now."""
        old = set()
        if self.manifest.exists():
            old = {line for line in self.manifest.read_text().splitlines() if line}
        for stale in sorted(old - self.written):
            (ASSETS / stale).unlink(missing_ok=True)
        self.manifest.parent.mkdir(parents=True, exist_ok=True)
        self.manifest.write_text("".join(f"{r}\n" for r in sorted(self.written)))


def svg_to_image(svg: str, width: int, height: int) -> Image.Image:
    """Rasterises SVG text at exactly width x height pixels with rsvg-convert."""
    png = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
        input=svg.encode("utf-8"), capture_output=True, check=True,
    ).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def wav_to_mp3(wav: Path, rel: str, out: Output, bitrate: int = 64, mono: bool = True) -> None:
    """Encodes a WAV file to MP3 at a constant bitrate; lame's output depends
    only on its input and flags, so the file is reproducible."""
    with tempfile.TemporaryDirectory() as tmp:
        mp3 = Path(tmp) / "out.mp3"
        cmd = ["lame", "--quiet", "--noreplaygain", "-b", str(bitrate), "-t"]
        if mono:
            cmd += ["-m", "m"]
        subprocess.run(cmd + [str(wav), str(mp3)], check=True)
        out.write_bytes(rel, mp3.read_bytes())

