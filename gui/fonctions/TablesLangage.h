// What the language functions on tables, breaks and loopers share: the
// kinds of control they tell apart, their error codes, the flags they hand to
// the table, and the row conventions of the language (rows from 1, -1 the
// current row) against the control's indices (from 0).
//
// The checks themselves are members of the module object (ComposanteOBJ.h):
//   _bEstChampTable(control, option, &table): the control is a table, a
//       looper or another table kind (9, 30, 35, 19) and gives its table;
//       otherwise 10010 with the control's name is raised and false answered
//       (the option has no effect).
//   _bFillTabAnyFromParams(table, first, values): one value per column and
//       attribute, in creation order, from the running call's parameters
//       starting at position `first` (1-based); the columns past the last
//       parameter take their defaults. False, with the error pending, when a
//       parameter cannot be read or converted to its column's type.
//   _LeveErreurMemoireTable(table): error 10027 with (columns x 72).
//
// The parameter array is CTableauAnyLocal (base/objects/TableauAnyLocal.h):
// up to 128 values live in the array itself, a wider table gets one heap
// array of exactly its column count, released with the array on every path.
#pragma once

#include <cstdint>

#include "base/objects/TableauAnyLocal.h"
#include "gui/table/ChampTable.h"

namespace tables_langage {

// Control kinds (type identifiers).
constexpr uint32_t kLISTE = 7;
constexpr uint32_t kTABLE = 9;
constexpr uint32_t kCOMBO = 14;
constexpr uint32_t kTABLE_19 = 19;         // a further table kind, no class in this build
constexpr uint32_t kZR = 30;               // looper
constexpr uint32_t kTABLE_HIERARCHIQUE = 35;
constexpr uint32_t kATTRIBUT_ZR = 41;      // looper attribute
constexpr uint32_t kCOLONNE = 56;          // table column
constexpr uint32_t kRUPTURE = 65;          // break header or footer
constexpr uint32_t kCOLONNE_HIERARCHIQUE = 68;
constexpr uint32_t kCOMBO_70 = 70;

// The kinds the table check takes.
inline bool bEstTypeTable(uint32_t nId) {
    return nId == kTABLE || nId == kZR || nId == kTABLE_HIERARCHIQUE || nId == kTABLE_19;
}

// Error codes of the table, break and looper functions.
constexpr unsigned OBJERR_PAS_UNE_LISTE = 10005;      // not a list, table or combo (name)
constexpr unsigned OBJERR_PAS_UNE_TABLE = 10010;      // not a table (name)
constexpr unsigned OBJERR_MEMOIRE = 10027;            // memory ran out (columns x 72)
constexpr unsigned OBJERR_COLONNE_INCONNUE = 10028;   // no such column (name, table)
constexpr unsigned OBJERR_PAS_UNE_COLONNE = 10035;    // not a table column (name, type name)
constexpr unsigned OBJERR_TABLE_SANS_FICHIER = 10037; // not bound to data (name)
constexpr unsigned OBJERR_PARAMETRE = 10042;          // a request not accepted (the request)
constexpr unsigned OBJERR_LISTE_FICHIER = 10043;      // bound to a data file (name, type name)
constexpr unsigned OBJERR_SELECTION_FICHIER = 10140;  // no such selected row (rank, count)
constexpr unsigned OBJERR_PAS_UNE_ZR = 10145;         // not a looper (name, type name)
constexpr unsigned OBJERR_AJOUT_SANS_PARCOURS = 10147;  // data-bound table that browsed nothing (name)
constexpr unsigned OBJERR_PAS_UNE_RUPTURE = 10151;    // not a break header or footer (name, type name)
constexpr unsigned OBJERR_PAS_ROTATION = 10168;       // the table is not rotated (name)
constexpr unsigned OBJERR_PAS_TABLE_ZR = 10404;       // not a table or looper for this function (name, type)
constexpr unsigned OBJERR_ENROULE_RUPTURE = 10427;    // no such break to toggle (break, table)
constexpr unsigned OBJERR_ACCES_DIRECT = 10438;       // refused in direct file access (name)
constexpr unsigned OBJERR_RUPTURE_INCONNUE = 10740;   // no such break in the table (break, table)
constexpr unsigned OBJERR_NON_DISPONIBLE = 10999;     // a part the controls do not carry yet

// Each column of a row counts this many bytes in the out-of-memory error.
constexpr int kOCTETS_PAR_COLONNE = 72;

// Flags handed to the table's row operations.
constexpr unsigned kFLAGS_AJOUTE = 5;
constexpr unsigned kFLAGS_AJOUTE_ANIMATION = 0x8005;
constexpr unsigned kFLAGS_INSERE = 1;
constexpr unsigned kFLAGS_INSERE_ANIMATION = 0x8001;
// The language's animation option of the deletions, and the table's.
constexpr int kOPTION_ANIMATION = 0x40000;
constexpr int kSUPPRIME_ANIMATION = 2;

// The language's "current row".
constexpr int kLIGNE_COURANTE = -1;

// The index at which a row is inserted: -1 the current row, or the row
// count when there is none (the end); another row number lowered by 1; a
// negative index 0.
inline int64_t nIndiceInsertion(CChampTable* pclTable, int64_t nLigne) {
    int64_t n;
    if (nLigne == kLIGNE_COURANTE) {
        n = pclTable->nGetValeurPosition();
        if (n < 0) n = pclTable->nTableOccurrence();
    } else {
        n = nLigne - 1;
    }
    return n < 0 ? 0 : n;
}

// A row index from 0 as the language's number from 1; nAucune when it
// designates no row.
inline int nNumeroLangage(int64_t nIndice, int nAucune) {
    if (nIndice < 0 || nIndice >= INT32_MAX) return nAucune;
    return static_cast<int>(nIndice + 1);
}

}  // namespace tables_langage
