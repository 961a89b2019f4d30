// The HART universal commands the device answers.
#include "commands/response_codes.h"

namespace commands {
namespace {

// The array whose numbered elements the Member entries name; elements 1 through 4 are picked by
// constant index, and each reply item reads one named member of one of them.
constexpr std::string_view kDyn = "dynamic_variables";
// Kept local because code 8 means different things in different commands: here a warning about a
// failed update, in command 175 a set-to-nearest warning.
constexpr ResponseCodeDef kRcUpdateFailed{8, host::RC_MISC_WARNING, texts::kUpdateFailed};

// These positions go into diagnostics: commands 1, 2, 14 and 15 name the universal library, while
// command 3 names the device's own source.
SourcePosition Univ(int line, int column) { return {kUniversalLibrary, line, column}; }
SourcePosition Device(int line, int column) { return {kDeviceSource, line, column}; }

// The identity reply of commands 0 and 11; the revision byte is shared by
// the hardware revision (upper five bits) and the signalling code.
std::vector<DataItemDef> IdentityReply() {
  // The constant 254 leads the reply. The two masks split one byte without overlap: 248 is
  // 11111000 and 7 is 00000111, so in a byte of 00101010 the bits 00101 belong to the hardware
  // revision and 010 to the signalling code.
  return Reply({Constant(254), Var("manufacturer_id"), Var("device_type"), Var("request_preambles"),
                Var("universal_revision"), Var("transmitter_revision"), Var("software_revision"),
                Var("hardware_revision", 248), Var("physical_signaling_code", 7),
                Var("device_flags"), Var("device_id")});
}

// Codes of the plain reads 0, 12, 13, 14, 15 and 16; these send no request items, and the list has
// no too-few-bytes code.
const std::vector<ResponseCodeDef> kReadCodes = {kRcSuccess, kRcDeviceError, kRcAccessRestricted};
// Commands 1, 2 and 3, which read members of the dynamic-variable array, add the local code 8.
const std::vector<ResponseCodeDef> kDynamicReadCodes = {kRcSuccess, kRcDeviceError, kRcUpdateFailed,
                                                        kRcAccessRestricted};
// Shared by writes 17, 18 and 19; command 6 adds invalid selection to these, and command 11, which
// sends a tag, keeps too-few-bytes but drops write protection.
const std::vector<ResponseCodeDef> kWriteCodes = {kRcSuccess, kRcTooFewBytes, kRcDeviceError,
                                                  kRcWriteProtected, kRcAccessRestricted};

}  // namespace

// Each entry gives the command name, its number, the host operation, transactions of number,
// request items and reply items, and the response codes. Every command here has one transaction,
// number 0.
std::vector<CommandDef> UniversalCommands() {
  using host::OPERATION_COMMAND;
  using host::OPERATION_READ;
  using host::OPERATION_WRITE;
  // Each write echoes in its reply the same variables its request sends, in the same order;
  // command 11 is an OPERATION_COMMAND whose request carries the tag and whose reply is the
  // identity reply of command 0.
  return {
      {"read_unique_identifier", 0, OPERATION_READ, {{0, {}, IdentityReply()}}, kReadCodes},
      {"read_pv",
       1,
       OPERATION_READ,
       {{0,
         {},
         Reply({Member(kDyn, 1, "DIGITAL_UNITS", Univ(668, 94)),
                Member(kDyn, 1, "DIGITAL_VALUE", Univ(668, 132))})}},
       kDynamicReadCodes},
      {"read_pv_current_and_percent_range",
       2,
       OPERATION_READ,
       {{0,
         {},
         Reply({Member(kDyn, 1, "ANALOG_VALUE", Univ(694, 94)),
                Member(kDyn, 1, "PERCENT_RANGE", Univ(694, 131))})}},
       kDynamicReadCodes},
      {"read_dynamic_variables_and_pv_current",
       3,
       OPERATION_READ,
       {{0,
         {},
         Reply({Member(kDyn, 1, "ANALOG_VALUE", Device(670, 64)),
                Member(kDyn, 1, "DIGITAL_UNITS", Device(671, 64)),
                Member(kDyn, 1, "DIGITAL_VALUE", Device(671, 102)),
                Member(kDyn, 2, "DIGITAL_UNITS", Device(672, 64)),
                Member(kDyn, 2, "DIGITAL_VALUE", Device(672, 102)),
                Member(kDyn, 3, "DIGITAL_UNITS", Device(673, 64)),
                Member(kDyn, 3, "DIGITAL_VALUE", Device(673, 102)),
                Member(kDyn, 4, "DIGITAL_UNITS", Device(674, 65)),
                Member(kDyn, 4, "DIGITAL_VALUE", Device(674, 104))})}},
       kDynamicReadCodes},
      {"write_polling_address",
       6,
       OPERATION_WRITE,
       {{0, {Var("polling_address")}, Reply({Var("polling_address")})}},
       {kRcSuccess, kRcInvalidSelection, kRcTooFewBytes, kRcDeviceError, kRcWriteProtected,
        kRcAccessRestricted}},
      {"read_unique_identifier_with_tag",
       11,
       OPERATION_COMMAND,
       {{0, {Var("tag")}, IdentityReply()}},
       {kRcSuccess, kRcTooFewBytes, kRcDeviceError, kRcAccessRestricted}},
      {"read_message", 12, OPERATION_READ, {{0, {}, Reply({Var("message")})}}, kReadCodes},
      {"read_tag_descriptor_date",
       13,
       OPERATION_READ,
       {{0, {}, Reply({Var("tag"), Var("descriptor"), Var("date")})}},
       kReadCodes},
      {"read_pv_sensor_info",
       14,
       OPERATION_READ,
       {{0,
         {},
         Reply({Member(kDyn, 1, "SENSOR_SERIAL_NUMBER", Univ(928, 64)),
                Member(kDyn, 1, "SENSOR_UNITS", Univ(928, 109)),
                Member(kDyn, 1, "UPPER_SENSOR_LIMIT", Univ(929, 64)),
                Member(kDyn, 1, "LOWER_SENSOR_LIMIT", Univ(929, 107)),
                Member(kDyn, 1, "MINIMUM_SPAN", Univ(930, 64))})}},
       kReadCodes},
      {"read_pv_output_info",
       15,
       OPERATION_READ,
       {{0,
         {},
         Reply({Member(kDyn, 1, "ALARM_CODE", Univ(997, 64)),
                Member(kDyn, 1, "TRANSFER_FUNCTION", Univ(997, 99)),
                Member(kDyn, 1, "RANGE_UNITS", Univ(998, 64)),
                Member(kDyn, 1, "UPPER_RANGE_VALUE", Univ(998, 100)),
                Member(kDyn, 1, "LOWER_RANGE_VALUE", Univ(998, 142)),
                Member(kDyn, 1, "DAMPING_VALUE", Univ(999, 64)), Var("write_protect"),
                Var("private_label_distributor")})}},
       kReadCodes},
      {"read_final_assembly_number",
       16,
       OPERATION_READ,
       {{0, {}, Reply({Var("final_assembly_number")})}},
       kReadCodes},
      {"write_message",
       17,
       OPERATION_WRITE,
       {{0, {Var("message")}, Reply({Var("message")})}},
       kWriteCodes},
      {"write_tag_descriptor_date",
       18,
       OPERATION_WRITE,
       {{0,
         {Var("tag"), Var("descriptor"), Var("date")},
         Reply({Var("tag"), Var("descriptor"), Var("date")})}},
       kWriteCodes},
      {"write_final_assembly_number",
       19,
       OPERATION_WRITE,
       {{0, {Var("final_assembly_number")}, Reply({Var("final_assembly_number")})}},
       kWriteCodes},
  };
}

}  // namespace commands
