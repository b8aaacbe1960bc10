#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The folders of src/ lie in layers and every include points down: a folder
# includes its own headers and those of the folders below it, never one
# above. The program's header, which holds every screen, is the screens'
# alone. Lists every include that breaks this, and fails when there is one.
#   include_arrows.sh [ROOT]   (ROOT holds src/; the checkout by default)
set -euo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}"

# What each folder may include, from the bottom up.
declare -A allowed=(
  [lang]="lang"
  [ui]="ui"
  [world]="ui world"
  [turns]="ui world turns"
  [screens]="ui world turns screens"
  [chronicle]="ui world screens chronicle"
  [sound]="ui sound"
  [qt]="lang ui world turns screens chronicle sound qt"
)

wrong=()
while IFS= read -r -d '' file; do
  folder="${file#src/}"
  folder="${folder%%/*}"
  if [[ ! -v "allowed[$folder]" ]]; then
    wrong+=("$file: the folder $folder has no place among the layers")
    continue
  fi
  while IFS= read -r header; do
    to="${header%%/*}"
    if [[ "$header" == "screens/program.h" && "$folder" != screens ]]; then
      wrong+=("$file includes $header, the screens' own")
    elif [[ "$header" == */* && " ${allowed[$folder]} " != *" $to "* ]]; then
      wrong+=("$file includes $header, from above $folder")
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | LC_ALL=C sort -z)

if ((${#wrong[@]})); then
  echo "Includes that point up:" >&2
  printf '  %s\n' "${wrong[@]}" >&2
  exit 1
fi
