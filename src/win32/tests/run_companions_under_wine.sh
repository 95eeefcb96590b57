#!/usr/bin/env bash
# The companions from the players' zip under wine, in a wine prefix of the
# test's own: the zip holds the game, the companions and the players' texts;
# on the same inputs brammelot-solve.exe and brammelot-check.exe give the same
# proofs, result files, verdicts and reviews as the Linux build, with the same
# exit codes, and end their lines with CR LF, as Windows programs writing text do.
# Usage: run_companions_under_wine.sh LINUX_SOLVE LINUX_CHECK WINDOWS_BUILD
set -euo pipefail

solve=$(realpath "$1")
check=$(realpath "$2")
build=$(realpath "$3")
here=$(dirname "${BASH_SOURCE[0]}")

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/wine_prefix.sh"

dir=$(mktemp -d)
cleanup() {
    wine_prefix_end
    rm -rf "$dir"
}
trap cleanup EXIT

zips=("$build"/brammelot-*-windows-x64.zip)
[[ ${#zips[@]} -eq 1 && -f ${zips[0]} ]] || fail "no single players' zip in $build"
unpacked=$(python3 - "${zips[0]}" "$dir/zip" <<'PY'
import sys, zipfile
names = sorted(zipfile.ZipFile(sys.argv[1]).namelist())
top = names[0].split("/")[0]
want = sorted(f"{top}/{n}" for n in ["brammelot.exe", "brammelot-solve.exe", "brammelot-check.exe", "README.txt", "LICENSE.txt"])
if names != want:
    sys.exit(f"the zip holds {names}")
zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])
print(f"{sys.argv[2]}/{top}")
PY
) || fail "the zip is not as a player needs it"
[[ $(basename "$unpacked") == $(basename "${zips[0]}" .zip) ]] || fail "the zip's folder is not named as the zip"
grep -q $'\r$' "$unpacked/README.txt" || fail "README.txt has no CR LF line ends"
# Each program stands alone: no DLL but Windows' own, and its version and
# description for Explorer's Properties.
for exe in "$unpacked"/*.exe; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
    for dll in $dlls; do
        case $dll in
            kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | ole32.dll | oleaut32.dll | oleacc.dll) ;;
            *) fail "$(basename "$exe") needs $dll" ;;
        esac
    done
    python3 - "$exe" <<'PY' || fail "$(basename "$exe") has no version resource"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if "VS_VERSION_INFO".encode("utf-16-le") in data and "ProductVersion".encode("utf-16-le") in data else 1)
PY
done

wine_prefix "$dir"
mkdir -p "$dir/work/linux/saved" "$dir/work/windows/saved"
cd "$dir/work"

# run SIDE NAME PROGRAM ARG...: the output, error output and exit code of one
# run in the side's folder; Windows' CR LF is checked, then taken off. Times
# and node counts, which vary from run to run, are left out.
run() {
    local side=$1 name=$2 status=0
    shift 2
    (cd "$side" && "$@") >"$name.$side.out" 2>"$name.$side.err" || status=$?
    echo "$status" >"$name.$side.status"
    if [[ $side == windows ]]; then
        for stream in out err; do
            ! grep -q $'[^\r]$' "$name.$side.$stream" || fail "$name: a line of its $stream ends without CR"
            sed -i 's/\r$//' "$name.$side.$stream"
            # A path the program joined itself has Windows' separator.
            ! ${joined_paths:-false} || sed -i 's|\\|/|g' "$name.$side.$stream"
        done
    fi
    sed -i -E '/^(time|nodes): /d; /"(seconds|nodes)": /d' "$name.$side.out"
}
# both TOOL NAME ARG...: the same run of brammelot-TOOL on both sides, compared.
both() {
    local tool=$1 name=$2
    shift 2
    local linux=$solve
    [[ $tool == check ]] && linux=$check
    run linux "$name" "$linux" "$@"
    run windows "$name" wine "$unpacked/brammelot-$tool.exe" "$@"
    for part in out err status; do
        diff "$name.linux.$part" "$name.windows.$part" >&2 || fail "$name: its $part differs (Linux <, Windows >)"
    done
    echo "$name: the same, exit code $(<"$name.linux.status")"
}

# A proof of the best four moves, saved as a result file of the same bytes.
both solve proof --moves 4 --threads 2 --save saved --json
diff -r linux/saved windows/saved || fail "the saved result files differ"
# The verdicts of a genuine file, of a file whose name claims another score,
# of a folder of both, and of a file that is not there.
for side in linux windows; do
    cp "$side/saved/bm45.txt" "$side/saved/bm50.txt"
done
both check genuine saved/bm45.txt
both check forged saved/bm50.txt --json
joined_paths=true both check folder saved
both check missing saved/bm0.txt
# Where the saved game stands, the best of its six moves left; and the review
# of each of its moves against the best play from there.
both solve from --from saved/bm45.txt --threads 2
both solve review --review saved/bm45.txt --threads 2
# A usage error, and the version.
both solve usage --moves 12
both check version --version
echo "the companions under wine passed"
