// The name dispatch rule (exact, case-sensitive, one procedure per match,
// Obj left as it came otherwise), the facade members that never dispatch,
// and the two flag helpers.
#include "package/dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "package/catalogue.h"
#include "tests/support/host_fixture.h"
#include "variables/engine.h"

namespace package {
namespace {

using host::Ref;

// Names that differ from a registered name by case, blanks, an embedded
// NUL or kind: none of them may reach a variable procedure.
const std::vector<std::string>& UnmatchedVariableNames() {
  // Built once on the first call and handed out by reference, so every test walks the same names.
  // The embedded-NUL entry uses the length constructor: std::string("OperatingMode\0", 14) keeps
  // 14 characters, the 13 letters and the NUL, whereas the bare literal would stop at the NUL and
  // give plain "OperatingMode". "OperatingMod" is a prefix one character short.
  static const std::vector<std::string> kNames = {
      "",
      "operatingmode",
      "OPERATINGMODE",
      "OperatingMode ",
      " OperatingMode",
      std::string("OperatingMode\0", 14),
      "OperatingMod",
      "Operating_Menu",  // a menu
      "SIL_START",       // a refresh relation
      "read_pv",         // a command
      "loop_test",       // a method
      "Unique_device_type_code",
  };
  return kNames;
}

// Adds nothing of its own; sim, model and Variable, used below, come from HostFixture.
class DispatchTest : public testing_support::HostFixture {};

// For each name, both ComputeVarAttrs and ComputeVarType must hand back the object passed, leave
// obj and the name string as they were, make no traced host call and leave the variable's dump
// unchanged.
TEST_F(DispatchTest, UnmatchedNameLeavesTheVariableAsItCameAndCallsNothing) {
  const auto target = Variable("OperatingMode");
  // Taken once, before the loop, so a change made by any earlier name also fails the later checks.
  const auto before = sim.Dump(target);
  for (const auto& name : UnmatchedVariableNames()) {
    SCOPED_TRACE("name \"" + name + "\"");
    // Cleared per name, so each trace check covers only that name's calls.
    sim.ClearTrace();
    // Copies passed as lvalues: a write through a reference parameter would show in the checks on
    // obj and n below.
    std::string n = name;
    Ref<host::IDDVariable> obj = target;
    EXPECT_EQ(model.ComputeVarAttrs(sim.kernel(), sim.model(), n, obj), target);
    EXPECT_EQ(model.ComputeVarType(sim.kernel(), sim.model(), n, obj), target);
    EXPECT_EQ(obj, target);
    EXPECT_EQ(n, name);
    // The streamed message is built only when the check fails, that is when the trace has an
    // entry, so front() has one to read.
    EXPECT_TRUE(sim.trace().empty()) << sim.trace().front();
    EXPECT_EQ(sim.Dump(target), before);
  }
}

// Runs with Validity first false, then true; a fixed answer could pass only one of the two. So the
// result must come from the object's own Validity.
TEST_F(DispatchTest, UnmatchedValidityRequestAnswersTheValidityObjAlreadyHad) {
  const auto target = Variable("OperatingMode");
  const std::string id = simhost::IdOf(target);
  for (bool entry : {false, true}) {
    target->SetValidity(entry);
    for (const auto& name : UnmatchedVariableNames()) {
      SCOPED_TRACE("name \"" + name + "\"");
      sim.ClearTrace();
      std::string n = name;
      Ref<host::IDDVariable> obj = target;
      EXPECT_EQ(model.ComputeVarValidity(sim.kernel(), sim.model(), n, obj), entry);
      EXPECT_EQ(obj, target);
      // The one call is the read of Validity after the (skipped) procedure.
      EXPECT_EQ(sim.trace(),
                std::vector<std::string>{id + ".Validity -> " + (entry ? "True" : "False")});
    }
  }

  // The cast reaches the simulated method's SetValidity; the ASSERT stops the test if Find gave no
  // method.
  auto method =
      std::dynamic_pointer_cast<simhost::SimMethod>(sim.Find("loop_test", host::KIND_METHOD));
  ASSERT_TRUE(method);
  method->SetValidity(false);
  // The method's name in capitals or with a trailing blank, the empty name and a variable's name;
  // with Validity set false beforehand, each must answer false and leave obj on the method.
  for (std::string name : {"", "LOOP_TEST", "loop_test ", "OperatingMode"}) {
    Ref<host::IDDMethod> obj = method;
    EXPECT_FALSE(model.ComputeMethodValidity(sim.kernel(), sim.model(), name, obj)) << name;
    EXPECT_EQ(obj, method);
  }
}

// The trace and the filled object of one request on a freshly registered
// host.
struct Outcome {
  // The host calls made during the one request.
  std::vector<std::string> trace;
  // The variable's state after the request, found again by name.
  simhost::Json dump;
  // True when both the returned reference and obj are still the target.
  bool same_object;
};
// Builds its own host and model on each call, so the two runs compared start alike. Tracing is off
// while RegisterAll runs, so only the request's calls are in the trace.
Outcome RunOnce(const std::string& name, bool as_type) {
  simhost::SimHost sim;
  DDDataModel model;
  sim.SetTracing(false);
  sim.RegisterAll(model);
  sim.SetTracing(true);
  const auto target =
      std::dynamic_pointer_cast<host::IDDVariable>(sim.Find(name, host::KIND_VARIABLE));
  std::string n = name;
  Ref<host::IDDVariable> obj = target;
  auto result = as_type ? model.ComputeVarType(sim.kernel(), sim.model(), n, obj)
                        : model.ComputeVarAttrs(sim.kernel(), sim.model(), n, obj);
  return {sim.trace(), sim.Dump(sim.Find(name, host::KIND_VARIABLE)),
          result == target && obj == target};
}

// Runs each name once through ComputeVarAttrs and once through ComputeVarType on fresh hosts.
// Equal traces and dumps mean both requests made the same host calls and left the same state, for
// the catalogue's last variable as for the others.
TEST(VarTypeTest, ComputeVarTypeDoesWhatComputeVarAttrsDoes) {
  const std::string kNames[] = {"unique_device_type_code", "OperatingMode",
                                std::string(Catalogue(host::KIND_VARIABLE).back().name)};
  for (const auto& name : kNames) {
    SCOPED_TRACE(name);
    const Outcome attrs = RunOnce(name, false);
    const Outcome type = RunOnce(name, true);
    EXPECT_EQ(type.trace, attrs.trace);
    EXPECT_EQ(type.dump, attrs.dump);
    EXPECT_TRUE(attrs.same_object);
    EXPECT_TRUE(type.same_object);
  }
}

// A host object that notes every call made on it; the simulated host has
// no class for the two kinds the device description lacks.
class Untouchable final : public host::IDDEditDisplay, public host::IDDWriteAsOneRelation {
 public:
  void SetReference(const Ref<host::IItemRef>&) override { ++calls; }
  Ref<host::IDDItem> AsItem() override {
    ++calls;
    return nullptr;
  }
  // Bumped by both overrides; the test expects it still 0 at the end.
  int calls = 0;
};

// Names of a variable, menu, relation, command and method, plus "" and "nope": both members must
// return the object they were given and leave the reference on it.
TEST_F(DispatchTest, EditDisplaysAndWriteAsOneRelationsComeBackAsTheyCame) {
  auto probe = std::make_shared<Untouchable>();
  for (std::string name : {"", "OperatingMode", "Operating_Menu", "SIL_START", "Pressure1Unit_unit",
                           "read_pv", "loop_test", "nope"}) {
    SCOPED_TRACE(name);
    Ref<host::IDDEditDisplay> display = probe;
    EXPECT_EQ(model.ComputeEditDisplayAttrs(sim.kernel(), sim.model(), name, display), probe);
    EXPECT_EQ(display, probe);
    Ref<host::IDDWriteAsOneRelation> relation = probe;
    EXPECT_EQ(model.ComputeWriteAsOneSpecifier(sim.kernel(), sim.model(), name, relation), probe);
    EXPECT_EQ(relation, probe);

    // An empty reference with null kernel and model comes back empty.
    Ref<host::IDDEditDisplay> no_display;
    EXPECT_EQ(model.ComputeEditDisplayAttrs(nullptr, nullptr, name, no_display), nullptr);
    Ref<host::IDDWriteAsOneRelation> no_relation;
    EXPECT_EQ(model.ComputeWriteAsOneSpecifier(nullptr, nullptr, name, no_relation), nullptr);
  }
  // No call at all reached the object, not even AsItem, and the host saw none.
  EXPECT_EQ(probe->calls, 0);
  EXPECT_TRUE(sim.trace().empty());
}

// For each name that is no method, in either starting abort state, obj and in_abort must come back
// as passed. No host call or message may be made.
TEST_F(DispatchTest, MethodBodyOfANameThatIsNoMethodTouchesNothing) {
  const Ref<host::IDDItem> item = sim.Find("OperatingMode", host::KIND_VARIABLE);
  for (std::string name : {"", "OperatingMode", "Operating_Menu", "LOOP_TEST", "loop_test "}) {
    for (bool abort : {false, true}) {
      Ref<host::IDDItem> obj = item;
      bool in_abort = abort;
      model.ExecuteMethodBody(sim.kernel(), sim.model(), name, obj, in_abort);
      EXPECT_EQ(obj, item);
      EXPECT_EQ(in_abort, abort);
    }
  }
  EXPECT_TRUE(sim.trace().empty());
  EXPECT_TRUE(sim.messages().empty());
}

// Each call yields a separate, empty collection. Adding to the first must show neither in the
// second nor in a later call, so no instance is shared.
TEST_F(DispatchTest, CompilerAttrsAreANewEmptyCollectionEachTime) {
  auto first = model.GetCompilerAttrs();
  auto second = model.GetCompilerAttrs();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Count(), 0);
  first->Add(host::Variant(std::int32_t{1}), std::string("key"));
  EXPECT_EQ(second->Count(), 0);
  EXPECT_EQ(model.GetCompilerAttrs()->Count(), 0);
}

// The table every dispatcher uses, with procedures that note their calls,
// at both ends and in the middle of the longest kind.
TEST(ServiceTableTest, OnlyTheExactNameReachesItsProcedure) {
  simhost::SimHost sim;
  const Ref<host::IDDVariable> result = std::dynamic_pointer_cast<host::IDDVariable>(
      host::CreateObject(host::IDDVariable::kClassName));
  std::vector<std::string> calls;
  // Each procedure records its tag and returns result. The tag is captured by value, so each keeps
  // its own, while calls and result are shared by reference.
  auto procedure = [&](std::string tag) {
    return [&calls, &result, tag](KernelRef, ModelRef, Ref<host::IDDVariable>&) {
      calls.push_back(tag);
      return result;
    };
  };
  const std::string first(Catalogue(host::KIND_VARIABLE).front().name);
  const std::string last(Catalogue(host::KIND_VARIABLE).back().name);
  // Binds the variable catalogue's first and last names and "OperatingMode", which sits between
  // them.
  ServiceTable<host::IDDVariable> table(
      host::KIND_VARIABLE,
      {{first, procedure(first)}, {"OperatingMode", procedure("mid")}, {last, procedure(last)}});

  struct Case {
    std::string name;
    std::vector<std::string> calls;
  };
  // Each matching name must call just its own procedure once. Every other name, whether unbound,
  // empty, differing by case, a trailing blank or NUL, a prefix of the first name or a menu's
  // name, must call none.
  const Case kCases[] = {
      {first, {first}},
      {"OperatingMode", {"mid"}},
      {last, {last}},
      {"DatHandling", {}},  // an item of the kind without a procedure
      {"", {}},
      {"operatingmode", {}},
      {"OperatingMode ", {}},
      {std::string("OperatingMode\0", 14), {}},
      {first.substr(0, first.size() - 1), {}},
      {"Operating_Menu", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    calls.clear();
    // Starts empty, so it is still null afterwards unless a procedure ran and stored result.
    Ref<host::IDDVariable> obj;
    table.Dispatch(nullptr, nullptr, c.name, obj);
    EXPECT_EQ(calls, c.calls);
    // A match stores the procedure's result; no match leaves obj alone.
    EXPECT_EQ(obj, c.calls.empty() ? nullptr : result);
    // Find must agree with Dispatch: non-null exactly when a procedure was called.
    EXPECT_EQ(table.Find(c.name) != nullptr, !c.calls.empty());
  }
}

// A menu table rejects an unknown name, a variable's name, a menu name in other case and one name
// bound twice. A variable table rejects a menu's name. Each raises std::logic_error.
TEST(ServiceTableTest, RefusesBindingsOutsideTheKindOrTwiceForOneItem) {
  auto menu = [](KernelRef, ModelRef, Ref<host::IDDMenu>& obj) { return obj; };
  auto variable = [](KernelRef, ModelRef, Ref<host::IDDVariable>& obj) { return obj; };
  EXPECT_THROW(ServiceTable<host::IDDMenu>(host::KIND_MENU, {{"nope", menu}}), std::logic_error);
  EXPECT_THROW(ServiceTable<host::IDDMenu>(host::KIND_MENU, {{"OperatingMode", menu}}),
               std::logic_error);
  EXPECT_THROW(ServiceTable<host::IDDMenu>(host::KIND_MENU, {{"operating_menu", menu}}),
               std::logic_error);
  EXPECT_THROW(ServiceTable<host::IDDMenu>(host::KIND_MENU,
                                           {{"Operating_Menu", menu}, {"Operating_Menu", menu}}),
               std::logic_error);
  EXPECT_THROW(ServiceTable<host::IDDVariable>(host::KIND_VARIABLE, {{"Operating_Menu", variable}}),
               std::logic_error);
  // The same menu procedure bound once to the exact name is accepted, so the throws above come
  // from the names.
  EXPECT_NO_THROW(ServiceTable<host::IDDMenu>(host::KIND_MENU, {{"Operating_Menu", menu}}));
}

TEST_F(DispatchTest, ClearClassFlagsWritesAllThirteenFalseInOrder) {
  const auto flags = Variable("OperatingMode")->Class();
  // Even indices set true while odd ones stay false, so the trace shows that every flag is written
  // whatever its value.
  for (int i = 0; i < host::kClassFlagCount; i += 2) flags->SetFlag(i, true);
  flags->SetFlag(12, true);
  // Cleared after set-up, so only the helper's writes are in the trace.
  sim.ClearTrace();

  // Null kernel and model: the helper is given only the flags object to work on.
  variables::ClearClassFlags(nullptr, nullptr, flags);
  std::vector<std::string> expected;
  for (int i = 0; i < host::kClassFlagCount; ++i) {
    expected.push_back(simhost::IdOf(flags) + ".Flag(" + std::to_string(i) + ") = False");
  }
  // All writes in index order, 0 up to kClassFlagCount - 1, each to False.
  EXPECT_EQ(sim.trace(), expected);
  for (int i = 0; i < host::kClassFlagCount; ++i) EXPECT_FALSE(flags->Flag(i)) << i;
}

TEST_F(DispatchTest, ClearHandlingFlagsClearsWriteThenRead) {
  const auto target = Variable("OperatingMode");
  target->SetHandling(host::HANDLING_READ, true);
  target->SetHandling(host::HANDLING_WRITE, true);
  sim.ClearTrace();

  // Both flags are set true first, so each write must actually clear one.
  variables::ClearHandlingFlags(nullptr, nullptr, target);
  const std::string id = simhost::IdOf(target);
  EXPECT_EQ(sim.trace(),
            (std::vector<std::string>{id + ".Handling(0) = False", id + ".Handling(1) = False"}));
  EXPECT_EQ(target->handling(host::HANDLING_WRITE), false);
  EXPECT_EQ(target->handling(host::HANDLING_READ), false);
}

}  // namespace
}  // namespace package
