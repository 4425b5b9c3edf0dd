#include "commands/json_writer.h"

#include <cmath>
#include <cstdio>

JsonWriter::~JsonWriter() {
  if (open_.empty()) out_.Put('\n');
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!open_.empty()) {
    if (open_.back()) out_.Put(',');
    open_.back() = true;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_.Put('{');
  open_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_.Put('}');
  open_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_.Put('[');
  open_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_.Put(']');
  open_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  WriteString(key);
  out_.Put(':');
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
  BeforeValue();
  WriteString(text);
  return *this;
}

void JsonWriter::WriteString(std::string_view text) {
  out_.Put('"');
  // The runs that need no escape go in whole.
  std::size_t run = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte != '"' && byte != '\\' && byte >= 0x20) continue;
    out_.Put(text.substr(run, at - run));
    run = at + 1;
    if (byte == '"' || byte == '\\') {
      out_.Put('\\');
      out_.Put(text[at]);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out_.Put(escape);
    }
  }
  out_.Put(text.substr(run));
  out_.Put('"');
}

JsonWriter& JsonWriter::Value(uint64_t number) {
  BeforeValue();
  out_.Number(number);
  return *this;
}

JsonWriter& JsonWriter::Value(int64_t number) {
  BeforeValue();
  out_.Number(number);
  return *this;
}

JsonWriter& JsonWriter::Value(double number) {
  if (!std::isfinite(number)) return Null();
  BeforeValue();
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", number);
  out_.Put(text);
  return *this;
}

JsonWriter& JsonWriter::Value(bool truth) {
  BeforeValue();
  out_.Put(truth ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_.Put("null");
  return *this;
}
