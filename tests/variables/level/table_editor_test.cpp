// The table editor's variables: the editor's availability, the X column's
// limits from the current input range (a reversed range is ordered), the
// column types' write rule, and the fixed descriptions.
#include <cmath>

#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

// Adds nothing to LevelFixture; TEST_F needs a class, and this one gives the editor's tests their
// own suite name.
class TableEditorTest : public LevelFixture {};

// The status callback is valid only when OperatingMode is 1, the visibility flag is 1 and
// LevelType is 1 or 2. Each case also fixes which variables the validity service reads, and in
// what order.
TEST_F(TableEditorTest, EditorAvailableWithAllParametersInALinearisedType) {
  struct Case {
    int mode, visibility, level_type;
    bool valid;
    Strings reads;
  };
  // Expected reads when both gate variables pass. LevelType is read twice, even for LevelType 1
  // where the first comparison already matches, so both level types are compared on every
  // evaluation.
  const Strings all = {"OperatingMode", "QRVsingleStorage___DTMvisibility", "LevelType",
                       "LevelType"};
  // Expected reads when the gate fails: LevelType is never read. The visibility flag is still read
  // when OperatingMode alone already rules the editor out, as in the case with mode 0.
  const Strings gate = {"OperatingMode", "QRVsingleStorage___DTMvisibility"};
  const Case cases[] = {
      {1, 1, 1, true, all},   {1, 1, 2, true, all},   {1, 1, 0, false, all},
      {1, 0, 1, false, gate}, {0, 1, 1, false, gate}, {2, 1, 2, false, gate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OperatingMode " << c.mode << ", visibility "
                                      << c.visibility << ", LevelType " << c.level_type);
    SetAll({{"OperatingMode", c.mode},
            {"QRVsingleStorage___DTMvisibility", c.visibility},
            {"LevelType", c.level_type}});
    EXPECT_EQ(ValidityReads("StatusCallback_00"), c.reads);
    // Each evaluation is expected to record two Validity sets, a True first and then the outcome,
    // so a false result shows up as the pair True, False.
    EXPECT_EQ(Sets("Validity"), (Strings{"True", c.valid ? "True" : "False"}));
    EXPECT_EQ(Attrs("StatusCallback_00")["validity"], c.valid);
  }
  // Checked once after the loop because the entries do not depend on the cases. With 22 entries
  // numbered from 0, the bound 21 is the last entry's index.
  const Json type = Attrs("StatusCallback_00")["type"];
  EXPECT_EQ(type["enumBound"], 21);
  ASSERT_EQ(type["entries"].size(), 22u);
  EXPECT_EQ(type["entries"][0]["description"], "IDLE");
  EXPECT_EQ(type["entries"][6]["description"], "DOWNLOAD_CANCELED");
  EXPECT_EQ(type["entries"][21]["description"], "INVALID");
}

// Each limit moves out by a tenth of the span: 0 to 100 spans 100 and gives -10 and 110, 10 to 20
// gives 9 and 21, 2 to 4 gives 1.8 and 4.2, and 50 to 50 spans 0 and stays 50 and 50. LevelType 1
// uses the pressure pair, 2 the level pair, and the other values here (0 and 7) the sensor limits.
TEST_F(TableEditorTest, XColumnLimitsWidenTheInputRangeByATenth) {
  struct Case {
    int level_type;
    const char* low_name;
    const char* high_name;
    double low, high;
    double min, max;
  };
  const Case cases[] = {
      {1, "LinearPressureMin", "LinearPressureMax", 0, 100, -10, 110},
      {2, "LinearLevelMin", "LinearLevelMax", 10, 20, 9, 21},
      {0, "Pressure1SensorLowLimit", "Pressure1SensorHighLimit", -5, 5, -6, 6},
      {7, "Pressure1SensorLowLimit", "Pressure1SensorHighLimit", 2, 4, 1.8, 4.2},
      {1, "LinearPressureMin", "LinearPressureMax", 50, 50, 50, 50},
      // A range entered upside down is taken in order: the minimum never
      // lies above the maximum.
      {1, "LinearPressureMin", "LinearPressureMax", 100, 0, -10, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "LevelType " << c.level_type << ", " << c.low_name << " "
                                      << c.low << ", " << c.high_name << " " << c.high);
    Set("LevelType", c.level_type);
    Set(c.low_name, host::Variant::Double(c.low));
    Set(c.high_name, host::Variant::Double(c.high));
    const Strings trace = TraceOf("LinTypeX_00");
    const Json type = Attrs("LinTypeX_00")["type"];
    EXPECT_EQ(type["minValue"]["0"]["type"], "Double");
    // Compared with a tolerance because widened limits such as 1.8 and 4.2 come from floating
    // point arithmetic.
    EXPECT_NEAR(type["minValue"]["0"]["value"].get<double>(), c.min, 1e-9);
    EXPECT_NEAR(type["maxValue"]["0"]["value"].get<double>(), c.max, 1e-9);
    EXPECT_EQ(type["displayFormat"], "5.3f");
    EXPECT_EQ(type["editFormat"], "5.3f");
    // The maximum is set first; each limit reads the type and its pair afresh.
    EXPECT_LT(LineOf(trace, ".MaxValue(0)"), LineOf(trace, ".MinValue(0)"));
    // Each limit reads LevelType, then the high name, then the low name. The six-element
    // expectation is this triple twice, once for the maximum and once for the minimum.
    const Strings pair_reads = {"LevelType", c.high_name, c.low_name};
    Strings expected = pair_reads;
    expected.insert(expected.end(), pair_reads.begin(), pair_reads.end());
    const Strings reads = Reads(trace);
    // Only the first six reads are compared, so any reads later in the trace cannot fail the test.
    EXPECT_EQ(Strings(reads.begin(), reads.begin() + 6), expected);
  }
}

