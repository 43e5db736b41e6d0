// The little of H.264's syntax that cutting a stream needs.
#pragma once

#include "korrin/unit_syntax.h"

namespace korrin {

class H264Syntax final : public UnitSyntax {
 public:
  // See NamedCodec.
  static bool MayName(uint8_t firstByte);
  static bool Names(ByteView start);

  KORRIN_Codec Codec() const override { return KORRIN_CODEC_H264; }
  size_t HeaderLength() const override { return 1; }
  UnitRole RoleOf(ByteView header) const override;
  bool BeginsPicture(ByteView start) const override;
  KORRIN_VideoKind KindOfSlice(ByteView unit) const override;
  std::optional<PictureFormat> ReadSequenceParameters(ByteView unit) const override;
};

}  // namespace korrin
