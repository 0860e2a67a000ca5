#!/usr/bin/env bash
# make-ico.sh OUT.ico PNG...: a Windows icon holding the PNG pictures as they are, one entry each (Windows
# Vista and later read PNG entries), the sizes taken from the pictures' own headers (at most 256).
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 OUT.ico PNG..." >&2
  exit 2
fi
out=$1
shift
byte() { printf "\\x$(printf %02x "$1")"; }
le16() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
be32at() { od -An -tu1 -j"$2" -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
for png in "$@"; do
  if [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    echo "make-ico.sh: $png is not a PNG picture" >&2
    exit 1
  fi
  w=$(be32at "$png" 16)
  h=$(be32at "$png" 20)
  if [ "$w" -gt 256 ] || [ "$h" -gt 256 ]; then
    echo "make-ico.sh: $png is $w x $h; an icon entry is at most 256 x 256" >&2
    exit 1
  fi
done
{
  le16 0  # reserved
  le16 1  # an icon
  le16 $#
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    w=$(be32at "$png" 16)
    h=$(be32at "$png" 20)
    size=$(stat -c %s "$png")
    byte $((w % 256))  # 256 is written as 0
    byte $((h % 256))
    byte 0  # no palette
    byte 0
    le16 1   # planes
    le16 32  # bits per pixel
    le32 "$size"
    le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.part"
mv "$out.part" "$out"
