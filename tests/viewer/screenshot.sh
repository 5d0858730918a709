#!/usr/bin/env bash
# Starts the viewer on a real X display (Xvfb) with a sample file, takes a screenshot of
# the whole screen, and checks the view: white, with black drawing in it, text included.
# Usage: screenshot.sh PROGRAM COMMAND-FILE SHOT.png
set -euo pipefail
program=$1 file=$2 shot=$3

if [ -z "${IN_XVFB:-}" ]; then
    export IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 800x600x24 -noreset" "$0" "$@"
fi

unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
"$program" "$file" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
timeout 20 xdotool search --sync --onlyvisible --name '^Tessaglyph $' >/dev/null
sleep 1
import -window root "$shot"

# The window has no frame (there is no window manager) and sits centred on the screen:
# 649 x 417 at (75, 91). The view starts below the top panel, at about (76, 123) on a
# 96-dpi screen; the first 150 x 60 mm of the page are in sight.
fraction() {  # fraction of the pixels in the crop WxH+X+Y: dark ones, or pure white ones
    local op=(-threshold 50% -negate)
    [ "$1" = white ] && op=(-threshold 99%)
    convert "$shot" -crop "$2" +repage -colorspace Gray "${op[@]}" -format '%[fx:mean]' info:
}
check() {  # check NAME dark|white CROP MIN MAX
    local f
    f=$(fraction "$2" "$3")
    if awk -v f="$f" -v lo="$4" -v hi="$5" 'BEGIN { exit !(f >= lo && f <= hi) }'; then
        echo "ok: $1 ($f $2)"
    else
        echo "FAILED: $1: $f of the pixels are $2, expected $4 to $5" >&2
        exit 1
    fi
}
view=600x340+80+130
check "the view is white" white "$view" 0.75 1
check "the view has black drawing" dark "$view" 0.01 0.25
# The heading "СЧЁТ НА ОПЛАТУ № 17" at 10 mm, 8 mm: text, and nothing else there.
check "the heading is drawn" dark 300x25+110+148 0.05 0.5
# Left of the page's margin nothing is drawn.
check "the margin stays white" white 30x300+78+130 1 1
