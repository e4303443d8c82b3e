#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# orbix --new-game: the game it makes is checked clean, shows its title with its logo and
# its own title text, and after Space its first level shows the banner and then scrolls
# (the hills along the bottom, which only the world scroll moves) within five seconds of
# play (300 frames); the WARP button leads to sector 2 (its own banner). Under --watch, a
# level saved while the game's window is in the background shows at once, its sky
# stretched over the screen. A folder that is not empty is never written into.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

game="$WORK/game"
"$ORBIX" --new-game "$game" >"$WORK/new.out" 2>"$WORK/new.err" ||
  fail "--new-game ended with $? ($(cat "$WORK/new.err"))"
for file in README.md _DATA/ini.txt _DATA/types.txt _DATA/gfxlist.txt _DATA/title.txt \
            _DATA/credits.txt LEVELS/LEVEL0.dll LEVELS/LEVEL1.dll LEVELS/LEVEL-1.dll GFX/ship.png \
            SND/#SHOT.wav SND/1.wav SND/-1.wav maps/title.tmx maps/level1.tmx maps/sector2.tmx \
            maps/orbix.tiled-project maps/orbix.tiled-session; do
  [ -s "$game/$file" ] || fail "the new game has no $file"
done
grep -q 'tile id=' "$game/maps/level1.tmx" || fail "maps/level1.tmx holds no tile of the tileset"
# Every tile type, and the data reference, are in the game's README.
while read -r type; do
  type=${type%$'\r'}
  grep -q "| $type |" "$game/README.md" || fail "the README does not describe type $type"
done <"$game/_DATA/types.txt"
grep -q -- '--data-reference' "$game/README.md" || fail "the README does not name --data-reference"
tr -d '\r' <"$game/README.md" | grep -q '^    tiled maps/orbix.tiled-project$' || fail "the README does not say how to open the Tiled project"

# Again into the same folder, and into a folder holding one file of someone else's: refused,
# and nothing in them changes.
before=$(cd "$game" && find . -type f -exec md5sum {} + | sort)
"$ORBIX" --new-game "$game" >/dev/null 2>"$WORK/again.err"
status=$?
[ "$status" -eq 2 ] || fail "--new-game into the made game: exit code $status, expected 2"
[ "$(cd "$game" && find . -type f -exec md5sum {} + | sort)" = "$before" ] ||
  fail "--new-game into a folder that is not empty changed it"
mkdir "$WORK/mine" && echo keep >"$WORK/mine/notes.txt"
"$ORBIX" --new-game "$WORK/mine" >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "--new-game into a folder with a file: exit code $status, expected 2"
[ "$(ls -A "$WORK/mine")" = notes.txt ] || fail "--new-game wrote into a folder with a file"

"$ORBIX" --check "$game" >"$WORK/check.out" 2>&1 ||
  fail "--check of the new game: $(cat "$WORK/check.out")"
note "--check: $(cat "$WORK/check.out")"

start_display
export ORBIX_FRAME_RATE=1
start_orbix "$game"
wait_window '^New Game$'
expect_window_size 1280 800
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
GAME=$game
wait_title
expect_at_least "logo colours found at (320, 180), percent" \
  "$(picture_shown "$TITLE_SHOT" 320 180 "$game/GFX/logo.png")" 60

# Level 1: its banner first; then, within five seconds of Space, the world scrolls. Five
# seconds of the game, that is: counted in the frames orbix reports each second
# (ORBIX_FRAME_RATE), not by the clock of a machine that may be busy with other work.
# frames_so_far: the frames orbix counted since Space, rounded up to the next whole second.
frames_so_far() {
  awk -v from="$frame_lines" '/^frames [0-9]+$/ { n++; if (n > from) { sum += $2; last = $2 } }
                              END { print sum + last + 0 }' "$WORK/orbix.stderr"
}
read -r n colour < <(common_colours "$game/GFX/banner.png" 1)
frame_lines=$(grep -c '^frames ' "$WORK/orbix.stderr")
press space
pressed=$(date +%s%N)
banner=0
hills="${WIDTH}x90+0+$(( HEIGHT - 90 ))"
previous=
scrolled=0
while [ $(( ($(date +%s%N) - pressed) / 1000000 )) -lt 60000 ]; do
  frames=$(frames_so_far)
  shot=$(shoot "level1-$(( ($(date +%s%N) - pressed) / 1000000 ))")
  [ "$(count_colour "$shot" "480x120+400+340" "$colour" 2%)" -ge $(( n / 2 )) ] && banner=1
  if [ -n "$previous" ] && [ "$banner" -eq 1 ]; then
    changed=$(count_changed "$previous" "$shot" "$hills" 5%)
    if [ "$changed" -ge 500 ]; then scrolled=1; break; fi
  fi
  previous=$shot
  orbix_running || fail "orbix ended in level 1"
