#!/usr/bin/env bash
# What a package of the game ships, and whether each shipped file carries its licence:
#   scripts/check-shipped.sh [--list] PACKAGE
# PACKAGE is the Debian package (.deb), the Windows zip (.zip) or a folder laid out as either. The
# package's own copyright (usr/share/doc/glimmo-deluxe/copyright, or licenses/COPYRIGHT.txt in the zip)
# must cover every file with a paragraph whose licences all have a paragraph of their own, and every
# licence file those paragraphs name must be shipped (in the zip, licenses/NAME; a text Debian keeps in
# /usr/share/common-licenses must be there on Debian, and in the zip as licenses/NAME.txt). A shipped
# meanings.txt may hold only what WordNet gives for its words: the check builds that file again from the
# shipped lists with glimmo-meanings (GLIMMO_MEANINGS, else build/tools/dict/glimmo-meanings) and WordNet
# (GLIMMO_WORDNET, else /usr/share/wordnet). --list prints each file with its licence. Every problem is
# printed, one a line, and the exit status is 1 when there was one.
set -euo pipefail
list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--list] PACKAGE.deb|PACKAGE.zip|FOLDER" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
package=$1
meanings_tool=${GLIMMO_MEANINGS:-$top/build/tools/dict/glimmo-meanings}
wordnet=${GLIMMO_WORDNET:-/usr/share/wordnet}

work=$(mktemp -d "${TMPDIR:-/tmp}/glimmo-shipped.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
case "$package" in
  *.deb) mkdir -p "$root" && dpkg-deb -x "$package" "$root" ;;
  *.zip) mkdir -p "$root" && unzip -q "$package" -d "$root" ;;
  *) [ -d "$package" ] || { echo "$package: no such package or folder" >&2; exit 2; }
     root=$(cd "$package" && pwd) ;;
esac

if [ -f "$root/usr/share/doc/glimmo-deluxe/copyright" ]; then
  kind=deb
  copyright=usr/share/doc/glimmo-deluxe/copyright
  licenses=""
elif [ -f "$root/glimmo-deluxe/licenses/COPYRIGHT.txt" ]; then
  kind=zip
  copyright=glimmo-deluxe/licenses/COPYRIGHT.txt
  licenses=glimmo-deluxe/licenses
else
  echo "$package: no copyright (usr/share/doc/glimmo-deluxe/copyright or glimmo-deluxe/licenses/COPYRIGHT.txt)"
  exit 1
fi

# The copyright's paragraphs, one a line: "F<TAB>patterns<TAB>licences<TAB>files named" for each Files
# paragraph in order, "L<TAB>licence<TAB>lines of text<TAB>files named" for each licence of its own.
tr -d '\r' <"$root/$copyright" | awk -F'\n' -v RS= '
  function named(text,   out, s, m) {  # licences/... and /usr/share/common-licenses/... named in a text
    out = ""; s = text
    while (match(s, /(\/usr\/share\/common-licenses\/|licenses\/)[A-Za-z0-9._-]*[A-Za-z0-9_-]/)) {
      out = out " " substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH)
    }
    return out
  }
  {
    files = ""; licence = ""; field = ""; text = ""; lines = 0
    for (i = 1; i <= NF; i++) {
      line = $i
      if (line ~ /^[A-Za-z-]+:/) {
        field = substr(line, 1, index(line, ":") - 1); value = substr(line, index(line, ":") + 1)
        sub(/^[ \t]+/, "", value)
        if (field == "Files") files = value
        if (field == "License") licence = value
        if (field == "Comment" || field == "License") text = text " " value
      } else {
        if (field == "Files") files = files " " line
        if (field == "License") lines++
        if (field == "Comment" || field == "License") text = text " " line
      }
    }
    gsub(/[ \t]+/, " ", files)
    if (files != "") printf "F\t%s\t%s\t%s\n", files, licence, named(text)
    else if (licence != "") printf "L\t%s\t%d\t%s\n", licence, lines, named(text)
  }' >"$work/paragraphs"

problems=0
problem() {
  echo "$1"
  problems=$((problems + 1))
}

