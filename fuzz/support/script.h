// The form of every fuzzer's input: lines of text, so that a case can be read and written by hand.
//
//   <verb> <number> <number> ...|<payload>
//
// Any bytes are a script. In a payload, "%0A" is a byte, "%@108;" adds zeros up to that offset, and "%*300;"
// repeats the byte before it. One thread at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/bytes.h"

namespace TQ_QUARVEL::fuzz {

class Line {
 public:
  explicit Line(std::string_view text = {});

  std::string_view Verb() const { return verb_; }
  // The next number; `otherwise` when there is none.
  int32_t Number(int32_t otherwise = 0);
  // The next number, brought below the limit.
  size_t Below(size_t limit) { return static_cast<uint32_t>(Number()) % limit; }
  // In a block of exactly its size, so that the sanitizer sees a read beyond it.
  Bytes Payload() const;

 private:
  std::string_view verb_;
  std::string_view numbers_;
  std::string_view payload_;
};

class Script {
 public:
  Script(const uint8_t* data, size_t size) : text_(AsText({data, size})) {}

  bool AtEnd() const { return text_.empty(); }
  // An empty line at the end.
  Line Peek() const { return Line(text_.substr(0, text_.find('\n'))); }
  Line Next();

 private:
  std::string_view text_;
};

// Ends the program as a finding unless the promise holds.
void Require(bool holds, const char* promise);

// Reads every byte, so that the sanitizer checks what the library lends.
void Touch(const void* data, int64_t length);

}  // namespace TQ_QUARVEL::fuzz
