// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "page_writer.h"

namespace kestrova::cli {

namespace {

// The folder of the running program, from /proc/self/exe.
std::string program_folder() {
  // readlink adds no terminating zero, so the string is built from the returned length.
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  const std::string program(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

const PageWriter* load(std::string& failure) {
  const std::string folder = program_folder();
  if (folder.empty()) {
    failure = "cannot find the folder of kestrova-cli to load its page writer";
    return nullptr;
  }
  // Beside the program in a build folder; in the library folder once installed.
  const std::string places[] = {folder + "/" + PageWriterFile,
                                folder + "/" KESTROVA_PAGE_WRITER_FOLDER "/" + PageWriterFile};
  std::string reasons;
  for (const std::string& place : places) {
    // A missing file leaves reasons empty, which lets the final message tell "not installed" from
    // "failed to load".
    if (access(place.c_str(), F_OK) != 0) continue;
    // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its first
    // call. The module stays open because the returned table lives inside it.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      // dlerror clears its message when read, so it is called once.
      const char* reason = dlerror();
      reasons = reason ? reason : place;
      continue;
    }
    using Entry = const PageWriter* (*)();
    if (auto entry = reinterpret_cast<Entry>(dlsym(module, PageWriterEntry))) return entry();
    reasons = place + " has no page writer";
  }
  failure = "PDF and PNG output needs " + std::string(PageWriterFile) + ", which " +
            (reasons.empty() ? "is not installed with kestrova-cli" : "failed to load: " + reasons);
  return nullptr;
}

}  // namespace

const PageWriter* page_writer(std::string& failure) {
  // Must be declared before writer, whose initializer fills it. Loading is tried once per process;
  // later calls get the same pointer and the same failure text, empty after a success.
  static std::string load_failure;
  static const PageWriter* writer = load(load_failure);
  failure = load_failure;
  return writer;
}

}  // namespace kestrova::cli
