#!/usr/bin/env bash
# Refuses an #include against the layers: every source folder under src/ and
# tools/ may include headers of its own folder and of the folders its library
# links, directly or through them, and nothing else. The table below is the
# same graph as the target_link_libraries lines of the CMake files; a folder
# the table does not name is refused as well, so a new folder is placed in
# the layers before it builds.
#
#   scripts/check-layers.sh [ROOT]   (ROOT: the source tree, default: ours)
#
# Every offending line is printed as "file:line: ..." and the status is 1.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# folder (or one program's main.cpp): the folders it links, lowest last.
# A file belongs to the longest entry its path starts with.
read -r -d '' LAYERS <<'EOF' || true
src/platform:
src/forms:                src/platform
src/forms/fltk:           src/forms
src/tivra:                src/forms
src/forms/win32:          src/forms
src/tivra/program/main.cpp: src/tivra src/forms/fltk
src/setup/progress:
src/setup/texts:          src/platform
src/setup/archive:        src/setup/progress src/platform
src/setup/package:        src/setup/archive src/setup/texts src/setup/progress src/platform
src/install_rules:        src/setup/package
src/setup/pipeline:       src/setup/package
src/setup/install:        src/install_rules
src/setup/session:        src/setup/pipeline src/setup/install
src/setup/wizard:         src/setup/session src/forms
src/setup/main.cpp:       src/setup/wizard src/forms/fltk
src/uninstaller:          src/install_rules src/forms
src/uninstaller/main.cpp: src/uninstaller src/forms/fltk
tools/packbuilder:        src/install_rules
tools/makesetup.cpp:      tools/packbuilder
EOF

# One awk pass over the file list: the table, then every include line.
folders=()
for folder in src tools; do [ -d "$folder" ] && folders+=("$folder"); done
[ ${#folders[@]} -gt 0 ] || { echo "$root: no src/ or tools/ folder"; exit 1; }
find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sort |
awk -v layers="$LAYERS" '
  # The unit of a path: the longest table entry that is the path itself or
  # one of its folders; empty when none is.
  function unit_of(path,   u, best) {
    best = ""
    for (u in links)
      if ((path == u || index(path, u "/") == 1) && length(u) > length(best)) best = u
    return best
  }
  function readable(path,   probe, got) {
    got = (getline probe < path)
    if (got >= 0) close(path)
    return got >= 0
  }
  # "a/b/../c.h" as "a/c.h".
  function normal(path,   parts, n, i, out, k) {
    n = split(path, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && k > 0) { k--; continue }
      out[++k] = parts[i]
    }
    path = out[1]
    for (i = 2; i <= k; i++) path = path "/" out[i]
    return path
  }
  # The file an include names: beside the including file, else under src/
  # or tools/ (the include folders of the build); empty when none of ours.
  function resolve(dir, name,   c) {
    c = normal(dir "/" name); if (readable(c)) return c
    c = normal("src/" name); if (readable(c)) return c
    c = normal("tools/" name); if (readable(c)) return c
    return ""
  }
  BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
      if (split(rows[i], f, /[ \t]+/) == 0 || f[1] == "") continue
      u = f[1]; sub(/:$/, "", u)
      links[u] = ""
      for (j = 2; j in f; j++) if (f[j] != "") links[u] = links[u] " " f[j]
    }
    # What a unit may reach: itself and everything it links, through the links.
    for (u in links) {
      reach[u, u] = 1; todo = links[u]
      while (split(todo, q, " ") > 0) {
        todo = ""
        for (j = 1; j in q; j++) {
          if ((u, q[j]) in reach) continue
          reach[u, q[j]] = 1; todo = todo " " links[q[j]]
        }
        delete q
      }
    }
  }
  {
    file = $0; from = unit_of(file)
    if (from == "") {
      print file ": its folder has no place in the layers (scripts/check-layers.sh)"
      failures++; next
    }
    dir = file; sub(/\/[^\/]*$/, "", dir)
    line = 0
    while ((getline text < file) > 0) {
      line++
      if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
      name = text; sub(/^[^"]*"/, "", name); sub(/".*$/, "", name)
      target = resolve(dir, name)
      if (target == "") continue
      to = unit_of(target)
      if (to == "" || !((from, to) in reach)) {
        printf "%s:%d: includes \"%s\" of %s, which %s does not link\n", file, line, name,
               (to == "" ? "a folder outside the layers" : to), from
        failures++
      }
    }
    close(file)
  }
  END {
    if (failures > 0) { print failures " include(s) against the layers"; exit 1 }
  }
'
