/*
 * Turns the clauses of an ALTER TABLE into a list of actions, then into a modified table
 * description that the engine applies in one step. The parser's calls append actions, which own
 * the column, index and type descriptions given to them. bVerification looks the table up, refuses
 * names added twice, and, once a table manager is set, replays the list on a fresh copy kept in
 * m_piModifiee. xExecute passes on that copy and does not read the actions again, so a successful
 * check with the manager set must come first.
 */
#include "sql/definition/RequeteAlterTable.h"

#include <new>
#include <utility>

#include "base/abi/INQUtil.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/text/STRLocale.h"
#include "sql/definition/ColonneDesc.h"
#include "sql/definition/detail/NomsDefinition.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/ModuleSQL.h"
#include "sql/module/SQLManager.h"

using definition_detail::bMemeNom;
using definition_detail::psz;

namespace {

// The SQL diagnostic of a name declared twice in one ALTER TABLE.
constexpr int SQLDIAG_DOUBLON = 52;

}  // namespace

// ---- CInfoAction ----

void CRequeteAlterTable::CInfoAction::Transfert(CInfoAction& cl) noexcept {
    // Plain members are copied, strings moved and the three owned pointers exchanged with null, so
    // that one action alone deletes each description. This matters when the vector grows and moves
    // its elements. Nothing held here is freed first: the assignment operator calls Free before
    // it, and a newly constructed action holds nothing.
    eType = cl.eType;
    sNom = std::move(cl.sNom);
    pclIndex = std::exchange(cl.pclIndex, nullptr);
    nOption = cl.nOption;
    pclColonne = std::exchange(cl.pclColonne, nullptr);
    pclType = std::exchange(cl.pclType, nullptr);
    sNouveauNom = std::move(cl.sNouveauNom);
    // Swapped, not copied: the source keeps this action's former value until it is destroyed.
    clValeur.swap(cl.clValeur);
    sExpression = std::move(cl.sExpression);
    nFlagsParser = cl.nFlagsParser;
    clPosition = cl.clPosition;
    cl.eType = eAUCUNE;
}

// Each pointer is nulled as it is deleted, so a second call, such as the destructor's after an
// assignment, does nothing.
void CRequeteAlterTable::CInfoAction::Free() {
    delete std::exchange(pclIndex, nullptr);
    delete std::exchange(pclColonne, nullptr);
    delete std::exchange(pclType, nullptr);
}

// Added columns and indexes carry their own position, and AddColumn and AddIndex leave clPosition
// unset. The other actions give the position the parser passed with the clause.
tagRECT CRequeteAlterTable::CInfoAction::stGetPosition() const {
    if (eType == eAJOUTE_COLONNE && pclColonne) return pclColonne->clGetPosition().stGetPosition();
    if (eType == eAJOUTE_INDEX && pclIndex) return pclIndex->clGetPosition().stGetPosition();
    return clPosition.stGetPosition();
}

// ---- CRequeteAlterTable ----

