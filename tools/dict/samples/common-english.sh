#!/usr/bin/env bash
# Prints the 300 most frequent words of 3 to 7 letters in the texts of
# Debian's fortunes packages (fortunes-min, fortunes), one a line, most
# frequent first. Only words written in small letters count, so that names
# (Larry, Linux) stay out; a word with an apostrophe (don't) is no word, and
# addresses (www.debian.org, user@host) are no text. The
# committed result is common-english.txt:
#   bash tools/dict/samples/common-english.sh >tools/dict/samples/common-english.txt
set -euo pipefail
dir=/usr/share/games/fortunes
[[ -f $dir/fortunes && -f $dir/wisdom ]] || { echo "$0: install fortunes-min and fortunes first" >&2; exit 1; }
find "$dir" -maxdepth 1 -type f ! -name '*.dat' ! -name '*.u8' -print0 | sort -z | xargs -0 cat |
  LC_ALL=C sed -E 's#[^[:space:]]*(://|@|www\.|\.(org|com|net|edu))[^[:space:]]*##g' |
  LC_ALL=C grep -oE "[A-Za-z']+" | LC_ALL=C grep -E '^[a-z]{3,7}$' |
  LC_ALL=C awk '{ n[$0]++ } END { for (w in n) print n[w], w }' |
  LC_ALL=C sort -k1,1nr -k2,2 | head -n 300 | awk '{ print $2 }'
