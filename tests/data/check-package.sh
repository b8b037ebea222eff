#!/bin/sh
# Builds the Debian package from the build tree into a temporary folder, unpacks it into a
# throw-away root and checks what it holds: the file list, the control fields, the desktop
# entry and metadata as installed, and that it makes Emberpot the default for nothing.
set -eu
build=$1 version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh installs it); skipping"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb=$tmp/out/emberpot_${version}_${arch}.deb
[ -f "$deb" ] || { echo "no $deb; cpack made: $(ls "$tmp/out")" >&2; exit 1; }
status=0
fail() { echo "$*" >&2; status=1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = emberpot ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6multimedia6; do
  field Depends | grep -q "$lib (>=" || fail "Depends lacks $lib: $(field Depends)"
done
field Recommends | grep -qw wl-clipboard || fail "Recommends lacks wl-clipboard: $(field Recommends)"
[ "$(field Description | wc -l)" -gt 3 ] || fail "the description has no long part"

root=$tmp/root
dpkg -x "$deb" "$root"
(cd "$root" && find . ! -type d | sort) >"$tmp/files"
cat >"$tmp/expected" <<'LIST'
./usr/bin/emberpot
./usr/bin/emberpot-render
./usr/lib/@ARCH@/emberpot/emberpot-app.so
./usr/lib/@ARCH@/emberpot/emberpot-sound.so
./usr/share/applications/org.emberpot.Emberpot.desktop
./usr/share/dbus-1/services/org.emberpot.Emberpot.service
./usr/share/doc/emberpot/changelog.gz
./usr/share/doc/emberpot/copyright
./usr/share/emberpot/translations/emberpot_de.qm
./usr/share/emberpot/translations/emberpot_en.qm
./usr/share/emberpot/translations/emberpot_fr.qm
./usr/share/file-manager/actions/org.emberpot.Emberpot.feed.desktop
./usr/share/icons/hicolor/128x128/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/16x16/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/22x22/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/24x24/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/256x256/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/32x32/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/48x48/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/64x64/apps/org.emberpot.Emberpot.png
./usr/share/icons/hicolor/scalable/apps/org.emberpot.Emberpot.svg
./usr/share/kio/servicemenus/org.emberpot.Emberpot.feed.desktop
./usr/share/man/man1/emberpot-render.1.gz
./usr/share/man/man1/emberpot.1.gz
./usr/share/metainfo/org.emberpot.Emberpot.metainfo.xml
./usr/share/nemo/actions/org.emberpot.Emberpot.feed.nemo_action
LIST
sed -i "s|@ARCH@|$(dpkg-architecture -qDEB_HOST_MULTIARCH)|" "$tmp/expected"
diff "$tmp/expected" "$tmp/files" >&2 || fail "the package's files differ from the list above (< expected, > packaged)"
# The program finds the application beside it where the package puts them.
"$root/usr/bin/emberpot" --version | grep -qx "emberpot $version" || fail "the packaged emberpot does not start"
# Owned by root, nothing writable by others.
dpkg-deb -c "$deb" | awk '$2 != "root/root" || substr($1, 9, 1) == "w" { print; bad = 1 } END { exit bad }' >&2 ||
  fail "entries not owned by root or writable by all"

share=$root/usr/share
desktop-file-validate "$share/applications/org.emberpot.Emberpot.desktop" || fail "desktop entry invalid"
grep -qx 'Exec=/usr/bin/emberpot --dbus-service' "$share/dbus-1/services/org.emberpot.Emberpot.service" ||
  fail "the D-Bus service does not start /usr/bin/emberpot: $(cat "$share/dbus-1/services/org.emberpot.Emberpot.service")"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/org.emberpot.Emberpot.metainfo.xml" >"$tmp/as.log" 2>&1 ||
    { cat "$tmp/as.log" >&2; fail "metainfo invalid"; }
fi
for page in emberpot.1 emberpot-render.1; do
  gzip -t "$share/man/man1/$page.gz" || fail "man page $page not gzip"
done
# The changelog's latest entry is this version.
top=$(gzip -dc "$share/doc/emberpot/changelog.gz" | head -1)
case $top in "emberpot ($version) "*) ;; *) fail "the changelog starts with: $top" ;; esac
for action in "$share/kio/servicemenus/org.emberpot.Emberpot.feed.desktop" \
              "$share/nemo/actions/org.emberpot.Emberpot.feed.nemo_action" \
              "$share/file-manager/actions/org.emberpot.Emberpot.feed.desktop"; do
  grep -qx 'Exec=emberpot %F' "$action" || fail "$action does not run emberpot %F"
  grep -qx 'Name=Feed to Emberpot' "$action" || fail "$action is not named Feed to Emberpot"
done

# Built like a package from the archive: PIE, stack protector, _FORTIFY_SOURCE, RELRO and
# immediate binding (the flags come from dpkg-buildflags). Our code is compiled with
# -fcf-protection, but bookworm's C start files (crt1.o, crti.o) carry no IBT/SHSTK note, so the
# linker cannot mark any bookworm executable: that one line is not asked for. emberpot-render
# copies only buffers whose sizes are known at run time, so the compiler has no call to fortify.
missing=
if command -v hardening-check >/dev/null; then
  for binary in emberpot emberpot-render; do
    case $binary in emberpot) skip= ;; emberpot-render) skip=--nofortify ;; esac
    hardening-check --nocfprotection $skip "$root/usr/bin/$binary" >"$tmp/hardening.log" 2>&1 ||
      { cat "$tmp/hardening.log" >&2; fail "$binary is not hardened"; }
  done
else
  missing="$missing hardening-check (devscripts)"
fi
if command -v lintian >/dev/null; then
  # Errors and warnings fail; informational tags are shown for the reader.
  lintian --no-cfg --fail-on error,warning --display-info "$deb" >"$tmp/lintian.log" 2>&1 ||
    { cat "$tmp/lintian.log" >&2; fail "lintian found errors or warnings"; }
else
  missing="$missing lintian"
fi

# On a clean home, with the package's entries as the only ones, Emberpot opens nothing by default.
if command -v xdg-mime >/dev/null; then
  export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
  export XDG_DATA_DIRS="$share" XDG_CONFIG_DIRS="$tmp/home/xdg" XDG_CURRENT_DESKTOP=X-Generic
  mkdir -p "$HOME"
  command -v update-desktop-database >/dev/null && update-desktop-database "$share/applications"
  for type in inode/directory application/octet-stream text/plain; do
    default=$(xdg-mime query default "$type" 2>/dev/null || true)
    case $default in *emberpot*|*Emberpot*) fail "Emberpot is the default for $type" ;; esac
  done
fi
if [ "$status" -eq 0 ] && [ -n "$missing" ]; then
  echo "not installed (scripts/deps.sh installs them):$missing; the rest passed, skipping"
  exit 77
fi
exit $status
