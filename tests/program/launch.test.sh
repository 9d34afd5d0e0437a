# Starting, resizing, minimising and ending the program, and the one clear line with which it refuses to start.
source "$(dirname "$0")/window.sh"

refuses() {
    local reason=$1 said
    shift
    said=$(timeout 60 "$program" --data-dir "$scratch/data" "$@" 2>&1) && fail "started with: $*"
    [[ $said == *"$reason"* && $said != *$'\n'* ]] || fail "with '$*' it said: $said"
}

has_size() {
    [[ $(xdotool getwindowgeometry "$window") == *"Geometry: $1" ]]
}

[[ $("$program" --help) == *--safe-area* ]] || fail "no help"
# The help names the data folder that the game would use.
helps_with() {
    local folder=$1 said
    shift
    said=$(env "$@" "$program" --help)
    [[ $said == *"(default $folder)"* ]] || fail "with $* the help said: $said"
}
helps_with /srv/games/fizzlark XDG_DATA_HOME=/srv/games
helps_with /home/ann/.local/share/fizzlark -u XDG_DATA_HOME HOME=/home/ann
helps_with "none, as there is no home folder" -u XDG_DATA_HOME -u HOME
refuses "--nonsense" --nonsense
refuses "--size wants" --size 540
refuses "--size wants" --size 0x0
refuses "--safe-area wants" --safe-area 900,100
refuses "--seed wants" --seed -1
refuses "no scene 'Nowhere'" --scene Nowhere
refuses "no assets folder" --assets "$scratch/missing"
mkdir "$scratch/empty"
refuses "holds no game's assets: it lacks Fonts/Display.ttf" --assets "$scratch/empty"
refuses "holds no game's assets" --assets /
cp -RL "$(dirname "$program")/assets" "$scratch/assets"
mv "$scratch/assets/Levels/level_001.json" "$scratch/level.json"
refuses "it lacks Levels/level_001.json" --assets "$scratch/assets"
mv "$scratch/level.json" "$scratch/assets/Levels/level_001.json"
refuses "no display"

start_display
start_game --size 400x800
has_size 400x800 || fail "the window has the wrong size"
refuses "already"
xdotool windowsize "$window" 500 800
eventually has_size 500x1000

# Without a window manager, unmapping is what minimising comes to.
has_resumed() {
    [[ $(grep -c 'Application Resumed' "$scratch/log") == "$1" ]]
}
xdotool windowsize "$window" 300 600 windowunmap --sync "$window" windowmap --sync "$window"
eventually has_resumed 1

# The pulled edge is told from the size that the window has now, however it came by it.
xdotool windowsize "$window" 350 600
eventually has_size 350x700

xdotool windowunmap --sync "$window"
stop_game TERM
expect_clean_log

ALSOFT_DRIVERS=none start_game
stop_game INT
[[ $(grep -cE '^(error|warning):' "$scratch/log") == 1 ]] || fail "no sound device is worth exactly one warning"

# A renderer that the player names, or the only one that there is, draws the game through its first frames and more.
has_drawn() {
    logged "[Tutorial] Evaluating" || ! is_running
}
draws_with() {
    spawn_game --scene Gameplay
    eventually has_drawn
    is_running || fail "with $1 the game ended in its first frames"
    stop_game
    expect_clean_log
}
SDL_RENDER_DRIVER=software draws_with "the software renderer"
SDL_VIDEODRIVER=dummy draws_with "no video"

# An icon too large for X is shrunk for the window, and one too narrow to shrink is left out with a warning.
with_icon() {
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s"><rect width="100%%" height="100%%"/></svg>' \
        "$1" "$2" | rsvg-convert -o "$scratch/assets/Sprites/Brand/icon.png"
}
with_icon 2048 2048
start_game --assets "$scratch/assets"
[[ $(xprop -id "$window" -notype 32c _NET_WM_ICON) == "_NET_WM_ICON = 256, 256,"* ]] || fail "the icon was not shrunk"
stop_game
expect_clean_log
with_icon 3000 1
start_game --assets "$scratch/assets"
stop_game
[[ $(grep -E '^(error|warning):' "$scratch/log") == "warning: The window has no icon"* ]] || fail "no word of the icon"

# Started with its output closed, as some launchers do, the game still plays and ends on SIGTERM: its log must not go
# into the display's connection.
has_ended() {
    ! is_running
}
"$program" --data-dir "$scratch/data" >&- 2>&- &
game=$!
eventually has_window
[[ $(readlink "/proc/$game/fd/1") == /dev/null && $(readlink "/proc/$game/fd/2") == /dev/null ]] ||
    fail "the output went to $(readlink "/proc/$game/fd/1") and $(readlink "/proc/$game/fd/2")"
kill -TERM "$game"
eventually has_ended
wait "$game" || fail "the game ended with status $? on SIGTERM"

# Nor does a log that nobody reads any more end it, as when the launcher that read it has gone.
exec 3> >(exec true)
wait $!
env --default-signal=PIPE "$program" --data-dir "$scratch/data" 2>&3 &
game=$!
exec 3>&-
eventually has_window
kill -TERM "$game"
eventually has_ended
wait "$game" || fail "with nobody reading its log, the game ended with status $?"

# A display without OpenGL gets SDL's own renderer, and a word of why the game may be slow.
start_display -extension GLX
spawn_game --scene Gameplay
eventually has_drawn
is_running || fail "without OpenGL the game ended in its first frames"
stop_game
[[ $(grep -E '^(error|warning):' "$scratch/log") == "warning: The game is drawn by the processor"* ]] || fail "no word of the renderer"
