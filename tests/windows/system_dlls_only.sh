#!/usr/bin/env bash
# Fails when a Windows program imports a DLL outside the ones every Windows
# has (a MinGW runtime DLL such as libstdc++-6.dll or libwinpthread-1.dll
# would make the program fail to start on a clean system).
#
#   system_dlls_only.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump="$1"
shift
[ $# -gt 0 ] || { echo "no programs given" >&2; exit 1; }
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|oleaut32|advapi32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'
status=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$dlls" ] || { echo "$program: no imported DLLs found" >&2; status=1; continue; }
  while read -r dll; do
    if ! printf '%s\n' "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$allowed"; then
      echo "$program imports $dll, which Windows does not have" >&2
      status=1
    fi
  done <<<"$dlls"
  echo "$(basename "$program"): $(echo $dlls)"
done
exit $status
