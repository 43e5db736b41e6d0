#include "session/ret_codes.h"

#include <algorithm>
#include <iterator>

#include "quarvel/errors.h"

namespace TQ_QUARVEL {
namespace {

struct Refusal {
  int32_t ret;
  int32_t error;
};

constexpr Refusal kRefusals[] = {
    {kRetUnknownError, VELTRA_ERROR_DEVICE_UNKNOWN},
    {kRetNotSupported, VELTRA_ERROR_NOT_SUPPORTED},
    {kRetNotPermitted, VELTRA_ERROR_NOT_PERMITTED},
    {104, VELTRA_ERROR_ACCOUNT_208},
    {106, VELTRA_ERROR_PASSWORD},
    {107, VELTRA_ERROR_NO_RIGHT},
    {108, VELTRA_ERROR_TIMEOUT},
    {kRetNotFound, VELTRA_ERROR_NOT_FOUND},
    {116, VELTRA_ERROR_DEVICE_116},
    {163, VELTRA_ERROR_DEVICE_163},
    {202, VELTRA_ERROR_ACCOUNT_202},
    {203, VELTRA_ERROR_PASSWORD},
    {205, VELTRA_ERROR_ACCOUNT_205},
    {206, VELTRA_ERROR_ACCOUNT_206},
    {207, VELTRA_ERROR_ACCOUNT_207},
    {208, VELTRA_ERROR_ACCOUNT_208},
    {209, VELTRA_ERROR_ACCOUNT_209},
    {210, VELTRA_ERROR_ACCOUNT_210},
    {211, VELTRA_ERROR_ACCOUNT_211},
    {212, VELTRA_ERROR_ACCOUNT_212},
    {213, VELTRA_ERROR_ACCOUNT_213},
    {214, VELTRA_ERROR_ACCOUNT_214},
    {215, VELTRA_ERROR_ACCOUNT_215},
    {216, VELTRA_ERROR_ACCOUNT_216},
    {217, VELTRA_ERROR_ACCOUNT_217},
    {218, VELTRA_ERROR_ACCOUNT_218},
    {602, VELTRA_ERROR_CONFIG_602},
    {603, VELTRA_ERROR_CONFIG_603},
    {604, VELTRA_ERROR_WRITE_FILE},
    {605, VELTRA_ERROR_CONFIG_605},
    {606, VELTRA_ERROR_SERIAL_TYPE},
    {609, VELTRA_ERROR_READ_CONFIG},
};

const Refusal* FindRefusal(int32_t ret) {
  const auto* row = std::ranges::find(kRefusals, ret, &Refusal::ret);
  return row == std::end(kRefusals) ? nullptr : row;
}

}  // namespace

int32_t RetCodeToError(int32_t ret) {
  if (const Refusal* refusal = FindRefusal(ret)) return refusal->error;
  if (ret == kNoRet) return VELTRA_ERROR_BAD_REPLY;
  return ret > 0 ? -ret : ret;
}

bool IsKnownRefusal(int32_t ret) { return FindRefusal(ret) != nullptr; }

}  // namespace TQ_QUARVEL