done
[ "$banner" -eq 1 ] || fail "no level 1 banner after Space (see $SHOTS)"
[ "$scrolled" -eq 1 ] || fail "level 1 did not scroll within 60 s of Space (see $SHOTS)"
note "level 1 scrolled ($changed pixels of the hills changed between two shots), $(( ($(date +%s%N) - pressed) / 1000000 )) ms after Space"
expect_at_most "frames from Space to the shot that saw it scroll" "$frames" 300
title_block "$shot" "$WIDTH" "$HEIGHT" && fail "the title text is still shown in level 1 (see $shot)"

# sector_banner NAME: how many pixels of sector 2's banner colour are where banners show.
read -r n2 colour2 < <(common_colours "$game/GFX/banner2.png" 1)
sector_banner() { count_colour "$(shoot "$1")" "480x120+400+340" "$colour2" 2%; }
# The WARP button (896, 10 in the top bar) pressed by the pointer: sector 2, with its banner.
# The button acts while the pointer rests on it with the button held, which takes the game a
# number of its own frames: the button stays down until the banner shows, as a player's would.
warp_shots=0
sector_two_shown() {
  warp_shots=$(( warp_shots + 1 ))
  orbix_running || fail "orbix ended in level 1 before the warp"
  [ "$(sector_banner "warp-$warp_shots")" -ge $(( n2 / 2 )) ]
}
point $(( 896 + 56 )) 28
xdotool mousedown 1
warped=0
wait_for 60 sector_two_shown && warped=1
xdotool mouseup 1
[ "$warped" -eq 1 ] || fail "WARP did not lead to sector 2's banner (see $SHOTS)"
note "WARP: sector 2 shows its banner"
end_with_escape

# Under --watch, with another window in front: level 1 saved as sector 2 with its sky placed
# 64 x 64 at the top left shows at once, the sky stretched over the screen as it plays.
unset ORBIX_FRAME_RATE
start_orbix "$game" --watch
wait_window '^New Game$'
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
wait_title
press space
xmessage -geometry 200x60+0+0 "another window" &
OTHER_PID=$!
OTHER=$(timeout 10 xdotool search --sync --class "^Xmessage$" | head -n 1)
[ -n "$OTHER" ] || fail "no second window to switch to"
xdotool windowfocus "$OTHER"
# reddish ZONE: sector 2's sky (red above blue, little green) fills the zone.
reddish() {
  read -r r g b < <(mean_colour "$(shoot "$1")" "400x300+760+160")
  [ "$r" -gt 30 ] && [ "$r" -gt "$b" ] && [ $(( g * 10 )) -lt $(( r * 7 )) ]
}
reddish before-save && fail "sector 2's sky shows before the save"
awk 'NR == 5 || NR == 6 { print "64\r"; next } { print }' "$game/LEVELS/LEVEL-1.dll" >"$game/LEVELS/new.dll"
mv "$game/LEVELS/new.dll" "$game/LEVELS/LEVEL1.dll"
reddish_while_running() { running_or_fail "after the save"; reddish "$1"; }
wait_for 30 reddish_while_running saved || true
reddish saved-shown || fail "the level saved in the background does not show with its sky stretched (mean colour $r $g $b; see $SHOTS)"
note "saved in the background: the new level shows, its sky stretched (mean colour $r $g $b)"
kill "$OTHER_PID" 2>/dev/null
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
end_with_escape
