// The bus settings (long tag, bus address, preambles) and the control of the
// device's data memory with its host-side copy.
#include "variables/engine.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_2;
using host::CLASS_DYNAMIC;
using host::CLASS_LOCAL;

// A transfer needs the data memory to be there.
void MemoryPresent(VarContext& ctx) { ctx.SetValidity(ctx.Eq("VaultrecAvailable", 1)); }

constexpr std::string_view kTransferLabel =
    "|en|VaultREC CONTROL|de|VaultREC FUNKT.|fr|GESTION VaultREC|it|CONTROL.VaultREC";

TypeDef TransferType() {
  return Enumerated(
      1, 2,
      {Entry(0, "|en|Abort|de|Abbrechen|fr|Interrompre|it|Interrompi"),
       Entry(1, "|en|VaultREC->Device|de|VaultREC->Gerät|fr|VaultREC->App.|it|VaultREC->STRUM."),
       Entry(2, "|en|Device->VaultREC|de|Gerät->VaultREC|fr|App.->VaultREC|it|STRUM.->VaultREC")});
}

VariableDef BusNumber(std::string_view name, std::string_view label, std::int32_t min,
                      std::int32_t max) {
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_2},
          .handling = Handling::W1,
          .type = Unsigned(
              1, {DisplayFormat("2d"), EditFormat("2d"), Min(Whole(min)), Max(Whole(max))})};
}

}  // namespace

std::vector<VariableDef> BusMemoryVariables() {
  return {
      {.name = "LongTag",
       .blocks = "LCWT",
       .label = "|en|LONG TAG NUMBER|de|MESSSTELLE LANG|fr|N° REPÈRE ÉTENDU|it|DEFINIZ. MISURA",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = {.code = host::TYPE_ASCII, .size = 32}},
      BusNumber("PollingAddress", "|en|BUS ADDRESS|de|BUS ADRESSE|fr|ADRESSE BUS|it|INDIRIZZO BUS",
                0, 15),
      BusNumber("NrOfPreambles",
                "|en|PREAMBLE NUMBER|de|ANZAHL PRÄAMBEL|fr|NBRE PREAMBULES|it|NUM. PREAMBOLI", 2,
                20),
      // The device reports its memory on each read; the host then follows a
      // transfer in progress.
      {.name = "VaultrecAvailable",
       .blocks = "LCWTA",
       .label = "|en|VaultREC AVAIL.|de|VaultREC VORHND.|fr|DISPO. VaultREC|it|Disp.VaultREC",
       .classes = {CLASS_2, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = Enumerated(
           1, 1, {Entry(0, "|en|No|de|Nein|fr|Non|it|No"), Entry(1, "|en|Yes|de|Ja|fr|Oui|it|Si")}),
       .actions = {.pre_edit = {"read_VaultrecAvailable"},
                   .post_read = {"post_read_VaultrecAvailable"}}},
      {.name = "DatHandling",
       .blocks = "VLCWTA",
       .label = kTransferLabel,
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = TransferType(),
       .validity = MemoryPresent,
       .actions = {.pre_edit = {"read_DatHandling"}, .post_write = {"post_write_DatHandling"}}},
      // The host's copy of a transfer it started; always writable.
      {.name = "DatHandling_LOCAL",
       .blocks = "VLCWT",
       .label = kTransferLabel,
       .classes = {CLASS_LOCAL},
       .handling = Handling::H2,
       .type = TransferType(),
       .validity = MemoryPresent},
  };
}

}  // namespace variables::output_diagnosis
