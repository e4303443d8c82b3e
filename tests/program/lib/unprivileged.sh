# shellcheck shell=bash disable=SC2034
# Running orbix as a user who is not root, as a level designer does: file permissions bind
# such a user, while root may write anything. Sourced after session.sh.
#
# as_designer DIR...: when the tests run as root, gives the scratch directory's way in, a
# copy of orbix and the DIRs to user 65534 (nobody) and sets AS_DESIGNER to the command
# prefix that runs orbix as that user; otherwise AS_DESIGNER stays empty (the tests already
# run as a user who is not root).
AS_DESIGNER=()
as_designer() {
  [ "$(id -u)" = 0 ] || return 0
  command -v setpriv >/dev/null || fail "setpriv is missing (package util-linux)"
  chmod 755 "$WORK"
  # The build directory may lie under root's home, which that user cannot enter.
  cp "$ORBIX" "$WORK/orbix-program"
  chmod 755 "$WORK/orbix-program"
  ORBIX="$WORK/orbix-program"
  mkdir -p "$WORK/home"
  chown -R 65534:65534 "$WORK/home" "$@"
  AS_DESIGNER=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK/home")
}

# start_as_designer DIR: orbix in DIR as that user, its window focused with the pointer
# parked in the bottom right corner; waits for the title.
start_as_designer() {
  ORBIX_PREFIX=("${AS_DESIGNER[@]}")
  start_orbix "$1"
  wait_window '^orBix$'
  read -r WIDTH HEIGHT < <(window_size "$WINDOW")
  focus_window $(( WIDTH - 8 )) $(( HEIGHT - 8 ))
  wait_title
}
