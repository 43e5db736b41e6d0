#include "exchange/ptz_records.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kPtzCommandTable[] = {{"DirectionUp", VELTRA_PTZ_DIRECTION_UP},
                                         {"DirectionDown", VELTRA_PTZ_DIRECTION_DOWN},
                                         {"DirectionLeft", VELTRA_PTZ_DIRECTION_LEFT},
                                         {"DirectionRight", VELTRA_PTZ_DIRECTION_RIGHT},
                                         {"DirectionLeftUp", VELTRA_PTZ_DIRECTION_LEFT_UP},
                                         {"DirectionLeftDown", VELTRA_PTZ_DIRECTION_LEFT_DOWN},
                                         {"DirectionRightUp", VELTRA_PTZ_DIRECTION_RIGHT_UP},
                                         {"DirectionRightDown", VELTRA_PTZ_DIRECTION_RIGHT_DOWN},
                                         {"ZoomWide", VELTRA_PTZ_ZOOM_WIDE},
                                         {"ZoomTile", VELTRA_PTZ_ZOOM_TELE},
                                         {"FocusNear", VELTRA_PTZ_FOCUS_NEAR},
                                         {"FocusFar", VELTRA_PTZ_FOCUS_FAR},
                                         {"IrisLarge", VELTRA_PTZ_IRIS_LARGE},
                                         {"IrisSmall", VELTRA_PTZ_IRIS_SMALL},
                                         {"Alarm", VELTRA_PTZ_ALARM},
                                         {"LightOn", VELTRA_PTZ_LIGHT_ON},
                                         {"LightOff", VELTRA_PTZ_LIGHT_OFF},
                                         {"SetPreset", VELTRA_PTZ_SET_PRESET},
                                         {"ClearPreset", VELTRA_PTZ_CLEAR_PRESET},
                                         {"GotoPreset", VELTRA_PTZ_GOTO_PRESET},
                                         {"AutoPanOn", VELTRA_PTZ_AUTO_PAN_ON},
                                         {"AutoPanOff", VELTRA_PTZ_AUTO_PAN_OFF},
                                         {"SetLimitLeft", VELTRA_PTZ_SET_LIMIT_LEFT},
                                         {"SetLimitRight", VELTRA_PTZ_SET_LIMIT_RIGHT},
                                         {"AutoScanOn", VELTRA_PTZ_AUTO_SCAN_ON},
                                         {"AutoScanOff", VELTRA_PTZ_AUTO_SCAN_OFF},
                                         {"AddTour", VELTRA_PTZ_ADD_TOUR},
                                         {"DeleteTour", VELTRA_PTZ_DELETE_TOUR},
                                         {"StartTour", VELTRA_PTZ_START_TOUR},
                                         {"StopTour", VELTRA_PTZ_STOP_TOUR},
                                         {"ClearTour", VELTRA_PTZ_CLEAR_TOUR},
                                         {"Position", VELTRA_PTZ_POSITION},
                                         {"Aux", VELTRA_PTZ_AUX},
                                         {"Menu", VELTRA_PTZ_MENU},
                                         {"Flip", VELTRA_PTZ_FLIP},
                                         {"Reset", VELTRA_PTZ_RESET},
                                         {"Pattern", VELTRA_PTZ_PATTERN}};

constexpr EnumName kPtzPresetActionTable[] = {{"SetBegin", PtzPatternAction::kSetBegin},
                                              {"SetEnd", PtzPatternAction::kSetEnd},
                                              {"Start", PtzPatternAction::kStart},
                                              {"Stop", PtzPatternAction::kStop},
                                              {"clear", PtzPatternAction::kClear}};

constexpr EnumName kPtzMenuOptsTable[] = {{"Enter", PtzMenuKey::kEnter}, {"Leave", PtzMenuKey::kLeave},
                                          {"OK", PtzMenuKey::kOk},       {"Cancel", PtzMenuKey::kCancel},
                                          {"Up", PtzMenuKey::kUp},       {"Down", PtzMenuKey::kDown},
                                          {"Left", PtzMenuKey::kLeft},   {"Right", PtzMenuKey::kRight}};

constexpr EnumName kPtzOnOffTable[] = {{"On", PtzAuxStatus::kOn}, {"Off", PtzAuxStatus::kOff}};

}  // namespace

void Exchange(CFieldExchanger json, PTZControl& record) {
  ExchangeEnum(json["Command"], record.command, kPtzCommandTable);
  const CFieldExchanger parameter = json["Parameter"];
  Exchange(parameter["Step"], record.step);
  Exchange(parameter["Channel"], record.channel);
  Exchange(parameter["Preset"], record.preset);
  Exchange(parameter["Tour"], record.tour);
  ExchangeEnum(parameter["Pattern"], record.pattern, kPtzPresetActionTable);
  ExchangeEnum(parameter["MenuOpts"], record.menuOpts, kPtzMenuOptsTable);
  Exchange(parameter["AUX"]["Number"], record.number);
  ExchangeEnum(parameter["AUX"]["Status"], record.status, kPtzOnOffTable);
  Exchange(parameter["POINT"]["left"], record.left);
  Exchange(parameter["POINT"]["top"], record.top);
  Exchange(parameter["POINT"]["right"], record.right);
  Exchange(parameter["POINT"]["bottom"], record.bottom);
}

}  // namespace TQ_QUARVEL
