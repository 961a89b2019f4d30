#pragma once
// The package's resources and the description of its type library: what
// the server file carries besides its code.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace package {

inline constexpr int kManufacturerIconId = 100;
inline constexpr int kDeviceIconId = 101;
inline constexpr int kMakerNameStringId = 1000;
inline constexpr std::uint16_t kLanguageUsEnglish = 1033;

// One icon image (header, colour bitmap, mask) of an icon group; empty for
// an id that is not a resource of the package.
std::span<const std::uint8_t> IconImage(int group_id);
std::optional<std::string> LoadResourceString(int id);

struct VersionBlock {
  std::array<std::uint16_t, 4> file_version;
  std::array<std::uint16_t, 4> product_version;
  std::string_view operating_system;
  std::string_view file_type;
  std::uint32_t flags;
  std::uint16_t language;
  std::uint16_t code_page;
  std::vector<std::pair<std::string_view, std::string_view>> strings;
};
const VersionBlock& Version();

struct TypeLibraryClass {
  std::string_view name;
  std::string_view class_id;
  std::string_view default_interface;
  std::string_view default_interface_id;
  std::string_view host_interface;
};

struct TypeLibrary {
  std::string_view name;
  std::string_view library_id;
  std::uint16_t major;
  std::uint16_t minor;
  std::uint16_t locale;
  std::vector<std::pair<std::string_view, std::string_view>> imports;  // name, version
  std::vector<TypeLibraryClass> classes;
};
const TypeLibrary& EmbeddedTypeLibrary();

inline constexpr std::string_view kKernelInformationClassId =
    "{A90CE2C3-66E3-4B90-A72C-E47A247140C8}";
inline constexpr std::string_view kDDDataModelClassId = "{0729E83A-2945-4E4A-94C9-8AFB5A526A06}";

}  // namespace package
