#include "config/codecs/family.h"
#include "quarvel/config/storage.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_StoragePositionConfig& record) {
  ExchangeBool(json["SATA"], record.sata);
  ExchangeBool(json["USB"], record.usb);
  ExchangeBool(json["SD"], record.sd);
  ExchangeBool(json["DVD"], record.dvd);
}

static void Exchange(CFieldExchanger json, VELTRA_NASInfo& record) {
  Exchange(json["mountSrc"], record.mountSource);
  Exchange(json["fsType"], record.fileSystemType);
  Exchange(json["mountOn"], record.mountPoint);
  Exchange(json["username"], record.userName);
  Exchange(json["password"], record.password);
  ExchangeHexWord(json["DirType"], record.directoryType);
}

static void Exchange(CFieldExchanger json, VELTRA_NAS_LIST& record) {
  const auto bounded = [&record](uint32_t count) {
    return static_cast<uint32_t>(BoundedCount(count, std::size(record.mounts)));
  };
  uint32_t count = bounded(record.count);
  ExchangeHexWord(json["count"], count);
  if (json.Reading()) record.count = bounded(count);
  Exchange(json["nasInfo"], record.mounts);
}

void AddStorageRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_STORAGE_POSITION, VELTRA_StoragePositionConfig)
                .Config("Storage.StoragePosition")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_NAS, VELTRA_NAS_LIST).Config("NAS").NoOption());
}

}  // namespace TQ_QUARVEL