CRequeteAlterTable::CRequeteAlterTable(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
    : CCommandeSql(bLitU, cl, eV, bPhys) {
    m_eType = eREQUETE_ALTER_TABLE;
}

// The destructor releases the copy made by the last check; the actions free their descriptions
// themselves. The table manager is borrowed and is not released.
CRequeteAlterTable::~CRequeteAlterTable() {
    if (m_piModifiee) m_piModifiee->vRelease();
}

// The returned reference points into the vector, so it must be filled before another action is
// appended, which may move the elements.
CRequeteAlterTable::CInfoAction& CRequeteAlterTable::_clNouvelle(int eType) {
    m_tabActions.emplace_back();
    m_tabActions.back().eType = eType;
    return m_tabActions.back();
}

void CRequeteAlterTable::AddColumn(CColonneDesc* pcl) {
    // Reserved first: the description is owned as soon as it is taken.
    m_tabActions.reserve(m_tabActions.size() + 1);
    CInfoAction& cl = _clNouvelle(CInfoAction::eAJOUTE_COLONNE);
    cl.pclColonne = pcl;
    cl.sNom = pcl->pszGetNom();
}

// The same order as in AddColumn: if reserve throws, the index has not been taken and still
// belongs to the caller. After it, emplace_back needs no allocation.
void CRequeteAlterTable::AddIndex(CIndexDesc* pcl) {
    m_tabActions.reserve(m_tabActions.size() + 1);
    CInfoAction& cl = _clNouvelle(CInfoAction::eAJOUTE_INDEX);
    cl.pclIndex = pcl;
    cl.sNom = pcl->pszGetNom();
}

void CRequeteAlterTable::DropColumn(const wchar_t* pszNom, int nOption, const CInfoToken& clPosition) {
    CInfoAction& cl = _clNouvelle(CInfoAction::eSUPPRIME_COLONNE);
    cl.sNom = pszNom ? pszNom : L"";
    cl.nOption = nOption;
    cl.clPosition = clPosition;
}

void CRequeteAlterTable::DropIndex(const wchar_t* pszNom, int nOption, const CInfoToken& clPosition) {
    CInfoAction& cl = _clNouvelle(CInfoAction::eSUPPRIME_INDEX);
    cl.sNom = pszNom ? pszNom : L"";
    cl.nOption = nOption;
    cl.clPosition = clPosition;
}

// Takes ownership of pcl under the same reserve-first rule. The column name is copied from the
// description now, so SetNomColonne must have been called on it before.
void CRequeteAlterTable::SetTypeColumn(CAlterTypeDesc* pcl, const CInfoToken& clPosition) {
    m_tabActions.reserve(m_tabActions.size() + 1);
    CInfoAction& cl = _clNouvelle(CInfoAction::eTYPE);
    cl.pclType = pcl;
    cl.sNom = pcl->pszGetNomColonne();
    cl.clPosition = clPosition;
}

// A constant default is stored as a value; the overload below keeps an expression as text with its
// parser flags, and _bApplique sends the two to different engine calls.
void CRequeteAlterTable::SetDefaultColumn(const wchar_t* pszNom, const CAny& clValeur, const CInfoToken& clPosition) {
    CInfoAction& cl = _clNouvelle(CInfoAction::eDEFAUT);
    cl.sNom = pszNom ? pszNom : L"";
    cl.clValeur = clValeur;
    cl.clPosition = clPosition;
}

void CRequeteAlterTable::SetDefaultColumn(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlagsParser,
                                          const CInfoToken& clPosition) {
    CInfoAction& cl = _clNouvelle(CInfoAction::eDEFAUT_EXPRESSION);
    cl.sNom = pszNom ? pszNom : L"";
    cl.sExpression = sTexte;
    cl.nFlagsParser = nFlagsParser;
    cl.clPosition = clPosition;
}

// Dropping a default is stored as setting a null one, which lets _bApplique treat it exactly like
// eDEFAUT.
void CRequeteAlterTable::DropDefaultColumn(const wchar_t* pszNom, const CInfoToken& clPosition) {
    CInfoAction& cl = _clNouvelle(CInfoAction::eSUPPRIME_DEFAUT);
    cl.sNom = pszNom ? pszNom : L"";
    // The new default is a value carrying the NULL mark.
    cl.clValeur.__SetType(1);
    cl.clValeur.SetNull();
    cl.clPosition = clPosition;
}

void CRequeteAlterTable::RenameColumn(const wchar_t* pszAncien, const wchar_t* pszNouveau,
                                      const CInfoToken& clPosition) {
    CInfoAction& cl = _clNouvelle(CInfoAction::eRENOMME);
    cl.sNom = pszAncien ? pszAncien : L"";
    cl.sNouveauNom = pszNouveau ? pszNouveau : L"";
    cl.clPosition = clPosition;
}

// Gives back the recorded statement text, not one rebuilt from the actions. With FLAG_AJOUTE the
// text is appended to what psSQL already holds; without it the string is emptied first.
int CRequeteAlterTable::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = L"";
    if (m_clTexte.pszGetTexte()) psSQL->nConcat(m_clTexte.pszGetTexte());
    return 1;
}

