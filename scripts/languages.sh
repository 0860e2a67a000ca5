#!/usr/bin/env bash
# Builds the game's language folders (DATADIR/<language>/) from word lists that
# Debian packages ship, with glimmo-dict, and checks each result.
#
#   scripts/languages.sh english DATADIR
#   scripts/languages.sh french german DATADIR
#   scripts/languages.sh all DATADIR
#   scripts/languages.sh --no-exclude english DATADIR
#
# Each language is built without the words of its exclusion lists,
# tools/dict/exclude/<language>.txt (slurs, and abbreviations the sources carry
# as words) and tools/dict/exclude/<language>-*.txt, and with those of its additions list tools/dict/include/<language>.txt
# where there is one; --no-exclude builds from the sources alone (french still
# keeps only its known words, see french_known_words). Where Debian has a
# hunspell dictionary for the language, an excluded word takes every form
# whose base word it is (hunspell's stems), while the further lists
# <language>-*.txt (words a judge refused one by one) take their entries
# alone; an entry with * is a pattern
# (KURW*) in every language. The built folder is then checked: no word the
# probe list tools/dict/probes/<language>.txt finds, and every word of
# tools/dict/samples/common-<language>.txt there but those that
# common-<language>-absent.txt names with their reasons. Missing
# packages are installed with apt-get. The glimmo-dict used is $GLIMMO_DICT,
# else build/tools/dict/glimmo-dict of this checkout.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dict=${GLIMMO_DICT:-$repo/build/tools/dict/glimmo-dict}
exclude_dir=$repo/tools/dict/exclude
include_dir=$repo/tools/dict/include
use_exclusions=1

all_languages=(african czech english french italian japanese norwegian polish german
               spanish dutch finnish greek latin turkish swedish danish)

usage() {
  echo "usage: $0 [--no-exclude] LANGUAGE... DATADIR   (LANGUAGE: all, ${all_languages[*]})" >&2
  exit 2
}

die() { echo "languages.sh: $*" >&2; exit 1; }

# Packages each language's lists come from.
packages_for() {
  case $1 in
    english) echo scowl hunspell hunspell-tools hunspell-en-us hunspell-en-gb ;;
    french) echo wfrench hunspell hunspell-fr mythes-fr dict-freedict-fra-eng dict-freedict-eng-fra dasher-data tesseract-ocr tesseract-ocr-fra ;;
    german) echo wngerman scowl wfrench ;;
    italian) echo witalian hunspell hunspell-it hunspell-tools tesseract-ocr tesseract-ocr-ita ;;
    spanish) echo hunspell hunspell-es hunspell-tools mythes-es dict-freedict-spa-eng dict-freedict-eng-spa dasher-data tesseract-ocr tesseract-ocr-spa ;;
    dutch) echo wdutch hunspell hunspell-nl dict-freedict-nld-eng dict-freedict-eng-nld dasher-data tesseract-ocr tesseract-ocr-nld ;;
    polish) echo wpolish hunspell hunspell-pl mythes-pl dict-freedict-pol-eng dasher-data tesseract-ocr tesseract-ocr-pol ;;
    norwegian) echo wnorwegian hunspell hunspell-no mythes-no dict-freedict-nno-nob dict-freedict-eng-nor dasher-data tesseract-ocr tesseract-ocr-nor ;;
    swedish) echo wswedish hunspell hunspell-sv dict-freedict-swe-eng dict-freedict-eng-swe dasher-data tesseract-ocr tesseract-ocr-swe ;;
    danish) echo wdanish hunspell hunspell-da dict-freedict-dan-eng dict-freedict-eng-dan dasher-data tesseract-ocr tesseract-ocr-dan ;;
    african) echo hunspell-af hunspell-tools hunspell tesseract-ocr tesseract-ocr-afr ;;
    czech) echo hunspell-cs hunspell-tools hunspell dasher-data tesseract-ocr tesseract-ocr-ces ;;
    greek) echo hunspell-el hunspell dict-freedict-ell-eng dict-freedict-eng-ell dasher-data tesseract-ocr tesseract-ocr-ell ;;
    turkish) echo hunspell-tr hunspell dict-freedict-tur-eng dict-freedict-tur-deu dict-freedict-eng-tur dasher-data tesseract-ocr tesseract-ocr-tur ;;
    japanese) echo edict ;;
    finnish) echo dict-freedict-fin-eng dict-freedict-fin-swe dict-freedict-fin-deu dict-freedict-fin-ell dict-freedict-fin-bul voikko-fi libvoikko-dev dasher-data tesseract-ocr tesseract-ocr-fin ;;
    latin) echo dict-freedict-lat-eng dict-freedict-lat-deu tesseract-ocr tesseract-ocr-lat ;;
    *) return 1 ;;
  esac
}

ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "installing ${missing[*]}"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  if ! DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
      "${missing[@]}" >"$work/apt.log" 2>&1; then
    # A stale package index is the usual cause: refresh it once and retry.
    "${sudo[@]}" apt-get update >>"$work/apt.log" 2>&1 || true
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
      "${missing[@]}" >>"$work/apt.log" 2>&1 || {
        tail -n 5 "$work/apt.log" >&2
        echo "cannot install ${missing[*]}" >&2
        return 1
      }
  fi
}

# Prints the path of a UTF-8 copy of $1 (the file itself when it already is
# UTF-8), converting from encoding $2 otherwise.
utf8_of() {
  local file=$1 from=$2 out
  if iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1; then
    echo "$file"
  else
    out=$(mktemp "$work/utf8.XXXXXX")
    iconv -f "$from" -t UTF-8 "$file" >"$out" || { echo "$file: cannot convert from $from" >&2; return 1; }
    echo "$out"
  fi
}

# The character set a hunspell affix file declares (SET line).
aff_encoding() {
  local enc
  enc=$(sed -n 's/^SET[[:space:]]\+\([^[:space:]]*\).*/\1/p' "$1" | head -n 1 | tr -d '\r')
  echo "${enc:-ISO-8859-1}"
}

# Every word form of a hunspell dictionary, in UTF-8, into $3.
expand_hunspell() {
  local dic=$1 aff=$2 out=$3 enc
  enc=$(aff_encoding "$aff")
  unmunch "$dic" "$aff" 2>/dev/null | iconv -f "$enc" -t UTF-8 >"$out"
  [[ -s $out ]] || { echo "unmunch produced nothing from $dic" >&2; return 1; }
}

