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
# whose base word it is (hunspell's stems); an entry with * is a pattern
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
    english) echo scowl ;;
    french) echo wfrench hunspell hunspell-fr mythes-fr dict-freedict-fra-eng dict-freedict-eng-fra dasher-data ;;
    german) echo wngerman scowl wfrench ;;
    italian) echo witalian hunspell hunspell-it ;;
    spanish) echo wspanish hunspell hunspell-es ;;
    dutch) echo wdutch hunspell hunspell-nl ;;
    polish) echo wpolish hunspell hunspell-pl mythes-pl dict-freedict-pol-eng dasher-data ;;
    norwegian) echo wnorwegian hunspell hunspell-no ;;
    swedish) echo wswedish hunspell hunspell-sv ;;
    danish) echo wdanish hunspell hunspell-da ;;
    african) echo hunspell-af hunspell-tools hunspell ;;
    czech) echo hunspell-cs hunspell-tools hunspell ;;
    greek) echo hunspell-el hunspell dict-freedict-ell-eng dict-freedict-eng-ell dasher-data ;;
    turkish) echo hunspell-tr hunspell ;;
    japanese) echo edict ;;
    finnish) echo dict-freedict-fin-eng dict-freedict-fin-swe dict-freedict-fin-deu dict-freedict-fin-ell dict-freedict-fin-bul ;;
    latin) echo dict-freedict-lat-eng dict-freedict-lat-deu ;;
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
    for more in "$exclude_dir/$name"-*.txt; do
      [[ ! -f $more ]] || exclude+=(--exclude "$more")
    done
    [[ ! -f $include_dir/$name.txt ]] || exclude+=(--include "$include_dir/$name.txt")
    if stems_dictionary "$name" >/dev/null && ((${#stem_lists[@]})); then
      hunspell_stems "$name" "$work/$name-stems.txt"
      exclude+=(--stems "$work/$name-stems.txt")
    fi
  fi
  "$dict" build --out "$datadir" "${exclude[@]}" "$name" "$@"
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
  tr -s '[:space:][:punct:]' '\n' | grep -E '^[[:lower:]]+$' | LC_ALL=C sort -u || true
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
      build english "${utf[@]}"
      ;;
    french)
      local fr
      fr=$(utf8_of $sd/french ISO-8859-1)
      french_known_words "$fr" "$work/french.txt"
      build french "$work/french.txt"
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
    italian) build_list italian $sd/italian ISO-8859-1 ;;
    spanish) build_list spanish $sd/spanish ISO-8859-1 ;;
    dutch) build_list dutch $sd/dutch ISO-8859-1 ;;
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
      stem_lists=("$work/polish.txt")
      build polish "$work/polish.txt"
      ;;
    norwegian) build_list norwegian $sd/bokmaal ISO-8859-1 ;;
    swedish) build_list swedish $sd/swedish ISO-8859-1 ;;
    danish) build_list danish $sd/danish ISO-8859-1 ;;
    african)
      expand_hunspell $hs/af_ZA.dic $hs/af_ZA.aff "$work/african.txt"
      stem_lists=("$work/african.txt")
      build african "$work/african.txt"
      ;;
    czech)
      expand_hunspell $hs/cs_CZ.dic $hs/cs_CZ.aff "$work/czech.txt"
      stem_lists=("$work/czech.txt")
      build czech "$work/czech.txt"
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
      tail -n +2 "$el" | sed 's#/.*##' | LC_ALL=C sort -u | LC_ALL=C comm -12 - "$work/greek-known.txt" >"$work/greek.txt"
      stem_lists=("$work/greek.txt")
      build greek --script greek "$work/greek.txt"
      ;;
    turkish)
      # Turkish forms multiply without end under its suffixes: the stems alone.
      build_list turkish $hs/tr_TR.dic "$(aff_encoding $hs/tr_TR.aff)"
      ;;
    japanese)
      japanese_words "$work/japanese.txt"
      build japanese --script kana "$work/japanese.txt"
      ;;
    finnish)
      # Debian has no Finnish word list as such: the headwords of the
      # Finnish-to-other dictionaries stand in (lemmas only, no inflections).
      local to
      for to in eng swe deu ell bul; do dictd_headwords $dd/freedict-fin-$to.index; done >"$work/finnish.txt"
      build finnish "$work/finnish.txt"
      ;;
    latin)
      { dictd_headwords $dd/freedict-lat-eng.index; dictd_headwords $dd/freedict-lat-deu.index; } \
        >"$work/latin.txt"
      build latin "$work/latin.txt"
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
