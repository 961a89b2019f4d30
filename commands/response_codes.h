/*
 * Defines the response codes reused by several command tables, each joining the number a device
 * returns to a host result type and a text from response_texts.h; tables list them beside inline
 * entries built the same way.
 */
#pragma once
// The response codes that most commands share, with their usual type and
// text; codes that differ from command to command are written where used.
#include "commands/command_def.h"
#include "commands/response_texts.h"

namespace commands {

inline constexpr ResponseCodeDef kRcSuccess{0, host::RC_SUCCESS, texts::kNoSpecificError};
inline constexpr ResponseCodeDef kRcInvalidSelection{2, host::RC_DATA_ENTRY_ERROR,
                                                     texts::kInvalidSelection};
inline constexpr ResponseCodeDef kRcTooHigh{3, host::RC_DATA_ENTRY_ERROR, texts::kValueTooHigh};
inline constexpr ResponseCodeDef kRcTooLow{4, host::RC_DATA_ENTRY_ERROR, texts::kValueTooLow};
inline constexpr ResponseCodeDef kRcTooFewBytes{5, host::RC_MISC_ERROR, texts::kTooFewDataBytes};
// Code 6 as a general error; write_index_parameter lists its own code 6, a data-entry error with
// another text, in place of this one.
inline constexpr ResponseCodeDef kRcDeviceError{6, host::RC_MISC_ERROR,
                                                texts::kDeviceSpecificError};
inline constexpr ResponseCodeDef kRcWriteProtected{7, host::RC_MODE_ERROR, texts::kWriteProtected};
// Codes 9 and 10 here are process errors; command 175 reuses both numbers as data-entry errors.
inline constexpr ResponseCodeDef kRcProcessTooHigh{9, host::RC_PROCESS_ERROR,
                                                   texts::kProcessTooHigh};
inline constexpr ResponseCodeDef kRcProcessTooLow{10, host::RC_PROCESS_ERROR,
                                                  texts::kProcessTooLow};
inline constexpr ResponseCodeDef kRcAccessRestricted{16, host::RC_MODE_ERROR,
                                                     texts::kAccessRestricted};

}  // namespace commands
