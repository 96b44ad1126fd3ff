#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the programs need, but only what is missing.
set -euo pipefail

pakete=(
  build-essential g++ cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins libfontconfig-dev qt6-translations-l10n
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libx11-dev libxdamage-dev
  arc nomarch unar
  clang libclang-rt-14-dev clang-format clang-tidy git
  xvfb xauth imagemagick poppler-utils librsvg2-bin desktop-file-utils xdg-utils dbus-daemon
  fonts-dejavu-core fonts-urw-base35 fonts-liberation adwaita-icon-theme
  openbox xdotool x11-xserver-utils
  cups-daemon cups-client cups-ipp-utils
  libglib2.0-bin gnome-menus gir1.2-gmenu-3.0 python3-gi
  help2man locales man-db groff-base bash-completion
)

fehlend=()
for p in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    fehlend+=("$p")
  fi
done

if [ ${#fehlend[@]} -gt 0 ]; then
  als_root=()
  if [ "$(id -u)" -ne 0 ]; then als_root=(sudo); fi
  echo "Installiere: ${fehlend[*]}"
  "${als_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
fi
