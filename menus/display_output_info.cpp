// Local display, current output and transmitter information with its four
// submenus (transmitter, HART, process connection and sensor data).
#include "menus/conditions.h"

namespace menus {

namespace {

MenuDef Display() {
  // The two tests are separate steps, each read once when the walk reaches it. Main-line content
  // and language are always added, between them.
  return {"varDisplay_Menu",
          "|en|DISPLAY|de|ANZEIGE|fr|AFFICHAGE|it|DISPLAY",
          {Var("DisplayMainlineContent"),
           When(AllParameters, {Var("AutomaticMainLineFormat"), Var("DisplayAlternatingValues")}),
           Var("DisplayLanguage"),
           When(AllParameters, {Var("DisplayContrast"), Var("SilDigitsTestString")})}};
}

MenuDef Output() {
  // CurrentValue leads and LevelMode closes the list only in the all-parameters view. The
  // commissioning view shows just the six entries in between, from output characteristics to flow
  // mode.
  return {
      "varOutput_Menu",
      "|en|OUTPUT|de|AUSGANG|fr|SORTIE|it|USCITA",
      {When(AllParameters, {Var("CurrentValue")}), Var("CurrentOutputCharacteristics"),
       Var("AlarmBehaviourValue"), Var("Pressure1LimitExcessAlarmCurrent"), Var("MaxAlarmCurrent"),
       Var("FourMaCurrentLimit"), Var("FlowMode"), When(AllParameters, {Var("LevelMode")})}};
}

MenuDef TransmitterInfo() {
  // In the commissioning view only transmitter data and sensor data appear. The HART and
  // process-connection submenus need the all-parameters view.
  return {"varTransmitterInfo_Menu",
          "|en|TRANSMITTER INFO|de|TRANSMITTERINFO|fr|INFO TRANSMETTEUR|it|INF. TRASMETT.",
          {Menu("Sub_pardTransmitterData"),
           When(AllParameters, {Menu("Sub_pardHartData"), Menu("Sub_pardProcessConnection")}),
           Menu("Sub_pardSensorData")}};
}

MenuDef TransmitterData() {
  // Always-shown identity entries are interleaved with two tested runs. SwitchStatus is added last
  // in either view.
  return {"Sub_pardTransmitterData",
          "|en|TRANSMITTER DATA|de|TRANSMITTERDATEN|fr|DONNÉES TRANSMET.|it|DATI TRASMETTITORE",
          {Var("DeviceSerialNumber"), When(AllParameters, {Var("ElectronicSerialNumber")}),
           Var("tag"), Var("LongTag"), Var("descriptor"), Var("DeviceOrderCode"),
           When(AllParameters, {Var("HardwareRevision"), Var("SoftwareRevision"),
                                Var("ConfigurationCounter"), Var("MeasuredTemperature3"),
                                Var("Temperature3LowLimit"), Var("Temperature3HighLimit")}),
           Var("SwitchStatus")}};
}

MenuDef ProcessConnection() {
  // All seventeen entries depend on one test, so when it fails the menu gets an empty item list.
  return {
      "Sub_pardProcessConnection",
      "|en|PROCESS CONNECTION|de|PROZESSANSCHLUSS|fr|RACCORDEM.PROCESS|it|CONNESSIONE PROCESSO",
      {When(AllParameters,
            {Var("ProcessConnectionPressureHighLimit"), Var("ProcessConnectionModel"),
             Var("ProcessConnectionMaterialPositive"), Var("ProcessConnectionMaterialNegative"),
             Var("ProcessFlangeGasketMaterial"), Var("ProcessConnectionBoltsMaterial"),
             Var("ProcessConnectionNutsMaterial"), Var("ProcessConnectionDrainVentMaterial"),
             Var("ProcessConnectionDrainVentPosition"), Var("ProcessConnectionThread"),
             Var("ProcessConnectionMountingThread"), Var("ProcessConnectionRemoteseal1Type"),
             Var("ProcessConnectionRemoteseal2Type"), Var("ProcessRemoteseal1DiaphragmMaterial"),
             Var("ProcessRemoteseal2DiaphragmMaterial"), Var("ProcessConnectionNrOffRemoteSeals"),
             Var("ProcessRemoteSealFillFluid")})}};
}

MenuDef SensorData() {
  // The two sensor limits and the minimum span are always shown. The nine detail entries need the
  // all-parameters view.
  return {
      "Sub_pardSensorData",
      "|en|SENSOR DATA|de|SENSORDATEN|fr|DONNEES CELLULE|it|DATI SENSORE",
      {Var("Pressure1SensorLowLimit"), Var("Pressure1SensorHighLimit"), Var("MinSpan"),
       When(AllParameters,
            {Var("SensorSerialNumber"), Var("SensorMeasurementType"), Var("SensorMinAbsoluteLimit"),
             Var("SensorMaxAbsoluteLimit"), Var("SensorDiaphragmMaterial"), Var("SensorFillFluid"),
             Var("Temperature1SensorLowLimit"), Var("Temperature1SensorHighLimit"),
             Var("SensorHardwareRevision")})}};
}

// Each dynamic-variable code is followed by the digital value of the device
// variable it maps.
MenuDef HartData() {
  // tag and descriptor carry the display-value qualifier. Each ArrayMember resolves element 1 to 4
  // of dynamic_variables when the menu is computed and is shown for reference. Its position string
  // only feeds the messages logged when that lookup fails.
  return {
      "Sub_pardHartData",
      "|en|HART DATA|de|HART PARAMETER|fr|PARAMETRES HART|it|DATI HART",
      {Var("tag", kDisplayValue), Var("descriptor", kDisplayValue), Var("manufacturer_id"),
       When(AllParameters,
            {Var("PollingAddress"), Var("DeviceType"), Var("DeviceRevision"), Var("NrOfPreambles"),
             Var("message"), Var("date"), Var("primary_variable_code"),
             ArrayMember(1, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.inc:1143, 39", kShownValue),
             Var("secondary_variable_code"),
             ArrayMember(2, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.inc:1145, 39", kShownValue),
             Var("tertiary_variable_code"),
             ArrayMember(3, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.inc:1147, 39", kShownValue),
             Var("fourth_variable_code"),
             ArrayMember(4, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.inc:1149, 40", kShownValue)})}};
}

}  // namespace

std::vector<MenuDef> DisplayOutputInfoMenus() {
  // Only the HART data twin has changes of its own. Its positions list swaps each online
  // declaration place for the offline one, element 1 through element 4 in order, so failed lookups
  // in the twin log the offline place. The other twins take the defaults: _OFFLINE submenu names
  // and no methods.
  return {
      Display(),
      Output(),
      TransmitterInfo(),
      HartData(),
      TransmitterData(),
      ProcessConnection(),
      SensorData(),
      OfflineTwin(Display()),
      OfflineTwin(Output()),
      OfflineTwin(TransmitterInfo()),
      OfflineTwin(
          HartData(),
          {.positions = {{"7A/2C/0901/KT2C0901.inc:1143, 39", "7A/2C/0901/KT2C0901.inc:1112, 36"},
                         {"7A/2C/0901/KT2C0901.inc:1145, 39", "7A/2C/0901/KT2C0901.inc:1114, 36"},
                         {"7A/2C/0901/KT2C0901.inc:1147, 39", "7A/2C/0901/KT2C0901.inc:1116, 36"},
                         {"7A/2C/0901/KT2C0901.inc:1149, 40",
                          "7A/2C/0901/KT2C0901.inc:1118, 37"}}}),
      OfflineTwin(TransmitterData()),
      OfflineTwin(ProcessConnection()),
      OfflineTwin(SensorData()),
  };
}

}  // namespace menus
