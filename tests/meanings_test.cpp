// The meanings builder: WordNet's base forms and glosses, GCIDE's first definitions, and the file written
// for a language folder. The WordNet and GCIDE files are small ones made here in their real formats.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <sstream>

#include "file_bytes.h"
#include "meanings.h"

namespace fs = std::filesystem;
using namespace glimmo::dict;

namespace {

// One fixture entry. Its part of speech is not stored here: it follows from which of the lists in
// MakeWordNet holds the entry.
struct TSense {
  const char* Lemma;
  const char* Gloss;
};

// A WordNet folder: per part of speech, data lines at their byte offsets and index lines pointing there.
fs::path MakeWordNet(const fs::path& dir) {
  fs::create_directories(dir);
  // The outer index is the part of speech, in the same order as names and exceptions below, so the
  // three arrays must change together. The adverb list is empty, which leaves data.adv and
  // index.adv with nothing but their licence line.
  const std::vector<TSense> senses[kPosCount] = {
      {{"box", "a (usually rectangular) container; may have a lid; \"he rummaged through a box of spare parts\""},
       {"goose", "web-footed long-necked typically gregarious migratory aquatic birds"},
       {"glass", "a brittle transparent solid with irregular atomic structure"},
       {"man", "an adult person who is male (as opposed to a woman)"},
       {"rose", "any of many shrubs of the genus Rosa that bear roses"}},
      {{"run", "move fast by using one's feet"}, {"rise", "move upward"}, {"box", "put into a box"}},
      {{"big", "above average in size or number or quantity"}},
      {}};
  const char* names[kPosCount] = {"noun", "verb", "adj", "adv"};
  const char* exceptions[kPosCount] = {"geese goose\n", "ran run\nrose rise\n", "bigger big\n", ""};
  for (int p = 0; p < kPosCount; ++p) {
    // The licence lines at the top start with two blanks, as in the real files.
    std::string data = "  1 This software and database is being provided\n", index = "  1 This software\n";
    for (const TSense& s : senses[p]) {
      char offset[16];
      // The offset is taken before the line is appended, so it is the byte where that line will
      // start. The licence line is 49 bytes long, so the first entry of each file gets 00000049.
      // Changing the licence text is harmless, but appending to data before this point would make
      // the index point at the wrong place.
      std::snprintf(offset, sizeof offset, "%08zu", data.size());
      data += std::string(offset) + " 06 n 01 " + s.Lemma + " 0 000 | " + s.Gloss + "  \n";
      index += std::string(s.Lemma) + " n 1 2 @ ~ 1 0 " + offset + "  \n";
    }
    Put(dir / (std::string("data.") + names[p]), data);
    Put(dir / (std::string("index.") + names[p]), index);
    Put(dir / (std::string(names[p]) + ".exc"), exceptions[p]);
  }
  return dir;
}

// A dictd dictionary: the entries gzipped, the index with offsets and lengths in dictd's base 64.
void MakeGcide(const fs::path& index, const fs::path& dict,
               const std::vector<std::pair<std::string, std::string>>& entries) {
  // Writes the most significant digit first and without padding: 100 is 1 * 64 + 36, which gives
  // "Bk". The do-while makes 0 come out as "A" rather than as an empty field, and the first entry
  // always needs that for its offset.
  auto b64 = [](size_t v) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    do {
      s.insert(s.begin(), digits[v % 64]);
      v /= 64;
    } while (v);
    return s;
  };
  std::string text, lines;
  for (const auto& [head, body] : entries) {
    // Offsets and lengths count bytes of the uncompressed text. The line must be built before the
    // body is appended, while text.size() is still the start of this entry.
    lines += head + "\t" + b64(text.size()) + "\t" + b64(body.size()) + "\n";
    text += body;
  }
  gzFile f = gzopen(dict.string().c_str(), "wb");
  // A fatal assertion needs a function returning void, and it leaves only this helper: the calling
  // test would carry on without the dictionary.
  ASSERT_NE(f, nullptr);
  gzwrite(f, text.data(), unsigned(text.size()));
  // Closing flushes what zlib still buffers; until then the file on disk may be incomplete.
  gzclose(f);
  Put(index, lines);
}

