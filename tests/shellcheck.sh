#!/usr/bin/env bash
# Every shell script of scripts/, .ci/ and tests/ passes shellcheck at every level, the files
# it sources included: shellcheck finds them beside the script ("$(dirname "$0")/lib/x.sh"),
# or where a "# shellcheck source=" line names them from the top of the tree, where the check
# runs. A script is a file named *.sh, or one whose first line runs bash or sh.
# Prints shellcheck's findings and fails when there is one.
#
#   tests/shellcheck.sh [source tree] [folder of it to leave out...]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
[ $# -gt 0 ] && shift
cd "$root"
command -v shellcheck >/dev/null ||
  { echo "shellcheck is not installed (scripts/install-deps.sh --tests installs it)"; exit 1; }

left_out=()
for folder in "$@"; do left_out+=(-path "./${folder%/}" -prune -o); done
scripts=()
while IFS= read -r -d '' file; do
  file=${file#./}
  if [[ "$file" == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh( |$)'; then
    scripts+=("$file")
  fi
done < <(find ./scripts ./.ci ./tests "${left_out[@]}" -type f -print0 | sort -z)
[ ${#scripts[@]} -gt 0 ] || { echo "no shell scripts found under $PWD"; exit 1; }
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
