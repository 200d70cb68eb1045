#!/usr/bin/env bash
# The install tree and the Debian package of a built tree.
# Usage: check_package.sh BUILD-FOLDER VERSION
# Installs into a temporary prefix and checks the files, the programs' --version,
# the desktop entry, the icon sizes and the metainfo; then builds the .deb with
# cpack and checks its contents and metadata (dpkg-deb -c / -I) and its programs.
set -euo pipefail
build="$(cd "$1" && pwd)"
version="$2"
id=org.kolom.Kolom
sizes=(16 22 24 32 48 64 128 256)

for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps file cpack; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() { # check WHAT COMMAND...: one line per check, the output of a failing one after it
  local what="$1"
  shift
  if out="$("$@" 2>&1)"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAIL: $what" >&2
    [ -z "$out" ] || printf '%s\n' "$out" | sed 's/^/    /' >&2
  fi
}
same() { [ "$1" = "$2" ] || { printf 'expected: %s\n     got: %s\n' "$2" "$1"; return 1; }; }

expected_files() { # the files under PREFIX, sorted, one a line
  local prefix="${1:+$1/}"
  {
    echo "${prefix}bin/kolom"
    echo "${prefix}bin/kolom-batch"
    echo "${prefix}lib/kolom/kolom-batch-qt.so"
    echo "${prefix}share/applications/$id.desktop"
    echo "${prefix}share/icons/hicolor/scalable/apps/$id.svg"
    for s in "${sizes[@]}"; do echo "${prefix}share/icons/hicolor/${s}x${s}/apps/$id.png"; done
    echo "${prefix}share/metainfo/$id.metainfo.xml"
    echo "${prefix}share/kolom/translations/kolom_qt_id.qm"
  } | LC_ALL=C sort
}

# The tree that a prefix holds, checked the same way after cmake --install and in the .deb.
check_tree() {
  local root="$1" prefix="$2" where="$3"
  check "$where: exactly the expected files" \
    same "$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" "$(expected_files "${prefix#/}")"
  check "$where: kolom --version" same "$(env -u DISPLAY "$root$prefix/bin/kolom" --version)" "kolom $version"
  check "$where: kolom-batch --version" \
    same "$("$root$prefix/bin/kolom-batch" --version)" "kolom-batch $version"
  check "$where: kolom-batch finds its Qt library" \
    bash -c 'cd "$(mktemp -d)" && "$1" --diagram d.svg 2>&1 | grep -q "default.txt"' _ "$root$prefix/bin/kolom-batch"
  check "$where: kolom --help" grep -q "^Pemakaian: kolom " <("$root$prefix/bin/kolom" --help)
  check "$where: desktop entry valid" desktop-file-validate "$root$prefix/share/applications/$id.desktop"
  check "$where: desktop entry starts kolom with its icon" \
    same "$(grep -E '^(Exec|Icon|Type)=' "$root$prefix/share/applications/$id.desktop")" \
    "$(printf 'Type=Application\nExec=kolom\nIcon=%s' "$id")"
  check "$where: metainfo valid" appstreamcli validate --no-net "$root$prefix/share/metainfo/$id.metainfo.xml"
  check "$where: metainfo names the desktop entry and this release" grep -q \
    -e "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$root$prefix/share/metainfo/$id.metainfo.xml"
  check "$where: metainfo release is $version" grep -q "<release version=\"$version\"" \
    "$root$prefix/share/metainfo/$id.metainfo.xml"
  check "$where: SVG icon" grep -q "<svg" "$root$prefix/share/icons/hicolor/scalable/apps/$id.svg"
  for s in "${sizes[@]}"; do
    check "$where: PNG icon ${s}x${s}" grep -q "PNG image data, $s x $s," \
      <(file "$root$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png")
  done
}

# --- cmake --install into a temporary prefix
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
check_tree "$work/prefix" "" "install"

# --- cpack -G DEB
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack -G DEB" >&2; exit 1; }
arch="$(dpkg --print-architecture)"
deb="$work/deb/kolom_${version}_${arch}.deb"
check "deb: kolom_${version}_${arch}.deb built" test -f "$deb"
if [ -f "$deb" ]; then
  field() { dpkg-deb -f "$deb" "$1"; }
  check "deb: Package" same "$(field Package)" "kolom"
  check "deb: Version" same "$(field Version)" "$version"
  check "deb: Architecture" same "$(field Architecture)" "$arch"
  check "deb: Section" same "$(field Section)" "science"
  check "deb: Maintainer" test -n "$(field Maintainer)"
  check "deb: Description" same "$(field Description)" "$(printf '%s\n' \
    "diagram interaksi P–M kolom beton bertulang persegi" \
    " Kolom menghitung diagram interaksi beban aksial dan momen lentur (P–M) satu kolom beton" \
    " bertulang persegi, dengan laporan teks, diagram dan tabel; kolom-batch menghitung" \
    " tanpa jendela.")"
  depends="$(field Depends)"
  # From dpkg-shlibdeps, with their lowest versions, and the window system's plugins.
  # Svg and PrintSupport: the pictures export to SVG, the report prints.
  for p in libc6 libstdc++6 libgcc-s1 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 \
    libqt6printsupport6; do
    check "deb: depends on $p with a version" bash -c '[[ ", $1" == *", $2 (>= "* ]]' _ "$depends" "$p"
  done
  check "deb: depends on qt6-qpa-plugins" grep -Eq "(^|, )qt6-qpa-plugins(,|$)" <<<"$depends"
  check "deb: no test or build library among the dependencies" \
    bash -c '! grep -Eq "gtest|benchmark|libqt6test" <<<"$1"' _ "$depends"
  # Every dependency is a package this machine knows, so apt can resolve them.
  for p in $(sed 's/([^)]*)//g; s/,/ /g; s/|/ /g' <<<"$depends"); do
    check "deb: dependency $p is a known package" dpkg-query -W "$p"
  done
  check "deb: contents under /usr" \
    same "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort)" \
    "$(expected_files usr)"
  check "deb: programs stripped" grep -q "stripped" <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/kolom | file -)
  dpkg-deb -x "$deb" "$work/unpacked"
  check_tree "$work/unpacked" "/usr" "deb"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
