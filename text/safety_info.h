/*
 * Holds multilingual entry texts as inline constexpr string views, each a run of language tag and
 * text pairs with English first, so every file that includes this header shares one definition of
 * each.
 */
#pragma once
// Entry texts that several identification and process-connection lists
// share. Each list still has its own values for them.
#include <string_view>

namespace text {

inline constexpr std::string_view kNotUsed =
    "|en|Not used|de|Nicht benutzt|fr|Non utililisé|it|Non usato";
inline constexpr std::string_view kUnknown =
    "|en|Unknown|de|Unbekannt|fr|Non défini|it|Sconosciuto";
inline constexpr std::string_view kSpecial = "|en|Special|de|Spezial|fr|Spécial|it|Speciale";
inline constexpr std::string_view kCarbonSteel =
    "|en|Carbon steel|de|Stahl|fr|Acier|it|Carbon steel";
inline constexpr std::string_view k316L = "|en|316L|de|316L rostfrei|fr|316L|it|316L St. St.";
// Alloy C and Monel carry only an English text, unlike the four-language entries around them.
inline constexpr std::string_view kAlloyC = "|en|Alloy C";
inline constexpr std::string_view kMonel = "|en|Monel";

// Fill fluids.
inline constexpr std::string_view kSiliconOil =
    "|en|Silicon oil|de|Silikonöl|fr|Huile silicone|it|Olio Siliconico";
inline constexpr std::string_view kVegetableOil =
    "|en|Vegetable oil|de|Pflanzeneöl|fr|Huile végétale|it|Olio vegetale";
inline constexpr std::string_view kHighTempOil =
    "|en|High temp. Oil|de|Hochtemperaturöl|fr|Huile haute temp.|it|OLIO ALTA TEMP.";
inline constexpr std::string_view kInertOil =
    "|en|Inert oil|de|Inertes Öl|fr|Huile inerte|it|Olio inerte";
inline constexpr std::string_view kMineralOil =
    "|en|Mineral oil|de|Mineralöl|fr|Huile minérale|it|Olio vegetale";

}  // namespace text
