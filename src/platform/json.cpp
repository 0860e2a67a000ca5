/*
 * Builds JSON text by appending to one string as the calls arrive, so they must come in document
 * order and every Begin needs its matching End. Separate runs before each key, value or opening
 * bracket and settles the comma from a stack holding one flag per open container.
 */
#include "platform/json.h"

#include <cstdio>

void TJson::Separate() {
  // A value straight after its key takes no comma: in {"a":1,"b":2} the comma comes from Key("b"),
  // not from either value.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

TJson& TJson::BeginObject() {
  Separate();
  out_ += '{';
  first_.push_back(true);
  return *this;
}
TJson& TJson::EndObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}
TJson& TJson::BeginArray() {
  Separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}
TJson& TJson::EndArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}
TJson& TJson::Key(const std::string& key) {
  Separate();
  out_ += Quote(key);
  out_ += ':';
  afterKey_ = true;
  return *this;
}
TJson& TJson::Value(const std::string& s) {
  Separate();
  out_ += Quote(s);
  return *this;
}
TJson& TJson::Value(long long n) {
  Separate();
  out_ += std::to_string(n);
  return *this;
}
TJson& TJson::Value(bool b) {
  Separate();
  out_ += b ? "1" : "0";
  return *this;
}

std::string TJson::Quote(const std::string& s) {
  std::string r = "\"";
  // Unsigned, so UTF-8 bytes from 0x80 up don't compare below 0x20 and pass through unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          r += buf;
        } else {
          r += char(c);
        }
    }
  }
  return r + "\"";
}
