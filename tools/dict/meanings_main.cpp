// glimmo-meanings: the meanings file of a language folder.
#include <iostream>

#include "meanings.h"

int main(int argc, char** argv) {
  return glimmo::dict::RunMeaningsCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
