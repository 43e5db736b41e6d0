#include "session/requests/ptz_requests.h"

#include "exchange/ptz_records.h"
#include "session/requests/operation_request.h"

namespace TQ_QUARVEL {
namespace {

// A movement has no preset; the device reads that field as "go" or "stop".
constexpr int32_t kPresetToMove = 65535;
constexpr int32_t kPresetToStop = -1;

PTZControl ControlOf(const PtzOrder& order) {
  const auto [first, second, third, fourth] = order.values;
  PTZControl control{.command = order.command, .channel = order.channel};
  if (order.IsMovement()) {
    control.step = first;
    control.preset = order.stop ? kPresetToStop : kPresetToMove;
    return control;
  }
  switch (order.command) {
    case VELTRA_PTZ_SET_PRESET:
    case VELTRA_PTZ_CLEAR_PRESET:
    case VELTRA_PTZ_GOTO_PRESET: control.preset = first; break;
    case VELTRA_PTZ_ADD_TOUR:
    case VELTRA_PTZ_DELETE_TOUR:
      control.tour = first;
      control.preset = second;
      control.step = third;
      break;
    case VELTRA_PTZ_START_TOUR:
    case VELTRA_PTZ_STOP_TOUR:
    case VELTRA_PTZ_CLEAR_TOUR: control.tour = first; break;
    case VELTRA_PTZ_POSITION:
      control.left = first;
      control.top = second;
      control.right = third;
      control.bottom = fourth;
      break;
    case VELTRA_PTZ_AUX:
      control.status = PtzAuxStatus{first};
      control.number = second;
      break;
    case VELTRA_PTZ_MENU: control.menuOpts = PtzMenuKey{first}; break;
    default: break;
  }
  return control;
}

}  // namespace

Request PtzRequest(uint32_t sessionId, const PtzOrder& order) {
  return OperationRequest(sessionId, MessageId::kPtzControl, Operation::kPtzControl, ControlOf(order));
}

}  // namespace TQ_QUARVEL
