#!/usr/bin/env bash
# Installs what the build and the tests need and is not there yet: Debian packages, then npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config clang-format clang-tidy clang libclang-rt-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev
  nlohmann-json3-dev libbrotli-dev libsodium-dev libgtest-dev libgmock-dev
  libx11-dev libxext-dev libxrandr-dev libxtst-dev libxi-dev libxfixes-dev
  libxcb1-dev libxcb-shm0-dev libxcb-randr0-dev libxcb-record0-dev libyuv-dev
  libwayland-dev libpipewire-0.3-dev libgtk-layer-shell-dev
  ffmpeg xvfb xauth xdotool x11-utils x11-xserver-utils chromium
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav webkit2gtk-driver
  python3 python3-numpy python3-pil libjpeg-dev fonts-dejavu-core openssl glib-networking
  nodejs npm
)
# The headless Wayland desktop the recorder's Wayland tests run on.
packages+=(sway swaybg grim xdg-desktop-portal xdg-desktop-portal-wlr pipewire wireplumber dbus fuse3)
# Fonts the application ships in its font folder (scripts/fonts/build.mjs copies them from here).
packages+=(fonts-inter fonts-bebas-neue fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
# Node and npm may come from elsewhere on the machine; only ask apt for them when absent.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages from the committed lock file, reinstalled only when the lock changed.
stamp=node_modules/.vellorand-lock
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  echo "setup: npm ci"
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$stamp"
fi
