// ddhost: a command-line host for the device package. It loads the
// package's shared library through its exported entry points, as a real
// host does, registers every item into a simulated host and answers one
// command.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"
#include "package/resources.h"
#include "package/server.h"
#include "simhost/sim_host.h"

namespace {

using simhost::Json;

struct UsageError {
  std::string message;
};

struct Options {
  std::string command;
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, host::Variant>> values;
  std::optional<std::string> values_file;
  std::optional<std::string> kind;
  std::optional<std::string> library;
  bool json = false;
};

constexpr const char* kUsage =
    "usage: ddhost [--library FILE] COMMAND ...\n"
    "  info                                  package identity and standard menu entries\n"
    "  items [--kind KIND]                   registered items, a line each\n"
    "  show NAME [--set VAR=VALUE]... [--json]  one computed item\n"
    "  dump [--set VAR=VALUE]... [--values FILE.json]  every computed item as JSON\n"
    "  trace NAME [--set VAR=VALUE]...       the host calls of computing one item\n";

// Numbers where the text parses as one, text otherwise.
host::Variant ParseValue(const std::string& text) {
  if (!text.empty()) {
    std::int32_t n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc() && p == text.data() + text.size()) return host::Variant(n);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str() + text.size() && errno == 0 && !std::isspace(text[0])) {
      return host::Variant(d);
    }
  }
  return host::Variant(text);
}

Options Parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++i];
    };
    if (a == "--set") {
      std::string kv = next();
      auto eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) {
        throw UsageError{"malformed --set \"" + kv + "\": expected VAR=VALUE"};
      }
      o.values.emplace_back(kv.substr(0, eq), ParseValue(kv.substr(eq + 1)));
    } else if (a == "--values") {
      o.values_file = next();
    } else if (a == "--kind") {
      o.kind = next();
    } else if (a == "--library") {
      o.library = next();
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a.rfind("--", 0) == 0) {
      throw UsageError{"unknown option " + a};
    } else if (o.command.empty()) {
      o.command = a;
    } else {
      o.positional.push_back(a);
    }
  }
  if (o.command.empty()) throw UsageError{"no command given"};
  return o;
}

std::vector<std::pair<std::string, host::Variant>> ReadValuesFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw UsageError{"cannot read values file \"" + file + "\""};
  Json j;
  try {
    j = Json::parse(in);
  } catch (const std::exception&) {
    throw UsageError{"values file \"" + file + "\" is not valid JSON"};
  }
  if (!j.is_object()) throw UsageError{"values file \"" + file + "\" must hold one JSON object"};
  std::vector<std::pair<std::string, host::Variant>> values;
  for (auto& [k, v] : j.items()) {
    if (v.is_boolean()) {
      values.emplace_back(k, host::Variant(v.get<bool>()));
    } else if (v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
               v.get<long long>() <= INT32_MAX) {
      values.emplace_back(k, host::Variant(static_cast<std::int32_t>(v.get<long long>())));
    } else if (v.is_number()) {
      values.emplace_back(k, host::Variant(v.get<double>()));
    } else if (v.is_string()) {
      values.emplace_back(k, host::Variant(v.get<std::string>()));
    } else {
      throw UsageError{"values file \"" + file + "\": value of \"" + k +
                       "\" is not a number or text"};
    }
  }
  return values;
}

std::string DefaultLibrary() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "lib" / DDHOST_DEFAULT_LIBRARY).string();
}

// The package as a host sees it: its library and two objects made by its
// class factories.
class Package {
 public:
  explicit Package(const std::string& file) {
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("cannot load package: ") + dlerror());
    auto get = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle_, "DllGetClassObject"));
    if (!get) throw std::runtime_error("package exports no DllGetClassObject");
    info_ = Create<host::IKernelInformation>(get, package::kKernelInformationClassId);
    model_ = Create<host::IDDDataModel>(get, package::kDDDataModelClassId);
  }
  ~Package() {
    info_.reset();
    model_.reset();
    // The library stays loaded: objects it made may live in the simulated
    // host until the process ends.
  }
  host::IKernelInformation& info() { return *info_; }
  host::IDDDataModel& model() { return *model_; }

 private:
  template <class I>
  static host::Ref<I> Create(DllGetClassObjectFn get, std::string_view class_id) {
    host::Ref<platform::IClassFactory> factory;
    if (get(std::string(class_id).c_str(), &factory) != host::kOk || !factory) {
      throw std::runtime_error("package has no class " + std::string(class_id));
    }
    auto obj = std::dynamic_pointer_cast<I>(factory->CreateInstance());
    if (!obj)
      throw std::runtime_error("package class " + std::string(class_id) +
                               " has the wrong interface");
    return obj;
  }
  void* handle_ = nullptr;
  host::Ref<host::IKernelInformation> info_;
  host::Ref<host::IDDDataModel> model_;
};

std::string Text(const std::string& s) { return Json(s).dump(); }

