#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing. As root it
# runs apt-get; otherwise it prints the one apt-get line to run and fails.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev nlohmann-json3-dev qt6-base-dev libgl-dev
          fonts-liberation python3 ngspice pybind11-dev python3-dev
          clang-format-14 clang-tidy-14 xvfb
          # the MAS schema check and the Python module's table example
          python3-jsonschema python3-pandas python3-matplotlib
          # the fuzz targets: clang with its libFuzzer and sanitizer run-times
          clang-14 libclang-rt-14-dev
          # the benchmarks' peak-memory figures (/usr/bin/time -v)
          time
          # the Debian package and the checks of what it installs
          dpkg-dev desktop-file-utils appstream
          # the browser edition: its compiler, and the browser its tests drive
          emscripten chromium)
# npm drives the browser tests; a node that brings its own npm needs no package.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# The browser tests' driver, at the version web/package-lock.json pins; it
# drives Debian's chromium, so it downloads no browser of its own.
web=$(cd "$(dirname "$0")/../web" && pwd)
if [ ! -f "$web/node_modules/puppeteer-core/package.json" ]; then
  echo "Installing the browser tests' node modules in web/"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$web" --no-audit --no-fund --loglevel=error
fi
