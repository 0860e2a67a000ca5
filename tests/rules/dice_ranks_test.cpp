// The letters the deal draws from when a language's words leave letters unused.
#include <gtest/gtest.h>

#include <string>

#include "rules/dice.h"

namespace {

TLetterTable Table(const std::string& letters) {
  TLetterTable t;
  for (std::size_t k = 0; k < t.size(); ++k) t[k] = letters.substr(k, 1);
  return t;
}

TEST(LiveLetterRanks, DeadLettersGiveTheirRanksToTheLiveLettersInRankOrder) {
  struct Case {
    const char* what;
    std::string table, used, ranks;
  } cases[] = {
      {"every letter used: as it is", "ESARIOTNLDUCGPMHBYFKWVZXJQ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       "ESARIOTNLDUCGPMHBYFKWVZXJQ"},
      // Greek-like: the last five unused, their ranks to the five most frequent letters.
      {"dead at the bottom", "AOEITSNRKPMLHGDYVFZXCBJQUW", "AOEITSNRKPMLHGDYVFZXC", "AOEITSNRKPMLHGDYVFZXCAOEIT"},
      {"a dead letter inside", "ESARIOTNLDUCGPMHBYFKWVZXJQ", "ESARIOTNLDUCGPMHBYFKWZXJQ", "ESARIOTNLDUCGPMHBYFKWEZXJQ"},
      {"the used letters in any order", "ESARIOTNLDUCGPMHBYFKWVZXJQ", "QJXZVWKFYBHMPGCUDLNTOIRASE",
       "ESARIOTNLDUCGPMHBYFKWVZXJQ"},
      {"more dead than live: round again", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "BD", "BBDDBDBDBDBDBDBDBDBDBDBDBD"},
      {"no letter used: as it is", "ESARIOTNLDUCGPMHBYFKWVZXJQ", "", "ESARIOTNLDUCGPMHBYFKWVZXJQ"},
  };
  for (const Case& c : cases) EXPECT_EQ(LiveLetterRanks(Table(c.table), c.used), Table(c.ranks)) << c.what;
}

}  // namespace
