#!/usr/bin/env bash
# Installs what the asset generator reads: Debian packages (each generator
# module lists its own in debian-packages.txt) and the npm inputs of package.json.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

mapfile -t packages < <(cat "$here"/*/debian-packages.txt "$here"/debian-packages.txt 2>/dev/null | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
"$here/../install-missing.sh" "${packages[@]}"

(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
