#pragma once
// The fixed face weights: a draw r in 0..1216 picks the rank (1..26) whose range holds r.
constexpr int kFaceOutcomes = 1217;
int FaceRank(int r);
int FaceWeight(int rank);  // outcomes of that rank
