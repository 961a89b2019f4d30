// Helper variables that exist so commands, arrays and collections have
// something to refer to: the display format of command 142, the placeholder
// unit of the device-variable collections and the indexes of the
// index-access commands.
#include "variables/standard/standard.h"

namespace variables::standard {

std::vector<VariableDef> HelperVariables() {
  std::vector<VariableDef> defs;
  defs.push_back(
      {.name = "format",
       .blocks = "LTWC",
       .label = "FORMAT",
       .classes = {host::CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = {.code = host::TYPE_UNSIGNED_INTEGER,
                .size = 1,
                .steps = {Min(host::Variant::Integer(0)), Max(host::Variant::Integer(9))}}});
  defs.push_back({.name = "dummy_unit",
                  .blocks = "LCT",
                  .label = "|en|Dummy unit",
                  .classes = {host::CLASS_LOCAL},
                  .type = {.code = host::TYPE_ENUMERATED,
                           .size = 1,
                           .enum_bound = 251,
                           .entries = {Entry(251, "|en|None")}}});
  // A plain signed integer, not an index type: the index-access commands
  // use its value as the parameter number, and the host gets no list of
  // valid values for it.
  defs.push_back({.name = "variable_array_index",
                  .blocks = "LTC",
                  .label = "VARIABLE_ARRAY_INDEX",
                  .classes = {host::CLASS_LOCAL},
                  .type = {.code = host::TYPE_INTEGER, .size = 2}});
  defs.push_back(
      {.name = "variable_array_index_DIAG",
       .blocks = "LTC",
       .label = "VARIABLE_ARRAY_INDEX",
       .classes = {host::CLASS_LOCAL},
       .type = {.code = host::TYPE_INDEX, .size = 2, .indexed_array = "variable_array_val_DIAG"}});
  defs.push_back({.name = "format_table_index",
                  .blocks = "LTC",
                  .label = "FORMAT_TABLE_INDEX",
                  .classes = {host::CLASS_LOCAL},
                  .type = {.code = host::TYPE_INDEX, .size = 1, .indexed_array = "format_table"}});
  return defs;
}

}  // namespace variables::standard
