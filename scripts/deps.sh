#!/usr/bin/env bash
# Installs the Debian packages Emberpot needs, but only those that are missing. Safe to run
# again.
set -euo pipefail

# What to install: "run" (build and run the app), "package" (also make the .deb) or "test"
# (everything, the default: the tests, benchmarks and their peers too).
set_name=${1:-test}

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev libxcb1-dev
  # translations: lupdate/lrelease for the build, Qt's own for its standard dialogs
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libxcb-xtest0-dev libxcb-xfixes0-dev libxcb-keysyms1-dev libxcb-xinput-dev
  # at run time: image formats, audio, a font
  qt6-image-formats-plugins gstreamer1.0-plugins-base fonts-dejavu-core
)
package_packages=(dpkg-dev)
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # trash peers, display, session bus, audio server, notification daemon, desktop files
  trash-cli libglib2.0-bin desktop-file-utils appstream dpkg-dev man-db
  # the package's checks: hardening-check (devscripts) on its binaries, lintian on the .deb
  devscripts lintian
  # the sources' layout is checked against .clang-format
  clang-format
  xdg-utils x11-xserver-utils xvfb xauth x11-utils xdotool xcompmgr imagemagick
  dbus dbus-daemon dbus-bin pulseaudio pulseaudio-utils sox dunst libnotify-bin gdu
  # the Delete-key capture's tests: real file managers under a small window manager (all seven
  # together add about 240 packages, 76 MB to fetch and 330 MB on disk; Dolphin is most of it)
  thunar pcmanfm openbox xclip pcmanfm-qt nautilus nemo caja dolphin
  # the file manager tells which field has the focus over the accessibility bus
  at-spi2-core
  # the onboarding is walked over the accessibility bus
  python3-pyatspi
  # a Wayland compositor's clipboard (wl-clipboard is only recommended at run time; without it
  # Feed Copied Files says the copy has not reached Emberpot): a headless sway holds it
  wl-clipboard sway
)

case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [run|package|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "These Debian packages are needed and this user cannot install them:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
