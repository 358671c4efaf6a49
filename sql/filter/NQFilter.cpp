#include "sql/filter/NQFilter.h"

#include <stdexcept>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "base/values/Any.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/filter/PreFilter.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

CNQFilter::~CNQFilter() { _xReset(0); }

bool CNQFilter::bIsActif() { return m_bActif && CInterval::bIsActif(); }

void CNQFilter::_xReset(int) {
    if (CInterval::bIsActif()) {
        _Reset();
        m_bToutesValeurs = 0;
    }
    m_bActif = 0;
    m_sConditionPlus = CXYString<wchar_t>();
    if (m_pclConditionSimple) m_pclConditionSimple->dwRelease();
    m_pclConditionSimple = nullptr;
    if (m_pclRequeteFiltre) m_pclRequeteFiltre->dwRelease();
    m_pclRequeteFiltre = nullptr;
}

namespace {

bool bBinaire(const CAny* pcl, const unsigned char** pp, TAILLEANY* pn) {
    if (!pcl || pcl->nGetTypeCode() != 28) return false;
    const void* p = nullptr;
    if (pcl->nGetDataAdr(&p) != 0 || pcl->nGetDataSize(pn) != 0) return false;
    *pp = static_cast<const unsigned char*>(p);
    return true;
}

}  // namespace

bool CNQFilter::bIsMinKey(const CAny* pcl) {
    const unsigned char* p = nullptr;
    TAILLEANY n = 0;
    return bBinaire(pcl, &p, &n) && n == 0;
}

bool CNQFilter::bIsMaxKey(const CAny* pcl) {
    const unsigned char* p = nullptr;
    TAILLEANY n = 0;
    if (!bBinaire(pcl, &p, &n) || n == 0 || !p) return false;
    for (TAILLEANY i = 0; i < n; ++i)
        if (p[i] != 0xFF) return false;
    return true;
}

bool CNQFilter::s_bCleDescendante(IDataAccess* piDataAccess, const wchar_t* pszCle) {
    constexpr uint32_t FLAG_CLE_DESCENDANTE = 0x400;
    if (!piDataAccess || !pszCle || !*pszCle) return false;
    // The description knows every key by its name, also one named apart
    // from its item, which the access's item data may not.
    if (ITableDesc* piDesc = piDataAccess->piGetTableDesc()) {
        IItem* piCle = piDesc->piGetItem(pszCle);
        const bool bDescendante = piCle && (piCle->dwGetFlags() & FLAG_CLE_DESCENDANTE) != 0;
        piDesc->vRelease();
        if (piCle) return bDescendante;
    }
    IItemData* pi = piDataAccess->piGetItemData(pszCle);
    IItem* piItem = pi ? pi->piGetItem() : nullptr;
    return piItem && (piItem->dwGetFlags() & FLAG_CLE_DESCENDANTE) != 0;
}

bool CNQFilter::bDescendantKey() const { return s_bCleDescendante(m_piDataAccess, m_sNomCle.pszGet()); }

namespace {

// The first column node of the tree that is bound to no item (null: all
// are bound).
const COpColonne* pclColonneNonLiee(const COpExpression* pcl) {
    if (!pcl) return nullptr;
    if (const auto* pclColonne = dynamic_cast<const COpColonne*>(pcl))
        return pclColonne->piGetItemData() ? nullptr : pclColonne;
    unsigned n = 0;
    while (const COpExpression* pclOperande = pcl->pclOperandeSuivant(n))
        if (const COpColonne* pclTrouve = pclColonneNonLiee(pclOperande)) return pclTrouve;
    return nullptr;
}

// Binds each column node not bound yet to the item of that name of the data
// access (none when the access has no such item).
void LieColonnesLibres(COpExpression* pcl, IDataAccess* piAcces) {
    if (!pcl || !piAcces) return;
    if (auto* pclColonne = dynamic_cast<COpColonne*>(pcl)) {
        if (!pclColonne->piGetItemData()) pclColonne->LieItemData(pclColonne->pclGetColonne()->piGetItemData(piAcces));
        return;
    }
    unsigned n = 0;
    while (COpExpression* pclOperande = pcl->pclOperandeSuivant(n)) LieColonnesLibres(pclOperande, piAcces);
}

}  // namespace

