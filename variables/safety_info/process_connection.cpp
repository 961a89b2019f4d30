// How the transmitter is built into the process: fasteners, drain and vent,
// threads and the remote seals. All are settings of the common write rule
// and none depends on another: the number of seals hides nothing.
#include <algorithm>
#include <utility>

#include "text/safety_info.h"
#include "variables/safety_info/common.h"
#include "variables/safety_info/safety_info.h"

namespace variables::safety_info {

namespace {

// The seal types of the positive side, by value.
constexpr std::string_view kSeal1Types[] = {
    text::kNotUsed,
    text::kUnknown,
    text::kSpecial,
    "|en|ISO228 G1/2A",
    "|en|ISO0228 G1A",
    "|en|ISO0228 G1 1/2A",
    "|en|ISO0228 G2A",
    "|en|ANSI 1''MNPT",
    "|en|ANSI 1 1/2''MNPT",
    "|en|ANSI 2''MNPT",
    "|en|DN25 PN10-40 B1",
    "|en|DN25 PN64-160 E",
    "|en|DN25 PN250 E",
    "|en|DN25 PN400 E",
    "|en|DN32 PN25/40 B1",
    "|en|DN40 PN25/40 B1",
    "|en|DN50 PN10/40 B1",
    "|en|DN50 PN25/40 A",
    "|en|DN50 PN64 B1",
    "|en|DN50 PN100/160 E",
    "|en|DN50 PN250 E",
    "|en|DN50 PN400 E",
    "|en|DN80 PN25/40 A",
    "|en|DN80 PN10/40 B1",
    "|en|DN80 PN100 B1",
    "|en|DN100 PN10/16 A",
    "|en|DN100 PN25/40 A",
    "|en|DN100 PN25/40 B1",
    "|en|DN100 PN100 B1",
    "|en|1'' 150LBS RF",
    "|en|1'' 300LBS RF",
    "|en|1'' 400/600 LBS RF",
    "|en|1'' 900/1500 LBS RF",
    "|en|1'' 2500LBS RF",
    "|en|1 1/2'' 150LBS RF",
    "|en|1 1/2'' 300LBS RF",
    "|en|2'' 150LBS RF",
    "|en|2'' 300LBS RF",
    "|en|2'' 400/600LBS RF",
    "|en|2'' 900/1500 LBS RF",
    "|en|2'' 2500 LBS RF",
    "|en|3'' 150LBS RF",
    "|en|3'' 300LBS RF",
    "|en|4'' 150LBS RF",
    "|en|4'' 300LBS RF",
    "|en|10K 50A RF",
    "|en|10K 80A RF",
    "|en|10K 100A RF",
    "|en|Separ G1/2A PN40|de|Trenner G1/2A PN40|fr|Separ G1/2A PN40|it|Separ G1/2A PN40",
    "|en|Separ G1/2A PN160|de|Trenner G1/2A PN160|fr|Separ G1/2A PN160|it|Separ G1/2A PN160",
    "|en|Separ 1/2MNPT PN40|de|Trenn 1/2MNPT PN40|fr|Separ 1/2MNPT PN40|it|Separ 1/2MNPT PN40",
    "|en|Separ 1/2MNPT PN160|de|Trenn 1/2MNPT PN160|fr|Separ 1/2MNPT PN160|it|Separ 1/2MNPT "
    "PN160",
    "|en|Separ G1/2B PN40|de|Trenner G1/2B PN40|fr|Separ G1/2B PN40|it|Separ G1/2B PN40",
    "|en|Separ 1/2FNPT PN40|de|Trenn 1/2FNPT PN40|fr|Separ 1/2FNPT PN40|it|Separ 1/2FNPT PN40",
    "|en|1/2'' NPT Off line",
    "|en|1'' NPT Off line",
    "|en|Cell DN50 PN16-400|de|Zelle DN50 PN16-400|fr|Cell DN50 PN16-400|it|Cella DN50 PN16-400",
    "|en|Cell DN80 PN16-400|de|Zelle DN80 PN16-400|fr|Cell DN80 PN16-400|it|Cella DN80 PN16-400",
    "|en|Cell DN100PN16-400|de|Zelle DN100PN16-400|fr|Cell DN100PN16-400|it|Cella DN100PN16-400",
    "|en|Cell 2''150-2500LBS|de|Zelle2''150-2500LBS|fr|Cell 2''150-2500LBS|it|Cella2''150-2500LBS",
    "|en|Cell 3''150-2500LBS|de|Zelle3''150-2500LBS|fr|Cell 3''150-2500LBS|it|Cella3''150-2500LBS",
    "|en|Cell 4''150-2500LBS|de|Zelle4''150-2500LBS|fr|Cell 4''150-2500LBS|it|Cella4''150-2500LBS",
    "|en|TriClamp1''DN25-38",
    "|en|TriClamp2''DN40-51",
    "|en|TriClamp3''DN70-76",
    "|en|PipeTriClamp1''DN25|de|RohrTriClamp1''DN25|fr|PipeTriClamp1''DN25|it|PipeTriClamp1''DN25",
    "|en|PipeTriClamp1 1/2''|de|RohrTriClamp1 1/2''|fr|PipeTriClamp1 1/2''|it|PipeTriClamp1 1/2''",
    "|en|PipeTriClamp2''DN51|de|RohrTriClamp2''DN51|fr|PipeTriClamp2''DN51|it|PipeTriClamp2''DN51",
    "|en|VarivPipeDN40-162|de|VarivRohrDN40-162|fr|VarivPipeDN40-162|it|VarivPipeDN40-162",
    "|en|DRD65mm PN25",
    "|en|SanTankSpud Tub2''",
    "|en|DIN11851DN50PN25",
    "|en|DIN11851DN65PN25",
    "|en|DIN11851DN80PN25",
};

// The negative side's list carries the texts of these value pairs the other
// way round; the device's values mean different seals on the two sides.
constexpr std::pair<int, int> kSeal2Exchanges[] = {{50, 53}, {54, 55}, {56, 58}};

// Lists every seal type, with each value equal to its index, from 0 to 73. For the negative side,
// the texts of the exchanged pairs trade places while the values stay put. So on that side, value
// 50 shows "Separ 1/2FNPT PN40" and value 53 shows "Separ 1/2MNPT PN40".
std::vector<EntryDef> SealTypeEntries(bool negative_side) {
  std::vector<EntryDef> entries;
  // std::ssize gives a signed count, so the loop compares two signed values. The 74 texts give
  // values 0 to 73.
  for (std::int32_t value = 0; value < std::ssize(kSeal1Types); ++value) {
    // Because each value is its array index, the exchange below can address an entry directly by
    // its value.
    entries.push_back(Entry(value, kSeal1Types[value]));
  }
  // The positive side keeps the array's order unchanged.
  if (negative_side) {
    // The three pairs share no index, so the swaps do not interact and their order does not
    // matter. Every index must stay below the 74 entries, since operator[] does not check it.
    for (auto [a, b] : kSeal2Exchanges) {
      // Only the descriptions move. With the pair {56, 58}, value 56 shows the DN100 cell and
      // value 58 the DN50 cell, while 57 keeps the DN80 cell.
      std::swap(entries[a].description, entries[b].description);
    }
  }
  return entries;
}

// Every record in this file goes through here and gets class 2, handling W1 and blocks "LCWT". Its
// enumeration bound comes from the list it is given.
VariableDef Setting(std::string_view name, std::string_view label, std::vector<EntryDef> entries) {
  // The bound is the entry count minus one. Five fastener materials give 4, the three seal counts
  // give 2 and the 74 seal types give 73. Casting before subtracting keeps an empty list at -1
  // instead of wrapping the unsigned size.
  const auto bound = static_cast<std::int32_t>(entries.size()) - 1;
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {host::CLASS_2},
          .handling = Handling::W1,
          .type = EnumType(bound, std::move(entries))};
}

// Shared by the bolts and the nuts. Each call builds its own copy of the five entries, so both
// settings get bound 4.
std::vector<EntryDef> FastenerMaterials() {
  return NumberedEntries({text::kNotUsed, text::kUnknown, text::kSpecial, text::kCarbonSteel,
                          "|en|A2 70 St. St.|de|A2 70 rostfrei|fr|A2 70 St. St.|it|A2 70 St. St."});
}

// Shared by both remote seal diaphragms, so the positive and negative sides offer the same nine
// materials with bound 8. Unlike the seal types, no texts are exchanged between the sides here.
std::vector<EntryDef> SealDiaphragmMaterials() {
  return NumberedEntries(
      {text::kNotUsed, text::kUnknown, text::kSpecial, text::k316L, "|en|Alloy C 276", text::kMonel,
       "|en|Tantalum|de|Tantal|fr|Tantale|it|Tantalio", "|en|316L Gold-Rhodium",
       "|en|316L PTFE-Foil|de|316L PTFE-Foile|fr|316L PTFE-Foil|it|316L Riv. PTFE"});
}

}  // namespace

