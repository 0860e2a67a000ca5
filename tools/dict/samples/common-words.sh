#!/usr/bin/env bash
# Prints the 300 most frequent words of 3 to 7 letters in the training text of
# Debian's dasher-data package for LANGUAGE (czech, polish, greek, turkish,
# finnish, spanish, italian, dutch, danish, swedish), one a line, most frequent first, folded as the game spells them
# (ŁÓDŹ is LODZ, ΠΟΥ is POU). Only words written in small letters count, so
# that names stay out, nor does a word without a vowel (an abbreviation) but
# in czech; what follows an apostrophe is a suffix of a name
# (Türkiye'nin) or of an elided word, and addresses are no text. The committed results are
# common-LANGUAGE.txt:
#   bash tools/dict/samples/common-words.sh polish >tools/dict/samples/common-polish.txt
set -euo pipefail
language=${1:?usage: $0 LANGUAGE}
case $language in
  czech) text=training_czech_CS.txt ;;
  polish) text=training_polish_PL.txt ;;
  greek) text=training_greek_GR.txt ;;
  turkish) text=training_turkish_TR.txt ;;
  finnish) text=training_finnish_FI.txt ;;
  spanish) text=training_spanish_ES.txt ;;
  italian) text=training_italian_IT.txt ;;
  dutch) text=training_dutch_NL.txt ;;
  danish) text=training_danish_DK.txt ;;
  swedish) text=training_swedish_SE.txt ;;
  *) echo "$0: no text for $language" >&2; exit 2 ;;
esac
text=/usr/share/dasher/$text
[[ -f $text ]] || { echo "$0: install dasher-data first" >&2; exit 1; }
export LC_ALL=C.UTF-8

# The game's Greek letters: omicron + upsilon is OU, the rest one by one.
fold_greek() {
  sed 's/ου/OU/g; s/ού/OU/g
       y/άέήίόύώϊϋΐΰ/αεηιουωιυιυ/
       s/θ/TH/g; s/χ/CH/g; s/ψ/PS/g; s/ς/σ/g
       y/αβγδεζηικλμνξοπρστυφω/AVGDEZIIKLMNXOPRSTYFO/'
}

sed -E 's#[^[:space:]]*(://|@|www\.|\.(org|com|net|cz|pl|gr|tr|fi))[^[:space:]]*##g' "$text" |
  # Italian elides its articles and prepositions (DELL'ANNO): the piece
  # before the apostrophe is no word.
  if [[ $language == italian ]]; then sed -E "s/[[:alpha:]]+['’]//g"; else cat; fi |
  sed -E "s/['’][[:alpha:]]*//g" | grep -oE "[[:alpha:]]+" | grep -E '^[[:lower:]]+$' |
  if [[ $language == greek ]]; then fold_greek
  # Danish writes Ø and Å with two letters on the dice.
  elif [[ $language == danish ]]; then sed 's/ø/oe/g; s/å/aa/g' | iconv -f UTF-8 -t ASCII//TRANSLIT
  else iconv -f UTF-8 -t ASCII//TRANSLIT; fi |
  tr '[:lower:]' '[:upper:]' | grep -E '^[A-Z]{3,7}$' |
  # A word without a vowel is an abbreviation (TZW.), but Czech has words
  # whose syllable is R or L (VLK, KRK).
  if [[ $language == czech ]]; then cat; else grep '[AEIOUY]'; fi |
  awk '{ n[$0]++ } END { for (w in n) print n[w], w }' |
  sort -k1,1nr -k2,2 | head -n 300 | awk '{ print $2 }'
