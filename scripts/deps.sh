#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the local services need.
# Idempotent: apt is not touched when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang clang-format lld libclang-rt-14-dev libfuzzer-14-dev
  libboost-dev libboost-system-dev libboost-thread-dev libboost-filesystem-dev
  libboost-date-time-dev libboost-serialization-dev
  libwebsocketpp-dev libjsoncpp-dev libcurl4-openssl-dev libssl-dev zlib1g-dev libpng-dev
  libstb-dev libpugixml-dev liblua5.4-dev libprotobuf-dev protobuf-compiler libqrencode-dev
  libyuv-dev libgtk-3-dev libcairo2-dev libpango1.0-dev libfontconfig-dev liblitehtml-dev
  libgif-dev libzip-dev libdw-dev libgumbo-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth xdotool ibus ibus-libpinyin ibus-gtk3 unzip rsync curl
  # Text falls back from WenQuanYi to Noto CJK and, for the rarer ideographs
  # (extension B and later), to Hanazono; the demo's pictures are drawn from
  # Noto Color Emoji at build time.
  fonts-wqy-microhei fonts-noto-cjk fonts-hanazono fonts-noto-color-emoji
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x gstreamer1.0-pulseaudio
  nginx-light libnginx-mod-rtmp
)

# One query for all of them: a query per package costs seconds on a busy machine.
declare -A installed=()
while read -r name status; do
  [ "$status" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps.sh: need root or sudo to install packages" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
