// The column configuration a table saves per user (order, widths, anchoring
// reference, fixed state, visibility), as named texts under the table's key
// ("Checksum", "Largeur", "Zoom") and under each column's key (the others),
// and its reading back. The values come back as text from the persistence
// service: every number is read strictly (optional '-', decimal digits and
// nothing else, within its field's range), and any value missing where it is
// required, that does not read or that lies out of range makes the whole
// saved configuration unusable, so that nothing is half applied.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace config_table {

// Names of the saved values.
inline constexpr const wchar_t* NOM_CHECKSUM = L"Checksum";
inline constexpr const wchar_t* NOM_LARGEUR = L"Largeur";
inline constexpr const wchar_t* NOM_ZOOM = L"Zoom";
inline constexpr const wchar_t* NOM_INDICE_AFFICHAGE = L"IndiceAffichageOuverture";
inline constexpr const wchar_t* NOM_LARGEUR_OUVERTURE = L"LargeurOuverture";
inline constexpr const wchar_t* NOM_LARGEUR_INITIALE = L"LargeurInitiale";
inline constexpr const wchar_t* NOM_INDICE_CREATION = L"IndiceCreation";
inline constexpr const wchar_t* NOM_LARGEUR_REF_ANCRAGE = L"LargeurRefAncrage";
inline constexpr const wchar_t* NOM_FIXE_A_GAUCHE = L"FixeAGaucheEnOuverture";
inline constexpr const wchar_t* NOM_VISIBLE = L"VisibleOuverture";
inline constexpr const wchar_t* NOM_VISIBLE_INITIAL = L"VisibleInitial";

// The widest width a column takes.
inline constexpr int32_t LARGEUR_MAX = 65535;

// A whole decimal number within [nMin, nMax]: an optional '-', then one or
// more digits, nothing before or after. False (and *pn untouched) otherwise.
bool bLitEntierStrict(const std::wstring& s, int64_t nMin, int64_t nMax, int64_t* pn);

// One column as saved (creation order among the saved columns). A field
// that is not saved reads -1 (LargeurOuverture: 0).
struct STConfigColonne {
    int32_t nIndiceAffichage = -1;
    int32_t nLargeurOuverture = 0;  // 96-DPI units
    int32_t nLargeurInitiale = 0;   // product units
    int32_t nIndiceCreation = -1;
    int32_t nLargeurRefAncrage = 0;  // product units
    int32_t nFixeAGauche = -1;       // 1, 0
    int32_t nVisible = -1;           // 1, 0
    int32_t nVisibleInitial = -1;    // 1, 0
};

struct STConfigTable {
    std::wstring sCheckSum;
    int32_t nLargeur = 0;
    std::vector<STConfigColonne> tabColonnes;
};

// What the saved values are checked against: the table as it is now.
struct STColonneActuelle {
    int32_t nIndiceCreation = 0;
    int32_t nLargeurInitiale = 0;    // product units
    int32_t nLargeurInitiale96 = 0;  // the same, as the saved width is written
    int32_t nLargeurMin96 = 0;
};
struct STTableActuelle {
    std::wstring sCheckSum;
    // The saved table width must equal nLargeur (not when the window
    // restores its own size).
    bool bVerifieLargeur = true;
    int32_t nLargeur = 0;
    // Display positions run from 0 to nNbPositions - 1.
    int32_t nNbPositions = 0;
    // The table's anchoring reference width (product units) may not be
    // smaller than the first column's saved reference.
    bool bVerifieRefAncrage = false;
    int32_t nLargeurRefAncrage = 0;
    std::vector<STColonneActuelle> tabColonnes;
};

// A saved value: column -1 names the table's key, another number the index
// of the column among the saved ones. The reader answers false when the
// value is not stored.
using FnLitValeur = std::function<bool(int nColonne, const wchar_t* pszNom, std::wstring& sValeur)>;
using FnEcritValeur = std::function<void(int nColonne, const wchar_t* pszNom, const std::wstring& sValeur)>;

// Writes every value, in the order the table saves them.
void EcritConfigTable(const STConfigTable& st, const FnEcritValeur& fnEcrit);
// Reads and checks the saved values against the table; false (and *pst
// left as it was) when they cannot be used as a whole.
bool bLitConfigTable(const FnLitValeur& fnLit, const STTableActuelle& stActuelle, STConfigTable* pst);

}  // namespace config_table
