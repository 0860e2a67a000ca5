#!/usr/bin/env bash
# Prints the 300 most frequent words of 3 to 7 letters in the french text of
# Debian's dasher-data package, one a line, most frequent first, folded as the
# game spells them (ÉTÉ is ETE, CŒUR is COEUR). Only words written in small
# letters count, so that names stay out; an elided word (l', jusqu') is no
# word, nor is a piece of aujourd'hui. The committed result is
# common-french.txt:
#   bash tools/dict/samples/common-french.sh >tools/dict/samples/common-french.txt
set -euo pipefail
text=/usr/share/dasher/training_french_FR.txt
[[ -f $text ]] || { echo "$0: install dasher-data first" >&2; exit 1; }
export LC_ALL=C.UTF-8
sed -E 's#[^[:space:]]*(://|@|www\.|\.(org|com|net|fr))[^[:space:]]*##g' "$text" |
  sed -E "s/[[:alpha:]]*[[:alpha:]]['’][[:alpha:]]*hui//g; s/[[:alpha:]]+['’]//g" |
  grep -oE "[[:alpha:]]+" | grep -E '^[[:lower:]]{3,7}$' |
  sed 's/œ/oe/g; s/æ/ae/g' | iconv -f UTF-8 -t ASCII//TRANSLIT | tr '[:lower:]' '[:upper:]' |
  awk '{ n[$0]++ } END { for (w in n) print n[w], w }' |
  sort -k1,1nr -k2,2 | head -n 300 | awk '{ print $2 }'
