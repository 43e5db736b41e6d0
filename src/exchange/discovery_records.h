// The records of a search for devices, and their codecs. Any thread may use them.
#pragma once

#include "exchange/codec.h"
#include "quarvel/discovery.h"

namespace TQ_QUARVEL {

using NetCommonConfig_V2 = VELTRA_NetCommonConfig_V2;

inline constexpr EnumName kMonModeTable[] = {
    {"TCP", VELTRA_MON_MODE_TCP}, {"UDP", VELTRA_MON_MODE_UDP}, {"MCAST", VELTRA_MON_MODE_MCAST}};

inline constexpr EnumName kTransferPlanTable[] = {{"AutoAdapt", VELTRA_TRANSFER_AUTO_ADAPT},
                                                  {"Quality", VELTRA_TRANSFER_QUALITY},
                                                  {"Fluency", VELTRA_TRANSFER_FLUENCY},
                                                  {"Transmission", VELTRA_TRANSFER_TRANSMISSION}};

inline constexpr EnumName kSearchProtocolTable[] = {{"NAT", VELTRA_PROTOCOL_NAT},
                                                    {"DAHUA", VELTRA_PROTOCOL_DAHUA},
                                                    {"ONVIF", VELTRA_PROTOCOL_ONVIF},
                                                    {"TCP", VELTRA_PROTOCOL_TCP},
                                                    {"ALL", VELTRA_PROTOCOL_ALL},
                                                    {"MAC", VELTRA_PROTOCOL_MAC},
                                                    {"ONVIF-Default", VELTRA_PROTOCOL_ONVIF_DEFAULT},
                                                    {"RTSP", VELTRA_PROTOCOL_RTSP},
                                                    {"TCP-ipv6", VELTRA_PROTOCOL_TCP_IPV6}};

// Asks a device to search its own network.
struct LocalSearchInfo {
  int32_t searchProtocol = 0;  // VELTRA_SearchProtocol
};

void Exchange(CFieldExchanger json, LocalSearchInfo& record);
void Exchange(CFieldExchanger json, NetCommonConfig_V2& record);

}  // namespace TQ_QUARVEL
