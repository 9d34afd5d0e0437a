# SIGKILL at random moments while the game starts, earns and spends. After each one the books must balance, and hold
# all that the log shows to have been committed. KILLS says how often; tools/stress asks for 200.
source "$(dirname "$0")/window.sh"

PinPrice=100
BombPrice=200
Won='YOU WIN!'
Bought='[ShopItem] Purchase complete!'

# A rich player who is past the tutorial.
seed_store() {
    mkdir "$scratch/data"
    sqlite3 "$scratch/data/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);
        INSERT INTO prefs VALUES ('Secure_Coins', '$(printf 100000000 | cipher)'), ('FirstRunCoins', 1),
            ('Secure_Drops', '$(printf 0 | cipher)'), ('PU_StartingLootGiven', 1), ('PU_Pin', 0), ('PU_Bomb', 0),
            ('PU_ColorBall', 0), ('PU_Fireball', 0), ('Tutorial_State', 7), ('TutorialShown_Level_1', 1)"
}

read_books() {
    read_store Secure_Coins Secure_Drops
    books=("${stored[Secure_Coins]}" "${stored[Secure_Drops]}" "${stored[PU_Pin]}" "${stored[PU_Bomb]}"
           "${stored[PU_ColorBall]}" "${stored[PU_Fireball]}")
}

# In the background: kills the game some time after it logs this text; half of the time within a frame or so.
kill_after() {
    local text=$1 delay=$((RANDOM % (RANDOM % 2 ? 20 : 800)))
    {
        grep -qF -- "$text" < <(tail -n +1 -f --pid="$game" -s 0.1 "$scratch/log") || true
        sleep "${delay}e-3"
        kill -KILL "$game"
    } &
}

until_killed() {
    "$@"
    ! is_running
}

buy() {
    click 402 $((RANDOM % 2 ? 322 : 424))
}

while_starting() {
    spawn_game "${easy[@]}"
    sleep "$((RANDOM % 600))e-3"
    kill -KILL "$game"
}

while_spending() {
    start_game "${easy[@]}" --scene LevelSelect
    click_on "Shop Button" 482 895
    kill_after "$Bought"
    eventually until_killed buy
}

while_earning() {
    start_game "${easy[@]}" --scene Gameplay
    kill_after "$Won"
    eventually until_killed shoot
}

# The store must hold no more of what TEXT reports than was logged, and no less than was committed. A frame commits as
# it ends, and logs one press at most: so whatever has two presses after it was committed.
expect_stored() {
    local text=$1 count=$2 committed logged
    read -r committed logged < <(awk -v text="$text" -v press="$Press" '
        index($0, text) { ++logged }
        index($0, press) { committed = atLastPress; atLastPress = logged }
        END { print committed + 0, logged + 0 }' "$scratch/log")
    ((committed <= count && count <= logged)) || fail "'$text': $committed committed, $logged logged, $count stored"
    ((count == logged)) || ((++cut_short))
}

check_books() {
    local before=("${books[@]}") gain=() i
    read_books
    for i in "${!books[@]}"; do gain[i]=$((books[i] - before[i])); done
    # A win gives one of each powerup, and we never buy a colour ball.
    local coins=${gain[0]} drops=${gain[1]} wins=${gain[4]} fireballs=${gain[5]}
    local pins=$((gain[2] - wins)) bombs=$((gain[3] - wins))
    ((pins >= 0 && bombs >= 0 && fireballs == wins && (wins ? drops > 0 : drops == 0) &&
        coins == wins * Reward - pins * PinPrice - bombs * BombPrice)) ||
        fail "the books do not balance: ${before[*]} became ${books[*]}"
    expect_stored "$Won" "$wins"
    expect_stored "$Bought" $((pins + bombs))
    ((all_wins += wins, all_purchases += pins + bombs, 1))
}

kills=${KILLS:-5}
moments=(while_spending while_earning while_starting while_spending while_earning)
all_wins=0 all_purchases=0 cut_short=0
make_easy_assets
seed_store
read_books
start_display

for ((round = 0; round < kills; ++round)); do
    # The shell would announce every kill.
    {
        "${moments[round % ${#moments[@]}]}"
        wait "$game" && status=0 || status=$?
    } 2>/dev/null
    ((status == 128 + 9)) || fail "the game ended by itself, with status $status"
    expect_clean_log
    check_books
done

# The last store must open too.
start_game "${easy[@]}"
stop_game
expect_clean_log
check_books
echo "$kills kills, $cut_short of them between a purchase or a win and its commit;" \
    "$all_purchases purchases and $all_wins wins stored, each one whole."