// The condition text parsed as a filter on the data access's table, its
// names checked, put in disjunctive form and made the filter's condition
// with its key-range selection.
void CNQFilter::_xCreatePreFilter(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle) {
    m_sConditionPlus = sCondition;
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    // The error's message carries the error manager's own.
    const auto pszMessage = [&clErreurs] { return clErreurs.pszGetMessage() ? clErreurs.pszGetMessage() : L""; };
    {
        CParserSql clParser(m_sConditionPlus, &clErreurs, (nOption & 0x40) ? 1 : 0);
        // No conversion record of the caller's: the 16-bit compatibility; the
        // newest optimizer; parsed to be executed.
        clParser.SetParametresRequete(CCompatAnsiUnicode::Compat16.nGetMode(), CCompatAnsiUnicode::Compat16.nGetVersion(),
                                      eOPTIMIZER_NOUVEAU, 0, 1);
        if (!SectionCritique_bParse(&clParser)) xThrowErrorSQL(&clErreurs, 2, 1, SQLERR_FILTRE, pszMessage());
        m_pclRequeteFiltre = clParser.pclGetRequeteFiltre();
    }
    if (!m_pclRequeteFiltre) xThrowErrorSQL(&clErreurs, 2, 3, SQLERR_FILTRE, pszMessage());
    m_pclRequeteFiltre->nAjouteTable(m_piDataAccess ? m_piDataAccess->pszGetName() : L"", nullptr, nullptr, nullptr);
    m_pclRequeteFiltre->vSetTableManager(m_piTableManager);
    // The columns read the filtered access's items: bound before the check,
    // they give it their types.
    LieColonnesLibres(m_pclRequeteFiltre->pclGetWhere(), m_piDataAccess);
    {
        CCorrecteurSqlNQExec clCorrecteur(&clErreurs, m_piTableManager);
        if (!m_pclRequeteFiltre->bVerification(&clCorrecteur)) {
            // The condition reads one table: a name found in none is
            // reported as an item missing from that table.
            const wchar_t* pszColonne = clErreurs.pszGetColonne();
            const wchar_t* pszTable = clErreurs.pszGetTable();
            if (pszColonne && *pszColonne && (!pszTable || !*pszTable) && m_piDataAccess)
                clErreurs.SetInfoColonne(m_piDataAccess->pszGetName(), CXYString<wchar_t>(pszColonne).pszGet());
            xThrowErrorSQL(&clErreurs, 2, 2, SQLERR_FILTRE, pszMessage());
        }
    }
    // The analysis form of the condition is the one the filter keeps.
    m_pclRequeteFiltre->InitAnalyseFiltre();
    COpExpression* pclExpression = m_pclRequeteFiltre->pclGetWhere();
    if (!pclExpression) xThrowErrorSQL(&clErreurs, 2, 3, SQLERR_FILTRE, pszMessage());
    pclExpression->AddRef();
    pclExpression = COpExpression::s_xpclFormeDisjonctive(pclExpression);
    m_pclConditionSimple = new CConditionSimple(m_piDataAccess, pclExpression);
    m_pclConditionSimple->AddRef();
    pclExpression->dwRelease();
    try {
        m_pclConditionSimple->xSetItemData();
        // The condition reads one table: a column the statement's accesses
        // left unbound is bound by name to the item of the data access.
        COpExpression* pclCondition = m_pclConditionSimple->pclGetExpression();
        LieColonnesLibres(pclCondition, m_piDataAccess);
        // Each column must name an item of the table: a condition over a
        // missing item would otherwise select records on no value at all.
        if (const COpColonne* pclColonne = pclColonneNonLiee(pclCondition)) {
            CInfoToken clPosition;
            pclColonne->pclGetColonne()->GetTokenComplet(&clPosition);
            const wchar_t* pszTable = m_piDataAccess ? m_piDataAccess->pszGetName() : L"";
            clErreurs.SetInfoColonne(pszTable, pclColonne->pclGetColonne()->pszGetNom());
            clErreurs.bLeveErreur(10, clPosition.stGetPosition(), pclColonne->pclGetColonne()->pszGetNom(), pszTable);
            xThrowErrorSQL(&clErreurs, 2, 2, SQLERR_FILTRE, pszMessage());
        }
        m_pclConditionSimple->xCreationPreFilter(1, nullptr, pszCle, nullptr);
    } catch (...) {
        m_pclConditionSimple->dwRelease();
        m_pclConditionSimple = nullptr;
        throw;
    }
    CPreFilter* pclPre = m_pclConditionSimple->pclGetPreFilter();
    if (pclPre && pclPre->bHasConditionInverse()) {
        IItemData* pi = m_piDataAccess ? m_piDataAccess->piGetDefaultParsingItem() : nullptr;
        if (pi && pi->pszGetNom()) m_sNomCle = pi->pszGetNom();
    } else if (pclPre && pclPre->pszGetCleParcours() && *pclPre->pszGetCleParcours()) {
        m_sNomCle = pclPre->pszGetCleParcours();
    }
}

void CNQFilter::xInit(const wchar_t* pszCle, const CAny* pclMin, int bMinIn, const CAny* pclMax, int bMaxIn,
                      const CXYString<wchar_t>& sCondition, int nOption) {
    _xReset(1);
    _Reset();
    SetValMin(pclMin, bMinIn);
    SetValMax(pclMax, bMaxIn);
    CInterval::SetActif(1);
    m_bToutesValeurs = (!pclMin || bIsMinKey(pclMin)) && (!pclMax || bIsMaxKey(pclMax));
    if (sCondition.nGetLength() > 0 && m_piTableManager) _xCreatePreFilter(sCondition, nOption, pszCle);
    m_bActif = 1;
    if (pszCle) m_sNomCle = pszCle;
    if (m_pclConditionSimple) m_pclConditionSimple->SupprimeFiltreInutile(pszCle);
}

void CNQFilter::xInit(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle) {
    _xReset(1);
    if (m_piTableManager) _xCreatePreFilter(sCondition, nOption, pszCle);
    _Reset();
    SetValMin(nullptr, 1);
    SetValMax(nullptr, 1);
    CInterval::SetActif(1);
    m_bToutesValeurs = 1;
    m_bActif = 1;
    if (pszCle) m_sNomCle = pszCle;
    if (m_pclConditionSimple) m_pclConditionSimple->SupprimeFiltreInutile(pszCle);
}
