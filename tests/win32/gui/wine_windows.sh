# Shared by the Wine real-window test scripts (sourced after
# tests/gui/gui_lib.sh): finding tivra's windows, typing into fields and
# answering the common file dialogs.

# Under Wine a window is known by its title; tivra's windows share theirs,
# so the client size tells them apart.
#   sized_window <title> <width> <height>
sized_window() {
  local w
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
wait_sized_window() {
  wait_until sized_window "$@" >/dev/null && sized_window "$@"
}
titled_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }
wait_titled_window() { wait_until titled_window "$1" >/dev/null && titled_window "$1"; }
titled_gone() { ! titled_window "$1" >/dev/null; }

# Clicks into an edit field and replaces its text.
#   type_into <window> <x> <y> <text>
type_into() {
  click_at "$1" "$2" "$3"
  xdotool key --clearmodifiers End
  for _ in $(seq 8); do xdotool key --clearmodifiers BackSpace; done
  [ -n "$4" ] && xdotool type --delay 20 "$4"
}

# Answers a file dialog by typing a full Windows path into its name field,
# which has the keyboard when the dialog comes up, and Enter; a shot of the
# dialog goes to $artifacts/<shot>.
#   answer_dialog <title> <path> <shot>
answer_dialog() {
  local title=$1 path=$2 shot=$3 dialog
  dialog=$(wait_titled_window "$title") || { fail "no \"$title\" dialog"; return 1; }
  wait_window_settled "$dialog"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 40 "$path"
  wait_window_settled "$dialog"
  import -window "$dialog" "$artifacts/$shot"
  xdotool key --clearmodifiers Return
  wait_until titled_gone "$title" || fail "the \"$title\" dialog is still open"
}

# A host path as Wine's drive Z: names it.
windows_path() { echo "Z:${1//\//\\}"; }