# The entries of the french word list $1 that a player knows, into $2.
# The list holds every form of its words, many of them rare, technical or
# archaic (ABACA, AKENE, ZYGENE), with all their verb forms (EMBOUA). A word
# is kept when one of its readings in the hunspell french dictionary belongs
# to a base word that general sources also know: the thesaurus, both
# directions of the french-english dictionary, or a plain french text (the
# training text of an input method); or is a grammar word (article,
# preposition, pronoun, conjunction, interjection), which those sources leave
# out. All forms of a known word stay (MANGEA, MANGEASSIEZ). The list writes
# OE where the dictionary has the ligature (COEUR), so both spellings are read.
french_known_words() {
  local list=$1 out=$2 hs=/usr/share/hunspell
  local text=/usr/share/dasher/training_french_FR.txt thes=/usr/share/mythes/thes_fr.dat
  local fe=/usr/share/dictd/freedict-fra-eng.index ef=/usr/share/dictd/freedict-eng-fra.dict.dz
  local f
  for f in $hs/fr.dic $hs/fr.aff $text $thes $fe $ef; do
    [[ -f $f ]] || { echo "missing $f" >&2; return 1; }
  done
  # C.UTF-8 so that hunspell reads accented letters as letters.
  local -x LC_ALL=C.UTF-8
  {
    sed -n '2,$ { /^(/!s/|.*//p }' "$thes"
    cut -f1 "$fe"
    # The translations: the lines of the dictionary's entries that are not
    # headwords ("ABC /eibi:si:/"), less their numbering.
    zcat -f "$ef" | awk '/ \/.*\/$/ { in_entries = 1; next } in_entries' |
      sed 's/^[0-9]*\. //; s/, /\n/g'
    tr -s '[:space:][:punct:]' '\n' <"$text" | tr '[:upper:]' '[:lower:]'
  } | hunspell -d $hs/fr -s -i utf-8 | awk 'NF == 2 { print $2 }' | sort -u >"$work/french-bases.txt"
  [[ -s $work/french-bases.txt ]] || { echo "hunspell found no french base words" >&2; return 1; }
  # Folding never shortens an entry, so one of more than 7 characters can
  # only become a word too long for the game: hunspell need not read it.
  grep -E '^.{1,7}$' "$list" >"$work/french-short.txt" || true
  awk '{ print } /oe/ { gsub(/oe/, "œ"); print }' "$work/french-short.txt" |
    hunspell -d $hs/fr -m -i utf-8 |
    awk 'FILENAME == ARGV[1] { base[$0] = 1; next }
         FILENAME == ARGV[2] { entry[$0] = 1; next }
         NF >= 2 {
           word = $1; gsub(/œ/, "oe", word)
           if (!(word in entry) || (word in known)) next
           for (i = 2; i <= NF; i++) {
             if ($i ~ /^st:/ && (substr($i, 4) in base)) { known[word] = 1; break }
             if ($i ~ /^po:(mg|interj|prep|det|cj)/) { known[word] = 1; break }
           }
         }
         END { for (w in known) print w }' "$work/french-bases.txt" "$work/french-short.txt" - |
    LC_ALL=C sort >"$out"
  [[ -s $out ]] || { echo "no word of $list is known to hunspell" >&2; return 1; }
}