int Info(Package& pkg) {
  auto& ki = pkg.info();
  auto icon = [](const host::Ref<platform::IPicture>& p) {
    return std::to_string(p->Width()) + " x " + std::to_string(p->Height()) + ", " +
           std::to_string(p->BitsPerPixel()) + " bits per pixel";
  };
  std::cout << "ManufacturerName: " << Text(ki.ManufacturerName()) << "\n"
            << "ManufacturerIcon: " << icon(ki.ManufacturerIcon()) << "\n"
            << "DeviceName: " << Text(ki.DeviceName()) << "\n"
            << "DeviceIcon: " << icon(ki.DeviceIcon()) << "\n"
            << "DeviceDescription: " << Text(ki.DeviceDescription()) << "\n"
            << "ExternalHelpFile: " << Text(ki.ExternalHelpFile()) << "\n"
            << "ServerPath: " << Text(ki.ServerPath()) << "\n"
            << "ServerName: " << Text(ki.ServerName()) << "\n"
            << "GetLocalVersion: " << Text(ki.GetLocalVersion()) << "\n";
  for (int id = 1; id <= 12; ++id) {
    std::cout << "StdMenuEntry(" << id << "): " << Text(ki.StdMenuEntry(id)) << "\n";
  }
  return 0;
}

// A readable form of a filled object: one line per attribute.
void PrintReadable(const Json& j, const std::string& indent) {
  for (auto& [k, v] : j.items()) {
    if (v.is_object() && !v.empty() && !v.contains("type")) {
      std::cout << indent << k << ":\n";
      PrintReadable(v, indent + "  ");
    } else if (v.is_array() && !v.empty() && v.front().is_object()) {
      std::cout << indent << k << ":\n";
      for (const auto& e : v) std::cout << indent << "  - " << e.dump() << "\n";
    } else {
      std::cout << indent << k << ": " << v.dump() << "\n";
    }
  }
}

// What a host holds before it asks for one item again: arrays and
// collections first (references resolve through them), then every other item
// but the commands, which no item reads and whose transactions each
// evaluation appends to.
void Prefill(simhost::SimHost& sim, host::IDDDataModel& model) {
  sim.FillArraysAndCollections(model);
  for (const auto& item : sim.items()) {
    auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
    if (s->kind() != host::KIND_COMMAND) sim.Compute(model, s->name());
  }
}

// The messages the request wrote to the host's message log, as written.
void PrintMessages(const std::vector<std::string>& messages, std::size_t from) {
  if (messages.size() <= from) return;
  std::cout << "messages:\n";
  for (std::size_t i = from; i < messages.size(); ++i) std::cout << "  " << messages[i] << "\n";
}

int Run(const Options& o) {
  simhost::SimHost sim;
  Package pkg(o.library ? *o.library : DefaultLibrary());
  if (o.command == "info") return Info(pkg);

  sim.SetTracing(false);
  sim.RegisterAll(pkg.model());
  for (const auto& [k, v] : o.values) sim.SetValue(k, v);
  if (o.values_file) {
    for (const auto& [k, v] : ReadValuesFile(*o.values_file)) sim.SetValue(k, v);
  }

  if (o.command == "items") {
    std::optional<host::ItemKind> kind;
    if (o.kind) {
      kind = simhost::SimHost::KindFromName(*o.kind);
      if (!kind) throw UsageError{"unknown kind \"" + *o.kind + "\""};
    }
    for (const auto& item : sim.items()) {
      auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
      if (kind && s->kind() != *kind) continue;
      std::cout << simhost::SimHost::KindName(s->kind()) << " " << s->name() << "\n";
    }
    return 0;
  }
  if (o.command == "dump") {
    sim.ComputeAll(pkg.model());
    std::cout << sim.DumpAll().dump(2) << "\n";
    return 0;
  }
  if (o.command == "show" || o.command == "trace") {
    if (o.positional.size() != 1) throw UsageError{o.command + " takes one item name"};
    const std::string& name = o.positional[0];
    auto item = sim.FindAnyKind(name);
    if (!item) throw UsageError{"no registered item \"" + name + "\""};
    auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
    // A host holds every item with its attributes before it asks for one
    // again: items that copy texts from others find them there.
    Prefill(sim, pkg.model());
    sim.ClearTrace();
    sim.SetTracing(o.command == "trace");
    const std::size_t logged = sim.messages().size();
    sim.Compute(pkg.model(), name);
    if (o.command == "trace") {
      for (const auto& line : sim.trace()) std::cout << line << "\n";
      PrintMessages(sim.messages(), logged);
    } else if (o.json) {
      std::cout << sim.Dump(item).dump(2) << "\n";
    } else {
      std::cout << simhost::SimHost::KindName(s->kind()) << " " << name << "\n";
      PrintReadable(sim.Dump(item), "  ");
      PrintMessages(sim.messages(), logged);
    }
    return 0;
  }
  throw UsageError{"unknown command \"" + o.command + "\""};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(Parse(argc, argv));
  } catch (const UsageError& e) {
    std::cerr << "ddhost: " << e.message << "\n";
    return 2;
  } catch (const host::Error& e) {
    std::cerr << "ddhost: " << e.source() << ": " << e.description() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "ddhost: " << e.what() << "\n";
    return 1;
  }
}
