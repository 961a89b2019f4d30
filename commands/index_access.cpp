// Commands 174 and 175: one device parameter read or written by its number.
// The value travels as the element of the parameter array whose index is the
// number the request carries.
#include "commands/response_codes.h"

namespace commands {
namespace {

SourcePosition Inc(int line, int column) { return {kDeviceInclude, line, column}; }

DataItemDef Parameter(int line) {
  return Element("variable_array_val", "variable_array_index", Inc(line, 32));
}
// A point of the linearisation table, by the number in Lin2index.
DataItemDef PointX(int line) { return Element("XValue_00_00_com", "Lin2index", Inc(line, 30)); }
DataItemDef PointY(int line) { return Element("YValue_00_00_com", "Lin2index", Inc(line, 59)); }

}  // namespace

std::vector<CommandDef> IndexAccessCommands() {
  const auto index = IndexVar("variable_array_index");
  const auto point_index = IndexVar("Lin2index");
  return {
      {"read_index_parameter",
       174,
       host::OPERATION_READ,
       {{1, {index}, Reply({Parameter(471)})},
        // The diagnostic copies: whatever number the index holds, the reply
        // lands in a fixed variable.
        {2, {index}, Reply({Var("SilLockStatus_DIAGNOSTIC")})},
        {3, {index}, Reply({Var("HighLevel_DIAGNOSTIC")})},
        {5,
         {IndexVar("variable_array_index_DIAG")},
         Reply({Element("variable_array_val_DIAG", "variable_array_index_DIAG", Inc(514, 39))})},
        {10, {point_index}, Reply({PointX(529), PointY(529)})}},
       {kRcSuccess, kRcInvalidSelection, kRcTooFewBytes}},
      {"write_index_parameter",
       175,
       host::OPERATION_WRITE,
       {{1, {index, Parameter(551)}, Reply({Parameter(557)})},
        {10, {point_index, PointX(567), PointY(567)}, Reply({PointX(573), PointY(573)})}},
       {kRcSuccess,
        kRcInvalidSelection,
        kRcTooHigh,
        kRcTooLow,
        kRcTooFewBytes,
        {6, host::RC_DATA_ENTRY_ERROR, texts::kTransmitterCommandError},
        kRcWriteProtected,
        {8, host::RC_MISC_WARNING, texts::kSetToNearestEnglish},
        {9, host::RC_DATA_ENTRY_ERROR, texts::kInvalidValueSelection},
        {10, host::RC_DATA_ENTRY_ERROR, texts::kLowerRangeTooSmall},
        {11, host::RC_DATA_ENTRY_ERROR, texts::kUpperRangeTooHigh},
        {12, host::RC_DATA_ENTRY_ERROR, texts::kInvalidValueSelection},
        {13, host::RC_DATA_ENTRY_ERROR, texts::kRangeOutOfRange},
        {14, host::RC_DATA_ENTRY_ERROR, texts::kSpanTooSmallEnglish},
        kRcAccessRestricted,
        {29, host::RC_DATA_ENTRY_ERROR, texts::kInvalidSpan}}},
  };
}

}  // namespace commands
