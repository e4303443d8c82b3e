# shellcheck shell=bash
# copy_game_data SOURCE_DIR DEST: a copy of the shipped game data (SOURCE_DIR/demo) in DEST.
# In a git checkout only the files git tracks are copied, as they are in the working tree:
# what playing writes into demo/ (the credits file, recovery files, saved worlds under new
# names) stays out of the tests. Outside a checkout (an unpacked source archive) the whole
# folder is copied.
copy_game_data() {
  local source=$1 dest=$2 file
  if [ -n "$(git -C "$source/demo" ls-files 2>/dev/null | head -n 1)" ]; then
    mkdir -p "$dest"
    # A tracked file deleted in the working tree is left out, as a whole-folder copy would.
    (cd "$source/demo" &&
       git ls-files -z | while IFS= read -r -d '' file; do
                           if [ -e "$file" ]; then printf '%s\0' "$file"; fi
                         done | xargs -0 cp --parents -t "$dest")
  else
    cp -r "$source/demo" "$dest"
  fi
}
