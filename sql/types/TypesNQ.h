// The database item types: the type code of a column of the product's
// database, which every value the SQL engine types, sizes, compares or
// converts carries. 0 means no type; the catalogue (MapTypeRubrique.h)
// describes every other code it knows.
#pragma once
#include <cstdint>

enum eNQTYPES : int32_t {
    NQTYPE_AUCUN = 0,
    NQTYPE_TEXTE = 2,
    NQTYPE_I2 = 3,
    NQTYPE_I1 = 4,
    NQTYPE_I4 = 5,
    NQTYPE_R4 = 6,
    NQTYPE_R8 = 7,
    NQTYPE_I2_BIS = 8,
    NQTYPE_UI2 = 9,
    NQTYPE_DATE6 = 10,
    NQTYPE_HEURE = 11,
    NQTYPE_CARACTERE = 12,
    NQTYPE_R8_BIS = 13,
    NQTYPE_DATE = 14,
    NQTYPE_MEMO_TEXTE_4 = 15,
    NQTYPE_MEMO_TEXTE_4_BIS = 16,
    NQTYPE_MONETAIRE = 17,
    NQTYPE_MEMO_BINAIRE_4 = 18,
    NQTYPE_VALEUR_260 = 23,
    NQTYPE_IDAUTO8 = 24,
    NQTYPE_I8 = 25,
    NQTYPE_UI4 = 26,
    NQTYPE_UI8 = 27,
    NQTYPE_BINAIRE = 28,
    NQTYPE_MEMO_TEXTE = 29,
    NQTYPE_MEMO_BINAIRE = 30,
    NQTYPE_I4_BIS = 33,
    NQTYPE_DATEHEURE = 34,
    NQTYPE_DUREE = 35,
    NQTYPE_UI1 = 36,
    NQTYPE_BOOLEEN = 37,
    NQTYPE_IDAUTO4 = 38,
    NQTYPE_TEXTE_UNICODE = 39,
    NQTYPE_MEMO_UNICODE = 40,
    NQTYPE_NUMERIQUE = 41,
    NQTYPE_ENUMERATION = 42,
    NQTYPE_COMBINAISON = 43,
    NQTYPE_UUID = 44,
    NQTYPE_UUID256 = 45,
    NQTYPE_UUID_AUTO = 46,
    NQTYPE_UUID256_AUTO = 47,
    NQTYPE_JSON = 48,
};
// Codes 0 to 48 index the result-type table.
constexpr int NQTYPE_MAX = 48;
