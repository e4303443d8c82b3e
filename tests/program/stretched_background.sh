#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/lib disable=SC1003,SC2119
# A data set of its own, made as a designer would for this engine: level 0 is one background
# stretched over the screen and one object that the world scroll carries across it. In a
# window the background fills the whole window, every frame, so the moving object leaves no
# trail: apart from the title text and the object itself, every pixel is the background's.
# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh" "$@"

BACK=40,90,160
MOVER=230,60,40

# records KEY VALUE ...: the keyed-record format (CR LF lines), one record per pair.
records() {
  while [ $# -ge 2 ]; do printf '%s\r\n{\r\n%s\r\n}\r\n' "$1" "$2"; shift 2; done
}
# pairs KEY VALUE ...: a type descriptor, key and value on lines of their own.
pairs() {
  while [ $# -ge 2 ]; do printf '%s\r\n%s\r\n' "$1" "$2"; shift 2; done
}
# picture FILE R,G,B WIDTH HEIGHT: a plain 24-bit picture of one colour, without gamma or
# colour-profile chunks.
picture() {
  convert -size "$3x$4" "xc:rgb($2)" -define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD,tIME,date \
    "PNG24:$1" || fail "convert could not write $1"
}

data="$WORK/data"
mkdir -p "$data/_DATA" "$data/GFX" "$data/TYPES" "$data/DEV" "$data/SND"
records DEFAULTINISCRIPT '_DATA\app.txt' >"$data/_DATA/ini.txt"
records WINDOWMODE 1 WIDTH 1024 HEIGHT 640 LEFT 0 TOP 0 NAME 'Stretch test' \
        RESBASEW 1280 RESBASEH 800 APPINIFILE '_DATA\paths.txt' >"$data/_DATA/app.txt"
records GFXPATH 'GFX\' SNDPATH 'SND\' MAPENV '_DATA\map.txt' DEVELOPEPATH 'DEV\' \
        DESCRIPTOR 'TYPES\' TILEINI '_DATA\types.txt' GUIINI '_DATA\gui.txt' \
        CODECS '_DATA\codecs.txt' THEGAME 'LEVEL' PROMO 8232 >"$data/_DATA/paths.txt"
records GFXCODEC '' SOUNDCODEC .ogg MUSICCODEC .mod >"$data/_DATA/codecs.txt"
records TILEFILE '_DATA\gfxlist.txt' TILESIZE 32 BUILDMODE 0 WORLDMODE FREE \
        WORLDOBJECTS 100 >"$data/_DATA/map.txt"
records GUITOP 0 GUIH 0 GUIOBJECTSIZE 48 USEBGBOX 1 >"$data/_DATA/gui.txt"
printf 'BACK\r\nMOVER\r\nPOINTER\r\n' >"$data/_DATA/types.txt"
{
  records 'OBJECT GFXBUFFER' back.png 'OBJECT NAME' TILE0; printf ' \r\n'
  records 'OBJECT GFXBUFFER' mover.png 'OBJECT NAME' TILE1; printf ' \r\n'
} >"$data/_DATA/gfxlist.txt"
picture "$data/GFX/back.png" "$BACK" 32 20
picture "$data/GFX/mover.png" "$MOVER" 40 40
# The background sets the world's scroll speed with parallax; only layer 1 moves, and the
# stretched background itself never scrolls.
pairs worldFTileTransparency 255 worldFStretch 1 worldGlobalScrollH -2 useLayerScroll 1 \
      worldFTileIsActive 1 >"$data/TYPES/BACK.dll"
pairs worldFTileTransparency 255 worldFTileLoopH 1 worldFTileIsActive 1 >"$data/TYPES/MOVER.dll"
pairs worldFTileTransparency 255 worldFTileIsActive 1 >"$data/TYPES/POINTER.dll"
# Level 0: the background at the design size, the object high up, away from the title text.
printf 'TILE\r\n0\r\n0\r\n0\r\n1280\r\n800\r\n0\r\nTILE\r\n1\r\n700\r\n120\r\n100\r\n100\r\n1\r\nENGINETILEINFOEND\r\n' \
  >"$data/LEVEL0.dll"

start_display
start_orbix "$data"
wait_window '^Stretch test$'
expect_window_size 1024 640
focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
# The status font at its smallest size, as on every screen up to 1280 x 800: rows of 22.
TEXT_ROW=22
wait_title

# The object is 80 x 80 on this screen (design 100 x 100 at 0.8). Its box, at most, may
# differ from the background; a trail would leave its colour behind over a lap.
mover_area=$(( 80 * 80 ))
# Everything above the title text, and the strip left of it down to the bottom.
above="${WIDTH}x$(( TITLE_TOP - 12 ))+0+0"
left="$(( WIDTH / 6 - 16 ))x${HEIGHT}+0+0"

positions=""
for n in 1 2 3; do
  shot=$(shoot "frame$n")
  for region in "$above" "$left"; do
    size=$(echo "$region" | awk -F'[x+]' '{ print $1 * $2 }')
    back=$(count_colour "$shot" "$region" "$BACK" 6%)
    mover=$(count_colour "$shot" "$region" "$MOVER" 6%)
    expect_at_least "frame $n: pixels of the background's colour or the object's in $region" \
      $(( back + mover )) $(( size - 200 ))
    expect_at_most "frame $n: pixels of the object's colour in $region" "$mover" $(( mover_area + 400 ))
  done
  blob=$(colour_blob "$shot" "$above" "$MOVER" 6%)
  note "frame $n: the object at $blob (centre x y, area)"
  positions="$positions ${blob%% *}"
  let_run 6   # most of a second's work, in which the object moves on
done
# The object moved between the pictures (the world scroll carries it left and round).
[ "$(echo "$positions" | tr ' ' '\n' | grep -c .)" -eq 3 ] || fail "the object was not found in every frame"
[ "$(echo "$positions" | tr ' ' '\n' | grep . | sort -u | wc -l)" -ge 2 ] ||
  fail "the object did not move: x at$positions"

end_with_escape
echo "ok"
