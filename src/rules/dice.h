#pragma once
#include <string>

// The fixed face weights: a draw r in 0..1216 picks the rank (1..26) whose range holds r.
constexpr int kFaceOutcomes = 1217;
int FaceRank(int r);
int FaceWeight(int rank);  // outcomes of that rank

// The letters the deal draws from, rank by rank, for a letter table (26
// capitals, most frequent first) and the letters the language's words use. A
// letter no word uses would be a dead face: its rank goes to the live letters
// in rank order (the first dead rank to the most frequent live letter, the
// next to the second, and so on), so the freed faces add most to the letters
// most words need. A table whose letters are all used, or whose words use none
// of them, comes back as it is.
std::string LiveLetterRanks(const std::string& table, const std::string& usedLetters);
