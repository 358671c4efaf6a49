/*
 * Answers the questions that the analysis of an SQL expression asks about a single table: whether
 * a name is that table, whether it has a column, which table an unqualified column belongs to, and
 * the column's type and size. The base class holds the checks and raises the errors, while its two
 * derived classes supply the name, column lookup and dimension from a data source or from a file
 * description. The filter checker instead asks the table manager for the description by table
 * name, again at each question. A check returns eTROUVE or the result s_eResultat makes of the
 * raised error.
 */
#include "sql/correcteurs/CorrecteurExpression.h"

#include <cwchar>

#include "base/abi/IAnalyse.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/Colonne.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

namespace {

// A table description of the table manager given back on every way out.
struct SDescription {
    // Stays null when there is no manager, no table name or no such table; piItem then answers
    // null for any column.
    ITableDesc* pi = nullptr;
    SDescription(ITableManager* piGestionnaire, const wchar_t* pszTable) {
        if (!piGestionnaire || !pszTable || !*pszTable || !piGestionnaire->vbTableExiste(pszTable)) return;
        CXError clErreur(&gstMyModuleInfo28);
        pi = piGestionnaire->vpiGetDescription(pszTable, &clErreur);
    }
    // A copy would hold the same pointer and release it a second time.
    SDescription(const SDescription&) = delete;
    SDescription& operator=(const SDescription&) = delete;
    ~SDescription() {
        if (pi) pi->vRelease();
    }
    IItem* piItem(const wchar_t* pszColonne) const { return pi && pszColonne ? pi->piGetItem(pszColonne) : nullptr; }
};

}  // namespace

// ---- The expression checkers' common part ----

int CCorrecteurExpressionBase::eExisteTable(const wchar_t* pszTable, ICommandeForOp*, tagRECT stPosition) {
    // Without a source the name cannot be judged, so error 77 comes before the comparison; another
    // table's name gives error 9.
    if (!_bSource()) return s_eResultat(m_pclErreur->bLeveErreur(77, stPosition));
    if (bEgal(pszTable, _pszNomSource())) return eTROUVE;
    return s_eResultat(m_pclErreur->bLeveErreur(9, stPosition, pszTable));
}

// The table name and the column must both match, and either mismatch gives the same error 78. A
// null pclFrom is compared as an empty table name.
int CCorrecteurExpressionBase::eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp*,
                                                  tagRECT, tagRECT stPositionColonne, int) {
    if (!_bSource()) return s_eResultat(m_pclErreur->bLeveErreur(77, stPositionColonne));
    const wchar_t* pszTable = pclFrom ? pclFrom->pszNom() : L"";
    if (bEgal(pszTable, _pszNomSource()) && _bAColonne(pszColonne)) return eTROUVE;
    m_pclErreur->SetInfoColonne(pszTable, pszColonne);
    return s_eResultat(m_pclErreur->bLeveErreur(78, stPositionColonne, pszColonne, pszTable));
}

// Only answers yes or no and raises no error. An index of -1 is accepted without looking the
// column up; 0 and other negatives are refused. Indexes count from 1: a column of dimension 3
// accepts 1 to 3 and refuses 4.
bool CCorrecteurExpressionBase::bIndiceColonneOk(const wchar_t*, const wchar_t* pszColonne, int nIndice,
                                                 ICommandeForOp*) {
    if (!_bSource()) return false;
    if (nIndice == -1) return true;
    if (nIndice <= 0) return false;
    return _bAColonne(pszColonne) && _nDimension(pszColonne) >= nIndice;
}

// On success the column is changed as well: it receives the source's name, so it is qualified from
// then on. On failure its table name is left as it was.
int CCorrecteurExpressionBase::eRetrouveTable(CColonne& clColonne, ICommandeForOp*, int) {
    const tagRECT stPosition = clColonne.clGetPositionColonne().stGetPosition();
    if (!_bSource()) return s_eResultat(m_pclErreur->bLeveErreur(77, stPosition));
    if (_bAColonne(clColonne.pszGetNom())) {
        clColonne.SetNomTable(_pszNomSource());
        return eTROUVE;
    }
    m_pclErreur->SetInfoColonne(_pszNomSource(), clColonne.pszGetNom());
    return s_eResultat(m_pclErreur->bLeveErreur(78, stPosition, clColonne.pszGetNom(), _pszNomSource()));
}

// ---- Over a data source ----

const wchar_t* CCorrecteurExpression::_pszNomSource() const {
    // Never returns null, so the comparisons and error texts of the base class can use the result
    // directly.
    const wchar_t* psz = m_piSource ? m_piSource->vpszGetNom() : nullptr;
    return psz ? psz : L"";
}

