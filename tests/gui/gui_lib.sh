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

# Types a name after the folder a file dialog's name field holds, saves a
# screenshot of the dialog as $artifacts/<shot>, confirms, and waits for the
# dialog to close. The dialog takes the name exactly as typed, so the typing
# is slow enough for xdotool's letters outside the keyboard map (Slovak
# ones) to arrive: faster, some of them are lost.
type_into_file_dialog() {
  local class=$1 dialog=$2 path=$3 shot=$4
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 58))" click 1
  sleep 0.2
  xdotool key --clearmodifiers End
  xdotool type --delay 120 "$path"
  sleep 0.2
  import -window "$dialog" "$artifacts/$shot"
  xdotool key --clearmodifiers Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --class "^${class}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$class dialog still open"
}

# Waits up to five seconds for a file to appear.
wait_for_file() {
  for _ in $(seq 50); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# A digest of the 40 by 12 pixels around a point of a window's client area.
pixel_at() {
  import -window "$1" -crop "40x12+$(($2 - 20))+$(($3 - 6))" -depth 8 rgb:- 2>/dev/null | md5sum
}
# Waits (up to the given seconds, default 30) for those pixels to differ
# from the given digest: a panel has come up there.
wait_for_pixel_change() {
  local wid=$1 x=$2 y=$3 was=$4 seconds=${5:-30}
  for _ in $(seq $((seconds * 10))); do
    [ "$(pixel_at "$wid" "$x" "$y")" != "$was" ] && return 0
    sleep 0.1
  done
  return 1
}
