#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The ranking service: its HTTP library, both stores, photo re-encoding,
  # country names, token hashing, and the PostgreSQL server its tests start
  # for themselves.
  libboost-dev libsqlite3-dev libpqxx-dev libpq-dev postgresql libturbojpeg0-dev iso-codes libssl-dev
  # The app's icon in the menu's sizes, and the checks of the Debian packages
  # (dpkg-dev brings dpkg-shlibdeps, which states their library dependencies).
  librsvg2-bin desktop-file-utils lintian dpkg-dev
)

"$(dirname "$0")/install-missing.sh" "${packages[@]}"
