/*
 * Computes the MD5 of a password and folds its 16 bytes into 8 letters and digits. Md5 pads the
 * text and passes it block by block to MixBlock, which updates the state that PasswordDigest then
 * reads.
 */
#include "support/password_digest.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace sim {
namespace {

using State = std::array<uint32_t, 4>;
constexpr size_t kBlockSize = 64;

// MD5 as in RFC 1321, written for brevity.
void MixBlock(State& state, std::string_view block) {
  constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
  std::array<uint32_t, 16> words{};
  for (size_t i = 0; i < kBlockSize; ++i) {
    words[i / 4] |= uint32_t{static_cast<uint8_t>(block[i])} << (8 * (i % 4));
  }
  State now = state;
  for (size_t step = 0; step < 64; ++step) {
    const auto [a, b, c, d] = now;
    const size_t round = step / 16;
    const uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
    // The order in which each round takes the words, modulo 16 below: step 16 takes word 81 % 16 =
    // 1.
    const size_t picks[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
    const auto sine =
        static_cast<uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(step + 1))), 32));
    const uint32_t sum = a + mixes[round] + sine + words[picks[round] % 16];
    now = {d, b + std::rotl(sum, kShifts[round][step % 4]), b, c};
  }
  for (size_t i = 0; i < state.size(); ++i) state[i] += now[i];
}

State Md5(std::string_view text) {
  const uint64_t bits = text.size() * 8;
  // The padding leaves room for the 8 length bytes: 55 characters still fit one block, 56 need
  // two.
  std::string padded = std::string(text) + '\x80';
  while ((padded.size() + sizeof bits) % kBlockSize != 0) padded += '\0';
  for (size_t i = 0; i < sizeof bits; ++i) padded += static_cast<char>(bits >> (8 * i));

  State state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  for (size_t at = 0; at < padded.size(); at += kBlockSize) {
    MixBlock(state, std::string_view(padded).substr(at, kBlockSize));
  }
  return state;
}

}  // namespace

std::string PasswordDigest(std::string_view password) {
  constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string digest;
  for (const uint32_t word : Md5(password)) {
    // The low half comes first, which keeps the order of MD5's bytes. Two bytes make one character
    // by their sum: 0xFF and 0xFF give 510 % 62 = 14, an E.
    for (const uint32_t pair : {word & 0xFFFF, word >> 16}) {
      digest += kAlphabet[((pair & 0xFF) + (pair >> 8)) % kAlphabet.size()];
    }
  }
  return digest;
}

}  // namespace sim
