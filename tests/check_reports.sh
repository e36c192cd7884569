#!/bin/sh
# check_reports.sh TINYCARE DIR EXPECTED: `tinycare check DIR` exits 2 and prints every line of
# EXPECTED (a file relative to DIR, its JSON path and the start of the reason).
out=$("$1" check "$2" 2>&1)
rc=$?
echo "$out"
[ $rc -eq 2 ] || { echo "exit code $rc, expected 2"; exit 1; }
missing=0
while IFS= read -r line; do
    [ -z "$line" ] && continue
    echo "$out" | grep -qF "$2/$line" || { echo "missing: $2/$line"; missing=1; }
done < "$3"
exit $missing