# The words written in small letters in the word list of the text recogniser's
# data for language CODE (tesseract-ocr-CODE), one a line, into $2. That list
# holds the words of the large text its models were trained on, each once, so
# a word in it is one people write, not only one a dictionary can make.
ocr_words() {
  local code=$1 out=$2 data
  data=$(ls /usr/share/tesseract-ocr/*/tessdata/"$code".traineddata 2>/dev/null | head -n 1)
  [[ -n $data ]] || { echo "missing the tesseract data $code.traineddata" >&2; return 1; }
  combine_tessdata -u "$data" "$work/$code." >/dev/null 2>&1 || { echo "cannot unpack $data" >&2; return 1; }
  dawg2wordlist "$work/$code.lstm-unicharset" "$work/$code.lstm-word-dawg" "$work/$code-ocr.txt" >/dev/null 2>&1 ||
    { echo "cannot read the word list of $data" >&2; return 1; }
  small_words <"$work/$code-ocr.txt" >"$out"
  [[ -s $out ]] || { echo "no word in the word list of $data" >&2; return 1; }
}

# split_written LIST WRITTEN KEPT LEFT: the entries of LIST that WRITTEN
# (words in small letters, sorted) holds, into KEPT, and the others into LEFT.
split_written() {
  local -x LC_ALL=C
  sort -u "$1" | comm -12 - "$2" >"$3"
  sort -u "$1" | comm -23 - "$2" >"$4"
  [[ -s $3 ]] || { echo "no entry of $1 is written in the sources" >&2; return 1; }
}

# written_wide KNOWN CODE OUT: the entries of KNOWN (forms of known words)
# that the recogniser's word list for CODE writes, into OUT: real forms people
# write that a language's sources did not, for its wide lists, which the
# player may play and the opponent never does (the builder leaves out those
# the common lists hold).
written_wide() {
  local known=$1 code=$2 out=$3
  ocr_words "$code" "$work/$code-ocr-small.txt"
  LC_ALL=C sort -u "$known" | LC_ALL=C comm -12 - "$work/$code-ocr-small.txt" >"$out"
}

# The hunspell dictionary whose stems say a language's base words; none for
# the languages Debian has no hunspell dictionary for (their exclusion lists
# work by patterns).
stems_dictionary() {
  case $1 in
    italian) echo it_IT ;;
    spanish) echo es_ES ;;
    dutch) echo nl ;;
    polish) echo pl_PL ;;
    norwegian) echo nb_NO ;;
    swedish) echo sv_SE ;;
    danish) echo da_DK ;;
    african) echo af_ZA ;;
    czech) echo cs_CZ ;;
    greek) echo el_GR ;;
    turkish) echo tr_TR ;;
    *) return 1 ;;
  esac
}

# The word lists of the language being built (UTF-8), which its stems are
# read for; build_list and the languages that make their own list set it.
stem_lists=()

# The base words of the entries of $stem_lists, as hunspell -s prints them
# ("FORM BASE" a reading), into $2, for language $1.
hunspell_stems() {
  local name=$1 out=$2 dic
  dic=$(stems_dictionary "$name")
  [[ -f /usr/share/hunspell/$dic.dic ]] || { echo "missing /usr/share/hunspell/$dic.dic" >&2; return 1; }
  # Folding never shortens an entry, so one of more than 7 characters can
  # only become a word too long for the game; C.UTF-8 so that hunspell reads
  # accented letters as letters.
  cat "${stem_lists[@]}" | sed 's#/.*##' | grep -E '^.{1,7}$' |
    LC_ALL=C.UTF-8 hunspell -d "/usr/share/hunspell/$dic" -s -i utf-8 >"$out"
  [[ -s $out ]] || { echo "hunspell gave no stems for $name" >&2; return 1; }
}

# Headwords of a dictd dictionary (first field of its index).
dictd_headwords() {
  cut -f1 "$1"
}

build() {  # build NAME [glimmo-dict options] LIST...
  local name=$1 exclude=()
  shift
  if ((use_exclusions)); then
    [[ -f $exclude_dir/$name.txt ]] || { echo "no exclusion list $exclude_dir/$name.txt" >&2; return 1; }
    exclude=(--exclude "$exclude_dir/$name.txt")
    local more
    # The further lists (LANGUAGE-rare.txt) name the words a judge refused
    # one by one: they take those words alone, not the other forms.
    for more in "$exclude_dir/$name"-*.txt; do
      [[ ! -f $more ]] || exclude+=(--exclude-entries "$more")
    done
    [[ ! -f $include_dir/$name.txt ]] || exclude+=(--include "$include_dir/$name.txt")
    if stems_dictionary "$name" >/dev/null && ((${#stem_lists[@]})); then
      hunspell_stems "$name" "$work/$name-stems.txt"
      exclude+=(--stems "$work/$name-stems.txt")
    fi
  fi
  "$dict" build --out "$datadir" "${exclude[@]}" "$name" "$@"
}

# build_wide NAME COMMON WIDE [glimmo-dict options]: builds NAME from the list
# COMMON with the list WIDE as its wide lists; the base words of both are read,
# so that an excluded word takes its forms out of either.
build_wide() {
  local name=$1 common=$2 wide=$3
  shift 3
  stem_lists=("$common" "$wide")
  build "$name" "$@" --wide "$wide" "$common"
}

build_list() {  # build_list NAME FILE ENCODING-IF-NOT-UTF-8 [glimmo-dict options]
  local name=$1 file=$2 enc=$3 utf
  shift 3
  utf=$(utf8_of "$file" "$enc")
  stem_lists=("$utf")
  build "$name" "$@" "$utf"
}

# The words of the texts and lists on stdin that are written in small
# letters (capitalised ones are mostly names), one a line.
small_words() {
  local -x LC_ALL=C.UTF-8
  tr -s '[:space:][:punct:]' '\n' | grep -aE '^[[:lower:]]+$' | LC_ALL=C sort -u || true
}

# The base words, as hunspell dictionary $1 stems them, of the words on stdin;
# a word hunspell does not know (a name, a foreign word of the text) is none.
base_words() {
  local -x LC_ALL=C.UTF-8
  hunspell -d "/usr/share/hunspell/$1" -s -i utf-8 2>/dev/null | awk 'NF == 2 { print $2 }' | LC_ALL=C sort -u
}

# known_forms DIC LIST BASES TEXT VOWELS OUT: the entries of the full-form
# list LIST that a player knows, into OUT. An entry is known when hunspell
# dictionary DIC reads it as a form of a word of BASES (the base words of
# general sources: a thesaurus, a dictionary, a plain text). Short entries of
# up to three letters, where abbreviations and rare words crowd (ABP, BLN),
# must be a form of another word (PSA, of PIES) or occur in the words of the
# plain text TEXT. An entry without any of the vowels VOWELS (a bracket
# expression) is an abbreviation.
known_forms() {
  local dic=$1 list=$2 bases=$3 text=$4 vowels=$5 out=$6
  local -x LC_ALL=C.UTF-8
  # Folding never shortens an entry: one of more than 7 characters cannot
  # become a game word.
  grep -E '^[[:lower:]]{1,7}$' "$list" | hunspell -d "/usr/share/hunspell/$dic" -s -i utf-8 2>/dev/null |
    awk 'FILENAME == ARGV[1] { base[$0] = 1; next }
         NF == 2 && ($2 in base) { known[$1] = 1; if ($2 != $1) inflected[$1] = 1 }
         NF == 1 && ($1 in base) { known[$1] = 1 }
         END { for (w in known) print w, (w in inflected) ? 1 : 0 }' "$bases" - >"$work/known-forms.txt"
  {
    awk '$2 == 1 { print $1 }' "$work/known-forms.txt"
    awk '$2 == 0 { print $1 }' "$work/known-forms.txt" | grep -aE '^.{4,}$' || true
    awk '$2 == 0 { print $1 }' "$work/known-forms.txt" | grep -aE '^.{1,3}$' | grep -axFf "$text" || true
  } | grep -aE "$vowels" | LC_ALL=C sort -u >"$out"
  [[ -s $out ]] || { echo "no entry of $list is a known word" >&2; return 1; }
}

# The words in small letters of the general sources of a language, one a
# line: its plain text (dasher-data's training text), its thesaurus, the
# headwords of its freedict dictionary into english and the translations of
# the english one into it; each argument may be missing (""). Names stay out,
# being capitalised.
general_words() {
  local text=$1 thesaurus=$2 from=$3 into=$4
  local -x LC_ALL=C.UTF-8
  {
    [[ -z $text ]] || cat "$text"
    [[ -z $thesaurus ]] || sed -n '2,$ { /^(/!s/|.*//p }' "$thesaurus"
    [[ -z $from ]] || cut -f1 "$from"
    # The translations: the lines of the entries that are not headwords
    # ("ABC /eibi:si:/"), less their numbering.
    [[ -z $into ]] || zcat -f "$into" | awk '/ \/.*\/$/ { in_entries = 1; next } in_entries' |
      sed 's/^[0-9]*\. //; s/, /\n/g'
  } | small_words
}

# written_forms DIC LIST VOWELS OUT TEXT THESAURUS FROM INTO: the entries of
# the full-form list LIST that a player knows, into OUT, for the languages
# whose lists hold every form of every word, rare ones by the thousand. An
# entry stays when hunspell dictionary DIC reads it as a form of a base word
# of the general sources (the plain text TEXT, the thesaurus, the freedict
# dictionaries FROM and INTO; any may be ""), as known_forms does; and since
# hunspell finds a known base word in most rare forms too (AFPIK, LATUW), an
# entry of four letters or more must also be written as it stands in one of
# those sources. An entry without any of VOWELS goes.
written_forms() {
  local dic=$1 list=$2 vowels=$3 out=$4 text=$5 thesaurus=$6 from=$7 into=$8
  general_words "$text" "$thesaurus" "$from" "$into" >"$work/written.txt"
  if [[ -n $text ]]; then small_words <"$text" >"$work/written-text.txt"; else cp "$work/written.txt" "$work/written-text.txt"; fi
  base_words "$dic" <"$work/written.txt" >"$work/written-bases.txt"
  known_forms "$dic" "$list" "$work/written-bases.txt" "$work/written-text.txt" "$vowels" "$work/written-known.txt"
  awk 'NR == FNR { written[$0] = 1; next } length($0) <= 3 || ($0 in written)' \
    "$work/written.txt" "$work/written-known.txt" >"$out"
  [[ -s $out ]] || { echo "no entry of $list is written in the sources" >&2; return 1; }
}

