// The glimmo-dict command line.
#include "glimmo_dict.h"
#include "wide.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace glimmo::dict {

namespace {

// RunCli prints this for help, and usage mistakes print it after their own message. Build and
// Check parse their options by hand, so an option added or changed there has to be changed in this
// text as well.
constexpr const char* kUsage =
    "usage:\n"
    "  glimmo-dict build [--keep-capitalised] [--two-letter-umlauts] [--script any|latin|greek|kana]\n"
    "                    [--out DATADIR] [--exclude FILE]... [--include FILE]... [--names FILE]...\n"
    "                    [--stems FILE]... [--exclude-entries FILE]... [--list-excluded FILE]\n"
    "                    [--wide FILE]... [--wide-exclude FILE]... [--wide-keep FILE]...\n"
    "                    NAME WORDLIST...\n"
    "      writes DATADIR/NAME/ (DATADIR defaults to \"data\") from UTF-8 word lists,\n"
    "      one entry per line (\"-\" reads standard input); the words of each\n"
    "      --exclude list (one a line, folded like the words, # for comments) are left out,\n"
    "      those of each --include list (the same form) are added; an excluded word takes\n"
    "      every form whose base word it is by a --stems list (\"FORM BASE\" a line, as\n"
    "      hunspell -s prints), and an excluded entry with * is a pattern (KURW* is every\n"
    "      word that starts with KURW); an --exclude-entries list takes only the words it\n"
    "      names, whatever the stems; --list-excluded writes the words excluded;\n"
    "      a capitalised entry\n"
    "      found capitalised in a --names list is left out unless the word lists\n"
    "      also hold it declined like a German noun; --two-letter-umlauts folds\n"
    "      \u00c4 \u00d6 \u00dc to AE OE UE (german always does); danish and norwegian\n"
    "      spell \u00c6 \u00d8 \u00c5 AE OE AA, greek \u03bf\u03c5 OU; the words of the --wide lists\n"
    "      that the built lists lack, less the --wide-exclude lists' and the --exclude lists'\n"
    "      (but those also given as --wide-keep: rare words, real ones, the wide lists keep),\n"
    "      go to NAME/3.more .. 7.more, the wide lists (without --wide none is left)\n"
    "  glimmo-dict check [--probes FILE] [--common FILE [--common-absent FILE]] FOLDER\n"
    "      lists every fault of a language folder as FILE:LINE: problem\n"
    "      (line 0 stands for the file as a whole); a word a --probes list (words and\n"
    "      patterns, as in an exclusion list) finds, and a word of a --common list the\n"
    "      folder lacks and the --common-absent list does not name, are faults too;\n"
    "      the wide lists are checked as well, and probed alike\n";

// Serves only the warning in Build: a name that is not here still builds. The comparison is exact,
// so "German" counts as unknown. The warning spells out the number 17, which has to change along
// with the list.
constexpr const char* kLanguages[] = {"african",   "czech",  "english", "french",  "italian", "japanese",
                                      "norwegian", "polish", "german",  "spanish", "dutch",   "finnish",
                                      "greek",     "latin",  "turkish", "swedish", "danish"};

// Slot 0 of the array holds the shortest length, hence the shift by kMinLength. Each pair ends in
// a space, which also parts the last pair from the total: counts of 10 and 20 for lengths 3 and 4
// read "3:10 4:20 total 30" if there are no others.
std::string CountsText(const std::array<std::size_t, kLengthCount>& counts) {
  std::string s;
  std::size_t total = 0;
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    std::size_t c = counts[n - kMinLength];
    s += std::to_string(n) + ":" + std::to_string(c) + " ";
    total += c;
  }
  return s + "total " + std::to_string(total);
}

