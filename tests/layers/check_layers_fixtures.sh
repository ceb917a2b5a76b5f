#!/usr/bin/env bash
# scripts/check-layers on fixtures/: it must list exactly the wrong includes
# written there (expected-wrong-includes.txt), in every form, and fail.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

output=$("$here/../../scripts/check-layers" "$here/fixtures" 2>/dev/null)
status=$?
diff -u "$here/expected-wrong-includes.txt" <(printf '%s\n' "$output") || exit 1
if ((status != 1)); then
    echo "check-layers exited with $status, not 1"
    exit 1
fi
echo "check_layers_fixtures: $(wc -l <"$here/expected-wrong-includes.txt") wrong includes listed"
