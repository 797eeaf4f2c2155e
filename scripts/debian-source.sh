#!/usr/bin/env bash
# Fetches and unpacks Debian's source package PACKAGE (or PACKAGE=VERSION) into FOLDER, and prints
# the folder it unpacked to as its last line. `apt-get source` needs deb-src entries: a private
# source list and package lists, derived from the machine's Debian entries, leave the machine's apt
# configuration untouched.
#   scripts/debian-source.sh PACKAGE[=VERSION] FOLDER
set -euo pipefail
package=$1
folder=$(realpath -m "$2")
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt=$(mktemp -d)
trap 'rm -rf "$apt"' EXIT
mkdir -p "$apt/parts" "$apt/lists/partial" "$folder"
: >"$apt/sources.list"
[ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -q 'debian' "$file" \
        && sed 's/^Types: deb$/Types: deb-src/' "$file" >"$apt/parts/$(basename "$file")"
done
options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
         -o Dir::State::Lists="$apt/lists" -o APT::Sandbox::User=root)
$sudo apt-get "${options[@]}" update -qq >&2
(cd "$folder" && $sudo apt-get "${options[@]}" source -qq "$package" </dev/null >&2)
unpacked=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -name "${package%%=*}-*" | head -n 1)
[ -n "$unpacked" ] || { echo "apt-get source $package left no source folder" >&2; exit 1; }
echo "$unpacked"
