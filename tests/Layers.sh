#!/usr/bin/env bash
# The build line between the component model and the window system: no file
# above platform/qt/ includes a Qt header or one of qt/'s. (The model is also
# compiled without Qt on its include path; this also covers the layers above
# it and headers that would build by chance.)
cd "$(dirname "$0")/.." || exit 1
shopt -s nullglob
above=(platform/*.h platform/*.cpp SetupCtrls/*.h SetupCtrls/*.cpp app/*.h app/*.cpp driver/*.h driver/*.cpp)
found=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]*[>"]|Qt[A-Za-z]*/|(platform/)?qt/)' "${above[@]}")
if [ -n "$found" ]; then
  echo "window-system includes above platform/qt/:"
  echo "$found"
  exit 1
fi
echo "no window-system include above platform/qt/ (${#above[@]} files)"
