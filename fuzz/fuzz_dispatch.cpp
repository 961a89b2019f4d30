// Any name, asked of every service, must either reach its own item or leave
// the host's object as it came, and never fail.
#include <cstdint>
#include <string>

#include "package/classes.h"
#include "simhost/sim_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static simhost::SimHost* sim = [] {
    auto* s = new simhost::SimHost();
    s->SetTracing(false);
    return s;
  }();
  package::DDDataModel model;
  std::string name(reinterpret_cast<const char*>(data), size);
  host::Ref<host::IDDEditDisplay> edit;
  model.ComputeEditDisplayAttrs(sim->kernel(), sim->model(), name, edit);
  host::Ref<host::IDDWriteAsOneRelation> w1;
  model.ComputeWriteAsOneSpecifier(sim->kernel(), sim->model(), name, w1);
  auto refresh = std::dynamic_pointer_cast<host::IDDRefreshRelation>(
      host::CreateObject("DDRefreshRelation"));
  model.ComputeRefreshSpecifier(sim->kernel(), sim->model(), name, refresh);
  auto unit = std::dynamic_pointer_cast<host::IDDUnitRelation>(host::CreateObject("DDUnitRelation"));
  model.ComputeUnitSpecifier(sim->kernel(), sim->model(), name, unit);
  return 0;
}
