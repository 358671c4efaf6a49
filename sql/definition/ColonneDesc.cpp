/*
 * Turns the column, type and index clauses of a parsed definition statement into property calls on
 * the engine's item descriptions. A column creates its description in its constructor, writes each
 * option straight into it and releases it at the end; without an engine it has none, and the
 * setters leave it aside. An index instead stores its component names and options and writes them
 * only when SetItem is given an item. A type change just holds its numbers and collation. Columns
 * and indexes share s_AppliqueOptions, so key options are written the same way for both.
 */
#include "sql/definition/ColonneDesc.h"

#include <algorithm>

#include "base/abi/INQUtil.h"
#include "base/values/Any.h"
#include "base/values/AnyConversion.h"
#include "sql/analyse/Litteral.h"
#include "sql/module/SQLManager.h"

namespace {

using ID = INQItemDescription;

// A new item description from the engine's utility; null without one (a
// parse with no engine: the column then describes nothing, and a check
// with a table manager refuses it).
INQItemDescription* piNouvelleDescription() {
    return CSQLManager::ms_piNQUtil ? CSQLManager::ms_piNQUtil->vpiCreeItemDescription() : nullptr;
}

// The boolean value of a property (type 1), flags cleared.
CAny clBooleen(int n) {
    CAny cl;
    cl.__SetType(1);
    int32_t v = n;
    cl.SetValue(&v);
    return cl;
}

// The text of a literal; NULL gives the empty text.
CXYString<wchar_t> sTexteLitteral(const CLitteral* pcl) {
    CXYString<wchar_t> s;
    if (!pcl || pcl->clGetValeur().bIsNull()) return s;
    nGetString(&s, pcl->clGetValeur(), nullptr, 0);
    return s;
}

}  // namespace

// ---- CColonneDesc ----

CColonneDesc::CColonneDesc(const CSQLType& clType) : m_piDescription(piNouvelleDescription()) {
    // Recorded even without a description, because SetIdAuto works from this number.
    m_nType = clType.nGetType();
    if (!m_piDescription) return;
    m_piDescription->vSetType(m_nType);
    // Only types 2, 23 and 29 take the size as written; 11 and 14 have fixed sizes, and 31 is
    // split into digits below. The rest rely on the type alone.
    switch (m_nType) {
        case 2:
        case 23:
        case 29: m_piDescription->vSetTaille(static_cast<uint32_t>(clType.nGetTaille())); break;
        case 11: m_piDescription->vSetTaille(4); break;
        case 14: m_piDescription->vSetTaille(8); break;
        case 31: {
            const int nPrecision = std::min(clType.nGetTaille(), 38);
            const int nDecimales = clType.nGetDecimales();
            // vSetChiffres takes the digits before the point, then those after. Size 10 with 2
            // decimals gives (8, 2), and size 40 with 2 is first cut to 38 and gives (36, 2).
            // Decimals above the precision, such as 5 for size 3, give (0, 5) instead of a
            // negative count.
            if (nDecimales > nPrecision) m_piDescription->vSetChiffres(0, std::min(nDecimales, 38));
            else m_piDescription->vSetChiffres(nPrecision - nDecimales, nDecimales);
            break;
        }
        default: break;
    }
}

CColonneDesc::CColonneDesc(const CXYString<wchar_t>& sTexte, int nFlagsParser, int bPersiste)
    : m_piDescription(piNouvelleDescription()) {
    if (m_piDescription)
        m_piDescription->vSetDefinitionTexte(sTexte.pszGet() ? sTexte.pszGet() : L"", nFlagsParser, bPersiste);
}

CColonneDesc::~CColonneDesc() {
    if (m_piDescription) m_piDescription->vRelease();
}

void CColonneDesc::_SetPropriete(int nPropriete, int nValeur, int nComposante) {
    if (!m_piDescription) return;
    const CAny cl = clBooleen(nValeur);
    m_piDescription->vSetPropriete(nPropriete, &cl, nComposante);
}

