#!/usr/bin/env bash
# The game's window on a real X display: started under a private X server it
# opens its 800x600 window on the loading screen, goes on to the title when
# a key is pressed once loading is done, and quits cleanly (exit 0) when the
# window is asked to close, as a window manager's close button does, and
# when it is sent SIGTERM.
set -euo pipefail
build="$1"
game="$build/trundlebowl"
[ -x "$game" ] || { echo "missing $game"; exit 1; }
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: Xvfb and xdotool are needed (scripts/setup.sh installs them)"
  exit 0
fi

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server picks a free display itself and writes its number to fd 3.
# It must not reset when its last client leaves: a reset between the two
# runs refuses the second game's connection.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Waits until the X server takes connections.
wait_for_server() {
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the X server takes no connections"
  cat "$work/xvfb.log"
  return 1
}

# Sends WM_DELETE_WINDOW to a window, the close request of the X protocol.
send_close() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

# The colour of one pixel of a window, as "r g b".
pixel_at() {
  python3 - "$1" "$2" "$3" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x.XDestroyImage.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window, px, py = (int(a) for a in sys.argv[1:4])
image = x.XGetImage(display, window, px, py, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
if not image:
    sys.exit("cannot read the window")
value = x.XGetPixel(image, 0, 0)
x.XDestroyImage(image)
x.XCloseDisplay(display)
print((value >> 16) & 255, (value >> 8) & 255, value & 255)
PY
}

# The loading screen is white beside its backdrop; the title's sky is blue
# there. Return is pressed (and held a moment, as a player does) until the
# title shows: before loading is done a key does nothing.
check_title() {
  local window="$1" seen="" colour
  for _ in $(seq 120); do
    colour=$(pixel_at "$window" 50 50) || return 1
    if [ "$colour" = "255 255 255" ]; then
      seen=loading
    else
      read -r r g b <<<"$colour"
      if [ "$seen" = loading ] && [ "$b" -gt 100 ] && [ "$b" -gt "$r" ]; then
        echo "loading screen, then the title ($colour)"
        return 0
      fi
    fi
    xdotool keydown --window "$window" Return
    sleep 0.2
    xdotool keyup --window "$window" Return
    sleep 0.2
  done
  echo "the title never showed (last colour: $colour, seen: ${seen:-nothing})"
  return 1
}

# One run: start the game, wait for its window, check its size, ask it to
# close the given way and expect a clean exit.
run_once() {
  local how="$1"
  wait_for_server || return 1
  mkdir -p "$work/home-$how"
  # The time limit ends a game that never quits; its exit code is then 124.
  timeout -k 5 60 env -u SDL_NO_SIGNAL_HANDLERS SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    TRUNDLEBOWL_HOME="$work/home-$how" "$game" >"$work/game-$how.log" 2>&1 &
  game_pid=$!
  local window="" pid=""
  for _ in $(seq 200); do
    [ -n "$pid" ] || pid=$(pgrep -P "$game_pid" | head -n1 || true)
    [ -n "$pid" ] && window=$(xdotool search --pid "$pid" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "no window appeared ($how)"
    cat "$work/game-$how.log"
    return 1
  fi
  local size
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  if [ "$size" != "800x600" ]; then
    echo "window is $size, expected 800x600"
    return 1
  fi
  if [ "$how" = close ] && ! check_title "$window"; then
    cat "$work/game-$how.log"
    return 1
  fi
  case "$how" in
    close) send_close "$window" ;;
    sigterm) kill -TERM "$pid" ;;
  esac
  local rc=0
  for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "the game did not quit after the close request ($how)"
    cat "$work/game-$how.log"
    return 1
  fi
  wait "$game_pid" || rc=$?
  game_pid=""
  if [ "$rc" -ne 0 ]; then
    echo "the game exited with $rc ($how)"
    cat "$work/game-$how.log"
    return 1
  fi
  # Quitting saves the screen settings.
  if ! grep -qs "Screen Width" "$work/home-$how/settings.ini"; then
    echo "no settings were saved ($how)"
    return 1
  fi
  echo "window $size opened and closed cleanly ($how)"
}

if command -v python3 >/dev/null; then
  run_once close
else
  echo "python3 missing: the close-button request is not tested"
fi
run_once sigterm
