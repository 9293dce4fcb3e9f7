#!/usr/bin/env bash
# Builds the Debian package of Cargas and prints its path (the only line on standard output).
#   scripts/package.sh [BUILD_DIR]      BUILD_DIR defaults to build/package
# Install it with: sudo apt-get install ./build/package/cargas_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/package}

# dpkg-shlibdeps (dpkg-dev) finds the runtime libraries; the rest check the package.
scripts/deps.sh dpkg-dev desktop-file-utils appstream file >&2

# Debian's compiler and linker flags, with every hardening option.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARGAS_BUILD_TESTS=OFF \
  -DCARGAS_BUILD_FRONTEND=ON -DCARGAS_SOURCE_ASSETS_FALLBACK=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$build_dir" >&2

# Only this version's package is left in the folder, so the path below is unambiguous.
rm -f "$build_dir"/cargas_*.deb
(cd "$build_dir" && cpack -G DEB >&2)

shopt -s nullglob
debs=("$(cd "$build_dir" && pwd)"/cargas_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "package.sh: expected one cargas_*.deb in $build_dir, found ${#debs[@]}" >&2
  exit 1
fi
if ! dpkg-deb -c "${debs[0]}" | grep ' \./usr/bin/cargas$' >/dev/null; then
  echo "package.sh: ${debs[0]} has no usr/bin/cargas; was the front end built?" >&2
  exit 1
fi
echo "${debs[0]}"
