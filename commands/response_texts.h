/*
 * Stores each response text as one constant passed whole to the host. A multilingual text puts the
 * English first, then language tags and translations, all separated by '|'; the rest are English
 * alone. Some codes exist in both forms, such as kSetToNearest beside kSetToNearestEnglish and
 * kSpanTooSmall beside kSpanTooSmallEnglish, and each command table picks the form it lists.
 */
#pragma once
// The response-code texts of the commands, whole: the host splits the
// languages. One code can carry different texts in different commands.
#include <string_view>

namespace commands::texts {

// Adjacent literals are joined at compile time, so a break in the middle of a text adds nothing;
// the trailing space of the first piece is what keeps its last two words apart.
inline constexpr std::string_view kNoSpecificError =
    "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha "
    "arimasenn";
inline constexpr std::string_view kInvalidSelection =
    "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu";
inline constexpr std::string_view kValueTooHigh =
    "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu";
inline constexpr std::string_view kValueTooLow =
    "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu";
inline constexpr std::string_view kTooFewDataBytes =
    "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes "
    "empfang|kt|tadasiku tuusinnsaremasenndesita";
inline constexpr std::string_view kDeviceSpecificError =
    "Field device specific error|fr|Erreur spécifique "
    "instrument|de|Feldgeräte-spez.Fehler|kt|fwi-rudodebaisu era-";
// English only; write_index_parameter gives it to code 6 rather than kDeviceSpecificError.
inline constexpr std::string_view kTransmitterCommandError = "Tansmitter spec command error";
inline constexpr std::string_view kWriteProtected =
    "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz "
    "aktiv|kt|kakikomikinnsi mo-do";
inline constexpr std::string_view kSetToNearest =
    "Set to nearest possible value|fr|Prend la plus proche val possible|de|Auf nächstmögl.Wert "
    "gesetzt|kt|tikai ataini seltutosimasu";
// The same English as the first segment of kSetToNearest, without translations; command 175 uses
// it for its code 8 warning.
inline constexpr std::string_view kSetToNearestEnglish = "Set to nearest possible value";
inline constexpr std::string_view kUpdateInProgress =
    "Update In progress|fr|Mise à jour en cours|de|Aktualis.in Arbeit|kt|altupude-to "
    "ziltukoutyuudesu";
// The text of the local code 8 warning that the dynamic-variable reads in universal.cpp list.
inline constexpr std::string_view kUpdateFailed =
    "Update fail|fr|La mise à jour a échoué|de|Fehlerbehebung|kt|altupude-toni siltupaisimasita";
inline constexpr std::string_view kProcessTooHigh =
    "Applied process too high|fr|Entrée appliquée trop haute|de|Anwendungsprozeß zu "
    "hoch|kt|nyuuryokutiga takasugimasu";
// Command 175 attaches this one text to both codes 9 and 12.
inline constexpr std::string_view kInvalidValueSelection = "Invalid value selection";
inline constexpr std::string_view kProcessTooLow =
    "Applied process too low|fr|Entrée appliquée trop basse|de|Anwendungsprozeß "
    "z.tief|kt|nyuuryokutiga hikusugimasu";
// Like kUpperRangeTooHigh, kRangeOutOfRange and kInvalidSpan, English only and listed by command
// 175, here for code 10.
inline constexpr std::string_view kLowerRangeTooSmall = "Lower range value too small";
inline constexpr std::string_view kInMultidropMode =
    "In multidrop mode|fr|En mode multipoint|de|Multikommunikat.|kt|marutidoroltupu mo-doni "
    "naltuteimasu";
inline constexpr std::string_view kUpperRangeTooHigh = "Upper range value too high";
inline constexpr std::string_view kRangeOutOfRange = "Upper and Lower range value out of range";
inline constexpr std::string_view kLowerPushedUpper =
    "New lower range value pushed upper range value over upper sensor limit|fr|La nouv valeur "
    "basse éch repousse la valeur haute éch au-delà du maxi de gamme|de|Neuer Meßanfang hat "
    "Meßende über die obere Meßbereichsgrenze geschoben|kt|atarasii .b.Lower .e.rennzino "
    "atainiyori .b.Upper .e.rennzino ataiga sennsa-rimiltutowo koemasita";
inline constexpr std::string_view kSpanTooSmall =
    "Span too small|fr|Etendue de mesure réglée trop petite|de|Meßsp.zu klein|kt|supannwo "
    "hirogetekudasai";
inline constexpr std::string_view kSpanTooSmallEnglish = "Span too small";
inline constexpr std::string_view kAccessRestricted =
    "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu";
inline constexpr std::string_view kInvalidSpan = "Invalid span";

}  // namespace commands::texts
