#include "runtime/digest.h"

#include <algorithm>
#include <bit>

namespace TQ_QUARVEL {
namespace {

using Md5State = std::array<uint32_t, 4>;

constexpr size_t kBlockSize = 64;
constexpr size_t kWordsPerBlock = 16;
constexpr uint8_t kEndMark = 0x80;
constexpr Md5State kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// floor(2^32 * |sin(step + 1)|)
constexpr std::array<uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void MixBlock(Md5State& state, ByteView block) {
  auto [a, b, c, d] = state;
  for (size_t step = 0; step < kSines.size(); ++step) {
    const size_t round = step / kWordsPerBlock;
    const uint32_t mixed[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
    const size_t wordIndex[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
    const auto word = LoadLittleEndian<uint32_t>(block, wordIndex[round] % kWordsPerBlock * sizeof(uint32_t));
    const uint32_t sum = a + mixed[round] + kSines[step] + word;
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kRotations[round][step % 4]);
  }
  state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

// Returns what is left over after the last whole block.
ByteView MixBlocks(Md5State& state, ByteView data) {
  for (; data.size() >= kBlockSize; data = data.subspan(kBlockSize)) MixBlock(state, data.first(kBlockSize));
  return data;
}

}  // namespace

std::array<uint8_t, 16> Md5Digest(ByteView data) {
  Md5State state = kInitialState;
  const ByteView rest = MixBlocks(state, data);

  const uint64_t bitCount = uint64_t{data.size()} * 8;
  Bytes ending(rest.size() + sizeof kEndMark + sizeof bitCount <= kBlockSize ? kBlockSize : 2 * kBlockSize);
  *std::copy(rest.begin(), rest.end(), ending.begin()) = kEndMark;
  StoreLittleEndian(ending, ending.size() - sizeof bitCount, bitCount);
  MixBlocks(state, ending);

  std::array<uint8_t, 16> digest{};
  for (size_t i = 0; i < state.size(); ++i) StoreLittleEndian(digest, i * sizeof(uint32_t), state[i]);
  return digest;
}

std::string HashPassword(std::string_view password) {
  constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const auto digest = Md5Digest(AsBytes(password));
  std::string folded;
  for (size_t i = 0; i < digest.size(); i += 2)
    folded += kAlphabet[(digest[i] + digest[i + 1]) % kAlphabet.size()];
  return folded;
}

}  // namespace TQ_QUARVEL
