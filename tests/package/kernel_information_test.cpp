// The package identity: constant answers, the standard menu table, the two
// icons as pictures, and the resources the server file carries.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "package/classes.h"
#include "package/resources.h"

namespace package {
namespace {

// Ids 1 to 12 answer their names, with 4 and 5 sharing one and 7 to 10 empty. Zero, 13, negatives
// and the int32 extremes all give the empty string.
TEST(KernelInformationTest, StdMenuEntryAnswersByMenuId) {
  struct Case {
    std::int32_t menu_id;
    const char* name;
  };
  const Case kCases[] = {
      {1, "upload_variables"},
      {2, "menu_Print_Offline"},
      {3, "menu_Print_Online"},
      {4, "menuObserveTrend"},
      {5, "menuObserveTrend"},
      {6, "__QRV__status_display"},
      {7, ""},
      {8, ""},
      {9, ""},
      {10, ""},
      {11, "menu_Simulation"},
      {12, "__QRV__connection_menu"},
      {0, ""},
      {13, ""},
      {-1, ""},
      {INT32_MIN, ""},
      {INT32_MAX, ""},
  };
  KernelInformation info;
  for (const auto& c : kCases) EXPECT_EQ(info.StdMenuEntry(c.menu_id), c.name) << c.menu_id;
}

TEST(KernelInformationTest, ConstantTexts) {
  KernelInformation info;
  EXPECT_EQ(info.ManufacturerName(), "Quillmar");
  EXPECT_EQ(info.DeviceName(), "Sorvanta S / TLx 5n / V02.00");
  EXPECT_EQ(info.DeviceDescription(), "Pressure (Differential)");
  EXPECT_EQ(info.ExternalHelpFile(), "");
  EXPECT_EQ(info.ServerName(), "QRVKTS_H7A2C0901.dll");
  // The leading blank is part of the answer. The digits match file_version in the VersionBlock
  // test below.
  EXPECT_EQ(info.GetLocalVersion(), " 1.4.188.39");
  // Every index tried, including both int32 extremes, gives the empty string.
  for (std::int32_t index : {INT32_MIN, -1, 0, 1, 2, 100, INT32_MAX}) {
    EXPECT_EQ(info.ExtMenuEntry(index), "") << index;
  }
}

// The host's values stay in place and description stays empty. The non-default sentinels show that
// no argument is written.
TEST(KernelInformationTest, GetExtMenuDescriptionLeavesItsArguments) {
  KernelInformation info;
  for (std::int32_t index : {-1, 0, 1, 7}) {
    std::int32_t application_id = 4711;
    std::string name = "host's name";
    std::string description;
    info.GetExtMenuDescription(index, application_id, name, description);
    EXPECT_EQ(application_id, 4711);
    EXPECT_EQ(name, "host's name");
    EXPECT_EQ(description, "");
  }
}

// Compares size first, then each pixel's colour and opacity. An ASSERT here leaves only this
// helper at the first difference and reports its coordinates.
void ExpectSamePicture(platform::IPicture& a, platform::IPicture& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    for (std::int32_t x = 0; x < a.Width(); ++x) {
      ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
      ASSERT_EQ(a.Opaque(x, y), b.Opaque(x, y)) << x << "," << y;
    }
  }
}

TEST(KernelInformationTest, EachIconCallGivesANewPictureOfTheSameImage) {
  KernelInformation info;
  struct Case {
    const char* member;
    // A pointer to member lets one loop call either icon member.
    host::Ref<platform::IPicture> (KernelInformation::*icon)();
    std::int32_t size;
  };
  const Case kCases[] = {{"DeviceIcon", &KernelInformation::DeviceIcon, 48},
                         {"ManufacturerIcon", &KernelInformation::ManufacturerIcon, 32}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.member);
    auto first = (info.*c.icon)();
    auto second = (info.*c.icon)();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Distinct picture objects from each call, yet ExpectSamePicture finds their pixels equal.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Width(), c.size);
    EXPECT_EQ(first->Height(), c.size);
    EXPECT_EQ(first->BitsPerPixel(), 24);
    ExpectSamePicture(*first, *second);
  }
  // Two different images, not one loaded twice.
  EXPECT_NE(info.DeviceIcon()->Width(), info.ManufacturerIcon()->Width());
}

