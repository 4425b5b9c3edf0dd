#include "commands/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

JsonWriter::~JsonWriter() {
  if (open_.empty()) out_.Put('\n');
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_.Put('{');
  open_.push_back(0);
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
  open_.push_back(0);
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
  // Text with nothing to escape, as keys, dates and names mostly are, goes
  // in at once with its quotes.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
  });
  if (plain && text.size() + 2 <= OutputBuffer::kMostAtOnce) {
    char* at = out_.Room();
    *at = '"';
    std::memcpy(at + 1, text.data(), text.size());
    at[text.size() + 1] = '"';
    out_.Took(at + text.size() + 2);
    return;
  }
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

JsonWriter& JsonWriter::Number(std::string_view digits) {
  BeforeValue();
  out_.Put(digits);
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