# spanish_forms OUT: the forms of the spanish hunspell dictionary of up to 7
# letters that a player knows. Debian's spanish word list holds headwords
# only (CASA, not CASAS), so the forms come from the dictionary itself: a
# form stays when the plain text writes it and hunspell knows it (PLAZO,
# RECURSO, which it reads as derived words), or when it is a base word of
# the text, or of both the thesaurus and the dictionaries, or its plural,
# feminine, participle or conjugation (hunspell's flags S, G, D, E, I, R, X),
# never a form with an enclitic pronoun (ODIAROS, CURALA: the other flags
# are those and derivations) nor the future subjunctive of a regular verb
# (HABLARE, COMIEREN), which nobody writes any more.
spanish_forms() {
  local out=$1 hs=/usr/share/hunspell
  local -x LC_ALL=C.UTF-8
  # The base words of the plain text, and those both the thesaurus and the
  # dictionaries know (either alone holds many rare words: AFEAR, LUXAR).
  general_words /usr/share/dasher/training_spanish_ES.txt "" "" "" >"$work/spanish-words.txt"
  base_words es_ES <"$work/spanish-words.txt" >"$work/spanish-bases.txt"
  general_words "" /usr/share/mythes/th_es_ES_v2.dat "" "" | base_words es_ES >"$work/spanish-thesaurus.txt"
  general_words "" "" /usr/share/dictd/freedict-spa-eng.index /usr/share/dictd/freedict-eng-spa.dict.dz |
    base_words es_ES >"$work/spanish-dictionary.txt"
  LC_ALL=C comm -12 "$work/spanish-thesaurus.txt" "$work/spanish-dictionary.txt" >>"$work/spanish-bases.txt"
  [[ -s $work/spanish-bases.txt ]] || { echo "no spanish base words" >&2; return 1; }
  { unmunch $hs/es_ES.dic $hs/es_ES.aff 2>/dev/null; cat "$work/spanish-words.txt"; } |
    grep -E '^[[:lower:]]{1,7}$' | LC_ALL=C sort -u |
    hunspell -d $hs/es_ES -m -i utf-8 2>/dev/null |
    awk 'FILENAME == ARGV[1] { base[$0] = 1; next }
         FILENAME == ARGV[2] { seen[$0] = 1; next }
         NF >= 2 && ($1 in seen) { print $1; next }
         NF >= 2 {
           st = ""; fl = ""
           for (i = 2; i <= NF; i++) {
             if ($i ~ /^st:/) st = substr($i, 4)
             if ($i ~ /^fl:/) fl = substr($i, 4)
           }
           if (!(st in base) || (fl != "" && fl !~ /^[SGDEIRX]$/)) next
           root = substr(st, 1, length(st) - 2)
           if (st ~ /ar$/ && $1 ~ ("^" root "(are|ares|aren|areis|áremos)$")) next
           if (st ~ /[ei]r$/ && $1 ~ ("^" root "(iere|ieres|ieren|iereis|iéremos)$")) next
           print $1
         }' "$work/spanish-bases.txt" "$work/spanish-words.txt" - | LC_ALL=C sort -u >"$out"
  [[ -s $out ]] || { echo "no spanish form is known" >&2; return 1; }
}

# The kana readings of the common words of the japanese-english dictionary
# EDICT (the entries it marks (P)), spelt for the Hepburn romaji a player
# types without macrons, into $1: a long vowel is one letter (とうきょう is
# TOKYO, ラーメン RAMEN, おおきい OKII); EI and II stay, as Hepburn writes them.
# The U that ends a verb in its dictionary form is no long vowel (おもう,
# OMOU). Prefixes, suffixes, counters and auxiliaries are no words alone.
japanese_words() {
  local out=$1 edict=/usr/share/edict/edict
  [[ -f $edict ]] || { echo "missing $edict" >&2; return 1; }
  local -x LC_ALL=C.UTF-8
  # The kana of each vowel's row, in hiragana and katakana (some readings
  # are written in katakana: コショウ).
  local o='[おこごそぞとどのほぼぽもよろょをオコゴソゾトドノホボポモヨロョヲォ]'
  local u='[うくぐすずつづぬふぶぷむゆるゅウクグスズツヅヌフブプムユルュゥ]'
  local a='[あかがさざただなはばぱまやらゃわアカガサザタダナハバパマヤラャワァ]'
  local e='[えけげせぜてでねへべぺめれエケゲセゼテデネヘベペメレェ]'
  local long="s/ー//g; s/($o)[うおウオ]/\\1/g; s/($u)[うウ]/\\1/g; s/($a)[あア]/\\1/g; s/($e)[えエ]/\\1/g"
  iconv -f EUC-JP -t UTF-8 $edict | grep '/(P)/$' |
    grep -vE '^[^/]*/\((suf|pref|ctr|n-suf|n-pref|aux|aux-v|aux-adj)[,)]' |
    awk '{ reading = $1
           if ($2 ~ /^\[/) { reading = $2; gsub(/[][]/, "", reading) }
           print reading, ($0 ~ /[(,]v5u[,)-]/) ? "verb" : "word" }' | LC_ALL=C sort -u >"$work/japanese-readings.txt"
  {
    awk '$2 == "word" { print $1 }' "$work/japanese-readings.txt" | sed -E "$long"
    awk '$2 == "verb" { print $1 }' "$work/japanese-readings.txt" | sed -E 's/う$//' | sed -E "$long" | sed 's/$/う/'
  } | LC_ALL=C sort -u >"$out"
  [[ -s $out ]] || { echo "no common word in $edict" >&2; return 1; }
}

# The english wide lists' sources, as glimmo-dict options: the word lists'
# sizes 70 and 80 (rare, technical, dialect and archaic words: real ones a
# player may know, which the opponent never plays) and every form of the
# american and british hunspell dictionaries, less the wide lists' own
# exclusions (tools/dict/wide/english.txt: what their judged sample rejects).
# Names, abbreviations and contractions stay out as in the common lists.
english_wide_sources() {
  local sd=/usr/share/dict hs=/usr/share/hunspell cat size dic f
  for cat in english american british variant_1 british_variant_1; do
    for size in 70 80; do
      f=$sd/scowl/$cat-words.$size
      [[ -f $f ]] && echo --wide "$(utf8_of "$f" ISO-8859-1)"
    done
  done
  for dic in en_US en_GB; do
    [[ -f $hs/$dic.dic ]] || continue
    # A form without a vowel (y aside) is an abbreviation (hgt, hwy); the
    # words among them (hmm, psst, myth, gyp) are in the word lists.
    unmunch "$hs/$dic.dic" "$hs/$dic.aff" 2>/dev/null | grep -i '[aeiou]' >"$work/$dic-forms.txt" || true
    echo --wide "$(utf8_of "$work/$dic-forms.txt" "$(aff_encoding "$hs/$dic.aff")")"
  done
  # The rare words the common lists leave out are the wide lists' to keep;
  # no probe word may come in by a wide source: the probes exclude as they check.
  echo --wide-keep "$exclude_dir/english-rare.txt"
  echo --wide-exclude "$repo/tools/dict/probes/english.txt"
  [[ ! -f $repo/tools/dict/wide/english.txt ]] || echo --wide-exclude "$repo/tools/dict/wide/english.txt"
}