void CColonneDesc::SetName(const wchar_t* pszNom) {
    // Kept in the object as well, so that the name can be read when there is no description.
    m_sNom = pszNom ? pszNom : L"";
    if (m_piDescription) m_piDescription->vSetNom(pszGetNom());
}
void CColonneDesc::SetNotNull() { _SetPropriete(ID::PROPRIETE_NON_NULL, 1, -1); }
void CColonneDesc::SetUnique() { _SetPropriete(ID::PROPRIETE_CLE_UNIQUE, 1, -1); }
void CColonneDesc::SetPrimary() { _SetPropriete(ID::PROPRIETE_CLE_PRIMAIRE, 1, -1); }
void CColonneDesc::SetKey() { _SetPropriete(ID::PROPRIETE_CLE_DOUBLONS, 1, -1); }

void CColonneDesc::SetDefault(CLitteral* pclLitteral) {
    if (pclLitteral && m_piDescription) m_piDescription->vSetValeurDefaut(&pclLitteral->clGetValeur());
}

void CColonneDesc::SetDefault(const CXYString<wchar_t>& sTexte, int nFlagsParser) {
    if (m_piDescription) m_piDescription->vSetDefautExpression(sTexte.pszGet() ? sTexte.pszGet() : L"", nFlagsParser, -1);
}

void CColonneDesc::SetDefaultNull() {
    // Set through the value itself, which clears the NULL flags.
    const CAny cl = clBooleen(1);
    if (m_piDescription) m_piDescription->vSetPropriete(ID::PROPRIETE_DEFAUT_NULL, &cl, -1);
}

void CColonneDesc::SetLibel(CLitteral* pclLitteral) {
    const CXYString<wchar_t> s = sTexteLitteral(pclLitteral);
    CAny cl;
    cl.SetPSTRX(s.pszGet() ? s.pszGet() : L"");
    // A null or NULL literal still sets the property, to the empty text.
    if (m_piDescription) m_piDescription->vSetPropriete(ID::PROPRIETE_LIBELLE, &cl, -1);
}

void CColonneDesc::SetCollation(CLitteral* pclLitteral) {
    const CXYString<wchar_t> s = sTexteLitteral(pclLitteral);
    CAny cl;
    cl.SetPSTRX(s.pszGet() ? s.pszGet() : L"");
    if (m_piDescription) m_piDescription->vSetPropriete(ID::PROPRIETE_COLLATION, &cl, -1);
}

// Moves the column to the matching automatic type, for example 4 to 28 and 20 to 1. A type outside
// the list is left as it is, without error.
void CColonneDesc::SetIdAuto() {
    switch (m_nType) {
        case 3:
        case 4:
        case 5:
        case 9:
        case 12:
        case 22: m_nType = 28; break;
        case 19:
        case 20: m_nType = 1; break;
        default: return;
    }
    if (m_piDescription) m_piDescription->vSetType(m_nType);
}

void CColonneDesc::SetKeyOption(unsigned nOptions, int eKind) {
    if (!m_piDescription) return;
    switch (eKind) {
        case CIndexDesc::eINDEX_PRIMAIRE:
            // A primary key is marked unique as well, as SetItem does for an index.
            _SetPropriete(ID::PROPRIETE_CLE_UNIQUE, 1, -1);
            _SetPropriete(ID::PROPRIETE_CLE_PRIMAIRE, 1, -1);
            break;
        case CIndexDesc::eINDEX_UNIQUE: _SetPropriete(ID::PROPRIETE_CLE_UNIQUE, 1, -1); break;
        default:
            // A plain key must not add the duplicates property to a column that is already a key,
            // for instance one declared UNIQUE earlier.
            if (!m_piDescription->vbEstCle()) _SetPropriete(ID::PROPRIETE_CLE_DOUBLONS, 1, -1);
            break;
    }
    CIndexDesc::s_AppliqueOptions(m_piDescription, nOptions, -1);
}

// ---- CAlterTypeDesc ----

