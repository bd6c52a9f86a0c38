#!/usr/bin/env bash
# check-layers.sh ROOT TABLE: fails when a source file of a folder in TABLE
# includes a header of a folder that the table does not allow it, so that no
# include runs from a lower layer up to a higher one. Includes are the quoted
# "folder/File.h" form; a folder's own headers are always allowed.
set -u
root=$1
table=$2
status=0
while IFS= read -r line; do
  case "$line" in '#'* | '') continue ;; esac
  folder=${line%%:*}
  allowed=" $folder ${line#*:} "
  [ -d "$root/$folder" ] || continue
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    included=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$hit")
    case "$allowed" in
      *" $included "*) ;;
      *)
        echo "$folder may not include $included: ${hit#"$root"/}"
        status=1
        ;;
    esac
  done < <(grep -rnE --include='*.h' --include='*.cpp' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$root/$folder")
done <"$table"
exit $status