# Candidate forms of the Latin headwords on stdin: each word, the persons and
# tenses, participles and gerunds of a verb on the stem of its infinitive
# (amare, monere, regere, audire), and the cases of a noun or adjective on the
# stem its ending leaves (rosa, dominus, templum, civis, rex). Nothing here
# knows a word's declension or conjugation, so most candidates are no word:
# the recogniser's latin word list keeps the real ones.
latin_forms() {
  awk 'BEGIN {
         n1 = split("o as at amus atis ant abam abas abat abamus abant abo abis abit abunt avi avit " \
                    "avimus averunt atus ata atum ati atae atos atas ando ans antes antis em es et emus " \
                    "ent a ate are aret arent asse", v1, " ")
         n2 = split("eo es et emus etis ent ebam ebat ebant ebo ebit ui uit uerunt itus ita itum ens " \
                    "entes endo ere eat eant eret o is it imus itis unt am erunt us a um at ant io iunt " \
                    "iens", v2, " ")
         n4 = split("io is it imus itis iunt iebam iebat iebant ivi ivit iverunt itus ita itum iens " \
                    "iendo ire iat iant iret", v4, " ")
         nn = split("a ae am arum is as us i o um orum os es em ibus e", nc, " ")
         ne = split("us um a is es er o as x", ends, " ")
       }
       { print
         w = $0; L = length(w)
         if (w ~ /are$/) for (i = 1; i <= n1; i++) print substr(w, 1, L - 3) v1[i]
         else if (w ~ /ere$/) for (i = 1; i <= n2; i++) print substr(w, 1, L - 3) v2[i]
         else if (w ~ /ire$/) for (i = 1; i <= n4; i++) print substr(w, 1, L - 3) v4[i]
         for (e = 1; e <= ne; e++) {
           k = length(ends[e])
           if (L <= k + 1 || substr(w, L - k + 1) != ends[e]) continue
           for (i = 1; i <= nn; i++) print substr(w, 1, L - k) nc[i]
         }
       }'
}

# Candidate forms of the Finnish base words on stdin: each word, with the
# plural, the cases and the commonest possessives of a noun, and, for a verb
# in its infinitive (sanoa, juoda), the persons of the present and the past,
# the participles and the commonest moods on its stem. Every vowel of their
# harmony is tried; voikko keeps the right ones. Consonant gradation is not
# made (KUKKA gives no KUKAN), so those forms are missing.
finnish_forms() {
  local -x LC_ALL=C.UTF-8
  awk 'BEGIN {
         n = split("t n a ä ta tä ssa ssä sta stä lla llä lta ltä lle ksi na nä ni si mme nne nsa nsä " \
                   "en in ja jä ia iä issa issä ista istä illa illä ilta iltä ille iksi ina inä ihin hin", noun, " ")
         m = split("n t mme tte vat vät i in it imme itte ivat ivät nut nyt neet ttu tty ttiin taan tään " \
                   "tiin minen ma mä maan mään va vä ko kö kaa kää", verb, " ")
       }
       { print
         for (i = 1; i <= n; i++) print $0 noun[i]
         # The stem: the infinitive less its a or ä (sanoa, puhua), or less
         # da or dä (juoda, syödä). awk counts bytes, and ä is two of them.
         stem = ""
         if ($0 ~ /(oa|ua|ea|ia|aa)$/) stem = substr($0, 1, length($0) - 1)
         else if ($0 ~ /(yä|ää|eä|iä|öä)$/) stem = substr($0, 1, length($0) - 2)
         else if ($0 ~ /da$/) stem = substr($0, 1, length($0) - 2)
         else if ($0 ~ /dä$/) stem = substr($0, 1, length($0) - 3)
         if (stem == "") next
         for (i = 1; i <= m; i++) print stem verb[i]
         # The third person lengthens the stem vowel (sanoo).
         if (stem ~ /[aeiouy]$/) print stem substr(stem, length(stem), 1)
       }'
}

# Candidate forms of the Turkish base words on stdin: each word, and each
# word with the plural, the cases, the possessives, the commonest tenses and
# persons, in every vowel of their harmony (hunspell keeps the right ones).
# The endings after a vowel take their buffer letter (arabaya, arabası); a
# final p, ç, t, k softens before a vowel (kitabı).
turkish_forms() {
  local -x LC_ALL=C.UTF-8
  awk 'BEGIN {
         split("ler lar leri ları lere lara lerde larda de da te ta den dan ten tan li lı lu lü " \
               "di dı du dü ti tı tu tü dim dım dum düm tim tım tum tüm din dın dun dün dik dık duk dük " \
               "tik tık tuk tük diler dılar dular düler miş mış muş müş me ma mek mak sin sın sun sün " \
               "meli malı", any, " ")
         split("i ı u ü e a in ın un ün im ım um üm imiz ımız umuz ümüz iniz ınız unuz ünüz le la " \
               "iyor ıyor uyor üyor ecek acak er ar ir ır ur ür eyim ayım en an", after_consonant, " ")
         split("yi yı yu yü ye ya nin nın nun nün m n si sı su sü miz mız muz müz niz nız nuz nüz " \
               "yle yla yor yecek yacak r yen yan", after_vowel, " ")
       }
       { print
         for (i in any) print $0 any[i]
         if ($0 ~ /(a|e|ı|i|o|ö|u|ü)$/) {
           for (i in after_vowel) print $0 after_vowel[i]
           next
         }
         soft = $0
         if (!(sub(/p$/, "b", soft) || sub(/ç$/, "c", soft) || sub(/t$/, "d", soft) || sub(/k$/, "ğ", soft))) soft = ""
         for (i in after_consonant) {
           print $0 after_consonant[i]
           if (soft != "") print soft after_consonant[i]
         } }'
}

