#!/usr/bin/env bash
# tests/checks/reference_pages.sh TREE: fails unless every reference page that the headers of an installed
# tree name stands in that tree where they say.
set -euo pipefail

mapfile -t pages < <(grep -rhoE 'share/doc/Quarvel/[A-Za-z0-9_.-]+\.md' "$1/include" | sort -u)
if ((${#pages[@]} == 0)); then
  echo "The headers in $1 name no reference page" >&2
  exit 1
fi
for page in "${pages[@]}"; do
  if [[ ! -s $1/$page ]]; then
    echo "$1 has no $page, which its headers name" >&2
    exit 1
  fi
done
