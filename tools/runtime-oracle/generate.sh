#!/bin/sh
# Builds the generator with mcs and writes tests/runtime/runtime_cases.tsv (see README.md beside this file).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -warnaserror -out:"$work/oracle.exe" "$here/Oracle.cs"
LANG=C LC_ALL=C TZ=Etc/GMT-8 mono "$work/oracle.exe" "$here/../../tests/runtime/runtime_cases.tsv"
