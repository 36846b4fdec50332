#!/usr/bin/env bash
# The module order check: it passes on the tree; in a copy of the tree's src/
# and include/ it fails on an include planted upwards (between two lower
# modules, through a public header, between two modules of one level), on a
# module folder outside the order and on an exception that allows nothing any
# more; and the order and the exceptions it prints stand in
# docs/ARCHITECTURE.md line for line.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
check="$repo/tools/check_module_order.sh"
fail() {
  echo "FAIL: $*"
  exit 1
}

out=$(bash "$check") || fail "the tree does not pass:"$'\n'"$out"
printed=$(sed -n '/^module order, top first:$/,/^module order: /p' <<< "$out" | sed '1d;$d' | grep -vx 'exceptions:')
[ -n "$printed" ] || fail "the check prints no order"
while IFS= read -r line; do
  grep -qxF -- "$line" "$repo/docs/ARCHITECTURE.md" || fail "docs/ARCHITECTURE.md lacks the line: $line"
done <<< "$printed"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$repo/src" "$repo/include" "$tmp/"

# FILE (under the copy) and the text that must be said: the copy must fail
# with it; the file is put back afterwards.
expectFailure() {
  local got
  if got=$(bash "$check" "$tmp"); then fail "$1: the check passes"; fi
  grep -qF -- "$2" <<< "$got" || fail "$1: not said: $2"$'\n'"$got"
}

while read -r file header; do
  cp "$tmp/$file" "$tmp/kept"
  echo "#include \"$header\"" >> "$tmp/$file"
  expectFailure "$header in $file" "$file:"
  cp "$tmp/kept" "$tmp/$file"
done <<'CASES'
src/vandu_geom/iges_curvetag.cpp vandu_tplgy/iges_facetag.h
src/vandu_dat_ent/iges_line_110.cpp vandu_geom/iges_geomutil.h
src/vandu_dat_io/iges_scan.cpp vandu/iges_entry_points.h
src/vandu_engine/iges_options.cpp vandu/iges_api.h
src/vandu_annotation/iges_annotation_dispatch.cpp vandu_tplgy/iges_bodytag.h
CASES
rm "$tmp/kept"

mkdir "$tmp/src/vandu_new"
expectFailure "a new module" "src/vandu_new: a module not in the order"
rmdir "$tmp/src/vandu_new"

sed -i '/"vandu_annotation\//d' "$tmp/src/vandu_dat_io/iges_readmain.cpp"
expectFailure "a stale exception" "exception vandu_dat_io/iges_readmain.cpp -> vandu_annotation: nothing includes upwards so"
echo "module order check: passes on the tree, fails on every planted fault"
