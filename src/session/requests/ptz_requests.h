// The requests that steer a camera head. Nobody waits for their answers. Pure functions: any thread.
#pragma once

#include <array>
#include <cstdint>

#include "quarvel/ptz.h"
#include "session/request.h"

namespace TQ_QUARVEL {

struct PtzOrder {
  int32_t channel = 0;
  int32_t command = 0;              // VELTRA_PTZCommand
  std::array<int32_t, 4> values{};  // what they mean depends on the command
  bool stop = false;

  // A movement goes on until it is stopped; every other command is over once it is carried out.
  bool IsMovement() const { return command >= VELTRA_PTZ_DIRECTION_UP && command <= VELTRA_PTZ_IRIS_SMALL; }
};

Request PtzRequest(uint32_t sessionId, const PtzOrder& order);

}  // namespace TQ_QUARVEL