// Gives -1 for a missing source, a null name, an unknown column and an excluded one alike, so
// callers need only test the sign.
int CCorrecteurExpression::_nRubrique(const wchar_t* pszColonne) const {
    if (!m_piSource || !pszColonne) return -1;
    const int n = m_piSource->vnGetRubrique(pszColonne);
    if (n < 0) return -1;
    // Keys of their own and full-text indexes are no columns of the source.
    const uint32_t dw = m_piSource->vdwGetExclusion(n);
    if (dw & (INQDataSourceDescription::EXCLUSION_CLE | INQDataSourceDescription::EXCLUSION_INDEX_TEXTE)) return -1;
    return n;
}

bool CCorrecteurExpression::_bAColonne(const wchar_t* pszColonne) const { return _nRubrique(pszColonne) >= 0; }

// An unknown column has dimension 0.
int CCorrecteurExpression::_nDimension(const wchar_t* pszColonne) const {
    const int n = _nRubrique(pszColonne);
    return n < 0 ? 0 : m_piSource->vnGetDimensionRubrique(n);
}

// Returns true even for an unknown column, and then writes to none of the outputs: the caller has
// to give eType and nTaille a value beforehand. The optional outputs are filled only where their
// pointer is not null.
bool CCorrecteurExpression::vbGetInfo(const wchar_t*, const CTableauView*, const wchar_t* pszColonne,
                                      ICommandeForOp*, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                                      CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                                      ICombinaisonVM** ppiCombinaison, int, tagRECT) {
    const int n = _nRubrique(pszColonne);
    if (n < 0) return true;
    eType = m_piSource->vnGetTypeRubrique(n);
    nTaille = m_piSource->vnGetTailleRubrique(n);
    if (pnEntier) *pnEntier = m_piSource->vnGetPartieEntiere(n);
    if (pnDecimal) *pnDecimal = m_piSource->vnGetPartieDecimale(n);
    if (ppiEnumeration) *ppiEnumeration = m_piSource->vpiGetEnumeration(n);
    if (ppiCombinaison) *ppiCombinaison = m_piSource->vpiGetCombinaison(n);
    // A source without a locale gives an empty string.
    const wchar_t* psz = m_piSource->vpszGetLocaleUnicode(n);
    sLocale = CXYString<wchar_t>(psz ? psz : L"");
    if (pclDefaut) {
        // The default handed back has a type but no value taken from the source.
        CAny clVide;
        clVide.__SetType(16);
        *pclDefaut = clVide;
    }
    return true;
}

// ---- Over a file of the data description ----

const wchar_t* CCorrecteurExpressionEdit::_pszNomSource() const {
    const wchar_t* psz = m_piFichier ? m_piFichier->vpszGetNom() : nullptr;
    return psz ? psz : L"";
}

// A rubrique with components is refused only if it is also read-only; one with components that can
// be written still counts as a column.
IRubriqueGenerique* CCorrecteurExpressionEdit::_piRubrique(const wchar_t* pszColonne) const {
    if (!m_piFichier || !pszColonne) return nullptr;
    IRubriqueGenerique* pi = m_piFichier->vpiGetRubriqueParNom(pszColonne);
    // A key of its own holds no value; a full-text index is no column.
    if (pi && (pi->vbIndexTexte() || (pi->vnGetNbComposante() > 0 && pi->vbLectureSeule()))) return nullptr;
    return pi;
}

bool CCorrecteurExpressionEdit::_bAColonne(const wchar_t* pszColonne) const { return _piRubrique(pszColonne) != nullptr; }

int CCorrecteurExpressionEdit::_nDimension(const wchar_t* pszColonne) const {
    IRubriqueGenerique* pi = _piRubrique(pszColonne);
    return pi ? pi->vnGetDimension() : 0;
}

// An unknown column gives true with the outputs untouched. For a known one only the type, the size
// and the digit counts are filled; the locale, default, enumeration and combination stay as the
// caller left them.
bool CCorrecteurExpressionEdit::vbGetInfo(const wchar_t*, const CTableauView*, const wchar_t* pszColonne,
                                          ICommandeForOp*, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                                          CXYString<wchar_t>&, CAny*, IEnumerationVM**, ICombinaisonVM**, int,
                                          tagRECT) {
    IRubriqueGenerique* pi = _piRubrique(pszColonne);
    if (!pi) return true;
    eType = pi->vnGetType();
    // eType has to be read first, since the helper uses it to choose whether to report digits and
    // to compute the size.
    nTaille = nTaillePhysiqueRubrique(pi, eType, pnEntier, pnDecimal);
    return true;
}

// ---- The filter of a named table ----

CCorrecteurFiltreNQ::CCorrecteurFiltreNQ(CSqlErreur* pclErreur, ITableManager* piGestionnaire,
                                         const wchar_t* pszTable)
    : CCorrecteurSqlNQ(pclErreur), m_piGestionnaire(piGestionnaire), m_sTable(pszTable ? pszTable : L"") {}

