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
  ffmpeg xvfb xauth xdotool x11-utils x11-xserver-utils chromium dbus-daemon
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav webkit2gtk-driver
  python3 python3-numpy python3-pil libjpeg-dev fonts-dejavu-core openssl glib-networking
  git make ninja-build procps curl ca-certificates minisign
  nodejs npm
)
# The headless Wayland desktop the recorder's Wayland tests run on.
packages+=(sway swaybg grim xdg-desktop-portal xdg-desktop-portal-wlr pipewire wireplumber dbus fuse3)
# Fonts the application ships in its font folder (scripts/fonts/build.mjs copies them from here).
packages+=(fonts-inter fonts-bebas-neue fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji)

# One dpkg-query for all of them: a set-up with nothing to do takes a fraction of a second.
declare -A installed=()
while read -r name status; do
  [ "$status" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do [ -n "${installed[$p]:-}" ] || missing+=("$p"); done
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

# The web build needs Node ^20.19 or >=22.12. An older Node (Debian 12 ships 18) is left alone and the pinned
# Node and npm of scripts/node/ are installed from the npm registry into .tools/node; the Makefile puts their
# folder first on PATH.
tools=.tools/node
node_ok() { node -e 'const [a,b]=process.versions.node.split(".").map(Number);process.exit((a===20&&b>=19)||(a===22&&b>=12)||a>22?0:1)'; }
if ! node_ok; then
  if [ ! -x "$tools/node_modules/.bin/node" ] || ! cmp -s scripts/node/package-lock.json "$tools/.vellorand-lock"; then
    echo "setup: Node $(node --version) is too old; installing the pinned Node into $tools"
    rm -rf "$tools" && mkdir -p "$tools"
    cp scripts/node/package.json scripts/node/package-lock.json "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error)
    cp scripts/node/package-lock.json "$tools/.vellorand-lock"
  fi
  export PATH="$PWD/$tools/node_modules/.bin:$PATH"
  node_ok || { echo "setup: $tools holds Node $(node --version), still too old" >&2; exit 1; }
fi

# npm packages from the committed lock file, reinstalled only when the lock changed.
stamp=node_modules/.vellorand-lock
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  echo "setup: npm ci"
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$stamp"
fi
