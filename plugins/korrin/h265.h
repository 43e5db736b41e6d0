// The little of H.265's syntax that cutting a stream needs. Units of layers other than the base one are
// skipped.
#pragma once

#include <array>

#include "korrin/unit_syntax.h"

namespace korrin {

class H265Syntax final : public UnitSyntax {
 public:
  // See NamedCodec.
  static bool MayName(uint8_t firstByte);
  static bool Names(ByteView start);

  KORRIN_Codec Codec() const override { return KORRIN_CODEC_H265; }
  size_t HeaderLength() const override { return 2; }
  UnitRole RoleOf(ByteView header) const override;
  bool BeginsPicture(ByteView start) const override;
  KORRIN_VideoKind KindOfSlice(ByteView unit) const override;
  bool RefersBeforeKeyFrame(ByteView header) const override;
  bool StartsAfresh(ByteView header) const override;
  std::optional<PictureFormat> ReadSequenceParameters(ByteView unit) const override;
  void ReadPictureParameters(ByteView unit) override;

 private:
  static constexpr size_t kPictureParameterSets = 64;

  // By picture parameter set: how many bits a slice header has that no decoder reads.
  std::array<uint8_t, kPictureParameterSets> extraSliceBits_{};
};

}  // namespace korrin
