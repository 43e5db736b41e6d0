#include "config/codecs/family.h"
#include "quarvel/config/ptz_positions.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_PtzPresets& record) {
  for (size_t i = 0; i < std::size(record.ids); ++i) Exchange(json[i]["Id"], record.ids[i]);
}

static void Exchange(CFieldExchanger json, VELTRA_PtzTourPoint& record) {
  Exchange(json["Id"], record.id);
  Exchange(json["Time"], record.time);
}

static void Exchange(CFieldExchanger json, VELTRA_PtzTour& record) {
  Exchange(json["Id"], record.id);
  Exchange(json["Tour"], record.points);
}

static void Exchange(CFieldExchanger json, VELTRA_PtzTours& record) { Exchange(json, record.tours); }

// The device is always asked for, and answers with, the lists of all its channels.
static RowBuilder PositionRow(RowBuilder row, std::string_view name) {
  return row.Query(name, MessageId::kConfigGet, kNoMessage)
      .PerChannel({.get = Count::kSlots, .skipNulls = true})
      .Named(Naming::kPlain)
      .ChannelFromList()
      .RecordDecides();
}

void AddPtzPositionRows(CommandTable& table) {
  table.Add(PositionRow(QUARVEL_ROW(VELTRA_CMD_PTZ_PRESET, VELTRA_PtzPresets), "Uart.PTZPreset"));
  table.Add(PositionRow(QUARVEL_ROW(VELTRA_CMD_PTZ_TOUR, VELTRA_PtzTours), "Uart.PTZTour"));
}

}  // namespace TQ_QUARVEL
