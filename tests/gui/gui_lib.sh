# Shared by the real-window test scripts (sourced, not run): failure
# counting, clicks at a window's client coordinates, and bounded waits for
# what the test expects to see (a window shown or gone, a window's picture
# changed or settled, a file written, a line of output, a process ended),
# and the scratch folder a setup under test runs in.
# No script pauses for a fixed time: each waits for its condition, up to
# $GUI_WAIT_SECONDS (default 30), so a loaded machine only makes it slower.

failures=0
# Records a failed check and goes on, so one run reports every fault.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

: "${GUI_WAIT_SECONDS:=30}"

# Milliseconds since the epoch, from bash itself (no process per poll).
gui_now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 1000))
}

# Runs a command until it succeeds, polling every 50 ms, for at most the
# given seconds (default $GUI_WAIT_SECONDS). Returns the command's last
# status: 0 once it succeeded, non-zero when the time ran out.
#   wait_until [-t seconds] <command...>
wait_until() {
  local seconds=$GUI_WAIT_SECONDS
  if [ "$1" = -t ]; then seconds=$2; shift 2; fi
  local deadline=$(($(gui_now_ms) + seconds * 1000))
  while :; do
    "$@" && return 0
    [ "$(gui_now_ms)" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# True while a visible window of exactly that X class exists.
window_shown() { xdotool search --onlyvisible --class "^$1\$" >/dev/null 2>&1; }
window_absent() { ! window_shown "$1"; }

# Waits for a visible window of an X class and prints its id.
wait_window() {
  local class=$1 id
  if wait_until window_shown "$class"; then
    id=$(xdotool search --onlyvisible --class "^${class}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
  fi
  return 1
}

# Waits until no visible window of that X class is left.
wait_window_gone() { wait_until window_absent "$1"; }

# Waits for a process to end.
process_ended() { ! kill -0 "$1" 2>/dev/null; }
wait_process_gone() { wait_until process_ended "$1"; }

# Waits up to $GUI_WAIT_SECONDS for a file to appear.
wait_for_file() { wait_until test -e "$1"; }

# Waits for an exact line in a file (a program's output).
has_line() { grep -qxF -- "$2" "$1" 2>/dev/null; }
wait_for_line() { wait_until has_line "$1" "$2"; }

# Waits until a file holds at least n lines that are exactly the given one.
has_lines() { [ "$(grep -cxF -- "$2" "$1" 2>/dev/null)" -ge "$3" ]; }
wait_for_lines() { wait_until has_lines "$1" "$2" "$3"; }

# A fingerprint of what a window shows now (a hash of its pixels); empty when
# the window cannot be read.
window_picture() {
  import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
picture_differs() { local now; now=$(window_picture "$1"); [ -n "$now" ] && [ "$now" != "$2" ]; }

# Waits until a window shows something other than the fingerprint given
# (taken with window_picture before the action), then until it settles.
#   before=$(window_picture "$wid"); click_at ...; wait_window_changed "$wid" "$before"
wait_window_changed() {
  wait_until picture_differs "$1" "$2" || return 1
  wait_window_settled "$1"
}

# Waits until a window has been painted (its picture has more than one
# colour) and stopped changing (the same picture in three grabs in a row).
wait_window_settled() {
  local wid=$1 previous="" now same=0 colours
  local deadline=$(($(gui_now_ms) + GUI_WAIT_SECONDS * 1000))
  while :; do
    now=$(window_picture "$wid")
    if [ -n "$now" ] && [ "$now" = "$previous" ]; then
      same=$((same + 1))
    else
      same=0
    fi
    previous=$now
    if [ "$same" -ge 2 ]; then
      colours=$(import -window "$wid" -format '%k' info: 2>/dev/null)
      [ "${colours:-1}" -gt 1 ] && return 0
      same=0
    fi
    [ "$(gui_now_ms)" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# The ids of all visible windows, one a line, sorted.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
new_window_among() {
  comm -13 <(printf '%s\n' "$1") <(visible_windows) | head -n 1 | grep .
}
# Prints the id of a window that became visible since the list given (taken
# with visible_windows before the action): a tooltip, a menu, a dialog.
wait_new_window() {
  local before=$1 w
  wait_until new_window_among "$before" >/dev/null || return 1
  w=$(new_window_among "$before") && echo "$w"
}

# Prints the id of the pop-up menu on screen (an open drop-down list or
# chooser menu: an override-redirect window of type _NET_WM_WINDOW_TYPE_MENU).
popup_window() {
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_MENU; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
popup_shown() { popup_window >/dev/null; }
popup_absent() { ! popup_shown; }
# Waits for a pop-up menu, lets it finish painting, and prints its id.
wait_popup() {
  local w
  wait_until popup_shown || return 1
  w=$(popup_window) || return 1
  wait_window_settled "$w"
  echo "$w"
}
# Waits until no pop-up menu is on screen.
wait_popup_gone() { wait_until popup_absent; }

# Clicks at x,y of a window's client area.
click_at() {
  local wid=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
}

# Clicks at x,y of a window's client area and waits until the window shows
# something else (a panel switched, a mark set, a button drawn pressed). The
# window is let settle first, so what earlier actions painted is not taken
# for the click's change.
click_and_wait_change() {
  local wid=$1 before
  wait_window_settled "$wid"
  before=$(window_picture "$wid")
  click_at "$@"
  wait_window_changed "$wid" "$before"
}

# Raises a window, waits until it has been painted and settled, and saves a
# screenshot of it as the given file.
shoot_window() {
  local wid=$1 file=$2
  xdotool windowraise "$wid" 2>/dev/null
  wait_window_settled "$wid" || { fail "window $wid did not settle for $(basename "$file")"; }
  import -window "$wid" "$file" || fail "no screenshot $(basename "$file")"
}

# Types a name after the folder a file dialog's name field holds, saves a
# screenshot of the dialog as $artifacts/<shot>, confirms, and waits for the
# dialog to close. The dialog takes the name exactly as typed, so the typing
# is slow enough for xdotool's letters outside the keyboard map (Slovak
# ones) to arrive: faster, some of them are lost.
type_into_file_dialog() {
  local class=$1 dialog=$2 path=$3 shot=$4 before
  wait_window_settled "$dialog"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  before=$(window_picture "$dialog")
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 58))" click 1 key --clearmodifiers End
  xdotool type --delay 120 "$path"
  # The typed name shows in the field before the shot is taken.
  wait_window_changed "$dialog" "$before" || fail "$class dialog did not show the typed name"
  import -window "$dialog" "$artifacts/$shot"
  xdotool key --clearmodifiers Return
  wait_window_gone "$class" || fail "$class dialog still open"
}

# A digest of the 40 by 12 pixels around a point of a window's client area.
pixel_at() {
  import -window "$1" -crop "40x12+$(($2 - 20))+$(($3 - 6))" -depth 8 rgb:- 2>/dev/null | md5sum
}
# Waits (up to the given seconds, default 30) for those pixels to differ
# from the given digest: a panel has come up there.
pixels_differ() { [ "$(pixel_at "$1" "$2" "$3")" != "$4" ]; }
wait_for_pixel_change() {
  wait_until -t "${5:-$GUI_WAIT_SECONDS}" pixels_differ "$1" "$2" "$3" "$4"
}

# A scratch folder for a setup under test: $folder holds the setup's
# temporary folder tmp/, its prefix prefix/ and its working folder run/. On
# exit the setup started last ($pid) is ended and the folder removed.
make_setup_folder() {
  folder=$(mktemp -d)
  mkdir -p "$folder/tmp" "$folder/prefix" "$folder/run"
  pid=
  trap remove_setup_folder EXIT
}
remove_setup_folder() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$folder"
}

# Starts a setup file in the background from run/ with the scratch folder's
# prefix and temporary folder; its output goes to $folder/output.txt and its
# process id to $pid.
start_setup() {
  (cd "$folder/run" && PAKSET_PREFIX="$folder/prefix" TMPDIR="$folder/tmp" exec "$1") \
    >"$folder/output.txt" 2>&1 &
  pid=$!
}
