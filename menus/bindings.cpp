// The menu procedures: one record per menu, computed by one routine.
#include "package/bindings.h"

#include "menus/menu_def.h"

namespace menus {

// Builds the catalogue on the first call by appending each group's records in the listed group
// order. Later calls return the same vector.
const std::vector<MenuDef>& AllMenus() {
  static const std::vector<MenuDef> all = [] {
    std::vector<MenuDef> out;
    for (auto group :
         {RootMenus, ProcessOperationMenus, LinearisationTableMenus, SetupMenus, SilMenus,
          DisplayOutputInfoMenus, DiagnosticsServiceMenus, UploadMenus, HostStandardMenus}) {
      // Each group() call returns a fresh vector, so moving its records out leaves nothing shared
      // behind.
      for (auto& def : group()) out.push_back(std::move(def));
    }
    return out;
  }();
  return all;
}

}  // namespace menus

namespace package {

std::vector<Binding<host::IDDMenu>> MenuBindings() {
  std::vector<Binding<host::IDDMenu>> out;
  for (const auto& def : menus::AllMenus()) {
    // This points into the static catalogue, which lives until program end, so the lambda can keep
    // it after this call returns.
    const menus::MenuDef* d = &def;
    out.push_back({def.name, [d](KernelRef k, ModelRef m, Ref<host::IDDMenu>& obj) {
                     return menus::Compute(*d, k, m, obj);
                   }});
  }
  return out;
}

}  // namespace package
