#!/usr/bin/env bash
# appstreamcli's validator with the project's one known exception:
#   appstream-validate.sh validate|validate-tree [--strict] PATH
# The project has no homepage, so appstreamcli 1.0 warns url-homepage-missing; that warning, and
# nothing else, is allowed. AppStream 0.16 (Debian 12) predates the <developer> element that 1.0
# (Debian 13) asks for in place of <developer_name>, and notes it as an unknown tag; on 0.16 that
# note is allowed as well. Any other error, warning or (with --strict) note fails.
set -euo pipefail
command=$1; shift
output=$(appstreamcli "$command" --no-net "$@" 2>&1) && status=0 || status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] && exit 0
allowed=("W url-homepage-missing")
version=$(appstreamcli --version | grep -oE '[0-9]+\.[0-9]+' | head -n 1)
[ "${version%%.*}" -lt 1 ] && allowed+=("I unknown-tag developer")
# Issue lines read "W: org.carbengine.Simulator:~: url-homepage-missing [hint]".
parsed=$(sed -nE 's/^[[:space:]]*([EWI]): [^ ]+ ([a-z0-9-]+)( [^ ]+)?.*$/\1 \2\3/p' <<<"$output")
[ -n "$parsed" ] || { echo "appstream-validate: appstreamcli failed ($status)" >&2; exit 1; }
while IFS= read -r issue; do
    if ! printf '%s\n' "${allowed[@]}" | grep -qxF -- "$issue"; then
        echo "appstream-validate: not allowed: $issue" >&2
        exit 1
    fi
done <<<"$parsed"
echo "appstream-validate: only the allowed notes: $(paste -sd ';' <<<"$parsed")"
