#!/usr/bin/env bash
# Builds the Debian package of BUILD_DIR in WORK_DIR and checks that it holds
# each PATH (as dpkg-deb -c lists it, without the leading "./"), that its
# dependencies were computed from the binaries, and that it is filed under games.
# Usage: package_contents.sh BUILD_DIR WORK_DIR PATH...
set -euo pipefail
build=$1 work=$2
shift 2

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "cpack failed"; exit 1; }
debs=("$work"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "expected one .deb in $work"; exit 1; }
deb=${debs[0]}

# dpkg-deb -c prints "perms owner size date time ./path".
listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||')
missing=0
for path in "$@"; do
    grep -qxF "$path" <<<"$listing" || { echo "missing from $deb: $path"; missing=1; }
done
[[ $missing -eq 0 ]] || { echo "package holds:"; echo "$listing"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || { echo "Depends lacks Qt Widgets: '$depends'"; exit 1; }
section=$(dpkg-deb -f "$deb" Section)
[[ $section == games ]] || { echo "Section is '$section', not games"; exit 1; }
echo "$(basename "$deb"): $# paths present; Depends: $depends"