// Returns the twelve settings in the order written, each built through Setting, so none of them
// carries a validity rule.
std::vector<VariableDef> ProcessConnectionVariables() {
  // Derived bounds: 5 for the six drain vent materials, 4 for the five positions, 9 for the ten
  // threads and 5 for the six mounting threads. The remote seal fill fluid list, with bound 7,
  // reuses the shared oil texts in a different order from SensorFillFluid's list.
  return {
      Setting("ProcessConnectionBoltsMaterial",
              "|en|BOLTS MATERIAL|de|MAT. SCHRAUBEN|fr|BOLTS MATERIAL|it|BOLTS MATERIAL",
              FastenerMaterials()),
      Setting("ProcessConnectionNutsMaterial",
              "|en|NUTS MATERIAL|de|MAT. MUTTERN|fr|NUTS MATERIAL|it|NUTS MATERIAL",
              FastenerMaterials()),
      Setting("ProcessConnectionDrainVentMaterial",
              "|en|DRAIN VENT MAT.|de|MAT.ENTL.VENT.|fr|DRAIN VENT MAT.|it|DRAIN VENT MAT.",
              NumberedEntries({text::kNotUsed, text::kUnknown, text::kSpecial, text::kCarbonSteel,
                               text::k316L, text::kAlloyC})),
      Setting("ProcessConnectionDrainVentPosition",
              "|en|DRAIN VENT POS.|de|POS.ENTL.VENT.|fr|DRAIN VENT POS.|it|DRAIN VENT POS.",
              NumberedEntries({text::kNotUsed, text::kUnknown, text::kSpecial,
                               "|en|Standard|de|Standard|fr|Standard|it|Standard",
                               "|en|Side|de|Seitlich|fr|Coté|it|Side"})),
      Setting("ProcessConnectionThread", "|en|THREAD|de|GEWINDE|fr|THREAD|it|THREAD",
              NumberedEntries({text::kNotUsed, text::kUnknown, text::kSpecial, "|en|1/4-18NPT",
                               "|en|RC1/4", "|en|G1/2A", "|en|G1A", "|en|G1 1/2A",
                               "|en|1/2MNPT 1/4FNPT", "|en|1/2MNPT"})),
      Setting("ProcessConnectionMountingThread",
              "|en|MOUNTING THREAD|de|MONTAGE GEWINDE|fr|MOUNTING THREAD|it|MOUNTING THREAD",
              NumberedEntries({text::kNotUsed, text::kUnknown, text::kSpecial, "|en|M10", "|en|M12",
                               "|en|7/16UNF"})),
      Setting("ProcessConnectionRemoteseal1Type",
              "|en|REMOTE SEAL +|de|DRUCKMITT. TYP +|fr|REMOTE SEAL +|it|REMOTE SEAL +",
              SealTypeEntries(false)),
      Setting("ProcessConnectionRemoteseal2Type",
              "|en|REMOTE SEAL -|de|DRUCKMITT. TYP -|fr|REMOTE SEAL -|it|REMOTE SEAL -",
              SealTypeEntries(true)),
      Setting("ProcessConnectionNrOffRemoteSeals",
              "|en|NR OF REMOTE SE|de|ANZ.DRUCKMITTLER|fr|NR OF REMOTE SE|it|NR OF REMOTE SE",
              NumberedEntries({"|en|None|de|Keine|fr|Sans|it|Nessun",
                               "|en|One|de|Eins|fr|Un|it|UNO", "|en|Two|de|Zwei|fr|Deux|it|Due"})),
      Setting("ProcessRemoteSealFillFluid",
              "|en|FILL FLUID|de|FÜLLFL.DRUCKMITT|fr|FILL FLUID|it|FILL FLUID",
              NumberedEntries({text::kNotUsed, text::kUnknown, text::kSpecial, text::kSiliconOil,
                               text::kMineralOil, text::kInertOil, text::kHighTempOil,
                               text::kVegetableOil})),
      Setting("ProcessRemoteseal1DiaphragmMaterial",
              "|en|DIAPHRAG.MAT. +|de|MAT. MEMBRAN +|fr|DIAPHRAG.MAT. +|it|DIAPHRAG.MAT. +",
              SealDiaphragmMaterials()),
      Setting("ProcessRemoteseal2DiaphragmMaterial",
              "|en|DIAPHRAG.MAT. -|de|MAT. MEMBRAN -|fr|DIAPHRAG.MAT. -|it|DIAPHRAG.MAT. -",
              SealDiaphragmMaterials()),
  };
}

}  // namespace variables::safety_info
