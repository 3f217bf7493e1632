"""Last step of the generator: gathers every module's credits into
assets/CREDITS and checks that assets/ stays within its size budget."""

import sys

from common import ASSETS, TOOLS

BUDGET_BYTES = 25 * 1000 * 1000


def main() -> int:
    parts = [p.read_text().strip() for p in sorted(TOOLS.glob("*/credits.md"))]
    header = ("Pebbleward's shipped assets are made by tools/assets/make-assets.sh.\n"
              "The inputs it reads, with their sources and licences:\n")
    (ASSETS / "CREDITS").write_text(header + "\n\n" + "\n\n".join(parts) + "\n")

    total = sum(p.stat().st_size for p in ASSETS.rglob("*") if p.is_file())
    print(f"assets/: {total / 1e6:.1f} MB")
    if total > BUDGET_BYTES:
        print(f"assets/ is over its budget of {BUDGET_BYTES / 1e6:.0f} MB", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
