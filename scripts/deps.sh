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
          dpkg-dev desktop-file-utils appstream)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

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