build_language() {
  local lang=$1 sd=/usr/share/dict hs=/usr/share/hunspell dd=/usr/share/dictd
  case $lang in
    english)
      # Sizes up to 60 are the words a player accepts; size 70 is mostly rare,
      # technical, dialect and archaic words, and its good ones are in the
      # additions list. American and British spellings both count, as do
      # their near-equal variants. Proper names, abbreviations, contractions,
      # upper-case words and roman numerals live in other files and stay out.
      local files=() size cat
      for cat in english american british variant_1 british_variant_1; do
        for size in 10 20 35 40 50 55 60; do
          [[ -f $sd/scowl/$cat-words.$size ]] && files+=("$sd/scowl/$cat-words.$size")
        done
      done
      ((${#files[@]})) || { echo "no scowl word lists in $sd/scowl" >&2; return 1; }
      local utf=() f
      for f in "${files[@]}"; do
        f=$(utf8_of "$f" ISO-8859-1)
        utf+=("$f")
      done
      build english $(english_wide_sources) "${utf[@]}"
      ;;
    french)
      local fr
      fr=$(utf8_of $sd/french ISO-8859-1)
      french_known_words "$fr" "$work/french.txt"
      # The other entries of 4 to 7 letters that the recogniser's word list
      # writes (forms of rarer verbs among them) are the wide lists.
      LC_ALL=C.UTF-8 grep -E '^[[:lower:]]{4,7}$' "$fr" >"$work/french-forms.txt" || true
      written_wide "$work/french-forms.txt" fra "$work/french-wide.txt"
      build_wide french "$work/french.txt" "$work/french-wide.txt"
      ;;
    german)
      # German capitalises its nouns, so capitalised entries stay, but not
      # those that English or French lists hold as names (Thomas, Haifa) and
      # the German list never declines as a noun; the additions list keeps
      # the real nouns among them.
      local names=() f
      for f in $sd/scowl/*-proper-names.* $sd/scowl/*-upper.*; do names+=(--names "$(utf8_of "$f" ISO-8859-1)"); done
      names+=(--names "$(utf8_of $sd/french ISO-8859-1)")
      build_list german $sd/ngerman ISO-8859-1 --keep-capitalised --two-letter-umlauts "${names[@]}"
      ;;
    italian)
      # The list as Debian ships it; the forms of 4 to 7 letters of the
      # hunspell dictionary that the recogniser's word list writes are the
      # wide lists.
      unmunch $hs/it_IT.dic $hs/it_IT.aff 2>/dev/null | LC_ALL=C.UTF-8 grep -E '^[[:lower:]]{4,7}$' \
        >"$work/italian-forms.txt" || true
      written_wide "$work/italian-forms.txt" ita "$work/italian-wide.txt"
      local it
      it=$(utf8_of $sd/italian ISO-8859-1)
      build_wide italian "$it" "$work/italian-wide.txt"
      ;;
    spanish)
      spanish_forms "$work/spanish.txt"
      # Every form of the dictionary that the recogniser's word list writes
      # (enclitic forms and rare tenses among them: DIMELO, HABLASE) makes the
      # wide lists.
      # Those of 3 letters are left out: abbreviations and pieces crowd there.
      unmunch /usr/share/hunspell/es_ES.dic /usr/share/hunspell/es_ES.aff 2>/dev/null |
        LC_ALL=C.UTF-8 grep -E '^[[:lower:]]{4,7}$' >"$work/spanish-forms.txt" || true
      written_wide "$work/spanish-forms.txt" spa "$work/spanish-wide.txt"
      build_wide spanish "$work/spanish.txt" "$work/spanish-wide.txt"
      ;;
    dutch)
      # Every form of every word, with many rare compounds and abbreviations
      # (HTTP, BTW): see written_forms.
      written_forms nl "$(utf8_of $sd/dutch ISO-8859-1)" '[aeiouy]' "$work/dutch.txt" \
        /usr/share/dasher/training_dutch_NL.txt "" $dd/freedict-nld-eng.index $dd/freedict-eng-nld.dict.dz
      written_wide "$work/written-known.txt" nld "$work/dutch-wide.txt"
      build_wide dutch "$work/dutch.txt" "$work/dutch-wide.txt"
      ;;
    polish)
      # Every form of every word, most of them rare, technical or foreign
      # (ALUNOM, FYRGOL), and abbreviations (ABP, DPI). A form stays when its
      # base word is in the plain text, or in both the thesaurus and the
      # Polish-English dictionary.
      local pl th=/usr/share/mythes/th_pl_PL_v2.dat text=/usr/share/dasher/training_polish_PL.txt
      pl=$(utf8_of $sd/polish ISO-8859-2)
      small_words <"$text" >"$work/polish-text.txt"
      base_words pl_PL <"$work/polish-text.txt" >"$work/polish-bases.txt"
      iconv -f ISO-8859-2 -t UTF-8 $th | sed -n '2,$ { /^(/!s/|.*//p }' | small_words |
        base_words pl_PL >"$work/polish-thesaurus.txt"
      cut -f1 $dd/freedict-pol-eng.index | small_words | base_words pl_PL >"$work/polish-dictionary.txt"
      LC_ALL=C comm -12 "$work/polish-thesaurus.txt" "$work/polish-dictionary.txt" >>"$work/polish-bases.txt"
      LC_ALL=C sort -u -o "$work/polish-bases.txt" "$work/polish-bases.txt"
      known_forms pl_PL "$pl" "$work/polish-bases.txt" "$work/polish-text.txt" '[aeiouyąęó]' "$work/polish.txt"
      # The other forms of the list that the recogniser's word list writes,
      # with a vowel, make the wide lists; those of 3 letters are left out,
      # abbreviations crowding there (ABP, BLN).
      LC_ALL=C.UTF-8 grep -E '^[[:lower:]]{4,7}$' "$pl" | LC_ALL=C.UTF-8 grep '[aeiouyąęó]' >"$work/polish-forms.txt" || true
      written_wide "$work/polish-forms.txt" pol "$work/polish-wide.txt"
      build_wide polish "$work/polish.txt" "$work/polish-wide.txt"
      ;;
    norwegian)
      # Every form of every word, with countless rare compounds, technical
      # and dialect forms (HUTR, LAUVA, BAAK). Debian ships no norwegian text,
      # and hunspell's stems give nearly every form some base word (KIST of
      # KISE, BEDA of BEDE), so the base words must be sure ones: the entries
      # that both the thesaurus and the english-norwegian dictionary (its
      # translations) write, and their own base words. A form of one of them
      # stays; a form of up to three letters must itself be such an entry or
      # an inflection; a form without a vowel goes, and so do, unless a source
      # writes them, the imperatives that end in two consonants (BEDR, KOPL,
      # FARG: correct, and nobody writes them) and the optional forms in -a
      # (BOKA beside BOKEN, KASTA beside KASTET).
      local no th=/usr/share/mythes/th_nb_NO_v2.dat
      no=$(utf8_of $sd/bokmaal ISO-8859-1)
      iconv -f ISO-8859-1 -t UTF-8 $th | sed -n '2,$ { /^(/!s/|.*//p }' | small_words >"$work/norwegian-thesaurus.txt"
      zcat -f $dd/freedict-eng-nor.dict.dz |
        awk '/ \/.*\/( <[^>]*>)*$/ || / \/\/.*\/\/( <[^>]*>)*$/ { in_entries = 1; next } in_entries' |
        sed 's/^[0-9]*\. //' | small_words >"$work/norwegian-dictionary.txt"
      LC_ALL=C comm -12 "$work/norwegian-thesaurus.txt" "$work/norwegian-dictionary.txt" >"$work/norwegian-sure.txt"
      { cat "$work/norwegian-sure.txt"; base_words nb_NO <"$work/norwegian-sure.txt"; } | LC_ALL=C sort -u \
        >"$work/norwegian-bases.txt"
      known_forms nb_NO "$no" "$work/norwegian-bases.txt" "$work/norwegian-sure.txt" '[aeiouyæøå]' \
        "$work/norwegian-known.txt"
      cat "$work/norwegian-thesaurus.txt" "$work/norwegian-dictionary.txt" | LC_ALL=C sort -u \
        >"$work/norwegian-written.txt"
      # Even so most rare forms pass, so an entry of four letters or more must
      # be written as it stands: in the english-norwegian dictionary, in both
      # the thesaurus and the nynorsk-bokmål dictionary, or in the plain
      # danish text, bokmål sharing its spelling with danish in most common
      # words (HUS, KOMME, SKOVEN is no bokmål, SKOGEN no danish).
      zcat -f $dd/freedict-nno-nob.dict.dz | sed -n '/^Norwegian Nynorsk-Norwegian Bokmål FreeDict Dictionary ver/,$p' |
        sed 1d | small_words | LC_ALL=C comm -12 - "$work/norwegian-thesaurus.txt" >"$work/norwegian-seen.txt"
      small_words </usr/share/dasher/training_danish_DK.txt >>"$work/norwegian-seen.txt"
      cat "$work/norwegian-dictionary.txt" >>"$work/norwegian-seen.txt"
      LC_ALL=C sort -u -o "$work/norwegian-seen.txt" "$work/norwegian-seen.txt"
      awk 'FILENAME == ARGV[1] { written[$0] = 1; next }
           FILENAME == ARGV[2] { form[$0] = 1; next }
           $0 ~ /[^aeiouyæøå][^aeiouyæøå]$/ && (($0 "e") in form) && !($0 in written) { next }
           $0 ~ /a$/ && !($0 in written) { next }
           { print }' "$work/norwegian-written.txt" "$work/norwegian-known.txt" - <"$work/norwegian-known.txt" |
        awk 'NR == FNR { seen[$0] = 1; next } length($0) <= 3 || ($0 in seen)' "$work/norwegian-seen.txt" - \
        >"$work/norwegian.txt"
      # The known forms the recogniser's word list writes are real ones too
      # (BOKA among them): the wide lists.
      written_wide "$work/norwegian-known.txt" nor "$work/norwegian-wide.txt"
      build_wide norwegian "$work/norwegian.txt" "$work/norwegian-wide.txt"
      ;;
    swedish)
      # Every form of every word, with rare ones by the thousand and the
      # genitives of nouns (HUDS, MURS): see written_forms, with the swedish
      # text and dictionaries (the thesaurus, as in danish, is mostly rare
      # synonyms).
      written_forms sv_SE "$(utf8_of $sd/swedish ISO-8859-1)" '[aeiouyåäö]' "$work/swedish.txt" \
        /usr/share/dasher/training_swedish_SE.txt "" $dd/freedict-swe-eng.index $dd/freedict-eng-swe.dict.dz
      written_wide "$work/written-known.txt" swe "$work/swedish-wide.txt"
      build_wide swedish "$work/swedish.txt" "$work/swedish-wide.txt"
      ;;
    danish)
      # Every form of every word, many of them rare: see written_forms. The
      # danish thesaurus is left out: its synonyms are mostly rare and
      # archaic words (AEGTEVI, AVNBOEG, LATYRUS).
      written_forms da_DK "$(utf8_of $sd/danish ISO-8859-1)" '[aeiouyæøå]' "$work/danish.txt" \
        /usr/share/dasher/training_danish_DK.txt "" $dd/freedict-dan-eng.index $dd/freedict-eng-dan.dict.dz
      written_wide "$work/written-known.txt" dan "$work/danish-wide.txt"
      build_wide danish "$work/danish.txt" "$work/danish-wide.txt"
      ;;
    african)
      # Every form of the hunspell dictionary, with abbreviations (VGL, HFST)
      # and thousands of rare words, and Debian ships no afrikaans text; its
      # dictionaries (afrikaans-english, -german) are small, and hunspell's
      # afrikaans stems hardly ever name a base word (HUISE is its own). A
      # form stays when the recogniser's word list writes it as it stands: a
      # word people write (HERSTEL, HEUWELS, KRITIES). An entry without a
      # vowel goes.
      expand_hunspell $hs/af_ZA.dic $hs/af_ZA.aff "$work/african-forms.txt"
      ocr_words afr "$work/african-ocr.txt"
      LC_ALL=C.UTF-8 grep -E '^[[:lower:]]{1,7}$' "$work/african-forms.txt" | LC_ALL=C sort -u |
        LC_ALL=C comm -12 - "$work/african-ocr.txt" |
        LC_ALL=C.UTF-8 grep -i '[aeiouyêëéèôöûüîï]' >"$work/african.txt"
      [[ -s $work/african.txt ]] || { echo "no afrikaans form is in the recogniser's word list" >&2; return 1; }
      stem_lists=("$work/african.txt")
      build african "$work/african.txt"
      ;;
    czech)
      # Every form of every word of the hunspell dictionary, many of them
      # rare or technical. A form is known when its base word is in the plain
      # text (the thesaurus, tried too, brings in as many rare words as good
      # ones); an entry without a vowel nor a syllabic R or L (VLK, TRH) is
      # an abbreviation. A known form is a common word when people write it:
      # the plain text or the recogniser's word list have it as it stands. The
      # other known forms (vocatives, rare cases: BABICKO, HROBUM) are real
      # words a player may find, but the opponent should not: the wide lists
      # (a judge takes three in four of them for words).
      local text=/usr/share/dasher/training_czech_CS.txt
      expand_hunspell $hs/cs_CZ.dic $hs/cs_CZ.aff "$work/czech-forms.txt"
      small_words <"$text" >"$work/czech-text.txt"
      base_words cs_CZ <"$work/czech-text.txt" >"$work/czech-bases.txt"
      known_forms cs_CZ "$work/czech-forms.txt" "$work/czech-bases.txt" "$work/czech-text.txt" \
        '[aeiouyáéěíóúůýrl]' "$work/czech-known.txt"
      ocr_words ces "$work/czech-ocr.txt"
      LC_ALL=C sort -u "$work/czech-ocr.txt" "$work/czech-text.txt" >"$work/czech-written.txt"
      split_written "$work/czech-known.txt" "$work/czech-written.txt" "$work/czech.txt" "$work/czech-wide.txt"
      build_wide czech "$work/czech.txt" "$work/czech-wide.txt"
      ;;
    greek)
      # The dictionary lists every form as a word of its own (no affixes, so
      # hunspell reads no base words in it), most of them rare or learned.
      # A form stays when a general source writes it: the Greek-English
      # dictionary's headwords, the English-Greek dictionary's translations,
      # or the plain text.
      local el text=/usr/share/dasher/training_greek_GR.txt
      el=$(utf8_of $hs/el_GR.dic "$(aff_encoding $hs/el_GR.aff)")
      {
        cut -f1 $dd/freedict-ell-eng.index
        # The translations: the lines of the entries that are not headwords.
        zcat -f $dd/freedict-eng-ell.dict.dz | awk '/ \/.*\/$/ { in_entries = 1; next } in_entries'
        cat "$text"
      } | small_words >"$work/greek-known.txt"
      # Its first line is the count of entries.
      tail -n +2 "$el" | sed 's#/.*##' | LC_ALL=C sort -u >"$work/greek-forms.txt"
      LC_ALL=C comm -12 "$work/greek-forms.txt" "$work/greek-known.txt" >"$work/greek.txt"
      # The forms the recogniser's word list writes are the wide lists.
      written_wide "$work/greek-forms.txt" ell "$work/greek-wide.txt"
      build_wide greek "$work/greek.txt" "$work/greek-wide.txt" --script greek
      ;;
    turkish)
      # The dictionary holds stems, and its forms multiply without end under
      # the suffixes (unmunch cannot expand it). The words are the base words
      # of the plain text and of the Turkish-English, Turkish-German and
      # English-Turkish dictionaries, each with the common endings of nouns
      # and verbs that hunspell accepts on it (EVLER, GELDI, KITABI), and the
      # text's own words. An entry of up to three letters must occur in the
      # text (the stems hold rare ones: ECE, LIM, GAK).
      local text=/usr/share/dasher/training_turkish_TR.txt
      small_words <"$text" >"$work/turkish-text.txt"
      {
        cat "$work/turkish-text.txt"
        cut -f1 $dd/freedict-tur-eng.index $dd/freedict-tur-deu.index
        # The translations: the lines of the entries that are not headwords
        # ("ab /ˈab/"), less their labels ("(bot.)").
        zcat -f $dd/freedict-eng-tur.dict.dz | awk '/ \/.*\/$/ { in_entries = 1; next } in_entries' |
          sed 's/([^)]*)//g'
      } | small_words | base_words tr_TR >"$work/turkish-bases.txt"
      local -x LC_ALL=C.UTF-8
      turkish_forms <"$work/turkish-bases.txt" | cat - "$work/turkish-text.txt" | grep -E '^[[:lower:]]{1,7}$' |
        hunspell -d $hs/tr_TR -G -i utf-8 2>/dev/null | LC_ALL=C sort -u >"$work/turkish-forms.txt"
      {
        grep -aE '^.{4,}$' "$work/turkish-forms.txt" || true
        grep -aE '^.{1,3}$' "$work/turkish-forms.txt" | grep -axFf "$work/turkish-text.txt" || true
      } | LC_ALL=C sort -u >"$work/turkish-known.txt"
      # A known form is a common word when the plain text or the recogniser's
      # word list writes it as it stands. The others of 6 and 7 letters (real
      # forms of real words in two cases of three: BALDIZ, ZABITAM) go to the
      # wide lists, while the shorter ones are mostly rare stems with a suffix
      # (ACUR, SEZU).
      ocr_words tur "$work/turkish-ocr.txt"
      LC_ALL=C sort -u "$work/turkish-ocr.txt" "$work/turkish-text.txt" >"$work/turkish-written.txt"
      split_written "$work/turkish-known.txt" "$work/turkish-written.txt" "$work/turkish.txt" "$work/turkish-unwritten.txt"
      grep -aE '^.{6,7}$' "$work/turkish-unwritten.txt" >"$work/turkish-wide.txt" || true
      build_wide turkish "$work/turkish.txt" "$work/turkish-wide.txt"
      ;;
    japanese)
      japanese_words "$work/japanese.txt"
      build japanese --script kana "$work/japanese.txt"
      ;;
    finnish)
      # Debian has no Finnish word list as such, and its spelling checker
      # (voikko) analyses a word but lists no forms. The base words are the
      # headwords of the Finnish-to-other dictionaries and the words of the
      # plain text; each with the common endings of nouns and verbs
      # (finnish_forms) becomes a form when voikko accepts it (TALOT, KISSAN,
      # SANOI), as do the text's own words.
      local text=/usr/share/dasher/training_finnish_FI.txt to
      {
        for to in eng swe deu ell bul; do dictd_headwords $dd/freedict-fin-$to.index; done
        cat "$text"
      } | small_words | voikkospell | sed -n 's/^C: //p' | LC_ALL=C sort -u >"$work/finnish-bases.txt"
      [[ -s $work/finnish-bases.txt ]] || { echo "voikko accepts no finnish word" >&2; return 1; }
      finnish_forms <"$work/finnish-bases.txt" | grep -aE '^[[:lower:]]{3,7}$' | voikkospell |
        sed -n 's/^C: //p' | LC_ALL=C sort -u >"$work/finnish.txt"
      # The words of the recogniser's word list that voikko accepts are the
      # wide lists: the forms the endings above do not make (consonant
      # gradation: KUKAN, PADAN).
      ocr_words fin "$work/finnish-ocr.txt"
      LC_ALL=C.UTF-8 grep -aE '^[[:lower:]]{3,7}$' "$work/finnish-ocr.txt" | voikkospell | sed -n 's/^C: //p' |
        LC_ALL=C sort -u >"$work/finnish-wide.txt"
      build_wide finnish "$work/finnish.txt" "$work/finnish-wide.txt"
      ;;
    latin)
      # The headwords of the latin dictionaries: base forms and the principal
      # parts they list (AMO, AMAVI), with no other forms, Debian having no
      # latin word list or hunspell dictionary to inflect from. The forms of
      # those words that the recogniser's latin word list writes (AMAT, ERAT,
      # MATREM) are the wide lists.
      { dictd_headwords $dd/freedict-lat-eng.index; dictd_headwords $dd/freedict-lat-deu.index; } \
        >"$work/latin.txt"
      ocr_words lat "$work/latin-ocr.txt"
      grep -E '^[a-z]+$' "$work/latin.txt" | latin_forms | grep -E '^[a-z]{3,7}$' | LC_ALL=C sort -u |
        LC_ALL=C comm -12 - "$work/latin-ocr.txt" >"$work/latin-wide.txt"
      build_wide latin "$work/latin.txt" "$work/latin-wide.txt"
      ;;
    *) echo "unknown language $lang" >&2; return 1 ;;
  esac
}