// An exception while the description is read counts as a missing column, so the callers below then
// raise error 10.
bool CCorrecteurFiltreNQ::_bAColonne(const wchar_t* pszColonne) {
    try {
        SDescription d(m_piGestionnaire, m_sTable.c_str());
        return d.piItem(pszColonne) != nullptr;
    } catch (...) {
        return false;
    }
}

// The two failures point at different places: a wrong table gives error 22 at the table's
// position, naming the table expected, and a missing column gives error 10 at the column's
// position.
int CCorrecteurFiltreNQ::eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp*,
                                            tagRECT stPositionTable, tagRECT stPositionColonne, int) {
    const wchar_t* pszTable = pclFrom ? pclFrom->pszNom() : L"";
    if (!bEgal(pszTable, m_sTable.c_str()))
        return s_eResultat(m_pclErreur->bLeveErreur(22, stPositionTable, m_sTable.c_str()));
    if (_bAColonne(pszColonne)) return eTROUVE;
    m_pclErreur->SetInfoColonne(pszTable, pszColonne);
    return s_eResultat(m_pclErreur->bLeveErreur(10, stPositionColonne, pszColonne, pszTable));
}

// As in the base class, success also writes the table's name into the column.
int CCorrecteurFiltreNQ::eRetrouveTable(CColonne& clColonne, ICommandeForOp*, int) {
    if (_bAColonne(clColonne.pszGetNom())) {
        clColonne.SetNomTable(m_sTable.c_str());
        return eTROUVE;
    }
    m_pclErreur->SetInfoColonne(m_sTable.c_str(), clColonne.pszGetNom());
    return s_eResultat(m_pclErreur->bLeveErreur(10, clColonne.clGetPositionColonne().stGetPosition(),
                                                clColonne.pszGetNom(), m_sTable.c_str()));
}

int CCorrecteurFiltreNQ::nGetDimension(const wchar_t*, const wchar_t*, ICommandeForOp*) {
    // The engine's item descriptions carry no array dimension: an item the
    // table has, like one it has not, counts as a simple item.
    return 1;
}

bool CCorrecteurFiltreNQ::vbGetInfo(const wchar_t*, const CTableauView*, const wchar_t* pszColonne, ICommandeForOp*,
                                    int& eType, int& nTaille, int*, int*, CXYString<wchar_t>& sLocale,
                                    CAny* pclDefaut, IEnumerationVM**, ICombinaisonVM**, int, tagRECT) {
    // Cleared before the lookup, so that an unknown column comes back with type 0 and size 0
    // although the method returns true.
    eType = 0;
    nTaille = 0;
    try {
        // d has to outlive the uses of piItem below, as its destructor gives back the description
        // the item came from.
        SDescription d(m_piGestionnaire, m_sTable.c_str());
        IItem* piItem = d.piItem(pszColonne);
        if (!piItem) return true;
        eType = piItem->nGetTypeRubrique();
        if (INAItemDescription* pi = piItem->piGetDescription()) nTaille = pi->nGetTaille(-1);
        const wchar_t* psz = piItem->pszGetNomCollation();
        sLocale = CXYString<wchar_t>(psz ? psz : L"");
        if (pclDefaut) {
            CAny clDefaut;
            // A known column's default is the integer 0, whatever type the column has.
            const int32_t n = 0;
            clDefaut.__SetType(ANYTYPE_KLI4);
            clDefaut.SetValue(&n);
            *pclDefaut = clDefaut;
        }
    } catch (...) {
        // The description could not be read: the column keeps no type.
    }
    return true;
}

// pi must not be null. The digit counts are written only for type 41 and only through non-null
// pointers; for other types the caller's values stay. Both counts still enter the size calculation
// for every type, so 8 integer digits and 2 decimals pass 10 to the service.
int nTaillePhysiqueRubrique(IRubriqueGenerique* pi, int eType, int* pnEntier, int* pnDecimal) {
    int nEntiers = 0, nDecimales = 0;
    pi->vGetChiffres(&nEntiers, &nDecimales);
    if (eType == 41) {
        if (pnEntier) *pnEntier = static_cast<uint8_t>(nEntiers);
        if (pnDecimal) *pnDecimal = static_cast<uint8_t>(nDecimales);
    }
    // Only the low 16 bits of the declared size are kept, so it lies between 0 and 65535.
    const uint32_t nDeclaree = static_cast<uint16_t>(pi->vnGetTaille());
    // Without the utility service the declared size is returned as it is: a declared 30 gives 30.
    return CSQLManager::ms_piNQUtil
               ? static_cast<int>(CSQLManager::ms_piNQUtil->vnGetTaillePhysique(eType, nDeclaree,
                                                                                 nEntiers + nDecimales))
               : static_cast<int>(nDeclaree);
}
