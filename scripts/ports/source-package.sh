# Sourced by the ports' scripts (Windows and the browser): the deb-src entry that
# `apt-get source` needs, and fetching a Debian source package.

has_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Adds deb-src entries mirroring the machine's own Debian binary entries (same mirror, suites,
# components and keyring) when there are none, so no host is named here.
ensure_deb_src() {
  has_deb_src && return 0
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  local f entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    entries+=$(awk 'BEGIN { RS=""; ORS="\n\n" }
                    /(^|\n)Types:[ \t]*deb([ \t]|\n|$)/ { sub(/Types:[ \t]*deb/, "Types: deb-src"); print }' "$f")
  done
  if [ -n "${entries//[$'\n']/}" ]; then
    printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/orbix-ports-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ] && grep -qE '^[ \t]*deb[ \t]' /etc/apt/sources.list; then
    sed -n 's/^[ \t]*deb[ \t]/deb-src /p' /etc/apt/sources.list |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/orbix-ports-deb-src.list >/dev/null
  else
    echo "no Debian apt entry to derive a deb-src entry from" >&2
    return 1
  fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq >&2
}

# fetch_source_package NAME VERSION DIR: unpacks the source package, Debian's patches
# applied, under DIR and prints the unpacked tree.
fetch_source_package() {
  local name=$1 version=$2 dir=$3
  ensure_deb_src
  (cd "$dir" && apt-get source -qq "$name=$version" >&2)
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$tree" ] || { echo "apt-get source $name=$version unpacked nothing" >&2; return 1; }
  echo "$tree"
}
