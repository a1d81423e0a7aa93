# Shared by the package test scripts (sourced, not run): failure counting and
# the package made by make_deb.sh, unpacked into a scratch root.

failures=0
# Records a failed check and goes on, so one run reports every fault.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Ends the script with the checks' verdict.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$1: all checks passed"
  exit 0
}

# The one .deb in a folder.
find_deb() {
  local debs=("$1"/*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "no single .deb in $1 (make it with make_deb.sh)" >&2
    return 1
  fi
  echo "${debs[0]}"
}

# Unpacks the package as dpkg would install it, below a scratch root.
unpack_deb() {
  dpkg-deb -x "$1" "$2"
}
