#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the named sets (run, test, screenshot, fuzz,
# rules; run when none is named): as root directly, otherwise it prints the
# exact apt-get line and stops.
set -euo pipefail
source "$(dirname "$0")/packages.sh"

packages=()
for set in "${@:-run}"; do
  case "$set" in
    run) packages+=("${run_packages[@]}") ;;
    test) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
    screenshot) packages+=("${run_packages[@]}" "${screenshot_packages[@]}") ;;
    fuzz) packages+=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
    rules) packages+=("${run_packages[@]}" "${rules_packages[@]}") ;;
    *) echo "ensure-packages.sh: unknown package set \"$set\"" >&2; exit 2 ;;
  esac
done

# A package counts as there when an installed one provides it (a Node.js
# build that brings its own npm).
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null | sed -n 's/^ii *//p' |
  tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//')
missing=()
for pkg in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" &&
    ! grep -qxF "$pkg" <<<"$provided"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
