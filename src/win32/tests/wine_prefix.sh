# shellcheck shell=bash
# Sourced by the tests that run the Windows build under wine. Needs the
# sourcing script's fail MESSAGE and DISPLAY set before the first wine process.
#
# wine_prefix FOLDER: a wine prefix of the test's own in FOLDER/prefix, made
# once, quiet, with Times New Roman answered by Liberation Serif, which has
# its metrics (Windows has the font itself). wine_prefix_end stops its server.
wine_prefix() {
    export WINEPREFIX=$1/prefix WINEDEBUG=-all
    # No .NET or browser engine to install: the programs use neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot -i >"$1/wineboot.log" 2>&1 || { cat "$1/wineboot.log" >&2; fail "wineboot -i failed"; }
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ \
        /d 'Liberation Serif' /f >/dev/null 2>&1 || fail "cannot set the font replacement"
}

wine_prefix_end() {
    [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] && wineserver -k 2>/dev/null || true
}