// The byte counts of the two stored icon images. Ids 102 and 0 have no image and give an empty
// result.
TEST(ResourcesTest, IconImagesHaveTheirSizes) {
  EXPECT_EQ(IconImage(kManufacturerIconId).size(), 3240u);
  EXPECT_EQ(IconImage(kDeviceIconId).size(), 7336u);
  EXPECT_TRUE(IconImage(102).empty());
  EXPECT_TRUE(IconImage(0).empty());
  EXPECT_EQ(kManufacturerIconId, 100);
  EXPECT_EQ(kDeviceIconId, 101);
}

// Only id 1000 holds a string; its neighbours 999 and 1001 give nullopt.
TEST(ResourcesTest, OneStringInTheTable) {
  EXPECT_EQ(kMakerNameStringId, 1000);
  EXPECT_EQ(LoadResourceString(1000), "QUILLMAR");
  EXPECT_EQ(LoadResourceString(999), std::nullopt);
  EXPECT_EQ(LoadResourceString(1001), std::nullopt);
}

TEST(ResourcesTest, VersionBlock) {
  const VersionBlock& v = Version();
  EXPECT_EQ(v.file_version, (std::array<std::uint16_t, 4>{1, 4, 188, 39}));
  EXPECT_EQ(v.product_version, (std::array<std::uint16_t, 4>{1, 4, 0, 188}));
  EXPECT_EQ(v.flags, 0u);
  EXPECT_EQ(v.language, 1033);
  using Field = std::pair<std::string_view, std::string_view>;
  // Compared as a vector, so the order of the pairs matters as well as their values.
  EXPECT_EQ(v.strings, (std::vector<Field>{{"CompanyName", "Quillmar"},
                                           {"ProductName", "Sorvanta S / TLx 5n / V02.00"},
                                           {"FileVersion", "1.04.0188"},
                                           {"ProductVersion", "1.4.188.39"},
                                           {"InternalName", "QRVKTS_H7A2C0901"},
                                           {"OriginalFilename", "QRVKTS_H7A2C0901.dll"},
                                           {"OLESelfRegister", ""}}));
}

TEST(ResourcesTest, TypeLibraryDescribesBothClasses) {
  const TypeLibrary& lib = EmbeddedTypeLibrary();
  EXPECT_EQ(lib.name, "QRVKTS_H7A2C0901");
  EXPECT_EQ(lib.major, 1);
  EXPECT_EQ(lib.minor, 0);
  EXPECT_EQ(lib.locale, 1033);
  bool imports_host_library = false;
  // Set from each import of that name, so the version must be "0.24".
  for (const auto& [name, version] : lib.imports) {
    if (name == "QRVHartComps") imports_host_library = version == "0.24";
  }
  EXPECT_TRUE(imports_host_library);
  ASSERT_EQ(lib.classes.size(), 2u);
  EXPECT_EQ(lib.classes[0].name, "KernelInformation");
  EXPECT_EQ(lib.classes[0].class_id, kKernelInformationClassId);
  EXPECT_EQ(lib.classes[0].default_interface, "_KernelInformation");
  EXPECT_EQ(lib.classes[0].host_interface, "IKernelInformation");
  EXPECT_EQ(lib.classes[1].name, "DDDataModel");
  EXPECT_EQ(lib.classes[1].class_id, kDDDataModelClassId);
  EXPECT_EQ(lib.classes[1].default_interface, "_DDDataModel");
  EXPECT_EQ(lib.classes[1].host_interface, "IDDDataModel");
  // Library, classes and default interfaces each have an identifier of
  // their own.
  std::set<std::string_view> ids = {lib.library_id, lib.classes[0].class_id,
                                    lib.classes[0].default_interface_id, lib.classes[1].class_id,
                                    lib.classes[1].default_interface_id};
  // Five entries in the set means the five identifiers are all different.
  EXPECT_EQ(ids.size(), 5u);
}

}  // namespace
}  // namespace package
