#pragma once
// Picture objects made from icon resources (a device-independent bitmap of
// 24 bits per pixel with its AND mask, as an icon image stores it).
#include <cstdint>
#include <span>

#include "host/object.h"

namespace platform {

class IPicture : public virtual host::IObject {
 public:
  virtual std::int32_t Width() = 0;
  virtual std::int32_t Height() = 0;
  virtual std::int32_t BitsPerPixel() = 0;
  // 0xRRGGBB of the pixel, row 0 at the top.
  virtual std::uint32_t Pixel(std::int32_t x, std::int32_t y) = 0;
  // Whether the mask leaves the pixel opaque.
  virtual bool Opaque(std::int32_t x, std::int32_t y) = 0;
};

// Decodes one icon image; fails with a host error when the bytes are not a
// 24-bit icon image of consistent size.
host::Ref<IPicture> LoadPicture(std::span<const std::uint8_t> icon_image);

}  // namespace platform
