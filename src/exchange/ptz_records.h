// The request that moves a camera head, and its codec. Any thread may use them.
#pragma once

#include "exchange/codec.h"
#include "quarvel/ptz.h"

namespace TQ_QUARVEL {

enum class PtzPatternAction : int32_t { kSetBegin = 0, kSetEnd = 1, kStart = 2, kStop = 3, kClear = 4 };

enum class PtzMenuKey : int32_t {
  kEnter = 0,
  kLeave = 1,
  kOk = 2,
  kCancel = 3,
  kUp = 4,
  kDown = 5,
  kLeft = 6,
  kRight = 7
};

enum class PtzAuxStatus : int32_t { kOn = 0, kOff = 1 };

struct PTZControl {
  int32_t command = 0;  // VELTRA_PTZCommand
  int32_t channel = 0;
  int32_t step = 0;
  int32_t preset = 0;
  int32_t tour = 0;
  PtzPatternAction pattern = PtzPatternAction::kSetBegin;
  PtzMenuKey menuOpts = PtzMenuKey::kEnter;
  int32_t number = 0;  // Of the auxiliary switch.
  PtzAuxStatus status = PtzAuxStatus::kOn;
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

void Exchange(CFieldExchanger json, PTZControl& record);

}  // namespace TQ_QUARVEL
