// The player's own words of a language, read at start-up: accepted (and then written back as it reads), or
// refused with an error naming the file, the game going on with the shipped lists.
#include "fuzz_game.h"
#include "platform/textfile.h"
#include "rules/ownwords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/ownwords-english.dat", [](TForm1& f) {
    f.LoadOwnWords();
    if (!f.OwnWordsRead()) {
      // Refused: the reason, as the window's box names it.
      const std::string path = OwnWordsFile("english");
      try {
        TOwnWords::Read(ReadLines(path, kRecordFileBound));
      } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        throw std::runtime_error(what.rfind("line ", 0) == 0 ? path + ", " + what : what);
      }
      std::abort();  // refused by the window, read by the rules
    }
    const TOwnWords& own = f.OwnWords();
    if (TOwnWords::Read(own.Lines()).Lines() != own.Lines()) std::abort();
    if (own.AddedWords().size() + own.BannedWords().size() > kOwnWordsMax) std::abort();
  });
  return 0;
}
