#!/usr/bin/env bash
# Checks the include order of the translator's modules: every header of src/
# and include/vandu/ that a module's file includes is of a module below the
# includer's, the public headers of include/vandu/ counted as the module that
# defines them. Modules of one level stand beside each other and include none
# of each other. The exceptions below are the only includes allowed upwards.
#
# Usage: check_module_order.sh [ROOT]  (ROOT: a tree with src/ and include/,
# the checkout by default). Prints the order and the exceptions, then each
# include that breaks the order; exits 1 when there is one, when a module or
# a public header is not in the lists below, or when an exception allows
# nothing any more.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The modules from the top down, as docs/ARCHITECTURE.md shows them: a line
# of its own for each level; a "beside it:" line puts modules on the level of
# the line above.
order='vandu_representation    the plug-in: entry points, representations, importers, exporters, creators
vandu_tplgy             tag tree, repair, bodies, assemblies, the document
  beside it: vandu_annotation (records and their dispatch), vandu_annotation_geom (annotation curves)
vandu_geom              curve and surface tags and translators
vandu_dat_ent           the entity classes
vandu_dat_io            the data layer: scanner, readers, writers, procedural interface, task events
vandu_engine            the engine'"'"'s services every layer uses, the host'"'"'s hooks'

# The public headers by the module that defines them: the one whose source
# includes the header on its first line (checked below); for a plain record,
# the lowest module that holds one.
public='iges_annotation_records.h vandu_annotation
iges_api.h vandu_dat_io
iges_entry_points.h vandu_representation
iges_file_info.h vandu_engine
iges_host_hooks.h vandu_engine
iges_interrupt.h vandu_dat_io
vandu_version.h vandu_dat_io'

# The includes allowed upwards, one a line: FROM -> TO: the reason. FROM is a
# module or a file under src/, TO a module.
exceptions='vandu_dat_io -> vandu_dat_ent: the factory builds the entity classes and the readers and writers go through them, while the entity classes read and write through the data layer: the two call each other
vandu_dat_io/iges_readmain.cpp -> vandu_annotation: the root reader'"'"'s last pass hands the annotation entities to their dispatch'

echo "module order, top first:"
echo "$order"
echo "exceptions:"
echo "$exceptions"

{
  echo "$order" | awk '
    /^vandu_/ { level++; print "level", $1, level; next }
    /^  beside it:/ { n = split($0, words, /[ ,()]+/)
                      for (i = 1; i <= n; i++) if (words[i] ~ /^vandu_/) print "level", words[i], level }'
  echo "$public" | awk '{ print "public", $1, $2 }'
  echo "$exceptions" | awk '{ to = $3; sub(/:$/, "", to); print "exception", $1, to }'
  # Every include of a translator header: the including file, its line, the
  # header named.
  find src include/vandu -type f \( -name '*.h' -o -name '*.cpp' \) | sort |
    xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"vandu[a-z_]*/' /dev/null |
    sed -E 's/^([^:]+):([0-9]+):.*"(vandu[a-z_]*\/[^"]+)".*/include \1 \2 \3/'
  # The module folders and the public headers there are.
  find src -mindepth 1 -maxdepth 1 -type d | sort | sed 's/^/folder /'
  find include/vandu -type f -name '*.h' | sort | sed 's/^/header /'
} | awk '
  function moduleOfHeader(path,    parts) {
    split(path, parts, "/")
    if (parts[1] != "vandu") return parts[1]
    if (!(parts[2] in publicOf)) return ""
    return publicOf[parts[2]]
  }
  function moduleOfFile(file,    parts, name) {
    split(file, parts, "/")
    if (parts[1] == "src") return parts[2]
    name = parts[3]
    return name in publicOf ? publicOf[name] : ""
  }
  # Levels are numbered from the top: a module includes only larger numbers.
  $1 == "level" { level[$2] = $3; next }
  $1 == "public" { publicOf[$2] = $3; next }
  $1 == "exception" { allowed[$2 " " $3] = 1; exceptionCount++; next }
  $1 == "folder" {
    sub(/^src\//, "", $2)
    if (!($2 in level)) { print "src/" $2 ": a module not in the order"; bad = 1 }
    next
  }
  $1 == "header" {
    sub(/^include\/vandu\//, "", $2)
    if (!($2 in publicOf)) { print "include/vandu/" $2 ": a public header of no module"; bad = 1 }
    next
  }
  $1 == "include" {
    from = moduleOfFile($2)
    to = moduleOfHeader($4)
    # A source whose first line includes a public header defines it.
    if ($3 == 1 && $2 ~ /^src\/.*\.cpp$/ && $4 ~ /^vandu\// && to != "" && to != from) {
      print $2 ": defines " $4 ", which the list counts as " to
      bad = 1
    }
    if (from == "" || to == "" || from == to || !(from in level) || !(to in level)) next
    if (level[to] > level[from]) next
    local = $2
    sub(/^src\//, "", local)
    if ((from " " to) in allowed) { used[from " " to] = 1; next }
    if ((local " " to) in allowed) { used[local " " to] = 1; next }
    print $2 ":" $3 ": includes " $4 " (" to ", not below " from ")"
    bad = 1
  }
  END {
    for (key in allowed)
      if (!(key in used)) { split(key, k, " "); print "exception " k[1] " -> " k[2] ": nothing includes upwards so"; bad = 1 }
    exit bad
  }' && status=0 || status=1

[ $status -eq 0 ] && echo "module order: every include follows the order"
exit $status
