# Shared by the scripts that run the real program, whose path is their first argument.
set -euo pipefail

program=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null
# Other tests run beside this one: drawing keeps to one core.
export LP_NUM_THREADS=0

fail() {
    echo "FAILED: $*"
    [[ -f $scratch/log ]] && tail -n 30 "$scratch/log"
    exit 1
}

# Runs a command until it succeeds; the patience is only there to end a test that hangs.
eventually() {
    local deadline=$((SECONDS + 500))
    until "$@"; do
        ((SECONDS < deadline)) || fail "never came true: $*"
        sleep 0.05
    done
}

# Any options go to the X server.
start_display() {
    : >"$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp -noreset "$@" 3>"$scratch/display" 2>/dev/null &
    eventually test -s "$scratch/display"
    DISPLAY=:$(<"$scratch/display")
    export DISPLAY
}

find_window() {
    window=$(xdotool search --all --onlyvisible --pid "$game" --name '^Fizzlark$' 2>/dev/null)
}

logged() {
    grep -qF -- "$1" "$scratch/log"
}

# Starts the game with these options, and sets $game to its process.
spawn_game() {
    : >"$scratch/log"
    # A shell starts background jobs with SIGINT ignored.
    env --default-signal=INT "$program" --data-dir "$scratch/data" "$@" 2>"$scratch/log" &
    game=$!
}

# Also waits until it is up, and sets $window to its window.
start_game() {
    spawn_game "$@"
    # Not before: the window may be made anew when its renderer is chosen.
    eventually logged "[LivesManager] Awake complete"
    eventually has_window
}

has_window() {
    find_window || { is_running || fail "the game ended before its window opened"; false; }
}

stop_game() {
    kill -"${1:-TERM}" "$game"
    wait "$game" || fail "the game ended with status $? on SIG${1:-TERM}"
}

is_running() {
    kill -0 "$game" 2>/dev/null
}

# ---- The mouse. The game logs every press with what it hit, so we can keep in step with it at any speed.

Press='[ClickDebugger] Clicked'

presses() {
    grep -cF "$Press" "$scratch/log" || true
}

saw_press_after() {
    (($(presses) > $1)) || ! is_running
}

# Drawing in software is what these tests spend their time on, so those that play do it in a small window.
Shrink=3
PlaySize=$((540 / Shrink))x$((960 / Shrink))

# Clicks at X Y from the top left of a 540x960 screen, and waits until the game has seen it or is gone.
click() {
    local before
    before=$(presses)
    xdotool mousemove --window "$window" $(($1 / Shrink)) $(($2 / Shrink)) mousedown 1 2>/dev/null || true
    # Released within the frame, the press would be logged as hitting whatever the click opened.
    eventually saw_press_after "$before"
    xdotool mouseup 1
}

click_hits() {
    is_running || fail "the game is gone"
    click "$2" "$3"
    [[ $(grep -F "The TOP element" "$scratch/log" | tail -n 1) == *": $1" ]]
}

# Clicks at X Y until that is a click on the element NAME, which may still be on its way there: click_on NAME X Y
click_on() {
    eventually click_hits "$@"
}

# ---- A first level that any shot wins, with three stars

Reward=70

# Sets `easy` to the options that play on it.
make_easy_assets() {
    cp -RL "$(dirname "$program")/assets" "$scratch/assets"
    cat >"$scratch/assets/Levels/level_001.json" <<END
{"id": 1, "grid": {"rows": 1, "cols": 11}, "maxMoves": 9999, "optimalMoves": 9999, "baseCoinsReward": $Reward,
 "layout": [{"cells": ["R", "R", "R", "R", "R", "R", "R", "R", "R", "R", "R"]}],
 "winConditions": [{"type": "popcolor", "key": "R", "count": 1}]}
END
    easy=(--assets "$scratch/assets" --size "$PlaySize")
}

# Straight up, from where the win panel has no button.
shoot() {
    # Until then the launcher holds bubbles of any colour.
    eventually logged "[LevelLoader] SetupShooter"
    click 270 300
}

# ---- The store, by other hands than the game's

build_setting() {
    sed -n "s/^$1:STRING=//p" "$(dirname "$program")/CMakeCache.txt"
}

save_key=$(printf %s "$(build_setting FIZZLARK_SAVE_KEY)" | od -An -tx1 | tr -d ' \n')
save_vector=$(build_setting FIZZLARK_SAVE_IV)

cipher() {
    openssl enc -aes-128-cbc -a -A -K "$save_key" -iv "$save_vector" "$@"
}

# Reads the store of a game that has ended into the array `stored`, deciphering the keys named.
read_store() {
    local key value
    # From a copy: opening the store folds its journal in, and that is the game's job at its next start.
    rm -rf "$scratch/copy"
    cp -R "$scratch/data" "$scratch/copy"
    [[ $(sqlite3 "$scratch/copy/prefs.db" 'PRAGMA integrity_check') == ok ]] || fail "the store is damaged"
    declare -gA stored=()
    while IFS='|' read -r key value; do
        stored[$key]=$value
    done < <(sqlite3 "$scratch/copy/prefs.db" 'SELECT key, value FROM prefs')
    for key; do
        stored[$key]=$(printf %s "${stored[$key]-}" | cipher -d) || fail "$key does not decipher"
    done
}

expect_clean_log() {
    ! grep -E '^(error|warning):' "$scratch/log" || fail "the log has problems"
}
