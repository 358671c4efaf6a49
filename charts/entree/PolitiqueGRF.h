// The charts module's policy of the base library: the "KVGRF" identity of
// internal errors, no embedded resources, masks that only format and read
// values, and the duration letters of the module's resources.
#pragma once

struct STPolitiqueModule;
const STPolitiqueModule& GRF_stGetPolitique();

// ---- The duration letters ----
// The resource strings of the five unit letters of duration masks: days,
// hours, minutes, seconds, milliseconds (28577 to 28581).
constexpr unsigned GRF_RES_LETTRE_DUREE_JOURS = 28577;
constexpr int GRF_NB_LETTRES_DUREE = 5;
// The module's letter of a unit (0 days ... 4 milliseconds), at most five
// characters; null when its resource string is missing (the mask's built-in
// letter "J", "H", "M", "S" or "L" then applies).
const wchar_t* GRF_pszLettreDuree(int nUnite);
