#pragma once
// The unit texts of the device: the rows that the unit selectors offer as
// enumeration entries and that measured values carry as their constant
// unit, and the fixed unit texts. The same code selects the entry of a
// selector and the unit of the values measured in it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

// Code 0 of a user-unit table stands for the customer's own unit. Its text
// differs by role: six languages as a constant unit, four as an entry.
inline constexpr std::string_view kUserUnitText =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|Limiti Utente"
    "|es|Unidad usuario|nl|Eenheid";
inline constexpr std::string_view kUserUnitEntryText =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|LIMITI UTENTE";

// Fixed constant units, stored plain without a language tag. kFixedPercent
// is not the percent table's "|en|%".
inline constexpr std::string_view kMilliampere = "mA";
inline constexpr std::string_view kSecond = "s";
inline constexpr std::string_view kFixedPercent = "%";
inline constexpr std::string_view kKelvin = "K";
inline constexpr std::string_view kFullScale = "FS";
inline constexpr std::string_view kTwentySeconds = "*20s";
inline constexpr std::string_view kMetrePerSecondSquared = "m/s²";

// One unit table: codes 0 to size() - 1, without gaps.
class UnitTable {
 public:
  constexpr UnitTable(const std::string_view* rows, std::int32_t size, bool user_unit)
      : rows_(rows), size_(size), user_unit_(user_unit) {}

  // The number of codes; the largest code is size() - 1.
  constexpr std::int32_t size() const { return size_; }
  // Whether code 0 is the user unit.
  constexpr bool user_unit() const { return user_unit_; }
  constexpr bool Has(std::int32_t code) const { return code >= 0 && code < size_; }

  // The description of the selector's enumeration entry of that code, or
  // nothing when the table has no such code.
  std::optional<std::string_view> EntryText(std::int32_t code) const;
  // The constant unit of a value measured in that code, or nothing when the
  // table has no such code.
  std::optional<std::string_view> UnitText(std::int32_t code) const;

 private:
  const std::string_view* rows_;
  std::int32_t size_;
  bool user_unit_;
};

extern const UnitTable kPressure;
// Flow units by flow type: mass, volume, gas at normal and at standard
// conditions.
extern const UnitTable kFlowMass;
extern const UnitTable kFlowVolume;
extern const UnitTable kFlowNorm;
extern const UnitTable kFlowStd;
// Totalizer units by flow type, as the flow units.
extern const UnitTable kTotMass;
extern const UnitTable kTotVolume;
extern const UnitTable kTotNorm;
extern const UnitTable kTotStd;
extern const UnitTable kHeight;
extern const UnitTable kVolume;
extern const UnitTable kMass;
extern const UnitTable kPercent;
extern const UnitTable kArea;
extern const UnitTable kTemperature;
// Only the entries of the density selector; no value takes a unit from it.
extern const UnitTable kDensity;

// The flow or totalizer table of a flow type (0 to 3), or nullptr for any
// other flow type.
const UnitTable* FlowTable(std::int32_t flow_type);
const UnitTable* TotalizerTable(std::int32_t flow_type);

}  // namespace text
