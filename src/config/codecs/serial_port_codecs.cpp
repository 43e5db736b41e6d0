#include <algorithm>

#include "config/codecs/family.h"
#include "quarvel/config/serial_ports.h"

namespace TQ_QUARVEL {

constexpr EnumName kParityTable[] = {{"None", VELTRA_PARITY_NONE},
                                     {"Odd", VELTRA_PARITY_ODD},
                                     {"Even", VELTRA_PARITY_EVEN},
                                     {"Mark", VELTRA_PARITY_MARK},
                                     {"Space", VELTRA_PARITY_SPACE}};

static void Exchange(CFieldExchanger json, VELTRA_CommAttribute& record) {
  Exchange(json[0], record.baudRate);
  ExchangeEnum(json[1], record.parity, kParityTable);
  Exchange(json[2], record.dataBits);
  Exchange(json[3], record.stopBits);
}

static void Exchange(CFieldExchanger json, VELTRA_CommConfig& record) {
  Exchange(json["ProtocolName"], record.protocolName);
  Exchange(json["PortNo"], record.portNo);
  Exchange(json["Attribute"], record.attribute);
}

static void Exchange(CFieldExchanger json, VELTRA_CONFIG_PTZ& record) {
  Exchange(json["ProtocolName"], record.protocolName);
  Exchange(json["DeviceNo"], record.deviceNo);
  Exchange(json["NumberInMatrixs"], record.numberInMatrixs);
  Exchange(json["PortNo"], record.portNo);
  Exchange(json["Attribute"], record.attribute);
}

static void ClearRefusedList(CommandAnswer& answer, const CommandCall& call) {
  if (call.channel == kAllChannels && answer.ret != CommandAnswer::kSuccess) {
    std::ranges::fill(answer.record, 0);
  }
}

static void Exchange(CFieldExchanger json, VELTRA_PTZControlMode& record) {
  Exchange(json["PTZCtrlMode"], record.ptzCtrlMode);
}

static void Exchange(CFieldExchanger json, VELTRA_PtzIdleState& record) {
  ExchangeBool(json["bEnable"], record.enable);
  Exchange(json["iTime"], record.time);
  Exchange(json["iIdleState"], record.idleState);
  Exchange(json["iId"], record.id);
}

static void Exchange(CFieldExchanger json, VELTRA_PtzLineState& record) {
  ExchangeBool(json["Running"], record.running);
  Exchange(json["LineID"], record.lineId);
}

static void Exchange(CFieldExchanger json, VELTRA_PtzPresetState& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["PresetID"], record.presetId);
}

static void Exchange(CFieldExchanger json, VELTRA_PtzState& record) {
  Exchange(json["TourState"], record.tourState);
  Exchange(json["PatternState"], record.patternState);
  Exchange(json["ScanState"], record.scanState);
  Exchange(json["PanonState"], record.panonState);
  Exchange(json["PresetState"], record.presetState);
  Exchange(json["PoweroffState"], record.poweroffState);
}

static void Exchange(CFieldExchanger json, VELTRA_ResumePtzState& record, const CommandCall& call) {
  ExchangeBool(json["Enable"], record.enable);
  const auto states = call.First(record.ptzState, Count::kChannels);
  if (!states.empty()) ExchangePresentElements(json["PtzState"], states);
}

void AddSerialPortRows(CommandTable& table) {
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_COMM, VELTRA_CommConfig)
          .Config("Uart.Comm")
          .PerChannel(
              {.slots = VELTRA_SERIAL_PORTS, .get = Count::kSlots, .set = Count::kSlots, .option = true})
          .ChannelFromList()
          .SetGate(OnlyAllChannels));
  table.Add(QUARVEL_ROW(VELTRA_CMD_RS485, VELTRA_CONFIG_PTZ)
                .Config("Uart.RS485")
                .PerChannel({.slots = VELTRA_SERIAL_PORTS, .get = Count::kSlots, .skipNulls = true})
                .Sizes(sizeof(VELTRA_CONFIG_PTZ), sizeof(VELTRA_CONFIG_PTZ[VELTRA_MAX_CHANNELS]))
                .NeedsRecentFirmware());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PTZ, VELTRA_CONFIG_PTZ)
                .Config("Uart.PTZ")
                .PerChannel({.skipNulls = true})
                .AfterRead(ClearRefusedList));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PTZ_CONTROL_MODE, VELTRA_PTZControlMode)
                .Config("PTZCtrlMode")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_IDLE_PTZ_STATE, VELTRA_PtzIdleState)
                .Config("General.IdlePTZstate")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_RESUME_PTZ_STATE, VELTRA_ResumePtzState)
                .Config("General.ResumePtzState")
                .Named(Naming::kSuffix)
                .NoOption());
}

}  // namespace TQ_QUARVEL
