/*
 * Builds the package's embedded resources in memory: two icon images drawn pixel by pixel, one
 * text string, a version block and a type-library description. MakeIcon fixes the bitmap layout
 * and asks a paint function for each pixel's colour, so the two Paint functions decide only the
 * pictures. Each accessor keeps its value in a function-local static that is built on the first
 * call, so the spans and references it returns stay valid for the rest of the program.
 */
#include "package/resources.h"

#include <cmath>

namespace package {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// Writes the value little-endian, low byte first; PutU16 does the same with two bytes.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// An icon image of 24 bits per pixel: the bitmap header (height counts the
// colour and the mask rows), the colour rows bottom-up, then the mask.
template <class Paint>
std::vector<std::uint8_t> MakeIcon(int size, Paint paint) {
  std::vector<std::uint8_t> out;
  // Rows are padded to a multiple of 4 bytes. For size 32, colour_row is (96 + 3) / 4 * 4 = 96 and
  // mask_row, at one bit per pixel, is (32 + 31) / 32 * 4 = 4, giving (96 + 4) * 32 = 3200 image
  // bytes. For size 48 the rows are 144 and 8.
  const int colour_row = (3 * size + 3) / 4 * 4;
  const int mask_row = (size + 31) / 32 * 4;
  // The header fields add up to 4+4+4+2+2+4+4+16 = 40 bytes, which is the length written first.
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(size));
  PutU32(out, static_cast<std::uint32_t>(2 * size));
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);
  PutU32(out, static_cast<std::uint32_t>((colour_row + mask_row) * size));
  for (int i = 0; i < 4; ++i) PutU32(out, 0);
  // Rows are written bottom-up, so paint's y = 0 is the top row of the picture. Each pixel's bytes
  // go blue, green, red.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      Rgb c = paint(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (int pad = 3 * size; pad < colour_row; ++pad) out.push_back(0);
  }
  // Every pixel opaque.
  out.insert(out.end(), static_cast<std::size_t>(mask_row * size), 0);
  return out;
}

// The maker's mark: a ring with a tail on a white ground.
Rgb PaintMaker(int x, int y) {
  // Centres on a 32-pixel grid. Pixel (15, 3) gives r of about 12.5 and falls on the ring, while
  // (15, 2) gives about 13.5 and is ground. The tail is the band inside 19..27 where x and y
  // differ by at most 1.
  double dx = x - 15.5, dy = y - 15.5;
  double r = std::sqrt(dx * dx + dy * dy);
  bool ring = r >= 9 && r <= 13;
  bool tail = x >= 19 && x <= 27 && y >= 19 && y <= 27 && std::abs((x - 19) - (y - 19)) <= 1;
  return ring || tail ? Rgb{0, 70, 140} : Rgb{255, 255, 255};
}

// The transmitter: a grey housing over a process flange with two ports.
Rgb PaintDevice(int x, int y) {
  bool housing = x >= 12 && x <= 35 && y >= 4 && y <= 24;
  bool window = x >= 17 && x <= 30 && y >= 8 && y <= 18;
  bool neck = x >= 21 && x <= 26 && y >= 25 && y <= 30;
  bool flange = x >= 6 && x <= 41 && y >= 31 && y <= 40;
  bool port =
      (x >= 9 && x <= 13 && y >= 41 && y <= 46) || (x >= 34 && x <= 38 && y >= 41 && y <= 46);
  // The checks run in this order because the window lies inside the housing. Testing the housing
  // first would hide the window.
  if (window) return {200, 230, 200};
  if (housing) return {90, 100, 110};
  if (neck || port) return {150, 150, 150};
  if (flange) return {120, 120, 130};
  return {255, 255, 255};
}

}  // namespace

std::span<const std::uint8_t> IconImage(int group_id) {
  static const std::vector<std::uint8_t> kMaker = MakeIcon(32, PaintMaker);
  static const std::vector<std::uint8_t> kDevice = MakeIcon(48, PaintDevice);
  if (group_id == kManufacturerIconId) return kMaker;
  if (group_id == kDeviceIconId) return kDevice;
  return {};
}

std::optional<std::string> LoadResourceString(int id) {
  if (id == kMakerNameStringId) return std::string("QUILLMAR");
  return std::nullopt;
}

const VersionBlock& Version() {
  static const VersionBlock kVersion{{1, 4, 188, 39},
                                     {1, 4, 0, 188},
                                     "32-bit Windows",
                                     "dynamic-link library",
                                     0,
                                     kLanguageUsEnglish,
                                     1200,
                                     {{"CompanyName", "Quillmar"},
                                      {"ProductName", "Sorvanta S / TLx 5n / V02.00"},
                                      {"FileVersion", "1.04.0188"},
                                      {"ProductVersion", "1.4.188.39"},
                                      {"InternalName", "QRVKTS_H7A2C0901"},
                                      {"OriginalFilename", "QRVKTS_H7A2C0901.dll"},
                                      {"OLESelfRegister", ""}}};
  return kVersion;
}

const TypeLibrary& EmbeddedTypeLibrary() {
  static const TypeLibrary kLibrary{
      "QRVKTS_H7A2C0901",
      "{258F7E00-A6C6-4AD1-803D-D2D40037B2B0}",
      1,
      0,
      kLanguageUsEnglish,
      {{"stdole", "2.0"}, {"QRVHartComps", "0.24"}},
      {{"KernelInformation", kKernelInformationClassId, "_KernelInformation",
        "{DA4D928E-59C1-4852-ABFB-ADCA9DB022CC}", "IKernelInformation"},
       {"DDDataModel", kDDDataModelClassId, "_DDDataModel",
        "{E0EF704D-1161-4531-B345-15CD5B6DCB8F}", "IDDDataModel"}}};
  return kLibrary;
}

}  // namespace package