const wchar_t* CRequeteAlterTable::vpszGetCreateAlterTableName(tagRECT& st) {
    st = m_clPositionNom.stGetPosition();
    return pszGetNom();
}

// Compares each action with those before it and reports the later of the two. With ADD a, DROP b,
// ADD a, the clash is found at j = 2, i = 0 and placed on the third clause. Only additions clash:
// dropping a name and adding it again passes here and is left to the engine's description.
bool CRequeteAlterTable::_bVerifieDoublons(CCorrecteurSql* pclCorrecteur) {
    CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr;
    auto doublon = [&](const CInfoAction& clPlace, const CXYString<wchar_t>& sNom) {
        if (pclErreurs) pclErreurs->bLeveErreur(SQLDIAG_DOUBLON, clPlace.stGetPosition(), psz(sNom));
        return false;
    };
    // An index of several components may not share a name with an added column, whichever comes
    // first. An index on one component may, so it is left out of the two mixed tests below.
    auto composite = [](const CInfoAction& cl) {
        return cl.eType == CInfoAction::eAJOUTE_INDEX && cl.pclIndex && cl.pclIndex->nGetNbComposante() > 1;
    };
    for (size_t j = 0; j < m_tabActions.size(); ++j) {
        const CInfoAction& b = m_tabActions[j];
        for (size_t i = 0; i < j; ++i) {
            const CInfoAction& a = m_tabActions[i];
            if (!bMemeNom(psz(a.sNom), psz(b.sNom))) continue;
            if (a.eType == CInfoAction::eAJOUTE_COLONNE && b.eType == CInfoAction::eAJOUTE_COLONNE)
                return doublon(b, a.sNom);
            if (a.eType == CInfoAction::eAJOUTE_INDEX && b.eType == CInfoAction::eAJOUTE_INDEX)
                return doublon(b, a.sNom);
            if (a.eType == CInfoAction::eAJOUTE_COLONNE && composite(b)) return doublon(b, a.sNom);
            if (composite(a) && b.eType == CInfoAction::eAJOUTE_COLONNE) return doublon(b, b.sNom);
        }
    }
    return true;
}

// Goes from the cheapest test to the dearest and stops at the first failure. Without a corrector
// the table lookup is skipped and duplicates are refused with no message. Without a table manager
// the clauses are not tried, m_piModifiee is not filled, and the check succeeds on syntax and
// names alone.
bool CRequeteAlterTable::bVerification(CCorrecteurSql* pclCorrecteur) {
    if (pclCorrecteur &&
        pclCorrecteur->eExisteTable(pszGetNom(), nullptr, m_clPositionNom.stGetPosition()) != CCorrecteurSql::eTROUVE)
        return false;
    if (!_bVerifieDoublons(pclCorrecteur)) return false;
    if (!m_piGestionnaire) return true;
    return _bApplique(pclCorrecteur);
}

