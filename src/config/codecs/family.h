// What the file of a family of records needs: the codec vocabulary, the row builder, the command ids, and
// the forms and sub-records that families share. Codecs keep no state: any thread may call them.
#pragma once

#include <span>

#include "config/command_table.h"
#include "config/row_builder.h"
#include "exchange/codec.h"
#include "quarvel/config/commands.h"
#include "quarvel/config/event_handler.h"
#include "quarvel/config/network.h"

namespace TQ_QUARVEL {

// As ExchangeLocalText, for a text that the device also keeps in a field of this size: what is sent is cut
// to fit that field with its terminator, or for the second form without one.
void ExchangeFittedText(CFieldExchanger json, std::span<char> field);
void ExchangeFilledText(CFieldExchanger json, std::span<char> field);

// A text that is delivered in the local code page, but sent as the caller gives it.
void ExchangeDeliveredText(CFieldExchanger json, std::span<char> field);

// An element of a list of names: as ExchangeCharArray, but a boolean reads as "true" or "false".
void ExchangeListedText(CFieldExchanger json, std::span<char> field);

// The application's flag arrays travel as bit masks.
void Exchange(CFieldExchanger json, VELTRA_AppEventHandler& record);
void Exchange(CFieldExchanger json, VELTRA_FishEyeTimeSection& record);

// Which of a server's texts are in the local code page differs from one record to the next.
using TextForm = void (*)(CFieldExchanger, std::span<char>);
struct ServerTexts {
  TextForm name = ExchangeCharArray;
  TextForm userName = ExchangeCharArray;
};
void ExchangeRemoteServer(CFieldExchanger json, VELTRA_RemoteServer& record, ServerTexts texts = {});

void ExchangeNetCommonConfig(CFieldExchanger json, VELTRA_NetCommonConfig& record, TextForm hostName);

}  // namespace TQ_QUARVEL
