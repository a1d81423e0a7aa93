# Shared by the real-window test scripts (sourced, not run): failure
# counting and clicks at a window's client coordinates.

failures=0
# Records a failed check and goes on, so one run reports every fault.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Clicks at x,y of a window's client area.
click_at() {
  local wid=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
}