if [[ ${1:-} == --no-exclude ]]; then
  use_exclusions=0
  shift
fi
(($# >= 2)) || usage
datadir=${!#}
langs=()
for a in "${@:1:$#-1}"; do
  if [[ $a == all ]]; then
    langs+=("${all_languages[@]}")
  elif packages_for "$a" >/dev/null; then
    langs+=("$a")
  else
    echo "languages.sh: unknown language \"$a\"" >&2
    usage
  fi
done
[[ -x $dict ]] || die "glimmo-dict not found at $dict (build it, or set GLIMMO_DICT)"
mkdir -p "$datadir" || die "cannot create $datadir"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
declare -A done_langs=()
for lang in "${langs[@]}"; do
  [[ -z ${done_langs[$lang]:-} ]] || continue
  done_langs[$lang]=1
  echo "== $lang"
  # A subshell of its own keeps "set -e" in force inside it (an "if" would
  # switch it off) and lets one language fail without ending the others.
  set +e
  (
    set -e
    # shellcheck disable=SC2046
    ensure_packages $(packages_for "$lang")
    build_language "$lang"
    checks=()
    if ((use_exclusions)); then
      probes=$repo/tools/dict/probes/$lang.txt
      if [[ -f $probes ]]; then
        checks+=(--probes "$probes")
      else
        echo "languages.sh: warning: no probe list $probes" >&2
      fi
      common=$repo/tools/dict/samples/common-$lang.txt
      [[ ! -f $common ]] || checks+=(--common "$common")
      absent=$repo/tools/dict/samples/common-$lang-absent.txt
      [[ ! -f $common || ! -f $absent ]] || checks+=(--common-absent "$absent")
    fi
    "$dict" check "${checks[@]}" "$datadir/$lang"
  )
  status=$?
  set -e
  if ((status != 0)); then
    echo "languages.sh: $lang was not built" >&2
    failed+=("$lang")
  fi
done

if ((${#failed[@]})); then
  echo "languages.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "languages.sh: built ${#done_langs[@]} language(s) into $datadir"
