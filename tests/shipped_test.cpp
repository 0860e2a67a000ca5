// The check of what a package ships (scripts/check-shipped.sh): every file covered by a paragraph of the
// package's copyright, every licence with its text, every licence file it names shipped, and no meaning
// that WordNet does not give. The real package and zip go through the same check (install_test,
// scripts/windows.sh); here each fault is planted in a small zip-shaped folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "file_bytes.h"

namespace fs = std::filesystem;

namespace {

// A status of -1 means the shell could not be started or the script ended without an exit code.
// Real exit codes run from 0 to 255, so -1 can match neither the 0 nor the 1 that the tests
// expect.
struct TRun {
  int status = -1;
  std::string out;
};

// Runs the script through a shell and collects stdout and stderr together, since the tests search
// one text for both listing and problems. The options stand unquoted so that an empty string adds
// no argument. The folder is in single quotes, so its path may hold spaces but no single quote.
TRun Check(const fs::path& folder, const std::string& options = "") {
  const std::string command = "GLIMMO_MEANINGS='" GLIMMO_BINARY_DIR
                              "/tools/dict/glimmo-meanings' bash '" GLIMMO_SOURCE_DIR "/scripts/check-shipped.sh' " +
                              options + " '" + folder.string() + "' 2>&1";
  TRun r;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  // Reads to end of file before pclose, so a long report cannot fill the pipe and stall the
  // script. The buffer has no terminating zero, hence the append with an explicit length.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int rc = ::pclose(p);
  // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256 and has
  // to be unpacked.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

// A Windows zip in small: the program, one library, a word list with its meanings, and their licences.
const char* const kCopyright =
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\r\n"
    "\r\n"
    "Files: glimmo-deluxe/glimmo.exe glimmo-deluxe/licenses/*\r\n"
    "Copyright: the authors\r\n"
    "License: GPL-3+\r\n"
    "\r\n"
    "Files: glimmo-deluxe/SDL2.dll\r\n"
    "Copyright: others\r\n"
    "Comment: the complete statement is licenses/SDL2.txt.\r\n"
    "License: Zlib\r\n"
    "\r\n"
    "Files: */english/*.dic\r\n"
    "Copyright: word people\r\n"
    "License: SCOWL\r\n"
    "\r\n"
    "Files: */english/meanings.txt\r\n"
    "Copyright: Princeton\r\n"
    "License: WordNet-3.0 and Zlib\r\n"
    "\r\n"
    "License: GPL-3+\r\n"
    " Free to share and change, version 3 or later.\r\n"
    " .\r\n"
    " The text is \"/usr/share/common-licenses/GPL-3\", in the zip licenses/GPL-3.txt.\r\n"
    "\r\n"
    "License: Zlib\r\n"
    " Provided as-is.\r\n"
    " Do not misrepresent it.\r\n"
    "\r\n"
    "License: SCOWL\r\n"
    " Permission to use, copy, modify, distribute and sell these word lists.\r\n"
    " The notice appears in all copies.\r\n"
    "\r\n"
    "License: WordNet-3.0\r\n"
    " Permission to use, copy, modify and distribute this database.\r\n"
    " WordNet 3.0 Copyright 2006 by Princeton University.\r\n";

// Builds a new, faultless folder for each test, so a test may damage it freely without affecting
// the next.
class Shipped : public testing::Test {
 protected:
  fs::path root, game;
  void SetUp() override {
    // A skip here also keeps the test body from running, and leaves root empty, which TearDown
    // relies on.
    if (!fs::exists(fs::path(GLIMMO_BINARY_DIR) / "tools/dict/glimmo-meanings") ||
        !fs::is_directory("/usr/share/wordnet"))
      GTEST_SKIP() << "needs glimmo-meanings and WordNet (wordnet-base)";
    // The process id keeps test processes running side by side out of each other's folders.
    root = fs::path(testing::TempDir()) / ("glimmo_shipped_" + std::to_string(::getpid()));
    fs::remove_all(root);
    game = root / "glimmo-deluxe";
    fs::create_directories(game / "licenses");
    fs::create_directories(game / "data/english");
    Put(game / "glimmo.exe", "MZ");
    Put(game / "SDL2.dll", "MZ");
    Put(game / "licenses/COPYRIGHT.txt", kCopyright);
    Put(game / "licenses/GPL-3.txt", "GNU GENERAL PUBLIC LICENSE\r\n");
    Put(game / "licenses/SDL2.txt", "Sam's notice\r\n");
    Put(game / "data/english/3.dic", "CAT\r\nDOG\r\n");
    Put(game / "data/english/4.dic", "AHOY\r\n");
    for (int n = 5; n <= 7; ++n) Put(game / "data/english" / (std::to_string(n) + ".dic"), "");
    // Meanings as WordNet alone gives them for these lists.
    const fs::path scratch = root / "scratch";
    fs::create_directories(scratch);
    // All five lists must exist by now, the empty ones too, because copy_file throws on a missing
    // source.
    for (int n = 3; n <= 7; ++n) {
      const std::string list = std::to_string(n) + ".dic";
      fs::copy_file(game / "data/english" / list, scratch / list);
    }
    // A fatal failure here leaves SetUp and the test body does not run, so no test judges a
    // package without meanings.
    ASSERT_EQ(std::system(("'" GLIMMO_BINARY_DIR "/tools/dict/glimmo-meanings' /usr/share/wordnet '" +
                           scratch.string() + "' >/dev/null")
                              .c_str()),
              0);
    fs::rename(scratch / "meanings.txt", game / "data/english/meanings.txt");
    // Check(root) is given the parent of game, so scratch must be gone by then: its lists match no
    // Files pattern in kCopyright.
    fs::remove_all(scratch);
  }
  void TearDown() override {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

TEST_F(Shipped, ACompletePackageIsListedWithEachFilesLicence) {
  ASSERT_NE(Slurp(game / "data/english/meanings.txt").find("CAT\t"), std::string::npos) << "WordNet gave no CAT";
  TRun r = Check(root, "--list");
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* line :
       {"glimmo-deluxe/glimmo.exe\tGPL-3+\n", "glimmo-deluxe/SDL2.dll\tZlib\n",
        "glimmo-deluxe/data/english/3.dic\tSCOWL\n", "glimmo-deluxe/data/english/meanings.txt\tWordNet-3.0 and Zlib\n",
        "glimmo-deluxe/licenses/SDL2.txt\tGPL-3+\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "in:\n" << r.out;
}

// The problem is searched for as a substring, so a case may give just the telling part of the
// message.
struct FaultCase {
  const char* name;
  std::function<void(const fs::path& game)> plant;
  const char* problem;  // what the check must say
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Changes the first match only. The text must be present: otherwise find returns npos and replace
// throws, so a case that no longer fits kCopyright fails instead of planting nothing.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = Slurp(file);
  text.replace(text.find(from), from.size(), to);
  Put(file, text);
}

const FaultCase kFaults[] = {
    {"AFileNoParagraphCovers", [](const fs::path& g) { Put(g / "libcurl-4.dll", "MZ"); },
     "glimmo-deluxe/libcurl-4.dll: no paragraph of glimmo-deluxe/licenses/COPYRIGHT.txt covers it"},
    {"ALanguageWithoutItsSource",
     [](const fs::path& g) {
       fs::create_directories(g / "data/french");
       Put(g / "data/french/3.dic", "CHAT\r\n");
     },
     "glimmo-deluxe/data/french/3.dic: no paragraph"},
    {"ALicenceWithoutItsParagraph",
     [](const fs::path& g) {
       // Including " Provided" picks the standalone paragraph, not the earlier License line of
       // SDL2.dll, which a blank line follows. The library then still names Zlib while only Zlib2
       // has a text.
       Replace(g / "licenses/COPYRIGHT.txt", "License: Zlib\r\n Provided", "License: Zlib2\r\n Provided");
     },
     "glimmo-deluxe/SDL2.dll: its licence \"Zlib\" has no paragraph of its own"},
    {"ALicenceParagraphWithoutText",
     [](const fs::path& g) {
       Replace(g / "licenses/COPYRIGHT.txt",
               "License: SCOWL\r\n Permission to use, copy, modify, distribute and sell these word lists.\r\n The "
               "notice appears in all copies.\r\n",
               "License: SCOWL\r\n");
     },
     "the paragraph of \"SCOWL\" in glimmo-deluxe/licenses/COPYRIGHT.txt holds no text"},
    {"ANamedStatementNotShipped", [](const fs::path& g) { fs::remove(g / "licenses/SDL2.txt"); },
     "glimmo-deluxe/SDL2.dll: its licence text glimmo-deluxe/licenses/SDL2.txt is not shipped"},
    {"ACommonLicenceNotShippedInTheZip", [](const fs::path& g) { fs::remove(g / "licenses/GPL-3.txt"); },
     "glimmo-deluxe/glimmo.exe: its licence text glimmo-deluxe/licenses/GPL-3.txt is not shipped"},
    {"AGcideMeaning",
     [](const fs::path& g) {
       // AHOY is in 4.dic, so the word is shipped and only its meaning is at fault.
       Put(g / "data/english/meanings.txt",
           Slurp(g / "data/english/meanings.txt") + "AHOY\tA term used in hailing; as, \"Ship ahoy.\"\n");
     },
     "glimmo-deluxe/data/english/meanings.txt: 1 entries WordNet does not give (GCIDE's?), such as AHOY"},
    {"AMeaningOfAWordNotShipped",
     [](const fs::path& g) {
       // ZEBRA is in none of the lists, so here the word itself is the fault.
       Put(g / "data/english/meanings.txt", "ZEBRA\tstriped\n" + Slurp(g / "data/english/meanings.txt"));
     },
     "such as ZEBRA"},
    {"NoCopyrightAtAll", [](const fs::path& g) { fs::remove(g / "licenses/COPYRIGHT.txt"); }, "no copyright"},
};

class ShippedFault : public Shipped, public testing::WithParamInterface<FaultCase> {};

// Exactly 1 is required, so a script that cannot be run, for which bash exits with 127, does not
// pass as a fault found.
TEST_P(ShippedFault, IsNamedAndFailsTheCheck) {
  GetParam().plant(game);
  TRun r = Check(root);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find(GetParam().problem), std::string::npos) << r.out;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShippedFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The Debian package's licences Debian keeps in one place must be there.
TEST_F(Shipped, APackageNamingACommonLicenceTheSystemLacksFails) {
  const fs::path deb = root / "deb";
  fs::create_directories(deb / "usr/share/doc/glimmo-deluxe");
  fs::create_directories(deb / "usr/games");
  Put(deb / "usr/games/glimmo", "ELF");
  Put(deb / "usr/share/doc/glimmo-deluxe/copyright",
      "Format: x\n\nFiles: usr/games/glimmo\nCopyright: us\nLicense: GPL-3+\n\nLicense: GPL-3+\n Version 3 or later.\n"
      " On Debian systems the text is in /usr/share/common-licenses/GPL-3.\n");
  // The unchanged package has to pass first, which ties the later failure to the one edit from
  // GPL-3 to GPL-99. This needs GPL-3 among the system's common licences.
  EXPECT_EQ(Check(deb).status, 0) << Check(deb).out;
  Replace(deb / "usr/share/doc/glimmo-deluxe/copyright", "common-licenses/GPL-3", "common-licenses/GPL-99");
  TRun r = Check(deb);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("usr/games/glimmo: its licence text /usr/share/common-licenses/GPL-99 is not on this system"),
            std::string::npos)
      << r.out;
}

}  // namespace
