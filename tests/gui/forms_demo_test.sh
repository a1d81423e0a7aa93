#!/bin/bash
# Drives forms_demo in a real window (run it inside xvfb_session.sh): clicks
# and types at the controls' model positions and checks from the program's
# output that the model's handlers ran; saves screenshots in <artifacts>.
#
#   forms_demo_test.sh <forms_demo> <close_window> <artifacts folder>
set -u
demo=$1
close_window=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
log=$(mktemp)
folder=$(mktemp -d)
"$demo" "$folder" >"$log" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  rm -rf "$log" "$folder"
}
trap cleanup EXIT

. "$here/gui_lib.sh"
# Waits for a line of the program's output.
expect_line() {
  wait_for_line "$log" "$1" && return 0
  fail "no output line '$1'"
  return 1
}

wid=$("$here/find_window.sh" TDemoForm) || { cat "$log"; exit 1; }
expect_line ready || { cat "$log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT of the client area
[ "$WIDTH" = 330 ] && [ "$HEIGHT" = 330 ] || fail "window is ${WIDTH}x${HEIGHT}, not 330x330"
title=$(xprop -id "$wid" _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME(UTF8_STRING) = "Ukážka formulára"' ] || fail "window title: $title"

# The screen position of the middle of a control (or of its left part).
aim() {
  local name=$1 dx=${2:-} left top w h
  read -r left top w h < <(awk -v n="$name" '$1 == "control" && $2 == n {print $3, $4, $5, $6}' "$log")
  [ -n "$left" ] || { fail "no control $name"; return 1; }
  echo "$((X + left + ${dx:-w / 2})) $((Y + top + h / 2))"
}
wait_for_menu() { wait_popup; }
menu_open() { popup_shown; }
# How many output lines are exactly the given one.
count_lines() { grep -cxF -- "$1" "$log"; }
# The colour of a pixel of a screenshot, as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }
click() {
  local at
  at=$(aim "$@") || return 1
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# A button press runs the model's Click; a loop pumping once per line fills
# the list with 30000 lines (how fast is the benchmarks' business: a shared
# machine makes any time limit here a coin toss).
click Button1
expect_line "Button1Click"
expect_line "Filled 30000"
fill_ms=$(awk '$1 == "FillMs" {print $2}' "$log")

# During a long run the pumps keep the window alive: the stop button that the
# run shows can be pressed, and the progress is painted.
before=$(window_picture "$wid")
click Button4
expect_line "Button4Click"
# The run keeps painting, so the shot is taken once its first change shows.
wait_until picture_differs "$wid" "$before" || fail "the running window was not repainted"
import -window "$wid" "$artifacts/forms_demo_running.png" || fail "no screenshot"
click BitBtn1
expect_line "BitBtn1Click"
expect_line "Stopped"

# The key handler takes digits and swallows letters; backspace at the end
# goes through it too.
click Edit1 68
xdotool key BackSpace BackSpace BackSpace
xdotool type --delay 50 "2x5"
expect_line "Edit1 25"
grep -q "^Edit1 .*x" "$log" && fail "a swallowed key reached the text"

# Text with diacritics comes back as the program's own code page.
click Edit2
xdotool type --delay 80 "čísla"
expect_line "Edit2 čísla"

# The drop-down: the user's pick fires OnChange (setting it from code did not).
grep -q "^ComboBox1Change" "$log" && fail "OnChange fired before the user picked"
click ComboBox1
wait_for_menu >/dev/null || fail "the drop-down list did not open"
xdotool key Down Return
expect_line "ComboBox1Change 1"
# Down and Up on the focused, closed box step through the items, each step
# a pick; at the last item Down does nothing.
xdotool key Down
expect_line "ComboBox1Change 2"
xdotool key Down
xdotool key Up
expect_line "ComboBox1Change 1"
# Up came after that Down, so the Down has been handled too.
menu_open && fail "Down opened the list"
[ "$(count_lines "ComboBox1Change 2")" = 1 ] || fail "Down past the last item fired OnChange"
# Escape closes the open list without a pick.
click ComboBox1
wait_for_menu >/dev/null || fail "the drop-down list did not open again"
xdotool key Down Escape
wait_popup_gone || fail "Escape left the list open"

# A long list opens just below its box, as wide as the box, eight rows high
# with a scroll bar, the current item (50, the 21st) on its top row.
read -r c2_left c2_top c2_w c2_h < <(awk '$2 == "ComboBox2" {print $3, $4, $5, $6}' "$log")
click ComboBox2
if menu=$(wait_for_menu); then
  import -window root "$artifacts/forms_demo_dropdown.png"
  eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/MENU_/')"
  [ "$MENU_X" = $((X + c2_left)) ] && [ "$MENU_Y" = $((Y + c2_top + c2_h)) ] ||
    fail "the list is at $MENU_X,$MENU_Y, not just below its box"
  [ "$MENU_WIDTH" = "$c2_w" ] || fail "the list is $MENU_WIDTH wide, its box $c2_w"
  row=$(((MENU_HEIGHT - 2) / 8))
  [ $((row * 8 + 2)) = "$MENU_HEIGHT" ] && [ "$row" -ge 10 ] && [ "$row" -le 24 ] ||
    fail "the list is $MENU_HEIGHT high, not eight rows"
  # The current item's row is highlighted (navy), the row below is not.
  [ "$(pixel "$artifacts/forms_demo_dropdown.png" $((MENU_X + 3)) $((MENU_Y + 1 + row / 2)))" = 000080 ] ||
    fail "the current item is not highlighted on the top row"
  [ "$(pixel "$artifacts/forms_demo_dropdown.png" $((MENU_X + 3)) $((MENU_Y + 1 + row + row / 2)))" = FFFFFF ] ||
    fail "the second row is not plain"
  # Arrow keys move the highlight, Enter picks.
  xdotool key Down Down Down Return
  expect_line "ComboBox2Change 23"
  # Handled after the Escape above: that Escape picked nothing.
  [ "$(grep -c "^ComboBox1Change" "$log")" = 3 ] || fail "Escape picked an item"
else
  fail "the long drop-down list did not open"
fi
wait_popup_gone || fail "the list stayed open after Enter"
# End goes to the last item; a click on a row picks that row's item: with
# 100 current, the rows show 93 to 100.
click ComboBox2
if menu=$(wait_for_menu); then
  xdotool key End Return
  expect_line "ComboBox2Change 70"
  wait_popup_gone || fail "the list stayed open after Enter"
  click ComboBox2
  menu=$(wait_for_menu)
  eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/MENU_/')"
  row=$(((MENU_HEIGHT - 2) / 8))
  xdotool mousemove $((MENU_X + 10)) $((MENU_Y + 1 + 2 * row + row / 2)) click 1
  expect_line "ComboBox2Change 65"
else
  fail "the long drop-down list did not open for End"
fi

# Enter and Space press the focused button (a press with the mouse focuses it).
click Button6
expect_line "Button6Click 1"
xdotool key Return
expect_line "Button6Click 2"
xdotool key space
expect_line "Button6Click 3"
xdotool key KP_Enter
expect_line "Button6Click 4"

click CheckBox1
expect_line "CheckBox1Click 1"
click RadioButton1 6
expect_line "RadioButton1Click"
# A disabled radio button takes no click.
click RadioButton2 6

"$here/window_shot.sh" TDemoForm "$artifacts/forms_demo.png" >/dev/null || fail "no screenshot"
# A disabled radio button keeps its silver face; only its mark and text grey.
read -r r2_left r2_top _ _ < <(awk '$2 == "RadioButton2" {print $3, $4, $5, $6}' "$log")
face=$(pixel "$artifacts/forms_demo.png" $((r2_left + 84)) $((r2_top + 3)))
[ "$face" = C0C0C0 ] || fail "the disabled radio button's face is #$face, not #C0C0C0"

# The message box is modal and returns to the handler when dismissed.
click Button2
if box=$("$here/find_window.sh" TMessageForm); then
  "$here/window_shot.sh" TMessageForm "$artifacts/forms_demo_message.png" >/dev/null
  read -r bx by < <(xdotool getwindowgeometry --shell "$box" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
  xdotool mousemove $((bx + 20)) $((by + 10))
  xdotool key Return
  expect_line "MessageClosed"
else
  fail "no message box"
fi
# The box was shown after the click on the disabled radio button: that click
# has been handled, and must have done nothing.
grep -q "^RadioButton2Click" "$log" && fail "the disabled radio button reacted"
# Space presses its OK button too.
click Button2
if box=$("$here/find_window.sh" TMessageForm); then
  eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
  wait_window_settled "$box"
  xdotool mousemove $((BOX_X + 20)) $((BOX_Y + 10)) key space
  wait_for_lines "$log" MessageClosed 2 || fail "Space did not press the message box's OK"
else
  fail "no message box the second time"
fi

# The save dialog starts in the given folder with the proposed name; Enter
# takes it (the default extension is added), Escape cancels.
click Button5
if "$here/find_window.sh" TSaveDialog >/dev/null; then
  "$here/window_shot.sh" TSaveDialog "$artifacts/forms_demo_save.png" >/dev/null
  xdotool key Return
  expect_line "Saved $folder/tikety.txt"
else
  fail "no save dialog"
fi
click Button5
if save=$("$here/find_window.sh" TSaveDialog); then
  wait_window_settled "$save"
  xdotool key Escape
  expect_line "SaveCancelled"
else
  fail "no save dialog the second time"
fi

# A modal dialog without a close box: centred on the main form, deaf to the
# close message, blocking the main form, closed by its own button.
click Button3
if dlg=$("$here/find_window.sh" TDemoDialog); then
  "$here/window_shot.sh" TDemoDialog "$artifacts/forms_demo_dialog.png" >/dev/null
  eval "$(xdotool getwindowgeometry --shell "$dlg" | sed 's/^/DLG_/')"
  [ "$DLG_X" = $((X + (WIDTH - 180) / 2)) ] && [ "$DLG_Y" = $((Y + (HEIGHT - 90) / 2)) ] ||
    fail "dialog at $DLG_X,$DLG_Y is not centred on the main form at $X,$Y"
  # The close message, a click on the main form and the dialog's button reach
  # the program in this order; only the button may close the dialog.
  "$close_window" "$dlg"
  click CheckBox1
  read -r left top w h < <(awk '$2 == "TDemoDialog.Button1" {print $3, $4, $5, $6}' "$log")
  xdotool mousemove $((DLG_X + left + w / 2)) $((DLG_Y + top + h / 2)) click 1
  expect_line "DialogClose"
  expect_line "DialogReturned"
  # A press of Button6 on the main form, handled after all of them.
  click Button6
  expect_line "Button6Click 5"
  [ "$(count_lines DialogClose)" = 1 ] || fail "the close message closed a form without a close box"
  grep -qx "CheckBox1Click 0" "$log" && fail "the main form took a click while the dialog was modal"
else
  fail "no dialog"
fi
# Enter presses the dialog's focused Ok button.
click Button3
if dlg=$("$here/find_window.sh" TDemoDialog); then
  eval "$(xdotool getwindowgeometry --shell "$dlg" | sed 's/^/DLG_/')"
  wait_window_settled "$dlg"
  xdotool mousemove $((DLG_X + 10)) $((DLG_Y + 10)) key Return
  wait_for_lines "$log" DialogReturned 2
  [ "$(count_lines DialogClose)" = 2 ] && [ "$(count_lines DialogReturned)" = 2 ] ||
    fail "Enter did not press the dialog's Ok button"
else
  fail "no dialog the second time"
fi

# With no room below its box, the list opens above it.
xdotool windowmove --sync "$wid" "$X" $((768 - 330))
eval "$(xdotool getwindowgeometry --shell "$wid")"
click ComboBox2
if menu=$(wait_for_menu); then
  import -window root "$artifacts/forms_demo_dropdown_above.png"
  eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/MENU_/')"
  [ $((MENU_Y + MENU_HEIGHT)) = $((Y + c2_top)) ] ||
    fail "the list ends at $((MENU_Y + MENU_HEIGHT)), not at its box's top $((Y + c2_top))"
  xdotool key Escape
else
  fail "the list did not open near the bottom of the screen"
fi

# The close message on the main form is its close box: it closes the form,
# which ends the main loop and the program.
"$close_window" "$wid"
expect_line "FormClose"
if ! wait_process_gone "$pid"; then
  fail "the program did not end after its main form closed"
else
  wait "$pid" || fail "the program ended with status $?"
  expect_line "Ended"
fi

if [ "$failures" -ne 0 ]; then
  echo "--- program output ---"
  cat "$log"
  exit 1
fi
echo "forms_demo: all checks passed (30000 lines with a pump each in ${fill_ms} ms)"
