#!/usr/bin/env bash
# Draws the judging sample of one built language folder: 300 words of each
# length 3 to 7, or COUNT (all of them where a list is shorter), with a fixed random
# stream so that the same lists give the same sample. Prints one word a line
# with an empty verdict column; the judge fills in yes (a typical adult
# player of the language accepts the word) or no. LIST "more" draws from the
# wide lists (N.more) instead of the common ones.
#   bash tools/dict/samples/draw.sh build/game/data/english >english-after.txt
#   bash tools/dict/samples/draw.sh build/game/data/czech 100 more >czech-wide.txt
set -euo pipefail
folder=${1:?usage: $0 LANGUAGE-FOLDER [COUNT [LIST]]}
count=${2:-300}
list=${3:-dic}
for n in 3 4 5 6 7; do
  tr -d '\r' <"$folder/$n.$list" | shuf -n "$count" --random-source=<(yes glimmo-samples) | LC_ALL=C sort
done | sed 's/$/\t/'
