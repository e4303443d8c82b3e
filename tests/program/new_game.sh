#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC2119
# orbix --new-game: the game it makes is checked clean, shows its title with its logo and
# the engine's title text, and after Space its first level shows the banner and then
# scrolls (the hills along the bottom, which only the world scroll moves) within five
# seconds of play (300 frames). A folder that is not empty is never written into.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

game="$WORK/game"
"$ORBIX" --new-game "$game" >"$WORK/new.out" 2>"$WORK/new.err" ||
  fail "--new-game ended with $? ($(cat "$WORK/new.err"))"
for file in README.md _DATA/ini.txt _DATA/types.txt _DATA/gfxlist.txt LEVELS/LEVEL0.dll \
            LEVELS/LEVEL1.dll GFX/ship.png SND/#SHOT.wav SND/1.wav maps/title.tmx maps/level1.tmx; do
  [ -s "$game/$file" ] || fail "the new game has no $file"
done
grep -q 'tile id=' "$game/maps/level1.tmx" || fail "maps/level1.tmx holds no tile of the tileset"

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
end_with_escape
