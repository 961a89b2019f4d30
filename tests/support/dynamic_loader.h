#pragma once
// The dynamic loader that programs of this build are started by, as the
// program names it: the same however this test itself was started (through
// it, the kernel names no loader).
#include <elf.h>
#include <link.h>

#include <string>

namespace testing_support {

inline std::string DynamicLoader() {
  std::string loader;
  dl_iterate_phdr(
      [](dl_phdr_info* object, std::size_t, void* found) {
        // The program comes first.
        for (int i = 0; i < object->dlpi_phnum; ++i) {
          const auto& header = object->dlpi_phdr[i];
          if (header.p_type == PT_INTERP) {
            *static_cast<std::string*>(found) =
                reinterpret_cast<const char*>(object->dlpi_addr + header.p_vaddr);
          }
        }
        return 1;
      },
      &loader);
  return loader;
}

}  // namespace testing_support
