#!/usr/bin/env bash
# Installs the build in build/ (or the folder given) into a temporary prefix,
# from exactly what the README's run command builds there (`build.sh build
# karvel karvel-dump`), and checks the installed tree: the files are in
# place, the installed karvel
# finds and shows its help and speaks German under LANGUAGE=de, the
# installed karvel-dump reads the sample report
# as the built one does, the desktop entry, the metainfo and the man pages
# are valid, and `cpack -G DEB` makes a package with its libraries as
# dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
id=org.example.karvel

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# Every file the install copies out of the build folder that the build makes
# (the programs, the icons drawn from the SVG; not what configuring writes)
# is removed and made again by the run command's build alone, so the install
# below needs nothing that only a full build makes.
run_command_build() {
  bash scripts/build.sh "$build" karvel karvel-dump >"$work/build.log" 2>&1 \
    || fail "the run command's build failed: $(tail -20 "$work/build.log")"
}
run_command_build
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
ninja -C "$build" -t targets all >"$work/targets"
python3 - "$build" "$work/targets" >"$work/built" <<'PY'
import os, re, sys
build = os.path.realpath(sys.argv[1])
targets = {line.rsplit(': ', 1)[0] for line in open(sys.argv[2])}
for folder, _, names in os.walk(build):
    if 'cmake_install.cmake' not in names:
        continue
    text = open(os.path.join(folder, 'cmake_install.cmake')).read()
    for block in re.findall(r'file\(INSTALL\b(.*?)\)', text, re.S):
        for path in re.findall(r'"([^"]*)"', block):
            real = os.path.realpath(path)
            if real.startswith(build + '/'):
                if os.path.relpath(real, build) in targets or path in targets:
                    print(real)
PY
for file in karvel karvel-dump data/icons/16x16/$id.png; do
  grep -qxF "$(realpath -m "$build/$file")" "$work/built" || fail "$file is not among the built files the install copies"
done
xargs -d '\n' rm -f <"$work/built"
run_command_build
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || fail "cmake --install after the run command's build failed: $(cat "$work/install.log")"
for file in bin/karvel bin/karvel-dump share/karvel/Karvel.hlp \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/karvel.1 share/man/man1/karvel-dump.1 share/doc/karvel/copyright; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$icon" ] || fail "the ${size}x${size} icon is not installed"
  python3 - "$icon" "$size" <<'PY' || fail "the ${size}x${size} icon has the wrong size"
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
width, height = struct.unpack('>II', data[16:24])
sys.exit(0 if data[:8] == b'\x89PNG\r\n\x1a\n' and width == height == int(sys.argv[2]) else 1)
PY
done

# The licence: GPL-3.0-or-later, its text as Debian ships it.
cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of /usr/share/common-licenses/GPL-3"
grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not name the licence GPL-3.0-or-later"
grep -qx "License: GPL-3+" "$prefix/share/doc/karvel/copyright" || fail "the copyright file does not name the licence GPL-3+"
grep -qF "/usr/share/common-licenses/GPL-3" "$prefix/share/doc/karvel/copyright" \
  || fail "the copyright file does not point to the licence's text"

# The installed viewer, offscreen, with settings of its own.
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
[ "$("$prefix/bin/karvel" --version)" = "Karvel $version" ] || fail "karvel --version does not print $version"
[ "$("$prefix/bin/karvel" --print-help-path)" = "$prefix/share/karvel/Karvel.hlp" ] \
  || fail "the installed karvel does not find its installed help file"
log=$work/help.log
QT_LOGGING_RULES="karvel.help.debug=true" "$prefix/bin/karvel" --show-help 2>"$log" &
viewer=$!
shown="karvel.help: shows the topic Karvel_described of $prefix/share/karvel/Karvel.hlp"
for _ in $(seq 300); do
  grep -qF "$shown" "$log" && break
  kill -0 "$viewer" 2>/dev/null || break
  sleep 0.1
done
kill "$viewer" 2>/dev/null || fail "the installed karvel ended by itself: $(cat "$log")"
wait "$viewer" 2>/dev/null || true
grep -qF "$shown" "$log" || fail "the installed karvel did not show its help: $(cat "$log")"

# The installed viewer speaks the language the environment asks for (its
# translations are built into it): German under LANGUAGE=de, English under
# the C locale.
german_help() { LC_ALL=C.UTF-8 LANGUAGE=de "$1" --help; }
german_help "$prefix/bin/karvel" | grep -qF "Karvel, ein Betrachter für die Zugberichte von Rizad Vantor" \
  || fail "the installed karvel does not speak German under LANGUAGE=de: $(german_help "$prefix/bin/karvel")"
LC_ALL=C.UTF-8 LANGUAGE= "$prefix/bin/karvel" --help | grep -qF "Karvel, a viewer for the turn reports of Rizad Vantor" \
  || fail "the installed karvel does not speak English under the C locale"

# The installed karvel-dump prints what the built one prints.
"$prefix/bin/karvel-dump" examples/sample-turn.txt >"$work/installed.json"
"$build/karvel-dump" examples/sample-turn.txt >"$work/built.json"
cmp -s "$work/installed.json" "$work/built.json" || fail "the installed karvel-dump prints another dump"
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/installed.json" \
  || fail "the installed karvel-dump prints no valid JSON"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" \
  || fail "the metainfo is not valid: $(cat "$work/appstream.log")"
for page in karvel karvel-dump; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the man page $page.1 has faults: $warnings"
done

# The Debian package.
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libc6; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library (Depends: $depends)"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q "qt6-translations-l10n" <<<"$recommends" \
  || fail "the package does not recommend Qt's translations (Recommends: $recommends)"
dpkg-deb -x "$deb" "$work/unpacked"
german_help "$work/unpacked/usr/bin/karvel" | grep -qF "Karvel, ein Betrachter" \
  || fail "the packaged karvel does not speak German under LANGUAGE=de"
contents=$(dpkg-deb -c "$deb")
grep -q "\./usr/bin/karvel$" <<<"$contents" || fail "the package holds no /usr/bin/karvel"
grep -q "\./usr/share/doc/karvel/copyright$" <<<"$contents" || fail "the package holds no copyright file"
echo "check-install: the installed tree, its validators and the package $(basename "$deb") are in order (Depends: $depends)"
