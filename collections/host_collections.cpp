// The collections through which the host's own tools find items of the
// device by fixed member names: the bus identity, the data-memory handling
// and the directory of the linearisation table.
#include "collections/collection_def.h"

namespace collections {
namespace {

// A link to the next level of the linearisation directory.
MemberDef Next(std::string_view collection) {
  // Each directory level uses the single member name DDLin_00 and points at a collection rather
  // than a variable, so a chain can be followed. For example, LinearisationMenus leads to
  // LinMenu_00, whose DDLin_00 names the menu LinMenu_00_00.
  return {"DDLin_00", collection, host::KIND_COLLECTION};
}

}  // namespace

// Returns twelve records. Only VaultRecVariables and LinearisationVariables_00_00 carry a label;
// the other ten pass std::nullopt, so ComputeCollection never calls SetLabel on them. Members are
// written positionally as name, item, kind, description and help. Members given only two values
// keep KIND_VARIABLE and empty description and help.
std::vector<CollectionDef> HostCollections() {
  // Of the four Linearisation roots, Tables reaches LinearisationArray_00 in one step, and its two
  // members are arrays. Methods and Variables each take two steps, to LinearisationMethods_00_00
  // with its two methods and to LinearisationVariables_00_00. Items may repeat: tag and
  // polling_address appear in three collections, and DDLin_StatusCB and DDLin_Availability both
  // name StatusCallback_00.
  return {
      {"VaultRecVariables",
       "Vaultrec specific variables",
       {
           {"DD_DatStatus", "VaultrecAvailable", host::KIND_VARIABLE, "Vaultrec available",
            "Vaultrec available"},
           {"DD_DeviceState", "ActualHighestAlarm", host::KIND_VARIABLE, "device state",
            "device state"},
           {"DD_Tag", "tag", host::KIND_VARIABLE, "device tag", "device tag"},
           {"DD_OrderCode", "DeviceOrderCode", host::KIND_VARIABLE, "order code", "order code"},
           {"DD_DeviceAddress", "polling_address", host::KIND_VARIABLE, "polling address",
            "polling address"},
           {"DD_DeviceSerialNumber", "DeviceSerialNumber", host::KIND_VARIABLE, "serialnumber",
            "serialnumber"},
           {"DD_EventIDs", "VaultrecEventIDs", host::KIND_VARIABLE, "VaultREC Events",
            "VaultREC Events"},
           {"DD_ResetIDs", "VaultrecResetIDs", host::KIND_VARIABLE, "VaultREC Resets",
            " VaultREC Resets"},
           {"DD_WexDeviceType", "WexDeviceType", host::KIND_VARIABLE, "Wex Device Type",
            "Wex compatibility"},
           {"DD_WexDeviceVersion", "WexDeviceVersion", host::KIND_VARIABLE, "Wex Device Version",
            "Wex compatibility"},
           {"DD_WexDeviceNameLong", "WexDeviceNameLong", host::KIND_VARIABLE,
            "Wex Device Long Name", "Wex compatibility"},
           {"DD_WexDeviceNameShort", "WexDeviceNameShort", host::KIND_VARIABLE,
            "Wex Device Short Name", "Wex compatibility"},
       }},
      {"DTMData", std::nullopt, {{"TAG", "tag"}, {"ADDRESSNr", "polling_address"}}},
      {"LinearisationMenus", std::nullopt, {Next("LinMenu_00")}},
      {"LinearisationMethods", std::nullopt, {Next("LinearisationMethods_00")}},
      {"LinearisationTables", std::nullopt, {Next("LinearisationArray_00")}},
      {"LinearisationVariables", std::nullopt, {Next("LinearisationVariables_00")}},
      {"LinearisationArray_00",
       std::nullopt,
       {{"DDLin_XValArr_00", "XValue_00_00", host::KIND_ARRAY},
        {"DDLin_YValArr_00", "YValue_00_00", host::KIND_ARRAY}}},
      {"LinearisationMethods_00", std::nullopt, {Next("LinearisationMethods_00_00")}},
      {"LinearisationVariables_00", std::nullopt, {Next("LinearisationVariables_00_00")}},
      {"LinMenu_00", std::nullopt, {{"DDLin_00", "LinMenu_00_00", host::KIND_MENU}}},
      {"LinearisationMethods_00_00",
       std::nullopt,
       {{"DDLin_WriteTable", "WriteTableToDevice_00", host::KIND_METHOD},
        {"DDLin_ReadTable", "ReadTableFromDevice_00", host::KIND_METHOD}}},
      {"LinearisationVariables_00_00",
       "Lin-Variables",
       {
           {"DD_MassUnitUserValue", "MassUnitUserValue"},
           {"DD_MassUnitScale", "MassUnitScale"},
           {"DD_MassUnitText", "MassUnitText"},
           {"DD_MassUnit", "MassUnit"},
           {"DD_VolumeUnitUserValue", "VolumeUnitUserValue"},
           {"DD_VolumeUnitScale", "VolumeUnitScale"},
           {"DD_VolumeUnitText", "VolumeUnitText"},
           {"DD_VolumeUnit", "VolumeUnit"},
           {"DD_DistanceUnitUserValue", "HeightUnitUserValue"},
           {"DD_DistanceUnitScale", "HeightUnitScale"},
           {"DD_DistanceUnitText", "HeightUnitText"},
           {"DD_DistanceUnit", "HeightUnit"},
           {"DD_PressureUnitUserValue", "Pressure1UnitUserValue"},
           {"DD_PressureUnitScale", "Pressure1UnitScale"},
           {"DD_PressureUnitText", "Pressure1UnitText"},
           {"DD_PressureUnit", "Pressure1Unit"},
           {"DD_CombinedMeasurand", "MeasurandCombined"},
           {"DD_LinearizedMeasurand", "MeasurandLinearized"},
           {"DD_PressureLevelType", "LevelType"},
           {"DDLin_TankID", "LevelTankDescription_LOCAL"},
           {"DDLin_StatusCB", "StatusCallback_00"},
           {"DDLin_Availability", "StatusCallback_00"},
           {"DDLin_ProgressCB", "ProgressCallback_00"},
           {"DDLin_TypeX", "LinTypeX_00"},
           {"DDLin_TypeY", "LinTypeY_00"},
           {"DDLin_TankList", "LinTankList_00"},
           {"DDLin_TriggerModified", "parLocalTableModified"},
           {"DD_WexDeviceType", "WexDeviceType"},
           {"DD_WexDeviceVersion", "WexDeviceVersion"},
           {"DD_WexDeviceNameShort", "WexDeviceNameShort"},
           {"DD_WexDeviceNameLong", "WexDeviceNameLong"},
           {"DD_WexDeviceTableID", "LinTable"},
           {"DD_WexDeviceChannelID", "WexDeviceChannel1"},
           {"DD_DeviceState", "ActualHighestAlarm"},
           {"DD_Tag", "tag"},
           {"DD_OrderCode", "DeviceOrderCode"},
           {"DD_DeviceAddress", "polling_address"},
           {"DD_DeviceSerialNumber", "DeviceSerialNumber"},
       }},
  };
}

}  // namespace collections
