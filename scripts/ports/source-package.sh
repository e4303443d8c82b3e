# shellcheck shell=bash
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

# source_versions NAME VERSION: the revisions to try for source package NAME, best first: VERSION,
# then the other revisions of its upstream version that apt knows, newest first. A security
# suite may lack the sources of its newest revision (libpng and tiff did): then the one before
# it builds, from the same upstream sources.
source_versions() {
  local name=$1 wanted=$2 upstream=${2#*:}
  upstream=${upstream%-*}
  echo "$wanted"
  apt-cache showsrc --only-source "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
    while read -r v; do
      local u=${v#*:}
      [ "$v" != "$wanted" ] && [ "${u%-*}" = "$upstream" ] && echo "$v"
    done | sort -r -V
}

# fetch_source_package NAME VERSION DIR: unpacks source package NAME of VERSION (or, when the
# archive lacks it, the best other revision of source_versions), Debian's patches applied,
# under DIR, and prints the revision fetched and the unpacked tree on one line. When no
# revision can be fetched (the network or the mirror failing), apt's errors and one line
# naming the package go to stderr, and it returns 3 so that callers can tell a download
# failure from a failing build.
fetch_source_package() {
  local name=$1 version=$2 dir=$3 candidate errors
  ensure_deb_src
  errors=$(mktemp)
  for candidate in $(source_versions "$name" "$version"); do
    rm -rf "${dir:?}"/*
    if (cd "$dir" && apt-get -o Acquire::Retries=3 source -qq --only-source "$name=$candidate" \
          >/dev/null 2>"$errors"); then
      local tree
      tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
      if [ -n "$tree" ]; then
        [ "$candidate" = "$version" ] ||
          echo "source package $name $version is not on the mirror; building $candidate" >&2
        rm -f "$errors"
        echo "$candidate $tree"
        return 0
      fi
    fi
  done
  cat "$errors" >&2
  rm -f "$errors"
  echo "DOWNLOAD FAILED: no revision of Debian source package $name $version could be fetched" \
    "(the network, the mirror or the deb-src entry; apt's errors above)" >&2
  return 3
}
