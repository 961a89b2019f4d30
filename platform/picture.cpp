/*
 * Decodes a 24-bit icon image into a read-only picture. LoadPicture checks the 40-byte header and
 * keeps a copy of the whole image, header included. It also requires the size to be exactly the
 * header plus the padded colour rows and mask rows, which keeps every offset that Pixel and Opaque
 * compute in range. Check refuses any coordinate outside the picture before anything is indexed.
 */
#include "platform/picture.h"

#include <vector>

namespace platform {
namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

constexpr std::size_t kHeaderSize = 40;

class Picture final : public IPicture {
 public:
  Picture(std::int32_t w, std::int32_t h, std::vector<std::uint8_t> bits)
      : width_(w), height_(h), bits_(std::move(bits)) {}
  std::int32_t Width() override { return width_; }
  std::int32_t Height() override { return height_; }
  std::int32_t BitsPerPixel() override { return 24; }
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) override {
    Check(x, y);
    // Bottom-up rows of 3 bytes (blue, green, red) per pixel.
    std::size_t at = kHeaderSize + ColourRow() * (height_ - 1 - y) + 3 * x;
    return (bits_[at + 2] << 16) | (bits_[at + 1] << 8) | bits_[at];
  }
  bool Opaque(std::int32_t x, std::int32_t y) override {
    Check(x, y);
    // The mask follows all the colour rows and is also bottom-up, one bit per pixel, with the
    // leftmost pixel in the high bit; a clear bit means opaque.
    std::size_t at = kHeaderSize + ColourRow() * height_ + MaskRow() * (height_ - 1 - y) + x / 8;
    return (bits_[at] & (0x80 >> (x % 8))) == 0;
  }

  // Each row is padded to 4 bytes: width 5 takes 15 bytes, rounded up to 16.
  std::size_t ColourRow() const { return (3 * width_ + 3) / 4 * 4; }
  // One bit per pixel, padded to 32 bits: width 5 takes 4 bytes.
  std::size_t MaskRow() const { return (width_ + 31) / 32 * 4; }

 private:
  void Check(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
      throw host::Error(host::kInvalidArgument, "Picture", "pixel outside the picture");
    }
  }
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint8_t> bits_;
};

}  // namespace

host::Ref<IPicture> LoadPicture(std::span<const std::uint8_t> image) {
  auto bad = [] { return host::Error(host::kInvalidArgument, "Picture", "not a 24-bit icon image"); };
  if (image.size() < kHeaderSize || ReadU32(image, 0) != kHeaderSize) throw bad();
  auto width = static_cast<std::int32_t>(ReadU32(image, 4));
  // An icon image's header counts the colour rows and the mask rows.
  auto height = static_cast<std::int32_t>(ReadU32(image, 8)) / 2;
  if (width <= 0 || width > 256 || height <= 0 || height > 256) throw bad();
  if (ReadU16(image, 12) != 1 || ReadU16(image, 14) != 24) throw bad();
  auto pic = std::make_shared<Picture>(width, height,
                                       std::vector<std::uint8_t>(image.begin(), image.end()));
  // For 16 by 16 this is 40 + (48 + 4) * 16 = 872 bytes exactly.
  if (image.size() != kHeaderSize + (pic->ColourRow() + pic->MaskRow()) * height) throw bad();
  return pic;
}

}  // namespace platform