// If either end of the range is not a usable number, neither limit is set. A string, a NaN or an
// empty variant in the minimum each removes the maximum too, and a numeric minimum brings both
// limits back.
TEST_F(TableEditorTest, XColumnWithoutANumericRangeGetsNoLimit) {
  Set("LevelType", 1);
  Set("LinearPressureMin", host::Variant("low"));
  Set("LinearPressureMax", host::Variant::Double(100));
  EXPECT_FALSE(Attrs("LinTypeX_00")["type"].contains("minValue"));
  EXPECT_FALSE(Attrs("LinTypeX_00")["type"].contains("maxValue"));
  Set("LinearPressureMin", host::Variant::Double(std::nan("")));
  EXPECT_FALSE(Attrs("LinTypeX_00")["type"].contains("maxValue"));
  // Limits of an earlier request do not survive on the new descriptor.
  Set("LinearPressureMin", host::Variant::Double(0));
  EXPECT_TRUE(Attrs("LinTypeX_00")["type"].contains("maxValue"));
  Set("LinearPressureMin", host::Variant());
  EXPECT_FALSE(Attrs("LinTypeX_00")["type"].contains("maxValue"));
}

// The X and Y columns are writable only with the user or service code and SilLockStatus 0.
// SwitchStatus_DIAG at 1 still allows writing, while the second code and code 0 are refused.
TEST_F(TableEditorTest, ColumnTypesWritableWithTheUserOrServiceCode) {
  struct Case {
    std::uint32_t code;
    int sil_lock_status, switch_diag;
    bool write;
  };
  const Case cases[] = {
      {variables::Codes().user, 0, 0, true},    {variables::Codes().service, 0, 0, true},
      {variables::Codes().second, 0, 0, false}, {variables::Codes().user, 1, 0, false},
      {variables::Codes().user, 0, 1, true},    {0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "code " << c.code << ", SilLockStatus " << c.sil_lock_status
                 << ", SwitchStatus_DIAG " << c.switch_diag);
    // The access code is written into SWLock as a Long before the other variables, so each case
    // starts from its own code.
    Set("SWLock", host::Variant::Long(static_cast<std::int32_t>(c.code)));
    SetAll({{"SilLockStatus", c.sil_lock_status}, {"SwitchStatus_DIAG", c.switch_diag}});
    for (const char* name : {"LinTypeX_00", "LinTypeY_00"}) {
      EXPECT_EQ(Attrs(name)["handling"], Handling(c.write)) << name;
    }
  }
  // The Y column keeps fixed limits of plus and minus 99999.9, unlike the X column, whose limits
  // follow the input range.
  const Json y = Attrs("LinTypeY_00")["type"];
  EXPECT_EQ(y["maxValue"]["0"], Limit("Double", 99999.9));
  EXPECT_EQ(y["minValue"]["0"], Limit("Double", -99999.9));
  // Label, class, type, then handling.
  const Strings trace = TraceOf("LinTypeY_00");
  EXPECT_LT(LineOf(trace, ".Label = \"Y-Value\""), LineOf(trace, ".Class -> "));
  EXPECT_LT(LineOf(trace, ".MinValue(0)"), LineOf(trace, ".Handling(0) = False"));
}

