#!/usr/bin/env bash
# Builds the Debian package of BUILD_DIR in WORK_DIR and checks that it holds
# each PATH (as dpkg-deb -c lists it, without the leading "./"), that its
# dependencies were computed from the binaries, that it is filed under games,
# and that Debian's own checker, lintian, finds nothing to say about it.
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

# Hardened as Debian's own programs: relocations read-only and bound at start,
# and no search path of their own for libraries.
dpkg-deb -x "$deb" "$work/root"
for program in "$work"/root/usr/games/*; do
    dynamic=$(readelf -d "$program")
    grep -qE 'BIND_NOW|Flags: NOW' <<<"$dynamic" || { echo "$program is not linked with -z now"; exit 1; }
    readelf -lW "$program" | grep -q GNU_RELRO || { echo "$program is not linked with -z relro"; exit 1; }
    grep -qE 'RUNPATH|RPATH' <<<"$dynamic" && { echo "$program carries a library search path"; exit 1; }
done

# lintian: no error, no warning. Its hints (info) are listed in the log.
as_root=()
[[ $(id -u) -eq 0 ]] && as_root=(--allow-root)
lintian "${as_root[@]}" --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; echo "lintian found the above in $(basename "$deb")"; exit 1; }
echo "$(basename "$deb"): $# paths present; Depends: $depends; lintian clean"
