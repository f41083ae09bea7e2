#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG. The PNGs are
# checked in, so building needs no renderer; run this after changing the SVG
# (rsvg-convert comes with Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
ID=com.quorvel.TessalineSettings
for n in 16 24 32 48 64 128 256; do
  mkdir -p "png/${n}x${n}"
  rsvg-convert -w "$n" -h "$n" "$ID.svg" -o "png/${n}x${n}/$ID.png"
done
