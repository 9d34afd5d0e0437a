# Shared by the scripts that run the real program, whose path is their first argument.
set -euo pipefail

program=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

fail() {
    echo "FAILED: $*" >&2
    [[ -f $scratch/log ]] && tail -n 30 "$scratch/log" >&2
    exit 1
}

# Runs a command until it succeeds; the patience is only there to end a test that hangs.
eventually() {
    local deadline=$((SECONDS + 120))
    until "$@"; do
        ((SECONDS < deadline)) || fail "never came true: $*"
        sleep 0.05
    done
}

start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp -noreset 3>"$scratch/display" 2>/dev/null &
    eventually test -s "$scratch/display"
    DISPLAY=:$(<"$scratch/display")
    export DISPLAY
}

find_window() {
    window=$(xdotool search --onlyvisible --name '^Fizzlark$' 2>/dev/null)
}

# Starts the game with these options; sets $game to its process and $window to its window.
start_game() {
    # A shell starts background jobs with SIGINT ignored.
    env --default-signal=INT "$program" --data-dir "$scratch/data" "$@" 2>"$scratch/log" &
    game=$!
    eventually find_window
}

stop_game() {
    kill -"${1:-TERM}" "$game"
    wait "$game" || fail "the game ended with status $? on SIG${1:-TERM}"
}
