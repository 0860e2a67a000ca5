#pragma once
// Names for the cases of a parameterised test that read the same in every build: how the case prints
// (its PrintTo), kept to ASCII letters and digits (anything else between words becomes one underscore) and cut short,
// then its place in the table, which keeps apart two cases that print alike. Without it GoogleTest names a case by its
// number alone, and CTest adds the printed value, which for a struct with no PrintTo is its raw bytes.
#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    std::string name;
    for (char c : testing::PrintToString(info.param)) {
      if (name.size() >= 40) break;
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) name += c;
      else if (!name.empty() && name.back() != '_') name += '_';
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return (name.empty() ? std::string("Case") : name) + "_" + std::to_string(info.index);
  }
};
