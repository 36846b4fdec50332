#!/usr/bin/env bash
# Checks the include order of the translator's modules: no module below the
# plug-in's own (src/vandu_representation/) includes one of its headers, and
# the engine's services (src/vandu_engine/) include no other module of src/.
# Prints each include that breaks the order and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
below=(vandu_engine vandu_dat_io vandu_dat_ent vandu_geom vandu_tplgy vandu_annotation vandu_annotation_geom)
for module in "${below[@]}"; do
  if hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"vandu_representation/' "src/$module"); then
    echo "$hits"
    status=1
  fi
done
if hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"vandu_[a-z_]+/' src/vandu_engine |
          grep -vE '"vandu_engine/'); then
  echo "$hits"
  status=1
fi
[ $status -eq 0 ] && echo "module order: every include follows the order"
exit $status