// Every run starts again from the table's current description, so checking twice does not apply
// the clauses twice. On a refusal the copy stays in m_piModifiee with the earlier clauses already
// applied; xExecute must therefore follow only a check that returned true.
bool CRequeteAlterTable::_bApplique(CCorrecteurSql* pclCorrecteur) {
    CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr;
    auto refus = [&](CXError* pclErreur, tagRECT st) {
        if (pclErreurs) pclErreurs->bLeveErreur(pclErreur, st);
        return false;
    };
    CXError clErreur(&gstMyModuleInfo28);
    ITableDesc* piDescription = m_piGestionnaire->vpiGetDescription(pszGetNom(), &clErreur);
    if (!piDescription) return refus(&clErreur, m_clPositionNom.stGetPosition());
    INQTableDescription* piCopie = piDescription->vpiCopieModifiable(0);
    // The description obtained from the manager is needed only to make the copy, and is released
    // before the copy is tested so that both outcomes give it back.
    piDescription->vRelease();
    // The copy of an earlier check is replaced here, even by null when no copy could be made, so a
    // stale one cannot reach xExecute.
    if (m_piModifiee) m_piModifiee->vRelease();
    m_piModifiee = piCopie;
    if (!piCopie) return refus(&clErreur, m_clPositionNom.stGetPosition());

    // The order of the list counts: each clause sees the result of those before it. After RENAME a
    // TO b, a type change must name b, because the copy no longer has a.
    for (const CInfoAction& cl : m_tabActions) {
        CXError clErreurAction(&gstMyModuleInfo28);
        bool b = true;
        switch (cl.eType) {
            case CInfoAction::eAJOUTE_COLONNE:
                b = cl.pclColonne->piGetDescription() &&
                    piCopie->vbAjouteRubrique(cl.pclColonne->piGetDescription(), &clErreurAction);
                break;
            case CInfoAction::eAJOUTE_INDEX: {
                // A column brings its own item description, but an index is only names and
                // options, so a temporary item is created and filled by SetItem. SLibere releases
                // it when the case is left, also by an exception.
                INQItemDescription* piItem = CSQLManager::ms_piNQUtil->vpiCreeItemDescription();
                if (!piItem) throw std::bad_alloc();
                struct SLibere {
                    INQItemDescription* pi;
                    ~SLibere() { pi->vRelease(); }
                } clLibere{piItem};
                cl.pclIndex->SetItem(piItem);
                b = piCopie->vbAjouteRubrique(piItem, &clErreurAction);
                break;
            }
            case CInfoAction::eSUPPRIME_COLONNE:
                b = piCopie->vbSupprimeRubrique(psz(cl.sNom), cl.nOption, &clErreurAction);
                break;
            case CInfoAction::eSUPPRIME_INDEX:
                b = piCopie->vbSupprimeIndex(psz(cl.sNom), cl.nOption, &clErreurAction);
                break;
            case CInfoAction::eTYPE:
                b = piCopie->vbChangeType(psz(cl.sNom), cl.pclType->nGetType(), cl.pclType->nGetTaille(),
                                          cl.pclType->nGetDecimales(), cl.pclType->pszGetCollation(), &clErreurAction);
                break;
            // Both actions pass clValeur; for eSUPPRIME_DEFAUT it carries the null mark set by
            // DropDefaultColumn.
            case CInfoAction::eDEFAUT:
            case CInfoAction::eSUPPRIME_DEFAUT:
                b = piCopie->vbSetDefaut(psz(cl.sNom), &cl.clValeur, &clErreurAction);
                break;
            case CInfoAction::eDEFAUT_EXPRESSION:
                b = piCopie->vbSetDefautExpression(psz(cl.sNom), psz(cl.sExpression), cl.nFlagsParser,
                                                   &clErreurAction);
                break;
            case CInfoAction::eRENOMME:
                b = piCopie->vbRenommeRubrique(psz(cl.sNom), psz(cl.sNouveauNom), &clErreurAction);
                break;
            default: break;
        }
        // The first refused clause ends the loop, so one error is reported, at that clause's own
        // position.
        if (!b) return refus(&clErreurAction, cl.stGetPosition());
    }
    return true;
}

// Throws when no table manager was set or no check has built the copy, since there would be
// nothing to apply. A refusal by the engine is thrown with the error object it filled.
void CRequeteAlterTable::xExecute() {
    if (!m_piGestionnaire || !m_piModifiee) xThrowErrorSQL(16, 6, SQLERR_OPERATION_FICHIER, pszGetNom());
    CXError clErreur(&gstMyModuleInfo28);
    if (!m_piGestionnaire->vbAppliqueDescription(pszGetNom(), m_piModifiee, 66, &clErreur))
        xThrowErrorSQL(&clErreur, 1);
}
