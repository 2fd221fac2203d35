#!/usr/bin/env bash
# Lays out the installed tree of a build, or packs it for the updater.
#   scripts/install.sh install BUILD PREFIX   PREFIX/lib/vellorand (the tree: the executable, resources/,
#                                             binaries/, icons/, version), PREFIX/bin/vellorand, the desktop
#                                             entry and the icons in the hicolor theme under PREFIX/share
#   scripts/install.sh package BUILD KEY [VERSION]
#                                             BUILD/vellorand-VERSION-linux-x86_64.tar.gz of the tree and its
#                                             minisign signature (.minisig) made with the secret key file KEY
# VERSION defaults to the app's own; the tree's file `version` holds it.
set -euo pipefail
cd "$(dirname "$0")/.."

app_version() { sed -n 's/^constexpr const char\* kVersion = "\(.*\)";$/\1/p' configuration/app_config.cpp; }

# The tree the updater replaces as a whole: real copies, no links into the checkout.
lay_out_tree() {
  local build=$1 tree=$2 version=$3
  [ -x "$build/src/host/vellorand" ] || { echo "install: $build/src/host/vellorand is not built (make build)" >&2; exit 1; }
  rm -rf "$tree"
  mkdir -p "$tree/resources"
  install -m 755 "$build/src/host/vellorand" "$tree/vellorand"
  cp -rL binaries icons "$tree/"
  cp -rL resources/render resources/render-bundle resources/fonts "$tree/resources/"
  echo "$version" >"$tree/version"
  chmod -R u+rwX,go+rX,go-w "$tree"
}

case ${1:-} in
  install)
    build=$2 prefix=$3
    tree=$prefix/lib/vellorand
    mkdir -p "$prefix/lib" "$prefix/bin" "$prefix/share/applications"
    lay_out_tree "$build" "$tree" "$(app_version)"
    ln -sfn ../lib/vellorand/vellorand "$prefix/bin/vellorand"
    for icon in icons/*x*.png; do
      size=$(basename "$icon" .png)
      install -D -m 644 "$icon" "$prefix/share/icons/hicolor/$size/apps/vellorand.png"
    done
    cat >"$prefix/share/applications/vellorand.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Vellorand
Comment=Turn screen recordings into short promotional videos
Exec=$prefix/bin/vellorand
Icon=vellorand
Terminal=false
Categories=AudioVideo;Video;
ENTRY
    # Desktops read the theme's cache and the entries' database when there is one; neither is required.
    if command -v gtk-update-icon-cache >/dev/null && [ -f "$prefix/share/icons/hicolor/index.theme" ]; then
      gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
    fi
    if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$prefix/share/applications" || true; fi
    echo "install: $tree, $prefix/bin/vellorand, $prefix/share/applications/vellorand.desktop"
    ;;
  package)
    build=$2 key=$3 version=${4:-$(app_version)}
    [ -f "$key" ] || { echo "package: no secret key file $key (make package KEY=path/to/minisign.key)" >&2; exit 1; }
    stage=$build/package/vellorand
    name=vellorand-$version-linux-x86_64.tar.gz
    lay_out_tree "$build" "$stage" "$version"
    # The same tree gives the same bytes: names sorted, times, owners and the gzip header fixed.
    tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -C "$stage" -cf - . | gzip -n >"$build/$name"
    rm -f "$build/$name.minisig"
    minisign -S -s "$key" -m "$build/$name" -x "$build/$name.minisig" -t "vellorand $version linux-x86_64"
    echo "package: $build/$name and $build/$name.minisig"
    ;;
  *)
    echo "usage: scripts/install.sh install BUILD PREFIX | package BUILD KEY [VERSION]" >&2
    exit 2
    ;;
esac
