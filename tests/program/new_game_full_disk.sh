#!/usr/bin/env bash
# --new-game on a disk that fills up (a small tmpfs) and on one out of inodes: exit code 1,
# the system's reason named, and nothing left behind, so a second try meets the folder as it
# was (new, or empty), never "not empty". Mounting a tmpfs needs root; without it the cases
# are skipped with a note.
source "$(dirname "$0")/lib/session.sh" "$@"

# CASE | tmpfs options | the reason said
cases=(
  "full disk|size=64k|No space left on device"
  "out of inodes|nr_inodes=12|No space left on device"
)
if [ "$(id -u)" != 0 ]; then
  note "skipped (mounting a tmpfs needs root)"
  echo "ok"
  exit 0
fi
for entry in "${cases[@]}"; do
  IFS='|' read -r what options reason <<<"$entry"
  disk="$WORK/disk"
  mkdir -p "$disk"
  mount -t tmpfs -o "$options" orbix-test "$disk" || fail "$what: the tmpfs could not be mounted"
  mkdir "$disk/empty"
  for folder in "$disk/new/deeper" "$disk/empty"; do
    for try in first second; do
      "$ORBIX" --new-game "$folder" >"$WORK/new.out" 2>"$WORK/new.err"
      status=$?
      [ "$status" -eq 1 ] || { umount "$disk"; fail "$what, ${folder#"$disk"/}, $try try: exit code $status, expected 1 ($(cat "$WORK/new.err"))"; }
      grep -q "($reason)" "$WORK/new.err" ||
        { umount "$disk"; fail "$what, $try try: the reason is not said: $(cat "$WORK/new.err")"; }
      ! grep -q "not empty" "$WORK/new.err" || { umount "$disk"; fail "$what, $try try: $(cat "$WORK/new.err")"; }
      left=$(cd "$disk" && find . -mindepth 1 | sort | paste -sd ' ')
      [ "$left" = "./empty" ] || { umount "$disk"; fail "$what, $try try: left behind: $left"; }
    done
  done
  note "$what: exit code 1, $(grep -m1 "$reason" "$WORK/new.err"), nothing left"
  umount "$disk" || fail "$what: the tmpfs could not be unmounted"
done
echo "ok"