// Each fixed enumeration keeps a label the host already set, belongs to class 12, and leaves
// handling and validity unset.
TEST_F(TableEditorTest, FixedDescriptionsWithoutLabels) {
  struct Case {
    const char* name;
    int bound;
    std::vector<std::pair<int, std::string>> entries;  // in the order they are set
  };
  // Entries are listed in the order they are set, which need not ascend. DifferentialUnitMap sets
  // 45 before 44, and its bound is the larger value, 45.
  const std::vector<Case> cases = {
      {"LinTankList_00",
       9,
       {{5, "HydrostaticCircularModules"},
        {6, "HydrostaticCylinder"},
        {7, "HydrostaticCylinder90"},
        {8, "HydrostaticRectangularModules"},
        {9, "HydrostaticSphere"}}},
      {"TableDisplayType", 2, {{0, "Undefined"}, {1, "Standard"}, {2, "DipTable"}}},
      {"DifferentialUnitMap", 45, {{45, "mm"}, {44, "in"}}},
      {"LinMode",
       1,
       {{0, "|en|Manual|de|Manuell|fr|Manuel|it|Manuale"},
        {1, "|en|Semiautomatic|de|Halbautomatisch|fr|Semi-automatique|it|Semiautomatica"}}},
      {"LinTable",
       1,
       {{0, "LinTable"}, {1, "|en|level|de|Füllstand|es|nivel|it|livello|nl|niveau|fr|Niveau"}}},
      {"LinTankIDCharset",
       2,
       {{0, "CHAR_HART"}, {1, "CHAR_ISO_8859_1"}, {2, "CHAR_UNPACKEDASCII"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A host label is planted first, so the later label check shows that the evaluation leaves it
    // unchanged.
    Variable(c.name)->SetLabel("host's own");
    // Called only for its effect; the Sets expectations below refer to this evaluation.
    TraceOf(c.name);
    Strings values, descriptions;
    for (const auto& [value, description] : c.entries) {
      values.push_back(std::to_string(value));
      // Descriptions appear quoted in the trace, so the expectation adds the quotes.
      descriptions.push_back("\"" + description + "\"");
    }
    EXPECT_EQ(Sets("Value"), values);
    EXPECT_EQ(Sets("Description"), descriptions);
    EXPECT_EQ(Sets("EnumBound"), Strings{std::to_string(c.bound)});
    const Json attrs = Attrs(c.name);
    EXPECT_EQ(attrs["label"], "host's own");
    EXPECT_EQ(attrs["classes"], Json::array({12}));
    EXPECT_FALSE(attrs.contains("handling"));
    EXPECT_FALSE(attrs.contains("validity"));
  }
  // Unlike the enumerations, LinTankIDLength gets no label at all, and its type has code 3 and
  // format %G.
  const Json length = Attrs("LinTankIDLength");
  EXPECT_FALSE(length.contains("label"));
  EXPECT_EQ(length["type"]["code"], 3);
  EXPECT_EQ(length["type"]["displayFormat"], "%G");
}

// The index variable has a size-2 type with Integer limits 10020 and 10051, and its maximum is set
// before its class.
TEST_F(TableEditorTest, HostSideNumbersAndCopies) {
  const Json index = Attrs("Lin2index");
  EXPECT_EQ(index["label"], "VARIABLE_ARRAY_INDEX");
  EXPECT_EQ(index["type"]["size"], 2);
  EXPECT_EQ(index["type"]["minValue"]["0"], Limit("Integer", 10020));
  EXPECT_EQ(index["type"]["maxValue"]["0"], Limit("Integer", 10051));
  const Strings trace = TraceOf("Lin2index");
  EXPECT_LT(LineOf(trace, ".MaxValue(0)"), LineOf(trace, ".Class -> "));

  // These host-side copies share one plain type, code 2 and size 1, with no limits, handling or
  // validity.
  for (const char* name : {"LevelUnit", "TankContentUnit", "MassUnitUserValue",
                           "VolumeUnitUserValue", "HeightUnitUserValue", "Pressure1UnitUserValue",
                           "ProgressCallback_00", "WexDeviceChannel1"}) {
    SCOPED_TRACE(name);
    const Json attrs = Attrs(name);
    EXPECT_EQ(attrs["type"]["code"], 2);
    EXPECT_EQ(attrs["type"]["size"], 1);
    EXPECT_FALSE(attrs["type"].contains("minValue"));
    EXPECT_FALSE(attrs.contains("handling"));
    EXPECT_FALSE(attrs.contains("validity"));
  }
  EXPECT_EQ(Attrs("ProgressCallback_00")["label"], "Progress Callback");
  EXPECT_EQ(Attrs("WexDeviceChannel1")["label"],
            "Linearization Table|de|Linearisierungstabelle|it|Tabella di "
            "linearizzazione|fr|Table de linéarisation|es|Tabla de linearización");

  // The change counter and the tank description copy are always valid and
  // writable, whatever the access code.
  Unlock(1);
  for (const char* name : {"parLocalTableModified", "LevelTankDescription_LOCAL"}) {
    const Json attrs = Attrs(name);
    EXPECT_EQ(attrs["validity"], true) << name;
    EXPECT_EQ(attrs["handling"], Handling(true)) << name;
    // Neither variable reads any other while answering, so the access code cannot change their
    // outcome.
    EXPECT_TRUE(Reads(sim.trace()).empty()) << name;
  }
  EXPECT_EQ(Attrs("parLocalTableModified")["type"]["size"], 2);
  EXPECT_EQ(Attrs("LevelTankDescription_LOCAL")["actions"],
            (Json{{"postEdit", {"m_CopyLocalToDevice_LevelTankDescription"}}}));
  // The tank description copy has type code 8 and size 32. Editing it runs the method that copies
  // the local value to the device.
  EXPECT_EQ(Attrs("LevelTankDescription_LOCAL")["type"], (Json{{"code", 8}, {"size", 32}}));
  // The other host-side variables leave the validity the host holds.
  Variable("LinTable")->SetValidity(false);
  EXPECT_FALSE(Validity("LinTable"));
}

}  // namespace
}  // namespace level_test
