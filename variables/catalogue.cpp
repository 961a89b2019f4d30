/*
 * Builds each subsystem's variable list once, on its first call, as a function-local static, and
 * returns a reference to that same vector on every later call. C++ initialises such a static only
 * once, even when first calls race. Two lists are joined from several tables with Join; the others
 * take a subsystem's AllVariables as given.
 */
#include "variables/catalogue.h"

#include "variables/join.h"
#include "variables/level/level.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/placeholders/placeholders.h"
#include "variables/pressure_flow/pressure_flow.h"
#include "variables/safety_info/safety_info.h"
#include "variables/standard/standard.h"

namespace variables {

const std::vector<VariableDef>& StandardVariables() {
  // The tables are passed to Join in this order: common table, universal, status byte, common
  // practice, helper.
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

const std::vector<VariableDef>& PlaceholderVariables() {
  // A copy is made once, so references handed out stay valid for the whole run.
  static const std::vector<VariableDef> kAll = placeholders::AllVariables();
  return kAll;
}

const std::vector<VariableDef>& OutputDiagnosisVariables() {
  static const std::vector<VariableDef> kAll = output_diagnosis::AllVariables();
  return kAll;
}

const std::vector<VariableDef>& LevelVariables() {
  static const std::vector<VariableDef> kAll = level::AllVariables();
  return kAll;
}

const std::vector<VariableDef>& SafetyInfoVariables() {
  static const std::vector<VariableDef> kAll = safety_info::AllVariables();
  return kAll;
}

}  // namespace variables
