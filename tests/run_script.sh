#!/usr/bin/env bash
# Runs one console script against a fresh data folder.
# Usage: run_script.sh BINARY SCRIPT MODE
set -u
bin=$1 script=$2 mode=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" "$mode" --data "$data" --seed 1 --script "$script"