CAlterTypeDesc::CAlterTypeDesc(const CSQLType* pclType)
    : m_nType(pclType ? pclType->nGetType() : 0),
      m_nTaille(pclType ? pclType->nGetTaille() : 0),
      m_nDecimales(pclType ? pclType->nGetDecimales() : 0) {}

void CAlterTypeDesc::SetIdAuto() {
    switch (m_nType) {
        case 3:
        case 4:
        case 5:
        case 9:
        case 12: m_nType = 28; break;
        case 19:
        case 20:
        case 22: m_nType = 1; break;
        default: break;
    }
}

void CAlterTypeDesc::SetCollation(CLitteral* pclLitteral) {
    // The flag tells a collation given as empty text from no collation at all.
    m_bCollation = 1;
    m_sCollation = sTexteLitteral(pclLitteral);
}

// ---- CIndexDesc ----

void CIndexDesc::AddComposante(const wchar_t* pszColonne, int nOptions) {
    // The names are joined by plus signs, so Nom then Ville gives Nom+Ville. The options go into a
    // list in the same order, and SetItem relies on that match.
    if (!m_sComposantes.bEstVide()) m_sComposantes.nConcat(L"+");
    m_sComposantes.nConcat(pszColonne ? pszColonne : L"");
    m_tabOptions.push_back(static_cast<unsigned>(nOptions));
}

// The component properties in their order: ascending unless DESC, then
// case-, punctuation- and accent-insensitive (bits 0x80, 0x40, 0x20).
void CIndexDesc::s_AppliqueOptions(INQItemDescription* piItem, unsigned nOptions, int nComposante) {
    // Direction is stored inverted: DESC with CI writes ascending 0, CI 1, PI 0, AI 0. All four
    // are written each time, zeros included, so nothing from an earlier call remains.
    const CAny clAsc = clBooleen((nOptions & OPTION_DESC) ? 0 : 1);
    const CAny clCI = clBooleen((nOptions & OPTION_CI) ? 1 : 0);
    const CAny clPI = clBooleen((nOptions & OPTION_PI) ? 1 : 0);
    const CAny clAI = clBooleen((nOptions & OPTION_AI) ? 1 : 0);
    piItem->vSetPropriete(ID::PROPRIETE_COMPOSANTE_ASCENDANTE, &clAsc, nComposante);
    piItem->vSetPropriete(ID::PROPRIETE_COMPOSANTE_CI, &clCI, nComposante);
    piItem->vSetPropriete(ID::PROPRIETE_COMPOSANTE_PI, &clPI, nComposante);
    piItem->vSetPropriete(ID::PROPRIETE_COMPOSANTE_AI, &clAI, nComposante);
}

void CIndexDesc::SetItem(INQItemDescription* piItem) const {
    piItem->vSetComposantes(pszGetComposantes());
    // A single component is addressed as -1, the item itself; several are numbered from 1, so
    // Nom+Ville uses 1 and 2.
    if (m_tabOptions.size() == 1) {
        s_AppliqueOptions(piItem, m_tabOptions[0], -1);
    } else {
        for (size_t k = 0; k < m_tabOptions.size(); ++k)
            s_AppliqueOptions(piItem, m_tabOptions[k], static_cast<int>(k + 1));
    }
    const CAny clUn = clBooleen(1);
    switch (m_eType) {
        case eINDEX_UNIQUE: piItem->vSetPropriete(ID::PROPRIETE_CLE_UNIQUE, &clUn, -1); break;
        case eINDEX_DOUBLONS: piItem->vSetPropriete(ID::PROPRIETE_CLE_DOUBLONS, &clUn, -1); break;
        case eINDEX_PRIMAIRE:
            piItem->vSetPropriete(ID::PROPRIETE_CLE_UNIQUE, &clUn, -1);
            piItem->vSetPropriete(ID::PROPRIETE_CLE_PRIMAIRE, &clUn, -1);
            break;
    }
    piItem->vSetNom(pszGetNom());
}
