#!/usr/bin/env bash
# Makes the seed corpora in fuzz/corpus/ from the real resources: the board
# page's layout (its photograph replaced by a small copy, so the fuzzer's inputs
# stay short), small JPEG copies of the photograph in the kinds libjpeg reads
# (baseline, progressive, greyscale, unsubsampled), and a few switch programs.
# Run by hand when the resources change; the output is checked in.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/fuzz/corpus"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
rm -rf "$OUT"
mkdir -p "$OUT/LayoutFuzz" "$OUT/JpegFuzz" "$OUT/DipSwitchFuzz"

djpeg -scale 1/8 "$ROOT/resources/board.jpg" >"$TMP/small.ppm"
cjpeg -quality 60 "$TMP/small.ppm" >"$OUT/JpegFuzz/baseline.jpg"
cjpeg -quality 60 -progressive "$TMP/small.ppm" >"$OUT/JpegFuzz/progressive.jpg"
cjpeg -quality 60 -grayscale "$TMP/small.ppm" >"$OUT/JpegFuzz/greyscale.jpg"
cjpeg -quality 90 -sample 1x1 -optimize "$TMP/small.ppm" >"$OUT/JpegFuzz/unsubsampled.jpg"
cjpeg -quality 60 -restart 1 -arithmetic "$TMP/small.ppm" >"$OUT/JpegFuzz/arithmetic.jpg" 2>/dev/null ||
  rm -f "$OUT/JpegFuzz/arithmetic.jpg"

# The layout with the small progressive photograph as stored picture data.
python3 - "$ROOT/resources/MainForm.dfm" "$OUT/JpegFuzz/progressive.jpg" "$OUT/LayoutFuzz" <<'PY'
import struct, sys
layout, photo, out = sys.argv[1:]
data = open(photo, 'rb').read()
name = b'TJPEGImage'
blob = bytes([len(name)]) + name + struct.pack('<I', len(data)) + data
hexed = blob.hex().upper()
lines = '\n'.join('      ' + hexed[i:i + 64] for i in range(0, len(hexed), 64))
text = open(layout).read().replace('{@board.jpg}', '{\n' + lines + '}')
open(out + '/MainForm.dfm', 'w').write(text)
# The same page without its photograph, and the smallest descriptions.
start = text.index('    Picture.Data = {')
end = text.index('}', start) + 2
open(out + '/NoPhoto.dfm', 'w').write(text[:start] + text[end:])
open(out + '/Empty.dfm', 'w').write('object MainForm: TMainForm\nend\n')
open(out + '/Values.dfm', 'w').write(
    "object MainForm: TMainForm\n  Left = -$10\n  Caption = 'a'#13#10'b' +\n    'c'\n"
    "  object P: TPanel\n    Anchors = [akLeft, akTop]\n    object L: TLabel\n      Caption = 'x'\n    end\n  end\n"
    "  object M: TMemo\n    Lines.Strings = (\n      'one'\n      'two')\n  end\nend\n")
PY

# Switch programs: one opcode byte (of 7) and its operands a step.
python3 - "$OUT/DipSwitchFuzz" <<'PY'
import sys
out = sys.argv[1]
def prog(*steps): return bytes(b for s in steps for b in s)
count = lambda n: [0, n]
value = lambda v: [1] + list(v.to_bytes(4, 'big'))
text = lambda s: [2, len(s)] + list(s.encode())
turn = lambda o: [3, o]
size = lambda w, h: [5] + list(w.to_bytes(4, 'big')) + list(h.to_bytes(4, 'big'))
paint = [6]
seeds = {
  'stack-type': prog(count(2), text('01'), size(53, 43), paint),
  'mode': prog(count(4), value(0b0101), turn(2), size(48, 64), paint, turn(1), paint),
  'wireless': prog(count(4), turn(2), text('1010'), paint, count(32), value(0xFFFFFFFF), paint),
  'huge': prog(size(0x80000000 | 100000, 100000), paint, size(53, 43), paint),
}
for name, data in seeds.items(): open(f'{out}/{name}', 'wb').write(data)
PY
ls -l "$OUT"/*
