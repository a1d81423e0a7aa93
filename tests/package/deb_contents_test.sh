#!/bin/bash
# The Debian package holds exactly the files the install rules name, its
# programs are executable, its control fields are filled in, and Depends
# names the package of every shared library the programs need. A plain
# `cmake --install --prefix` installs the same files.
#
#   deb_contents_test.sh <deb folder> <expected file list> <build folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/deb_lib.sh"
deb=$(find_deb "$1") || exit 1
expected=$2
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $(basename "$deb") in
  tivra_1.0_*.deb) ;;
  *) fail "package file name $(basename "$deb") is not tivra_1.0_<arch>.deb" ;;
esac

# Regular files only, relative to /usr.
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print $6}' | sed 's#^\./usr/##' | sort >"$work/files.txt"
if ! diff -u "$expected" "$work/files.txt"; then
  fail "the package's files differ from the list above (- expected, + packed)"
fi
dpkg-deb -c "$deb" | awk '$1 ~ /^[^d]/ && $6 !~ /^\.\/usr\// {print}' >"$work/outside.txt"
[ -s "$work/outside.txt" ] && fail "files outside /usr: $(cat "$work/outside.txt")"

unpack_deb "$deb" "$work/root"
for program in usr/bin/tivra usr/bin/makesetup usr/lib/tivra/setup; do
  [ -x "$work/root/$program" ] || fail "$program is missing or not executable"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tivra ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0 ] || fail "Version: $(field Version)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section) (no game in /usr/games: utils)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is no 'Name <address>': $(field Maintainer)"
description=$(field Description)
[ "$(printf '%s\n' "$description" | head -n 1)" = "lottery ticket generator with a Slovak user interface" ] ||
  fail "Description's summary: $(printf '%s\n' "$description" | head -n 1)"
[ "$(printf '%s\n' "$description" | wc -l)" -gt 3 ] || fail "Description has no long text"

# Every library a program needs is provided by a package that Depends names.
depends=$(field Depends)
[ -n "$depends" ] || fail "Depends is empty"
# The libraries the programs name themselves (not those of the libraries),
# found as the dynamic linker finds them; dpkg knows each by its path with or
# without the /usr of a merged root.
needed=$(for f in "$work"/root/usr/bin/* "$work"/root/usr/lib/tivra/*; do
           direct=$(readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
           ldd "$f" | awk -v direct="$direct" 'BEGIN { n = split(direct, d, "\n"); for (i = 1; i <= n; i++) want[d[i]] = 1 }
                                               $2 == "=>" && ($1 in want) {print $1, $3}'
         done | sort -u)
depended=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | awk '{print $1}')
[ -n "$needed" ] || fail "ldd found no shared libraries in the programs"
while read -r lib path; do
  [ -n "$lib" ] || continue
  owner=
  for candidate in "$path" "$(realpath "$path")" "${path#/usr}" "/usr$path"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] && break
  done
  if [ -z "$owner" ]; then
    fail "no installed package provides $lib ($path)"
  elif ! printf '%s\n' "$depended" | grep -Fxq "$owner"; then
    fail "$lib comes from $owner, which Depends does not name: $depends"
  fi
done <<<"$needed"

# The install rules on their own, into a prefix of the user's choice.
cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
(cd "$work/prefix" && find . -type f | sed 's#^\./##' | sort) >"$work/installed.txt"
if ! diff -u "$expected" "$work/installed.txt"; then
  fail "cmake --install --prefix installs other files than the list above"
fi

finish "package contents"