class MeaningsRig : public testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folders.
  fs::path dir = fs::path(testing::TempDir()) / ("glimmo_meanings_" + std::to_string(::getpid()));
  void SetUp() override {
    // Clears what an earlier run with the same process id may have left after ending before
    // TearDown.
    fs::remove_all(dir);
    MakeWordNet(dir / "wordnet");
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(MeaningsRig, InflectedWordsTakeTheirBaseFormsEntryByRuleOrException) {
  const TWordNet wn = TWordNet::Load(dir / "wordnet");
  struct Case {
    const char* Word;
    std::optional<std::string> Meaning;
  };
  // BOX is both noun and verb here, so "boxes" shows the noun's gloss winning, while "boxed" can
  // only be the verb. "rising" needs an e put back after -ing is cut, and "geese", "ran" and
  // "bigger" come from the .exc files.
  const Case cases[] = {
      {"box", "a (usually rectangular) container; may have a lid"},  // the example left out
      {"boxes", "(box) a (usually rectangular) container; may have a lid"},
      {"glasses", "(glass) a brittle transparent solid with irregular atomic structure"},
      {"men", "(man) an adult person who is male (as opposed to a woman)"},
      {"boxed", "(box) put into a box"},
      {"rising", "(rise) move upward"},
      {"geese", "(goose) web-footed long-necked typically gregarious migratory aquatic birds"},
      {"ran", "(run) move fast by using one's feet"},
      {"bigger", "(big) above average in size or number or quantity"},
      // A lemma of its own comes before a base form: the flower, not the past of RISE.
      {"rose", "any of many shrubs of the genus Rosa that bear roses"},
      {"quiz", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wn.Meaning(c.Word), c.Meaning) << c.Word;
  // Asked for the verb alone, "rose" still leads to "rise" through verb.exc, although Meaning
  // prefers the noun.
  EXPECT_EQ(wn.BaseForms("rose", TPos::Verb), std::vector<std::string>{"rise"});
  EXPECT_EQ(wn.BaseForms("glass", TPos::Noun), std::vector<std::string>{"glass"}) << "-ss is no plural";
}

TEST_F(MeaningsRig, ADamagedOrMissingWordNetFileIsNamed) {
  // The count field is a word instead of a number, and the line is the first in the file, hence
  // the ":1" expected in the message.
  Put(dir / "wordnet/index.verb", "run v one\n");
  try {
    TWordNet::Load(dir / "wordnet");
    FAIL() << "a damaged index was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("index.verb:1"), std::string::npos) << e.what();
  }
  // Two files are gone now, but the error must name the index.
  fs::remove(dir / "wordnet/adj.exc");
  fs::remove(dir / "wordnet/index.verb");
  try {
    TWordNet::Load(dir / "wordnet");
    FAIL() << "a missing index was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("index.verb: cannot open"), std::string::npos) << e.what();
  }
}

TEST(Gcide, TheFirstDefinitionIsToldFromHeadEtymologyAndSources) {
  struct Case {
    const char* Entry;
    std::optional<std::string> Definition;
  };
  // Line breaks and indents fold into single blanks, and braces round a cross-reference go. In the
  // second case the bracket closing ['e] must not be taken for the end of the etymology, and the
  // text stops before sense 2. An entry with nothing but a source gives no definition.
  const Case cases[] = {
      {"Zork \\Zork\\, n. [L., a thing.] (Mus.)\n   A made-up word for a test, the\n   second line.\n   [1913 "
       "Webster]\n",
       "A made-up word for a test, the second line."},
      // An etymology over three lines, with accents in brackets; numbered senses.
      {"Blat \\Blat\\, n.; pl. {Blats}. [F.\n   blat['e] a sort of\n   thing.]\n   1. A kind of {thing}, a blob.\n"
       "      [1913 Webster]\n\n   2. Another.\n",
       "A kind of thing, a blob."},
      // A sound in brackets inside the head's parentheses; a usage note after a dash.
      {"Quib \\Quib\\ (kw[=i]b), v. t. [AS. cwib, imp\n   cwab.]\n   Said; spoke; -- used only in tests. --Shak.\n",
       "Said; spoke"},
      {"Bare \\Bare\\, n.\n   [1913 Webster]\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GcideDefinition(c.Entry), c.Definition) << c.Entry;
}

TEST_F(MeaningsRig, TheFileHoldsTheListsWordsFromWordNetThenGcideAndLeavesOutTheRest) {
  const fs::path lang = dir / "english";
  fs::create_directories(lang);
  // QUA is in neither dictionary, so it must be missing from the file and still count among the 6
  // words.
  Put(lang / "3.dic", "BOX\r\nMEN\r\nQUA\r\n");
  Put(lang / "4.dic", "ZORK\r\n");
  Put(lang / "5.dic", "BOXES\r\nGEESE\r\n");
  for (int n = 6; n <= 7; ++n) Put(lang / (std::to_string(n) + ".dic"), "");
  // Box is defined here too, with another text, to prove that GCIDE is asked only for what WordNet
  // lacks.
  MakeGcide(dir / "gcide.index", dir / "gcide.dict.dz",
            {{"Box", "Box \\Box\\, n. [AS.]\n   Not the one WordNet gives.\n"},
             {"Zork", "Zork \\Zork\\, n. [L.]\n   A made-up word.\n   [1913 Webster]\n"}});
  std::ostringstream out, err;
  ASSERT_EQ(RunMeaningsCli({"--gcide-index", (dir / "gcide.index").string(), "--gcide-dict",
                            (dir / "gcide.dict.dz").string(), (dir / "wordnet").string(), lang.string()},
                           out, err),
            0)
      << err.str();
  // The lines are in alphabetical order across all lists, not grouped by word length: BOXES from
  // 5.dic stands before MEN from 3.dic.
  EXPECT_EQ(Slurp(lang / "meanings.txt"),
            "BOX\ta (usually rectangular) container; may have a lid\n"
            "BOXES\t(box) a (usually rectangular) container; may have a lid\n"
            "GEESE\t(goose) web-footed long-necked typically gregarious migratory aquatic birds\n"
            "MEN\t(man) an adult person who is male (as opposed to a woman)\n"
            "ZORK\tA made-up word.\n");
  EXPECT_NE(out.str().find("5 of 6 words (4 from WordNet, 1 from GCIDE)"), std::string::npos) << out.str();

  // A damaged dictionary stops the build and names it; the file written before stays as it was.
  const std::string before = Slurp(lang / "meanings.txt");
  Put(dir / "gcide.dict.dz", "not gzip at all, but long enough to look like something");
  // The length 9999 is in base 64 as well: 61 * (64^3 + 64^2 + 64 + 1) = 16244605 bytes, far
  // beyond the end of the short file above.
  Put(dir / "gcide.index", "Zork\tA\t9999\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunMeaningsCli({"--gcide-index", (dir / "gcide.index").string(), "--gcide-dict",
                            (dir / "gcide.dict.dz").string(), (dir / "wordnet").string(), lang.string()},
                           out2, err2),
            1);
  EXPECT_NE(err2.str().find("gcide.index:1"), std::string::npos) << err2.str();
  EXPECT_EQ(Slurp(lang / "meanings.txt"), before);
  // A failed build must not leave a temporary file in the language folder either.
  for (const auto& e : fs::directory_iterator(lang))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
}

}  // namespace