// Name lists are large outside lists (another language's word list will do):
// only their capitalised entries count, and what does not fold to a game word
// is no name a game word could be, and is passed over.
std::vector<std::string> ReadNameFiles(const std::vector<std::string>& files, TFoldOptions options) {
  // The options are a copy, so the caller's folding stays as it was. Capitalised entries have to
  // come back as Kept here, since the test below takes nothing else, and any script is allowed
  // because the list may belong to another language.
  options.KeepCapitalised = true;
  options.Script = TScript::Any;
  std::vector<std::string> names;
  for (const std::string& f : files) {
    std::error_code ec;
    // Some platforms open a folder as a stream and fail only at the first read, so it is ruled out
    // first with a clear message. With the error code a missing path does not throw here; it falls
    // through to the failed open below.
    if (std::filesystem::is_directory(f, ec)) throw std::runtime_error(f + ": is a folder, not a name list");
    std::ifstream in(f, std::ios::binary);
    if (!in) throw std::runtime_error(f + ": cannot open: " + std::strerror(errno));
    std::string line;
    while (std::getline(in, line)) {
      // The file is open in binary mode and getline takes off only the newline, so the carriage
      // return of a Windows line end would otherwise stay in the entry.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      TFoldResult r = FoldEntry(line, options);
      if (r.Reason == TDropReason::Kept && r.Capitalised) names.push_back(std::move(r.Word));
    }
    // getline stops in the same way at the end of the file and at a read error; only this test
    // tells a short list from a broken one.
    if (in.bad()) throw std::runtime_error(f + ": read error");
  }
  // unique drops only neighbours that are equal, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Returns 2 for a mistake on the command line, 1 when a list or an output file fails, and 0
// otherwise, warnings included. The order matters: additions come before exclusions, and the wide
// lists are worked out last because they depend on the finished common words.
int Build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TFoldOptions options;
  std::string dataDir = "data";
  std::vector<std::string> positional, excludeFiles, includeFiles, nameFiles, stemFiles, entryFiles, wideFiles,
      wideExcludeFiles, wideKeepFiles;
  std::string listExcluded;
  bool scriptGiven = false;
  // args[0] is the command word itself, which RunCli has already matched.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--keep-capitalised") {
      options.KeepCapitalised = true;
    } else if (a == "--two-letter-umlauts") {
      options.TwoLetterUmlauts = true;
    } else if (a == "--out" || a == "--script" || a == "--exclude" || a == "--include" || a == "--names" ||
               a == "--stems" || a == "--list-excluded" || a == "--exclude-entries" || a == "--wide" ||
               a == "--wide-exclude" || a == "--wide-keep") {
      if (i + 1 >= args.size()) {
        err << "glimmo-dict: " << a << " needs a value\n" << kUsage;
        return 2;
      }
      // The next argument is the value whatever it looks like, so "--out --names" names a folder
      // called "--names". The step of i keeps the value from being read again as an option or a
      // word list.
      const std::string& value = args[++i];
      if (a == "--out") {
        // A repeated --out, --script or --list-excluded replaces the earlier value, while the
        // options that take lists gather one file each time.
        dataDir = value;
      } else if (a == "--exclude") {
        excludeFiles.push_back(value);
      } else if (a == "--include") {
        includeFiles.push_back(value);
      } else if (a == "--names") {
        nameFiles.push_back(value);
      } else if (a == "--exclude-entries") {
        entryFiles.push_back(value);
      } else if (a == "--stems") {
        stemFiles.push_back(value);
      } else if (a == "--list-excluded") {
        listExcluded = value;
      } else if (a == "--wide") {
        wideFiles.push_back(value);
      } else if (a == "--wide-exclude") {
        wideExcludeFiles.push_back(value);
      } else if (a == "--wide-keep") {
        wideKeepFiles.push_back(value);
      } else if (auto s = ParseScript(value)) {
        // --script is the one option with a value not named in the branches above. A new option
        // with a value needs its own branch before this one, or its value would be parsed as a
        // script.
        options.Script = *s;
        scriptGiven = true;
      } else {
        err << "glimmo-dict: unknown script \"" << value << "\" (any, latin, greek or kana)\n";
        return 2;
      }
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      // A lone "-" does not get here: it is kept as a positional argument and stands for standard
      // input among the word lists.
      err << "glimmo-dict: unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      positional.push_back(a);
    }
  }
  // The first positional argument is the language name and the rest are word lists, so two are the
  // least that makes a build.
  if (positional.size() < 2) {
    err << "glimmo-dict: build needs a language name and at least one word list\n" << kUsage;
    return 2;
  }
  const std::string& name = positional[0];
  // The name becomes a folder below the data folder. An empty name or "." would write into the
  // data folder itself, and ".." or a slash would lead to some other place.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    err << "glimmo-dict: \"" << name << "\" is not a language folder name\n";
    return 2;
  }
  if (std::find(std::begin(kLanguages), std::end(kLanguages), name) == std::end(kLanguages))
    err << "glimmo-dict: warning: \"" << name << "\" is not one of the game's 17 language names\n";
  // The language's own folding, whatever the options add.
  const TFoldOptions own = FoldOptionsFor(name);
  // The option can switch the two-letter folding on but not off: german keeps it without the
  // option. NordicLetters has no option and comes from the language name alone.
  options.TwoLetterUmlauts = options.TwoLetterUmlauts || own.TwoLetterUmlauts;
  options.NordicLetters = own.NordicLetters;
  // The flag is needed because options.Script holds a value either way. With it, "--script any"
  // given for greek is kept instead of being replaced by the language's own script.
  if (!scriptGiven) options.Script = own.Script;

  try {
    // Read first: a faulty list stops the build before the long part.
    std::vector<TExclusionList> exclusions;
    // The last argument allows patterns with * and base words of any length. The --exclude lists
    // come first in the vector and the --exclude-entries lists after them, and the removal counts
    // below follow the same order.
    for (const std::string& f : excludeFiles) exclusions.push_back(ReadExclusionFile(f, options, true));
    for (const std::string& f : entryFiles) {
      exclusions.push_back(ReadExclusionFile(f, options, true));
      // ByEntry makes ExcludeWords skip the stems for this list, so an entry takes no inflected
      // forms with it. Patterns still work.
      exclusions.back().ByEntry = true;
    }
    std::vector<THandList> additions;
    for (const std::string& f : includeFiles) additions.push_back(ReadExclusionFile(f, options));
    // Exclusions run after additions, so a word on both sides would be added and taken out again
    // without notice; here it stops the build. Only listed words and patterns are compared, not
    // forms that the stems lead to.
    for (const THandList& a : additions)
      for (const TExclusionList& x : exclusions) CheckNoConflict(a, x);
    std::vector<TExclusionList> wideExclusions;
    for (const std::string& f : wideExcludeFiles) wideExclusions.push_back(ReadExclusionFile(f, options, true));
    // The stems get the same folding as the words, because forms and bases are looked up by their
    // folded spelling.
    TStems stems(options);
    for (const std::string& f : stemFiles) stems.AddFile(f);
    TWordListBuilder builder(options), wideBuilder(options);
    if (!nameFiles.empty()) {
      // The additions are real words: the name rule leaves them alone.
      std::vector<std::string> keep;
      // Each list is sorted in itself but the joined one is not, hence the sort that follows.
      for (const THandList& a : additions) keep.insert(keep.end(), a.Words.begin(), a.Words.end());
      std::sort(keep.begin(), keep.end());
      // Both builders get the same names and the same words to spare, so the name rule treats the
      // common and the wide sources alike.
      const std::vector<std::string> names = ReadNameFiles(nameFiles, options);
      builder.SetNames(names, keep);
      wideBuilder.SetNames(names, std::move(keep));
    }
    for (std::size_t i = 1; i < positional.size(); ++i) {
      if (positional[i] == "-") builder.AddStream(std::cin, "(standard input)");
      else builder.AddFile(positional[i]);
    }
    TLanguageWords words = builder.Finish();
    const std::size_t read = builder.EntriesRead();
    std::string drops;
    // Only reasons that dropped something are listed; if none did, the text stays empty and the
    // report says "none".
    for (int r = 1; r < static_cast<int>(TDropReason::Count); ++r) {
      std::size_t d = builder.Dropped(static_cast<TDropReason>(r));
      if (d)
        drops += std::string(drops.empty() ? "" : ", ") + DropReasonName(static_cast<TDropReason>(r)) + " " +
                 std::to_string(d);
    }
    // One count per addition list, in the order of the lists. A word that two lists share counts
    // for the first alone, since the second finds it already there.
    std::vector<std::size_t> added;
    for (const THandList& list : additions) added.push_back(AddWords(words, list));
    // One count per exclusion list, in the order of the lists. A word that several lists exclude
    // counts for the first one that takes it, as it is gone when the next list runs.
    std::vector<std::size_t> removed;
    std::vector<std::string> removedWords;
    for (const TExclusionList& list : exclusions)
      removed.push_back(ExcludeWords(words, list, stemFiles.empty() ? nullptr : &stems, &removedWords));
    if (!listExcluded.empty()) {
      // The words were gathered list by list and, within a list, length by length, so they are put
      // in one alphabetical order for the file.
      std::sort(removedWords.begin(), removedWords.end());
      std::ofstream list(listExcluded, std::ios::binary);
      for (const std::string& w : removedWords) list << w << "\n";
      // A stream that did not open stays in its failed state, so this one test covers both the
      // open and the writes. It throws before the language folder is written.
      if (!list.flush()) throw std::runtime_error(listExcluded + ": cannot write");
    }
    std::filesystem::path folder = std::filesystem::path(dataDir) / name;
    // The wide lists: their sources less every exclusion (the common lists' and their own) and less the
    // common lists' words.
    TLanguageWords wide;
    std::vector<std::size_t> wideRemoved;
    for (const std::string& f : wideFiles) wideBuilder.AddFile(f);
    if (!wideFiles.empty()) {
      wide = wideBuilder.Finish();
      // A list named by --wide-keep is skipped here, so its words leave the common lists but may
      // stay in the wide ones. The match is on the path text as given: "lists/rare.txt" and
      // "./lists/rare.txt" do not match.
      for (std::size_t i = 0; i < exclusions.size(); ++i)
        if (std::find(wideKeepFiles.begin(), wideKeepFiles.end(), exclusions[i].Source) == wideKeepFiles.end())
          ExcludeWords(wide, exclusions[i], stemFiles.empty() ? nullptr : &stems);
      for (const TExclusionList& list : wideExclusions)
        wideRemoved.push_back(ExcludeWords(wide, list, stemFiles.empty() ? nullptr : &stems));
      // Comes after all additions and exclusions, so a word of the finished common lists is not
      // repeated in the wide ones. A word held back by a --wide-keep list is no longer in words,
      // and so survives this step.
      SubtractWords(wide, words);
    }
    WriteLanguage(words, folder);
    // A build without --wide clears the wide lists of an earlier build, which would otherwise stay
    // beside common lists they were not made for.
    if (wideFiles.empty()) RemoveWideLists(folder);
    else WriteWideLists(wide, folder);

    // The braces set every slot to zero; the index is the length less kMinLength, as CountsText
    // expects.
    std::array<std::size_t, kLengthCount> counts{};
    for (int n = kMinLength; n <= kMaxLength; ++n) counts[n - kMinLength] = words.OfLength(n).size();
    out << folder.string() << ": " << CountsText(counts) << ", " << PairStarts(words).size() << " pairs, letters "
        << LetterRanking(words) << "\n";
    out << "  " << read << " entries read; dropped: " << (drops.empty() ? "none" : drops) << "\n";
    if (!stemFiles.empty()) out << "  base words known for " << stems.Forms() << " forms\n";
    for (std::size_t i = 0; i < additions.size(); ++i)
      out << "  added by " << additions[i].Source << ": " << added[i] << " word" << (added[i] == 1 ? "" : "s")
          << " the word lists lack (the list has " << additions[i].Words.size() << ")\n";
    for (std::size_t i = 0; i < exclusions.size(); ++i)
      out << "  excluded by " << exclusions[i].Source << ": " << removed[i] << " word" << (removed[i] == 1 ? "" : "s")
          << " (the list has " << exclusions[i].Words.size() << ")\n";
    if (!wideFiles.empty()) {
      std::array<std::size_t, kLengthCount> wideCounts{};
      // These are the words left after the exclusions and the subtraction, while the entries in
      // the same line are those read, so the two numbers can lie far apart.
      for (int n = kMinLength; n <= kMaxLength; ++n) wideCounts[n - kMinLength] = wide.OfLength(n).size();
      out << "  wide lists (N.more): " << CountsText(wideCounts) << " from " << wideBuilder.EntriesRead()
          << " entries\n";
      for (std::size_t i = 0; i < wideExclusions.size(); ++i)
        out << "  excluded from the wide lists by " << wideExclusions[i].Source << ": " << wideRemoved[i] << " word"
            << (wideRemoved[i] == 1 ? "" : "s") << " (the list has " << wideExclusions[i].Words.size() << ")\n";
    }
    // An empty result is only a warning: the files are written and the status is still 0.
    if (words.Total() == 0) err << "glimmo-dict: warning: " << folder.string() << " has no words\n";
  } catch (const std::exception& e) {
    // Every list is read before WriteLanguage, so a list that fails ends here with the language
    // folder as it was.
    err << "glimmo-dict: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// Works in stages, each run only if the earlier ones found no fault: the folder's files, then the
// wide lists, then the probes and common words. Returns 2 for a usage mistake, 1 for faults or an
// unreadable list, and 0 for a clean result.
int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string probes, common, absent, folder;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--probes" || args[i] == "--common" || args[i] == "--common-absent") {
      if (i + 1 >= args.size()) {
        err << "glimmo-dict: " << args[i] << " needs a value\n" << kUsage;
        return 2;
      }
      (args[i] == "--probes" ? probes : args[i] == "--common" ? common : absent) = args[i + 1];
      ++i;
    } else if (folder.empty()) {
      folder = args[i];
    } else {
      // A second folder empties the name, so that "check data/german data/czech" ends in the same
      // message as a check with no folder.
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    err << "glimmo-dict: check needs exactly one folder\n" << kUsage;
    return 2;
  }
  TCheckResult result = CheckLanguage(folder);
  if (result.Faults.empty()) {
    const std::vector<TFault> f = CheckWideLists(folder);
    result.Faults.insert(result.Faults.end(), f.begin(), f.end());
  }
  // ReadLanguageWords takes the lines of the files as they stand, so the words are compared only
  // after the folder has passed its own checks.
  if (result.Faults.empty() && (!probes.empty() || !common.empty())) {
    try {
      const TLanguageWords words = ReadLanguageWords(folder);
      if (!probes.empty()) {
        // The folder does not say which script its sources were in, so the probe list may be in
        // any.
        const TExclusionList probeList = ReadExclusionFile(probes, TScript::Any, true);
        std::vector<TFault> f = CheckProbes(words, probeList);
        result.Faults.insert(result.Faults.end(), f.begin(), f.end());
        // The wide lists are the player's alone, but no player should meet a probe's word there either.
        f = CheckProbes(ReadWideWords(folder), probeList);
        for (TFault& fault : f) fault.Problem += " (a wide list)";
        result.Faults.insert(result.Faults.end(), f.begin(), f.end());
      }
      if (!common.empty()) {
        // Left empty without --common-absent, so that CheckCommon gets a null pointer and skips
        // the comparison with that list. Without --common the absent list is not read at all.
        std::optional<THandList> without;
        if (!absent.empty()) without = ReadGameWordFile(absent);
        std::vector<TFault> f = CheckCommon(words, ReadGameWordFile(common), without ? &*without : nullptr);
        result.Faults.insert(result.Faults.end(), f.begin(), f.end());
      }
    } catch (const std::exception& e) {
      err << "glimmo-dict: " << e.what() << "\n";
      return 1;
    }
  }
  // Faults go to the error stream and the summary of a good folder to the normal one, so the two
  // can be told apart in a script.
  for (const TFault& f : result.Faults) err << FormatFault(f) << "\n";
  if (!result.Faults.empty()) {
    err << "glimmo-dict: " << folder << ": " << result.Faults.size() << " fault"
        << (result.Faults.size() == 1 ? "" : "s") << "\n";
    return 1;
  }
  out << folder << ": ok, " << CountsText(result.Counts) << ", " << result.Pairs << " pairs, letters " << result.Ranking
      << "\n";
  return 0;
}

}  // namespace

// The arguments come without the program name, so args[0] is the command. A call with no arguments
// prints the usage as an error and returns 2; a request for help prints the same text to the
// normal output and returns 0.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "build") return Build(args, out, err);
  if (args[0] == "check") return Check(args, out, err);
  err << "glimmo-dict: unknown command \"" << args[0] << "\"\n" << kUsage;
  return 2;
}

}  // namespace glimmo::dict
