// The language builder's second output, the wide lists (N.more): what goes into them and what stays out,
// their check and probes, and the english ones as shipped against their judged sample.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

#include "file_bytes.h"
#include "glimmo_dict.h"
#include "temp_dir.h"
#include "wide.h"

namespace fs = std::filesystem;
using namespace glimmo::dict;

namespace {

// Reads in binary, so the CRLF line ends that the tests compare arrive unchanged. A file that
// can't be opened gives an empty string, the same as an empty file.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the lists in the order of ByLength, shortest words first, and keeps each list's own order.
// That is why YOB comes before KITH in the expectations below.
std::vector<std::string> All(const TLanguageWords& w) {
  std::vector<std::string> out;
  for (const auto& list : w.ByLength) out.insert(out.end(), list.begin(), list.end());
  return out;
}

// Runs the builder in this process through RunCli, with "build" put before the arguments. If said
// is given, it is overwritten with the output stream's text followed by the error stream's.
int Build(const std::vector<std::string>& args, std::string* said = nullptr) {
  std::ostringstream out, err;
  std::vector<std::string> all{"build"};
  all.insert(all.end(), args.begin(), args.end());
  const int status = RunCli(all, out, err);
  if (said) *said = out.str() + err.str();
  return status;
}

TEST(WideLists, HoldTheWideSourcesWordsTheCommonListsLackLessEveryExclusionButTheRareOnesKept) {
  TempDir tmp;
  const fs::path common = tmp.path() / "common.txt", wide = tmp.path() / "wide.txt", slurs = tmp.path() / "slurs.txt",
                 rare = tmp.path() / "rare.txt", rejected = tmp.path() / "rejected.txt";
  Put(common, "cat\ncats\nkith\nfloe\n");
  // Names and abbreviations fold away as in the common lists; the common lists' words are theirs alone.
  Put(wide, "cat\nkith\nfloes\npong\nshiv\nyob\nxyzzy\nNASA\nParis\ncoon\ncoons\nhgt\n");
  Put(slurs, "coon\ncoons\n");
  // KITH is in both sources, FLOE only in the common one and FLOES only in the wide one, so each
  // takes a different path through the exclusion and the keeping.
  Put(rare, "kith\nfloe\nfloes\n");
  Put(rejected, "# no player takes it for a word\nxyzzy\nhg*\n");
  const std::string data = (tmp.path() / "data").string();
  const fs::path folder = fs::path(data) / "english";
  std::string said;
  // The rare file is passed twice: --exclude takes its words out of the common lists, and
  // --wide-keep lets them into the wide ones in spite of that.
  ASSERT_EQ(Build({"--out", data, "--exclude", slurs.string(), "--exclude", rare.string(), "--wide", wide.string(),
                   "--wide-exclude", rejected.string(), "--wide-keep", rare.string(), "english", common.string()},
                  &said),
            0)
      << said;
  EXPECT_EQ(All(ReadLanguageWords(folder)), (std::vector<std::string>{"CAT", "CATS"}));
  // CAT is left out because the common lists have it, COON and COONS by the slurs, XYZZY and HGT
  // by the rejected file. KITH gets in because its exclusion took it out of the common lists. FLOE
  // is in neither result, as the wide source never had it.
  EXPECT_EQ(All(ReadWideWords(folder)), (std::vector<std::string>{"YOB", "KITH", "PONG", "SHIV", "FLOES"}));
  // Words are sorted, and each one ends in CRLF, the last included.
  EXPECT_EQ(Slurp(folder / "4.more"), "KITH\r\nPONG\r\nSHIV\r\n");
  EXPECT_EQ(Slurp(folder / "6.more"), "");
  EXPECT_NE(said.find("wide lists (N.more): 3:1 4:3 5:1 6:0 7:0 total 5"), std::string::npos) << said;
  // The count is of words taken out, not of patterns: xyzzy takes one and hg* takes HGT.
  EXPECT_NE(said.find("excluded from the wide lists by " + rejected.string() + ": 2 words"), std::string::npos) << said;

  // Without --wide-keep the rare words stay out of both.
  ASSERT_EQ(Build({"--out", data, "--exclude", slurs.string(), "--exclude", rare.string(), "--wide", wide.string(),
                   "english", common.string()},
                  &said),
            0)
      << said;
  // XYZZY and HGT are back because this build has no --wide-exclude either.
  EXPECT_EQ(All(ReadWideWords(folder)), (std::vector<std::string>{"HGT", "YOB", "PONG", "SHIV", "XYZZY"}));

  // A build without wide sources leaves none behind: the language plays as before.
  ASSERT_EQ(Build({"--out", data, "english", common.string()}, &said), 0) << said;
  // The folder still holds the .more files of the build before, so this shows that they are
  // removed and not merely left unwritten.
  for (int n = kMinLength; n <= kMaxLength; ++n) EXPECT_FALSE(fs::exists(folder / (std::to_string(n) + ".more")));
  EXPECT_FALSE(HasWideLists(folder));
  EXPECT_TRUE(All(ReadWideWords(folder)).empty());
}

TEST(WideLists, TheCheckFindsEveryFaultOfThemAndTheProbesLookInThemToo) {
  TempDir tmp;
  const fs::path common = tmp.path() / "common.txt", wide = tmp.path() / "wide.txt", probes = tmp.path() / "p.txt";
  Put(common, "cat\ndog\n");
  Put(wide, "pong\nkurwa\n");
  Put(probes, "kurw*\n");
  const std::string data = (tmp.path() / "data").string(), folder = data + "/polish";
  ASSERT_EQ(Build({"--out", data, "--wide", wide.string(), "polish", common.string()}), 0);
  std::ostringstream o1, e1;
  EXPECT_EQ(RunCli({"check", "--probes", probes.string(), folder}, o1, e1), 1);
  // The fault names the probe file and the line of the pattern that matched, then the word found
  // and the pattern itself.
  EXPECT_NE(e1.str().find(probes.string() + ":1: KURWA is in the built lists (kurw*) (a wide list)"), std::string::npos)
      << e1.str();
  // The probes exclude from the wide lists as they check.
  ASSERT_EQ(
      Build({"--out", data, "--wide", wide.string(), "--wide-exclude", probes.string(), "polish", common.string()}), 0);
  std::ostringstream o2, e2;
  EXPECT_EQ(RunCli({"check", "--probes", probes.string(), folder}, o2, e2), 0) << e2.str();

  struct Case {
    const char* what;
    const char* file;
    std::string bytes;  // "": the file removed
    std::string fault;
  };
  const Case cases[] = {
      {"a word of the common lists", "3.more", "CAT\r\n", "3.more:1: CAT is in 3.dic too"},
      {"a word of another length", "4.more", "PONGS\r\n", "4.more:1: \"PONGS\" is not a word of 4 capitals"},
      {"small letters", "4.more", "pong\r\n", "4.more:1: \"pong\" is not a word of 4 capitals"},
      {"out of order", "4.more", "PONG\r\nKITH\r\n", "4.more:2: KITH is out of order or twice"},
      {"twice", "4.more", "PONG\r\nPONG\r\n", "4.more:2: PONG is out of order or twice"},
      {"one of the five missing", "7.more", "", "7.more:0: missing: a folder with wide lists has all five"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh build, so the damage done by one case can't cause or hide the
    // fault of the next.
    ASSERT_EQ(
        Build({"--out", data, "--wide", wide.string(), "--wide-exclude", probes.string(), "polish", common.string()}),
        0);
    const fs::path file = fs::path(folder) / c.file;
    if (c.bytes.empty()) fs::remove(file);
    else Put(file, c.bytes);
    std::ostringstream o, e;
    EXPECT_EQ(RunCli({"check", folder}, o, e), 1);
    EXPECT_NE(e.str().find(c.fault), std::string::npos) << e.str();
  }
}

TEST(WideLists, RefuseMoreLinesThanTheGameHoldsAndWriteNothing) {
  TempDir tmp;
  TLanguageWords wide;
  // The bound is inclusive, so the list gets one word more than kMaxLines.
  for (std::size_t i = 0; i <= kMaxLines; ++i) {
    std::string w = "AAAAAAA";
    // Writes i in base 26 with A as zero, filling from the last letter: 1 gives AAAAAAB and 27
    // gives AAAAABB. The words are therefore distinct and already sorted, leaving their number as
    // the only thing to refuse.
    for (std::size_t k = 7, v = i; k-- > 0; v /= 26) w[k] = char('A' + v % 26);
    wide.ByLength[kMaxLength - kMinLength].push_back(w);
  }
  try {
    WriteWideLists(wide, tmp.path());
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("7.more: would have 150002 lines"), std::string::npos) << e.what();
  }
  // Not even the files of the shorter lengths, whose lists are empty here, may remain after the
  // refusal.
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

// The english wide lists as built into the game folder, against the judged sample of their sources: every
// real word accepted (by them or the common lists), nothing rejected or kept out in them, and the probes
// find nothing.
TEST(ShippedEnglish, TheWideListsAcceptTheRealWordsOfTheirJudgedSampleAndHoldNoSlur) {
  const fs::path folder = fs::path(GLIMMO_GAME_DIR) / "data" / "english";
  ASSERT_TRUE(HasWideLists(folder)) << folder << " has no wide lists (scripts/setup.sh builds them)";
  std::ostringstream o, e;
  EXPECT_EQ(RunCli({"check", folder.string()}, o, e), 0) << e.str();
  const TLanguageWords common = ReadLanguageWords(folder), wide = ReadWideWords(folder);
  // The binary search relies on sorted lists, which the check above has just tested. The word must
  // be in capitals, as the lists are.
  auto holds = [](const TLanguageWords& w, const std::string& word) {
    const auto& list = w.OfLength(int(word.size()));
    return std::binary_search(list.begin(), list.end(), word);
  };
  const fs::path dict = fs::path(GLIMMO_SOURCE_DIR) / "tools" / "dict";
  for (const TFault& f : CheckProbes(wide, ReadExclusionFile(dict / "probes" / "english.txt", TScript::Any, true)))
    ADD_FAILURE() << FormatFault(f);
  // The sample of the sources, and every word of 3 letters the wide lists held before their judgement.
  const std::pair<const char*, int> samples[] = {{"english-wide-sources.txt", 500}, {"english-wide-3.txt", 666}};
  for (const auto& [file, entries] : samples) {
    SCOPED_TRACE(file);
    std::istringstream sample(Slurp(dict / "samples" / file));
    int real = 0, accepted = 0, judged = 0;
    for (std::string line; std::getline(sample, line);) {
      if (line.empty() || line[0] == '#') continue;
      // A line without a tab yields the whole line as its verdict, because npos + 1 wraps to 0. It
      // then fails the test for "no" or "out" below.
      const std::string word = line.substr(0, line.find('\t')), verdict = line.substr(line.find('\t') + 1);
      ++judged;
      if (verdict == "yes") {
        ++real;
        if (holds(common, word) || holds(wide, word)) ++accepted;
        else ADD_FAILURE() << word << " is a real word the lists refuse";
      } else {
        EXPECT_TRUE(verdict == "no" || verdict == "out") << line;
        // Only the wide lists are searched: a word judged "no" or "out" may still stand in the
        // common ones.
        EXPECT_FALSE(holds(wide, word)) << word << " (" << verdict << ") is in the wide lists";
      }
    }
    // Guards against a sample that is cut short or missing, which would otherwise pass with few or
    // no words looked at.
    EXPECT_EQ(judged, entries);
    // Compares in whole numbers, without division: of 400 real words at least 388 must be
    // accepted, as 388 * 100 equals 400 * 97.
    EXPECT_GE(accepted * 100, real * 97) << accepted << " of " << real;
  }
}

}  // namespace
