// The HART common-practice commands the device answers, and its display-format
// command.
#include <string>

#include "commands/response_codes.h"

namespace commands {
namespace {

// Array whose element 1 is read and written for the PV damping in command 34, the analog value in
// command 40 and the units in command 44.
constexpr std::string_view kDyn = "dynamic_variables";

// Tags a run-time reference with a line and column in the common-practice library. Each request
// and reply item gets its own position; for example, command 34 uses (130, 48) and (135, 78).
SourcePosition Common(int line, int column) { return {kCommonPracticeLibrary, line, column}; }

// The 17 device-specific status bytes, in wire order.
std::vector<DataItemDef> StatusBytes() {
  // Built once on first call. The strings must outlive the returned items, because Var keeps only
  // a string_view of each name; a local vector would leave those views dangling.
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (int i = 0; i <= 16; ++i) names.push_back("xmtr_specific_status_" + std::to_string(i));
    return names;
  }();
  std::vector<DataItemDef> items;
  for (const auto& name : kNames) items.push_back(Var(name));
  return items;
}

// The four variable-code slots, in this order. Command 51 sends them, and commands 50 and 51
// return them.
std::vector<DataItemDef> VariableCodes() {
  return {Var("primary_variable_code"), Var("secondary_variable_code"),
          Var("tertiary_variable_code"), Var("fourth_variable_code")};
}

// A command whose request and reply carry no data.
TransactionDef NoData() { return {0, {}, Reply({})}; }

// A write whose reply repeats its one request item.
TransactionDef Echo(const DataItemDef& request, const DataItemDef& reply) {
  // Transaction 0 with the request item alone and a reply of the two status bytes followed by the
  // reply item. For example, command 59 sends response_preambles and reads it back after
  // response_code and device_status.
  return {0, {request}, Reply({reply})};
}

// Response-code set used by the writes 44, 51, 108 and 109. kRangedWriteCodes, used only by
// command 59, adds the too-high and too-low codes and drops invalid selection.
const std::vector<ResponseCodeDef> kWriteCodes = {kRcSuccess,        kRcInvalidSelection,
                                                  kRcTooFewBytes,    kRcDeviceError,
                                                  kRcWriteProtected, kRcAccessRestricted};
const std::vector<ResponseCodeDef> kRangedWriteCodes = {
    kRcSuccess,     kRcTooHigh,        kRcTooLow,          kRcTooFewBytes,
    kRcDeviceError, kRcWriteProtected, kRcAccessRestricted};

}  // namespace

// Commands are listed by ascending number. Codes that only one command uses, such as 14 in
// commands 36 and 37, are written inline with their own text and type. The shared codes come from
// the named constants.
std::vector<CommandDef> CommonPracticeCommands() {
  using host::OPERATION_COMMAND;
  using host::OPERATION_READ;
  using host::OPERATION_WRITE;
  // Command 142 is the only command here that selects an array element through a variable. The
  // request sends format_table_index flagged as an index. The reply's element of format_table
  // follows that variable's current value and carries a device-source position instead of a
  // library one.
  return {
      {"write_pv_damping_value",
       34,
       OPERATION_WRITE,
       {Echo(Member(kDyn, 1, "DAMPING_VALUE", Common(130, 48)),
             Member(kDyn, 1, "DAMPING_VALUE", Common(135, 78)))},
       {kRcSuccess,
        kRcTooHigh,
        kRcTooLow,
        kRcTooFewBytes,
        kRcDeviceError,
        kRcWriteProtected,
        {8, host::RC_DATA_ENTRY_WARNING, texts::kSetToNearest},
        kRcAccessRestricted}},
      {"set_pv_upper_range_value",
       36,
       OPERATION_COMMAND,
       {NoData()},
       {kRcSuccess,
        kRcDeviceError,
        kRcWriteProtected,
        kRcProcessTooHigh,
        kRcProcessTooLow,
        {14, host::RC_DATA_ENTRY_WARNING, texts::kSpanTooSmall},
        kRcAccessRestricted}},
      {"set_pv_lower_range_value",
       37,
       OPERATION_COMMAND,
       {NoData()},
       {kRcSuccess,
        kRcDeviceError,
        kRcWriteProtected,
        kRcProcessTooHigh,
        kRcProcessTooLow,
        {14, host::RC_DATA_ENTRY_WARNING, texts::kLowerPushedUpper},
        kRcAccessRestricted}},
      {"reset_configuration_change_flag",
       38,
       OPERATION_COMMAND,
       {NoData()},
       {kRcSuccess, kRcDeviceError, kRcWriteProtected, kRcAccessRestricted}},
      {"enter_exit_fixed_pv_current_mode",
       40,
       OPERATION_COMMAND,
       {Echo(Member(kDyn, 1, "ANALOG_VALUE", Common(331, 48)),
             Member(kDyn, 1, "ANALOG_VALUE", Common(335, 78)))},
       {kRcSuccess,
        kRcTooHigh,
        kRcTooLow,
        kRcTooFewBytes,
        kRcDeviceError,
        kRcWriteProtected,
        {11, host::RC_MODE_ERROR, texts::kInMultidropMode},
        kRcAccessRestricted}},
      {"perform_master_reset",
       42,
       OPERATION_COMMAND,
       {NoData()},
       {kRcSuccess, kRcDeviceError, kRcAccessRestricted}},
      {"set_pv_zero",
       43,
       OPERATION_COMMAND,
       {NoData()},
       {kRcSuccess, kRcDeviceError, kRcWriteProtected, kRcProcessTooHigh, kRcProcessTooLow,
        kRcAccessRestricted}},
      {"write_pv_units",
       44,
       OPERATION_WRITE,
       {Echo(Member(kDyn, 1, "DIGITAL_UNITS", Common(440, 48)),
             Member(kDyn, 1, "DIGITAL_UNITS", Common(445, 78)))},
       kWriteCodes},
      {"read_additional_transmitter_status",
       48,
       OPERATION_READ,
       {{0, {}, Reply(StatusBytes())}},
       {kRcSuccess,
        kRcDeviceError,
        {8, host::RC_MISC_WARNING, texts::kUpdateInProgress},
        kRcAccessRestricted}},
      {"read_transmitter_variable_assignments",
       50,
       OPERATION_READ,
       {{0, {}, Reply(VariableCodes())}},
       {kRcSuccess, kRcDeviceError, kRcAccessRestricted}},
      {"write_transmitter_variable_assignments",
       51,
       OPERATION_WRITE,
       {{0, VariableCodes(), Reply(VariableCodes())}},
       kWriteCodes},
      {"write_number_of_response_preambles",
       59,
       OPERATION_WRITE,
       {Echo(Var("response_preambles"), Var("response_preambles"))},
       kRangedWriteCodes},
      {"write_burst_command_number",
       108,
       OPERATION_WRITE,
       {Echo(Var("burst_command_number"), Var("burst_command_number"))},
       kWriteCodes},
      {"burst_mode_control",
       109,
       OPERATION_WRITE,
       {Echo(Var("burst_mode_select"), Var("burst_mode_select"))},
       kWriteCodes},
      {"read_display_format",
       142,
       OPERATION_READ,
       {{0,
         {IndexVar("format_table_index")},
         Reply({Var("format_table_index"),
                Element("format_table", "format_table_index", {kDeviceSource, 4306, 19})})}},
       {kRcSuccess, kRcInvalidSelection, kRcTooFewBytes}},
  };
}

}  // namespace commands
