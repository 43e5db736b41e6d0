// Gathers one request's answer that comes in pieces: a picture, or the bytes of a serial port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "session/request.h"

namespace TQ_QUARVEL {

class AnswerPieces {
 public:
  // The answer's outcome, or none while more is awaited.
  using Verdict = std::optional<int32_t>;

  explicit AnswerPieces(size_t capacity) : capacity_(capacity) {}

  // Appends a piece. An empty one ends the answer, and one that does not fit fails it.
  Verdict Append(ByteView piece);
  // The same for the piece that is known to be the last.
  Verdict AppendLast(ByteView piece);
  // Fails the answer, and drops it, for a piece of the one size in which some devices report their errors.
  Verdict CheckErrorSize(ByteView piece);

  // Whether a piece did not fit. Nothing is appended after it.
  bool Overflowed() const { return overflowed_; }
  // What was gathered, also of an answer that failed.
  ByteView Gathered() const { return bytes_; }
  // Copies it to a buffer of the capacity, and gives its length.
  int32_t CopyTo(MutableByteView buffer) const;

 private:
  const size_t capacity_;
  Bytes bytes_;
  bool overflowed_ = false;
};

// Sends the request and hands each packet of the answer to `judge`, until that gives the outcome.
int32_t RequestPieces(const DevicePtr& device, const Request& request, Milliseconds wait,
                      const std::function<AnswerPieces::Verdict(const Packet& packet)>& judge);

// The "Ret" of a piece that is a JSON answer; kNoRet for data.
int32_t RetOfPiece(ByteView piece);

}  // namespace TQ_QUARVEL
