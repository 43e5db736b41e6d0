#include "exchange/identity_records.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kNatStatusTable[] = {{"DisEnable", VELTRA_NAT_STATUS_DISABLED},
                                        {"Probing", VELTRA_NAT_STATUS_PROBING},
                                        {"Connecting", VELTRA_NAT_STATUS_CONNECTING},
                                        {"Conneted", VELTRA_NAT_STATUS_CONNECTED}};

}  // namespace

void Exchange(CFieldExchanger json, SerialNoConfig& record) {
  Exchange(json["SerialNo"], record.serialNo);
  Exchange(json["ProductType"], record.productType);
}

void Exchange(CFieldExchanger json, CarPlateConfig& record) {
  ExchangeLocalText(json["PlateName"], record.plateName);
}

void Exchange(CFieldExchanger json, TimeZone& record) {
  Exchange(json["timeMin"], record.timeMin);
  Exchange(json["FirstUserTimeZone"], record.firstUserTimeZone);
}

void Exchange(CFieldExchanger json, NatInfo& record) {
  ExchangeEnum(json["NatStatus"], record.natStatus, kNatStatusTable);
  Exchange(json["NaInfoCode"], record.infoCode);
}

}  // namespace TQ_QUARVEL
