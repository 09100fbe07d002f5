#!/usr/bin/env bash
# Installs the Debian packages the tools need (only those missing), then
# configures and builds into build/. Safe to run again: quick when all is there.
#
#   setup.sh [--tests | --serve] [CMAKE-OPTION...]
#
# Without an option: what building and running the tools needs (the compiler,
# CMake, Qt, unixODBC with the SQLite3 driver, and GoogleTest, since the
# build compiles the tests too), and libcurl for the fetch library. --serve
# adds what serving saved forms with their gateway needs (nginx, fcgiwrap,
# openssl for the password file). --tests adds those and what only the tests
# need: a PostgreSQL server, nginx's echo module (the remote test sites),
# headless Chromium, Xvfb, Python, the desktop file validators, the Debian
# package tools, clang-format and clang-tidy for the style check, and the
# accessibility bus with pyatspi, through which a test reads the window as a
# screen reader does.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libqt6svg6
  libgtest-dev libgmock-dev nlohmann-json3-dev
  unixodbc unixodbc-dev odbcinst libsqliteodbc
  sqlite3 libre2-dev libcurl4-openssl-dev
)
serve_packages=(
  nginx-light fcgiwrap openssl
)
test_packages=(
  postgresql odbc-postgresql
  libnginx-mod-http-echo curl chromium
  xvfb xauth fonts-dejavu-core poppler-utils
  python3 libbenchmark-dev
  desktop-file-utils appstream man-db dpkg-dev file lintian
  clang-format clang-tidy
  at-spi2-core dbus-daemon python3-pyatspi
)
packages=("${run_packages[@]}")
case "${1:-}" in
  --tests) packages+=("${serve_packages[@]}" "${test_packages[@]}"); shift ;;
  --serve) packages+=("${serve_packages[@]}"); shift ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Arguments are CMake options for the build (scripts/test.sh turns warnings
# into errors with -DVELQUIN_WERROR=ON).
build="$here/build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
elif [ "$#" -gt 0 ]; then
  cmake -S "$here" -B "$build" "$@" >/dev/null
fi
cmake --build "$build" -j "${VELQUIN_JOBS:-$(nproc)}"
