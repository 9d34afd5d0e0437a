# A new player, with the mouse alone: from the menu through the tutorial's hints to a won level.
source "$(dirname "$0")/window.sh"

await_hint() {
    eventually logged "[Tutorial] ShowTutorial: '$1"
}

has_entered_level() {
    logged "[Tutorial] Scene=Gameplay" || { click 270 638 && false; }
}

has_won() {
    logged "YOU WIN!" || { shoot && false; }
}

make_easy_assets
start_display
start_game "${easy[@]}"

click_on "Play Button" 270 787
await_hint "Welcome"
# A hint is deaf while it fades in, so we keep clicking. This spot dismisses the first, and is where the second lights
# up the start panel's play button: a click too many does no harm.
eventually has_entered_level
await_hint "Let's begin"
await_hint "Shoot the bubble"
# These clicks also dismiss the hints that come up on the way.
eventually has_won
stop_game
expect_clean_log

read_store Secure_Coins Secure_Level_1_Stars Secure_UnlockedLevel
progress="${stored[Secure_Coins]} ${stored[Secure_Level_1_Stars]} ${stored[Secure_UnlockedLevel]}"
[[ $progress == "$((100 + Reward)) 3 2" ]] || fail "coins, stars and the unlocked level are $progress"
