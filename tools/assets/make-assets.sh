#!/usr/bin/env bash
# Regenerates the whole of assets/ from the inputs the modules name.
# Running it twice gives the same files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-inputs.sh"

# Debian's interpreter, so that the python3-* packages installed above are the ones imported.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

modules=(shell sound tracing quiz player)
for m in "${modules[@]}"; do
  if [ -f "$here/$m/generate.py" ]; then
    echo "== $m"
    (cd "$here" && PYTHONHASHSEED=0 "$py" -m "$m.generate")
  fi
done
(cd "$here" && "$py" -m finish)
