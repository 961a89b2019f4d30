#pragma once
// The files ddhost reads: values files and method scripts.
#include <string>
#include <string_view>

#include "simhost/method_context.h"
#include "simhost/sim_host.h"

namespace ddhost {

// The most a values file or a script may hold. A values file gives each of
// the package's variables a value and a script holds what a bounded run can
// use: both need well under a mebibyte. The cap stops an endless or huge
// input from being read into memory.
constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

// Refuses with a UsageError a library that is not worth loading: a path
// the loader opens as written that is not a regular file (a folder, a
// device, a pipe that would never open). Whatever else the loader opens (a
// bare name's search, a path it expands, a file put in place of the one
// looked at here) is bounded by the load's time limit (LoadLibrary).
void RequireLibraryFile(const std::string& library);

// The whole text of a regular file of at most kMaxInputBytes; `what` names
// the file in the UsageError that refuses anything else (a folder, a device,
// a pipe, a larger or an empty file, one that cannot be read: with the
// system's reason). A pipe put in the file's place is refused too, not
// waited on.
std::string ReadInputFile(const std::string& file, const std::string& what);

// ReadInputFile's two steps, apart so that a test can put another file in
// the path's place between them: the look at the path before anything
// opens it, then the read of what opens there, checked again once open.
void LookAtInputFile(const std::string& file, const std::string& what);
std::string ReadOpenedInputFile(const std::string& file, const std::string& what);

// A method script for a run on this host, from its text: its changes may
// set the registered variables only. A UsageError naming the file and the
// place in the script refuses anything a run cannot use.
simhost::MethodScript ParseScript(std::string_view text, const std::string& file,
                                  const simhost::SimHost& sim);

}  // namespace ddhost
