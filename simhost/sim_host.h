#pragma once
// A complete in-memory host. Constructing one installs its classes in the
// process-wide class table (one simulated host at a time); it holds the
// registered items, a current value per variable (0 unless set) and the
// trace of every call made on its objects.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"
#include "simhost/method_context.h"
#include "simhost/objects.h"

namespace simhost {

class SimHost {
 public:
  SimHost();
  ~SimHost();
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  const Ref<host::IKernel>& kernel() const { return kernel_; }
  const Ref<host::IComponentModel>& model() const { return model_; }
  const Ref<host::IReferenceList>& command_list() const { return command_list_; }
  const Ref<host::IReferenceList>& relation_list() const { return relation_list_; }

  // Trace -------------------------------------------------------------------
  const std::vector<std::string>& trace() const { return state_->trace; }
  void ClearTrace() { state_->ClearTrace(); }
  void SetTracing(bool on) { state_->tracing = on; }
  // While on, every traced call is also kept as JSON (see State::recording).
  void SetRecording(bool on) { state_->recording = on; }
  const Json& recorded() const { return state_->recorded; }

  // Host share ---------------------------------------------------------------
  // While timing is on, the time spent inside this host's own calls
  // (creations included) adds up in host_time(), an estimate from a random
  // sample of the calls (see State). host_calls() counts every call.
  void SetTiming(bool on) { state_->timing = on; }
  std::chrono::nanoseconds host_time() const;
  std::uint64_t host_calls() const { return state_->host_calls; }
  std::uint64_t timed_host_calls() const { return state_->timed_calls; }
  // What the sampling itself added to the run: two clock reads per timed call.
  std::chrono::nanoseconds timing_overhead() const;
  void ResetHostTime();

  // Current values ------------------------------------------------------------
  void SetValue(const std::string& variable, host::Variant value);
  host::Variant GetValue(const std::string& variable) const;
  // Every value set so far, by name.
  const std::map<std::string, host::Variant, std::less<>>& Values() const { return state_->values; }

  // Registered items ----------------------------------------------------------
  // Runs the eight registration entry points of the data model.
  void RegisterAll(host::IDDDataModel& data_model);
  const std::vector<Ref<host::IDDItem>>& items() const { return state_->items; }
  // The registered item of that name and kind, or Nothing (untraced).
  Ref<host::IDDItem> Find(const std::string& name, host::ItemKind kind) const;
  // The names a method script may give on this host: its registered
  // variables and methods.
  ScriptNames RegisteredNames() const;
  // The registered item of that name, of whatever kind (untraced).
  Ref<host::IDDItem> FindAnyKind(const std::string& name) const;
  static std::string KindName(std::int32_t kind);
  static std::optional<host::ItemKind> KindFromName(const std::string& name);

  // Asks the data model for the item's attributes through the compute member
  // of its kind, as a host does; fails with a host error when the name is not
  // registered.
  void Compute(host::IDDDataModel& data_model, const std::string& name);
  // Every array, then every collection, in registration order: what a host
  // holds before it resolves references through them.
  void FillArraysAndCollections(host::IDDDataModel& data_model);
  // Every registered item, computed in registration order, after the arrays
  // and collections have been filled once. `computed`, if given, is called
  // after each item with the index of the first message its request wrote.
  void ComputeAll(host::IDDDataModel& data_model,
                  const std::function<void(const Ref<host::IDDItem>&, std::size_t first_message)>&
                      computed = {});

  // What the component set on the item's object.
  Json Dump(const Ref<host::IDDItem>& item) const;
  // Every registered item, keyed by kind and name.
  Json DumpAll() const;

  const std::vector<std::string>& messages() const { return state_->messages; }

  // Method runs ------------------------------------------------------------------
  // Starts a new run: the method contexts handed out from now on play this
  // script and record into a fresh session.
  void StartMethodRun(MethodScript script = {});
  const MethodSession& method_session() const;

 private:
  std::shared_ptr<State> state_;
  std::shared_ptr<std::shared_ptr<MethodSession>> method_run_;
  Ref<host::IKernel> kernel_;
  Ref<host::IComponentModel> model_;
  Ref<host::IReferenceList> command_list_;
  Ref<host::IReferenceList> relation_list_;
  std::vector<std::string> installed_classes_;
};

}  // namespace simhost
