// glimmo-dict: builds and checks the game's per-language word folders.
#include "glimmo_dict.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return glimmo::dict::RunCli(args, std::cout, std::cerr);
}