# A file the copyright names must be shipped where the package's kind keeps it.
check_named() {  # shipped file, the files a paragraph names
  local file=$1 ref
  for ref in $2; do
    case "$ref" in
      /usr/share/common-licenses/*)
        if [ $kind = deb ]; then
          [ -s "$ref" ] || problem "$file: its licence text $ref is not on this system"
        else
          [ -s "$root/$licenses/${ref##*/}.txt" ] || problem "$file: its licence text $licenses/${ref##*/}.txt is not shipped"
        fi ;;
      licenses/*)
        [ $kind = zip ] || continue  # the zip's own folder of licences
        [ -s "$root/$licenses/${ref#licenses/}" ] || problem "$file: its licence text $licenses/${ref#licenses/} is not shipped" ;;
    esac
  done
}

declare -A checked_licence
while IFS= read -r file; do
  file=${file#./}
  covering=""
  while IFS=$'\t' read -r type patterns licence named; do
    [ "$type" = F ] || continue
    set -f  # the patterns are split, never expanded against this folder
    for pattern in $patterns; do
      # shellcheck disable=SC2053 # the copyright's patterns are globs, where * also matches /
      if [[ $file == $pattern ]]; then
        covering="$licence"$'\t'"$named"
        break
      fi
    done
    set +f
  done <"$work/paragraphs"
  if [ -z "$covering" ]; then
    problem "$file: no paragraph of $copyright covers it"
    [ $list = 1 ] && printf '%s\t%s\n' "$file" "(none)"
    continue
  fi
  licence=${covering%%$'\t'*}
  [ $list = 1 ] && printf '%s\t%s\n' "$file" "$licence"
  check_named "$file" "${covering#*$'\t'}"
  # Each licence of the expression has its text in a paragraph of its own.
  expression=${licence// or /$'\n'}
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    key="$name"
    [ -n "${checked_licence[$key]:-}" ] && continue
    checked_licence[$key]=1
    own=$(awk -F'\t' -v n="$name" '$1 == "L" && $2 == n { print $3 "\t" $4 }' "$work/paragraphs")
    if [ -z "$own" ]; then
      problem "$file: its licence \"$name\" has no paragraph of its own in $copyright"
    elif [ "${own%%$'\t'*}" -lt 2 ]; then
      problem "$file: the paragraph of \"$name\" in $copyright holds no text"
    else
      check_named "$file" "${own#*$'\t'}"
    fi
  done <<<"${expression// and /$'\n'}"
done < <(cd "$root" && find . \( -type f -o -type l \) ! -path "./$copyright" | LC_ALL=C sort)

# Meanings: only what WordNet gives for the shipped words, never GCIDE's.
while IFS= read -r meanings; do
  folder=$(dirname "$meanings")
  if [ ! -x "$meanings_tool" ] || [ ! -d "$wordnet" ]; then
    problem "$meanings: cannot be checked: no $meanings_tool or no WordNet in $wordnet"
    continue
  fi
  rebuilt=$work/rebuilt
  rm -rf "$rebuilt"
  mkdir -p "$rebuilt"
  cp "$root/$folder"/[3-7].dic "$rebuilt/" 2>/dev/null || true
  if ! "$meanings_tool" "$wordnet" "$rebuilt" >/dev/null 2>"$work/meanings.err"; then
    problem "$meanings: WordNet's meanings of its lists cannot be built: $(head -1 "$work/meanings.err")"
    continue
  fi
  tr -d '\r' <"$root/$meanings" | LC_ALL=C sort >"$work/shipped-meanings"
  LC_ALL=C sort "$rebuilt/meanings.txt" >"$work/wordnet-meanings"
  extra=$(LC_ALL=C comm -23 "$work/shipped-meanings" "$work/wordnet-meanings" | cut -f1)
  if [ -n "$extra" ]; then
    problem "$meanings: $(echo "$extra" | wc -l) entries WordNet does not give (GCIDE's?), such as $(echo "$extra" | head -3 | tr '\n' ' ')"
  fi
done < <(cd "$root" && find . -name meanings.txt | sed 's|^\./||' | LC_ALL=C sort)

[ $problems = 0 ] || exit 1
