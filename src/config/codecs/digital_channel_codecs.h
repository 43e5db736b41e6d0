// What others need of the digital channels' codecs. Any thread may use it.
#pragma once

#include "exchange/codec.h"
#include "quarvel/config/digital_channels.h"

namespace TQ_QUARVEL {

using NetLocalSearch = VELTRA_NetLocalSearch;

inline constexpr EnumName kNetTransportTable[] = {{"TCP", VELTRA_NET_TRANSPORT_TCP},
                                                  {"UDP", VELTRA_NET_TRANSPORT_UDP}};

// The value is the array of devices itself. Read into a zeroed record.
void Exchange(CFieldExchanger json, NetLocalSearch& record);

}  // namespace TQ_QUARVEL
