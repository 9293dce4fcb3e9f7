#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would get it: the metadata validates,
# the files land where the desktop looks for them, the dependencies are declared, and the
# program runs from an unpacked copy, finding its screens relative to itself.
#
# The package is built from a copy of the source tree that is deleted before the program
# runs, so the source folder that a build may fall back to is not there to be found.
#   tests/packaging/package_test.sh          (scratch folder: build/pkgtest)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=${CARGAS_PKGTEST_DIR:-$src/build/pkgtest}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^project(cargas VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || die "no version in CMakeLists.txt"

# groff checks the man page; scripts/package.sh installs the other tools used here.
"$src/scripts/deps.sh" groff-base >&2

# --- Build the package from a copy ---------------------------------------------------------
rm -rf "$work/src" "$work/root" "$work/run"
mkdir -p "$work/src" "$work/root" "$work/run"
tar -C "$src" --exclude=./.git --exclude=./build --exclude=./out --exclude=./gallery -cf - . |
  tar -C "$work/src" -xf -
deb=$("$work/src/scripts/package.sh" "$work/build") || die "scripts/package.sh failed"
rm -rf "$work/src"
echo "package: $deb"

arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "cargas_${version}_${arch}.deb" ] ||
  fail "package file is $(basename "$deb"), expected cargas_${version}_${arch}.deb"

# --- Control fields --------------------------------------------------------------------------
info=$(dpkg-deb -I "$deb")
echo "$info"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cargas ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
# The runtime libraries the program links: SDL2, SDL2_ttf, libpng for the shots, the fonts.
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 fonts-dejavu-core libc6 libstdc++6; do
  grep -Fx -- "$dep" <<<"$depends_names" >/dev/null || fail "Depends lacks $dep: $depends"
done

# Every entry belongs to root, as dpkg expects of a package it unpacks.
if dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1 } END { exit !bad }'; then
  fail "entries not owned by root/root:"$'\n'"$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')"
fi

# --- Contents ------------------------------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/cargas \
         usr/share/applications/cargas.desktop \
         usr/share/icons/hicolor/scalable/apps/cargas.svg \
         usr/share/metainfo/io.github.cargas.Cargas.metainfo.xml \
         usr/share/man/man1/cargas.1.gz \
         usr/share/doc/cargas/README.md usr/share/doc/cargas/model.md usr/share/doc/cargas/copyright \
         usr/share/doc/cargas/changelog.gz; do
  [ -f "$root/$f" ] || fail "package lacks /$f"
done
[ -x "$root/usr/bin/cargas" ] || fail "/usr/bin/cargas is not executable"
file -b "$root/usr/bin/cargas" | grep 'ELF.*, stripped' >/dev/null ||
  fail "/usr/bin/cargas is not a stripped ELF program: $(file -b "$root/usr/bin/cargas")"
file -b "$root/usr/share/icons/hicolor/scalable/apps/cargas.svg" | grep SVG >/dev/null || fail "the icon is not SVG"

# Every layout of the source tree is shipped, and nothing else sits beside them.
expected=$(cd "$src/assets/layouts" && ls -1 -- *.layout)
shipped=$(cd "$root/usr/share/cargas/assets/layouts" 2>/dev/null && ls -1A) || shipped=
[ "$expected" = "$shipped" ] || fail "shipped layouts differ from assets/layouts:"$'\n'"$(diff <(echo "$expected") <(echo "$shipped"))"

# --- Metadata validates as shipped ---------------------------------------------------------
desktop-file-validate "$root/usr/share/applications/cargas.desktop" || fail "desktop-file-validate"
# validate-tree also checks that the metainfo's launchable names a desktop entry of the tree.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
grep -x 'Exec=cargas' "$root/usr/share/applications/cargas.desktop" >/dev/null || fail "desktop entry: Exec"
grep -x 'Icon=cargas' "$root/usr/share/applications/cargas.desktop" >/dev/null || fail "desktop entry: Icon"
grep "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.cargas.Cargas.metainfo.xml" >/dev/null ||
  fail "metainfo has no release $version"
zcat "$root/usr/share/doc/cargas/changelog.gz" | head -n 1 | grep -F "cargas ($version)" >/dev/null ||
  fail "changelog.gz does not start with version $version"
zcat "$root/usr/share/man/man1/cargas.1.gz" | grep -F "\"cargas $version\"" >/dev/null ||
  fail "the man page header does not name version $version"
man_warnings=$(zcat "$root/usr/share/man/man1/cargas.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1) ||
  fail "groff failed on the man page"
[ -z "$man_warnings" ] || fail "man page warnings: $man_warnings"

# --- The unpacked program runs and finds its own screens ----------------------------------
exe=$root/usr/bin/cargas
run=$work/run
printf 'settle\ndump\nshot %s\n' "$run/menu.png" >"$run/script.txt"
env -u CARGAS_ASSETS -u DISPLAY -u WAYLAND_DISPLAY \
  "$exe" --headless "$run/script.txt" --data-dir "$run/data" >"$run/out" 2>"$run/err" ||
  fail "--headless exited with $?"
grep -F '"scene":"010_menu_inicial_EN"' "$run/out" >/dev/null ||
  fail "the dump does not show the English main menu: $(head -c 300 "$run/out")"
# The scene name shows even when no screen was read; its buttons show only when they were.
! grep -F '"clips":{}' "$run/out" >/dev/null || fail "the main menu is empty: the screens were not found"
[ ! -s "$run/err" ] || fail "--headless wrote errors: $(cat "$run/err")"
file -b "$run/menu.png" 2>/dev/null | grep '^PNG image data' >/dev/null || fail "shot wrote no PNG"

"$exe" --help >"$run/help" || fail "--help exited with $?"
head -n 1 "$run/help" | grep '^Usage: cargas ' >/dev/null || fail "--help does not start with a usage line"
grep -e '--headless' "$run/help" >/dev/null || fail "--help does not list --headless"
[ "$("$exe" --version | head -n 1)" = "cargas $version" ] || fail "--version: $("$exe" --version)"

if [ "$failures" -ne 0 ]; then
  echo "package_test: $failures check(s) failed" >&2
  exit 1
fi
echo "package_test: all checks passed"
