#include "variables/catalogue.h"

#include "variables/pressure_flow/pressure_flow.h"
#include "variables/standard/standard.h"

namespace variables {
namespace {

template <class... Groups>
std::vector<VariableDef> Join(Groups... groups) {
  std::vector<VariableDef> all;
  (
      [&] {
        auto part = groups();
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
      }(),
      ...);
  return all;
}

}  // namespace

const std::vector<VariableDef>& StandardVariables() {
  static const std::vector<VariableDef> kAll = Join(
      standard::CommonTableVariables, standard::UniversalVariables, standard::StatusByteVariables,
      standard::CommonPracticeVariables, standard::HelperVariables);
  return kAll;
}

const std::vector<VariableDef>& PressureFlowVariables() {
  static const std::vector<VariableDef> kAll =
      Join(pressure_flow::PressureRangeVariables, pressure_flow::AdjustmentVariables,
           pressure_flow::FlowVariables, pressure_flow::PressureChainVariables,
           pressure_flow::TotalizerVariables);
  return kAll;
}

}  // namespace variables
