#pragma once
// A small streaming JSON writer for the scenario runner's dumps and the event log.
#include <string>
#include <vector>

class TJson {
 public:
  TJson& BeginObject();
  TJson& EndObject();
  TJson& BeginArray();
  TJson& EndArray();
  TJson& Key(const std::string& key);
  TJson& Value(const std::string& s);
  TJson& Value(const char* s) { return Value(std::string(s)); }
  TJson& Value(long long n);
  TJson& Value(int n) { return Value((long long)n); }
  TJson& Value(bool b);
  template <class T>
  TJson& Field(const std::string& key, const T& v) {
    Key(key);
    return Value(v);
  }
  const std::string& Str() const { return out_; }
  static std::string Quote(const std::string& s);

 private:
  void Separate();
  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written yet
  bool afterKey_ = false;
};
