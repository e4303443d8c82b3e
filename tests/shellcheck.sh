#!/usr/bin/env bash
# Every shell script of scripts/, .ci/ and tests/ passes shellcheck at every level, the files
# it sources included: shellcheck finds them beside the script ("$(dirname "$0")/lib/x.sh"),
# or where a "# shellcheck source=" line names them from the top of the tree, where the check
# runs. A script is a file named *.sh, or one whose first line runs bash or sh.
# Prints shellcheck's findings and fails when there is one.
#
# The whole-program tests all source tests/program/lib/session.sh, which shellcheck would
# read again for each of them (three quarters of its time). It is checked once, on its own;
# the tests are checked against an outline of it: its functions, and the variables it sets
# and reads, so that a test's variable that only the library reads is no "unused" one, and
# one it only sets is no "unassigned" one.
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

library=tests/program/lib/session.sh
own=() outlined=()
for file in "${scripts[@]}"; do
  if [[ "$file" == tests/program/*.sh && "$file" != tests/program/lib/* ]] &&
    grep -q 'lib/session\.sh' "$file"; then
    outlined+=("$file")
  else
    own+=("$file")
  fi
done

# outline FILE...: the functions of the files, each doing nothing, the variables they set
# (arrays as arrays) and a line that reads every variable they read.
outline() {
  echo '# shellcheck shell=bash'
  cat "$@" | awk '
    /^[[:space:]]*#/ { next }
    {
      line = $0
      if (match(line, /^[A-Za-z_][A-Za-z0-9_]*\(\)/)) functions[substr(line, 1, RLENGTH - 2)] = 1
      rest = line
      while (match(rest, /(^|[^A-Za-z0-9_$])[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?=/)) {
        text = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH)
        sub(/^[^A-Za-z_]/, "", text); sub(/(\[[^]]*\])?=$/, "", text)
        if (substr(rest, 1, 1) == "(") arrays[text] = 1; else set[text] = 1
      }
      rest = line
      while (match(rest, /read (-[a-z]+ )*[A-Za-z_][A-Za-z0-9_ ]*/)) {
        text = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH)
        n = split(text, words, " ")
        for (i = 2; i <= n; i++) if (words[i] !~ /^-/) set[words[i]] = 1
      }
      rest = line
      while (match(rest, /\$\{?[A-Za-z_][A-Za-z0-9_]*/)) {
        text = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH)
        sub(/^\$\{?/, "", text); read[text] = 1
      }
    }
    END {
      for (name in arrays) print name "=()"
      for (name in set) if (!(name in arrays)) print name "="
      for (name in functions) print name "() { :; }"
      for (name in read) printf ": \"${%s-}\"\n", name
    }'
}

status=0
shellcheck --external-sources --source-path=SCRIPTDIR "${own[@]}" || status=1
if [ ${#outlined[@]} -gt 0 ]; then
  shadow=$(mktemp -d)
  trap 'rm -rf "$shadow"' EXIT
  mkdir -p "$shadow/tests/program"
  cp -r tests/program/lib "$shadow/tests/program/"
  cp "${outlined[@]}" "$shadow/tests/program/"
  outline "$library" "$(dirname "$library")/game_data.sh" >"$shadow/$library"
  (cd "$shadow" && shellcheck --external-sources --source-path=SCRIPTDIR "${outlined[@]}") || status=1
fi
exit $status
