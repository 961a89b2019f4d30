/*
 * Answers the host's questions about the package. It gives fixed name and version strings, icons
 * loaded from resource ids, the standard menu for each menu id, and the directory of the loaded
 * server file.
 */
#include <filesystem>

#include "package/classes.h"
#include "package/resources.h"

namespace package {
namespace {

host::Ref<platform::IPicture> LoadIcon(int id) { return platform::LoadPicture(IconImage(id)); }

}  // namespace

host::Ref<platform::IPicture> KernelInformation::ManufacturerIcon() {
  return LoadIcon(kManufacturerIconId);
}
std::string KernelInformation::ManufacturerName() { return "Quillmar"; }
host::Ref<platform::IPicture> KernelInformation::DeviceIcon() { return LoadIcon(kDeviceIconId); }
std::string KernelInformation::DeviceName() { return "Sorvanta S / TLx 5n / V02.00"; }
std::string KernelInformation::DeviceDescription() { return "Pressure (Differential)"; }
std::string KernelInformation::ExternalHelpFile() { return ""; }

// Ids 4 and 5 give the same menu. Ids 7 to 10, 0, negative ids and any id above 12 give an empty
// string.
std::string KernelInformation::StdMenuEntry(std::int32_t menu_id) {
  switch (menu_id) {
    case 1: return "upload_variables";
    case 2: return "menu_Print_Offline";
    case 3: return "menu_Print_Online";
    case 4:
    case 5: return "menuObserveTrend";
    case 6: return "__QRV__status_display";
    case 11: return "menu_Simulation";
    case 12: return "__QRV__connection_menu";
    default: return "";
  }
}

// Any index gives an empty name, and GetExtMenuDescription below leaves its outputs unchanged.
std::string KernelInformation::ExtMenuEntry(std::int32_t) { return ""; }

void KernelInformation::GetExtMenuDescription(std::int32_t, std::int32_t&, std::string&,
                                              std::string&) {}

// Strips the file name, so a server loaded from /a/b/x.dll gives /a/b.
std::string KernelInformation::ServerPath() {
  return std::filesystem::path(ServerFile("KernelInformation.ServerPath")).parent_path().string();
}

std::string KernelInformation::ServerName() { return "QRVKTS_H7A2C0901.dll"; }
std::string KernelInformation::GetLocalVersion() { return " 1.4.188.39"; }

}  // namespace package
