#include "odbc/instruction/ODBCStatement.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/abi/IDataAccess.h"
#include "base/abi/INQContext.h"
#include "base/abi/ICommandeSql.h"
#include "base/abi/IRequeteManager.h"
#include "base/abi/ITTableau.h"
#include "base/abi/ITableManager.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/connexion/ODBCDatabaseConnection.h"
#include "odbc/connexion/ODBCEnvironment.h"
#include "odbc/handles/ODBCChaine.h"
#include "odbc/conversion/ConversionODBC.h"
#include "odbc/texte/TexteODBC.h"
#include "odbc/texte/TraitementRequete.h"

namespace {

// The name the SQL module prepares the statements under.
constexpr const wchar_t* kNOM_REQUETE = L"SQLODBC";

bool bCommenceParOpenFile(const std::wstring& s) {
    size_t n = 0;
    while (n < s.size() && std::iswspace(static_cast<wint_t>(s[n]))) ++n;
    return s.size() - n >= 9 && wcsncasecmp(s.c_str() + n, L"OPEN FILE", 9) == 0 &&
           (s.size() - n == 9 || std::iswspace(static_cast<wint_t>(s[n + 9])));
}

// The values of a statement's parameters as the SQL module's query manager
// reads them (vpiRemplaceParameters): a view over the driver's values.
class CValeursParametres final : public ITTableau<CAny&> {
public:
    explicit CValeursParametres(std::vector<CAny>& tab) : m_tab(tab) {}
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return static_cast<int>(m_tab.size()); }
    CAny& vGetElement(int nIndice) override { return m_tab[static_cast<size_t>(nIndice)]; }

private:
    std::vector<CAny>& m_tab;
};

}  // namespace

CODBCStatement::~CODBCStatement() {
    SetResultat(nullptr);
    if (m_pARD != &m_clARD) m_pARD->RetireUtilisateur(this);
    if (m_pAPD != &m_clAPD && m_pAPD != m_pARD) m_pAPD->RetireUtilisateur(this);
}

void CODBCStatement::SetResultat(IDataAccess* pi) {
    m_clCurseur.Reset();
    if (m_piResultat) m_piResultat->dwRelease();
    m_piResultat = pi;
    if (pi) m_clCurseur.bCharge(pi, &m_clErreur);
    DecritColonnes();
}

bool CODBCStatement::bInitTableSchema(const STCleSchema& clCle, const STParamRemplissageSchema* pstRequete) {
    m_bDecritPrepare = false;
    SetResultat(nullptr);
    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    IDataAccess* pi = m_pclConnexion ? m_pclConnexion->piGetDataAccessTableSchema(clCle, &clErreur, pstRequete) : nullptr;
    if (!pi) {
        m_clErreur.SetLastError(L"HY000", &clErreur, NQOMSG_ERREUR_MOTEUR);
        return false;
    }
    SetResultat(pi);
    return true;
}

namespace {
// A result column's size: 2147483647 for the long and variable binary SQL
// types (SQL_LONGVARCHAR, SQL_VARBINARY, SQL_LONGVARBINARY), else its
// precision when its type has one, else the size given (at least 1). A
// fixed binary (SQL_BINARY: identifiers of 16 bytes) keeps its own size,
// which is what an application sizes its buffer by.
uint32_t nTailleColonne(const CODBCDescriptorRecord& r, uint32_t nTaille) {
    if (r.m_nTypeSQL == SQL_LONGVARCHAR || r.m_nTypeSQL == SQL_VARBINARY || r.m_nTypeSQL == SQL_LONGVARBINARY)
        return 2147483647u;
    const int nPrecision = r.nGetPrecision();
    return nPrecision > 0 ? static_cast<uint32_t>(nPrecision) : (nTaille ? nTaille : 1);
}
}  // namespace

void CODBCStatement::DecritColonnes() {
    m_clIRD.Vide();
    if (!m_piResultat && m_bDecritPrepare) {
        m_clIRD.Records() = m_tabColonnesPreparees;
        return;
    }
    const auto& tab = m_clCurseur.Colonnes();
    const bool b3 = bODBC3();
    for (size_t i = 0; i < tab.size(); ++i) {
        CODBCDescriptorRecord& r = m_clIRD.Record(static_cast<uint16_t>(i + 1));
        r.m_sNom = tab[i].sNom.c_str();
        r.m_nTypeRubrique = tab[i].nTypeRubrique;
        r.m_nTypeSQL = nTradNqSql(tab[i].nTypeRubrique, b3);
        // The size its item declares (a table's text item: its length),
        // never below the longest value the result holds.
        r.m_nTailleColonne = nTailleColonne(r, std::max(tab[i].nTailleDeclaree, tab[i].nTaille));
    }
}

CODBCDescriptorRecord* CODBCStatement::pParametre(size_t n) const {
    return n >= 1 && n <= static_cast<size_t>(m_pAPD->nGetCount()) ? &m_pAPD->Records()[n] : nullptr;
}

void CODBCStatement::OublieDescripteur(const CODBCDescriptor* pcl) {
    if (m_pARD == pcl) m_pARD = &m_clARD;
    if (m_pAPD == pcl) m_pAPD = &m_clAPD;
}

void CODBCStatement::FreeStatement(int nOption) {
    switch (nOption) {
        case SQL_CLOSE: SetResultat(nullptr); break;
        case SQL_DROP: delete this; return;
        case SQL_UNBIND: m_pARD->Vide(); break;
        case SQL_RESET_PARAMS: m_pAPD->Vide(); break;
        default: break;
    }
}

void CODBCStatement::PrendTexte(const std::wstring& sTexte) {
    m_sTexte = sTexte;
    m_bPrepare = true;
    m_bDecritPrepare = false;
    m_nNbMarqueurs = bCommenceParOpenFile(sTexte) ? 0 : tabMarqueurs(sTexte).size();
    m_bAttenteDonnees = false;
    m_nParametreCourant = -1;
}

IRequeteManager* CODBCStatement::piGetRequeteManager(ITableManager** ppiTables) {
    INQContext* piContexte = m_pclConnexion ? m_pclConnexion->Contexte().piGetNQContext() : nullptr;
    ITableManager* piTables = piContexte ? piContexte->vpiGetTableManager() : nullptr;
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    auto* piRequetes = piShop && piTables ? static_cast<IRequeteManager*>(piShop->pQueryProxy(
                                                30, 28, L"RequeteManager", nullptr))
                                          : nullptr;
    if (!piRequetes) {
        m_clErreur.SetLastErrorMsg(L"HY090", NQOMSG_ERREUR_MOTEUR);
        return nullptr;
    }
    *ppiTables = piTables;
    return piRequetes;
}

ICommandeSql* CODBCStatement::piPrepareCommande(IRequeteManager* piRequetes, ITableManager* piTables,
                                                const std::wstring& sTexte) {
    // "SQLODBC", flags 64: the text may hold parameter markers.
    CXError clErreur(nullptr);
    ICommandeSql* pi = piRequetes->piPrepare(piTables, kNOM_REQUETE, CXYString<wchar_t>(sTexte.c_str()), 64, &clErreur);
    if (!pi) m_clErreur.SetLastError(L"HY090", &clErreur, NQOMSG_ERREUR_MOTEUR);
    return pi;
}

bool CODBCStatement::bTraiteTexte(std::wstring* ps) {
    // Catalogue qualifiers removed; SQL.IdAuto is the engine's last automatic
    // identifier (the context's variable 64, its decimal text).
    *ps = m_sTexte;
    if (!m_pclConnexion) return true;
    g_ExtractAnaName(*ps, m_pclConnexion->pszGetCatalog());
    if (ps->find(L"SQL.IdAuto") == std::wstring::npos) return true;
    INQContext* piContexte = m_pclConnexion->Contexte().piGetNQContext();
    CAny v;
    CXYString<wchar_t> sValeur;
    wchar_t* pszFin = nullptr;
    long long ll = 0;
    if (piContexte && piContexte->vbGetVariable(64, &v) && v.__nFillString(sValeur, nullptr) == 0 && sValeur.pszGet())
        ll = std::wcstoll(sValeur.pszGet(), &pszFin, 10);
    if (!pszFin || pszFin == sValeur.pszGet() || *pszFin) {
        m_clErreur.SetLastError(L"HY000", L"The engine gives no last automatic identifier (SQL.IdAuto).");
        return false;
    }
    nReplaceNQVariable(*ps, L"SQL.IdAuto", ll);
    return true;
}

int CODBCStatement::nPrepare(const std::wstring& sTexte) {
    PrendTexte(sTexte);
    SetResultat(nullptr);
    if (bCommenceParOpenFile(sTexte)) return SQL_SUCCESS;
    // The text prepared by the SQL module's query manager describes its
    // result's columns in the IRD; the command is not kept (each execution
    // parses the text again, with the parameters' values of that moment).
    std::wstring sTraite;
    if (!bTraiteTexte(&sTraite)) return SQL_ERROR;
    ITableManager* piTables = nullptr;
    IRequeteManager* piRequetes = piGetRequeteManager(&piTables);
    if (!piRequetes) return SQL_ERROR;
    ICommandeSql* piCommande = piPrepareCommande(piRequetes, piTables, sTraite);
    piRequetes->Release();
    if (!piCommande) return SQL_ERROR;
    const bool b3 = bODBC3();
    // Only a query has result columns (SELECT 1, UNION 2, EXPLAIN 8): the
    // items an UPDATE, INSERT or DELETE enumerates are those it writes.
    const int eType = piCommande->eGetType();
    IEnumInfoRubrique* piEnum = eType == 1 || eType == 2 || eType == 8 ? piCommande->piGetEnumInfoRubrique() : nullptr;
    if (piEnum) {
        unsigned n = 0;
        uint16_t nColonne = 0;
        while (IInfoRubrique* pi = piEnum->piEnumRubriqueOUT(n)) {
            CODBCDescriptorRecord& r = m_clIRD.Record(++nColonne);
            const wchar_t* pszNom = pi->vpszGetNomAlias();
            if (!pszNom || !*pszNom) pszNom = pi->pszGetNomRubrique();
            r.m_sNom = pszNom ? pszNom : L"";
            r.m_nTypeRubrique = pi->eGetTypeNQ();
            r.m_nTypeSQL = nTradNqSql(r.m_nTypeRubrique, b3);
            const int nTaille = pi->nGetTaillePhysique();
            r.m_nTailleColonne = nTailleColonne(r, static_cast<uint32_t>(nTaille > 0 ? nTaille : 0));
        }
    }
    piCommande->dwExternalRelease();
    m_tabColonnesPreparees = m_clIRD.Records();
    m_bDecritPrepare = true;
    return SQL_SUCCESS;
}

int CODBCStatement::nExecDirect(const std::wstring& sTexte) {
    PrendTexte(sTexte);
    return nExecute();
}

int CODBCStatement::nNumParams(int16_t* pnNombre) {
    if (pnNombre) *pnNombre = static_cast<int16_t>(m_nNbMarqueurs);
    return SQL_SUCCESS;
}

int CODBCStatement::nBindParameter(uint16_t nParametre, int16_t nTypeC, int16_t nTypeSQL, uint64_t nTailleColonne,
                                   void* pData, int64_t nLongueurBuffer, int64_t* pnIndicateur) {
    if (nParametre == 0) {
        m_clErreur.SetLastError(L"07009", L"Invalid parameter number.");
        return SQL_ERROR;
    }
    // An ODBC 2 application's SQLSetParam reaches here through the manager
    // with SQL_SETPARAM_VALUE_MAX (-1), as ODBC maps it: the buffer's room
    // is not known, the value's length is its indicator's (SQL_NTS for a
    // text without one). Any other negative length is the application's
    // error.
    if (nLongueurBuffer == SQL_SETPARAM_VALUE_MAX) nLongueurBuffer = 0;
    if (nLongueurBuffer < 0) {
        m_clErreur.SetLastError(L"HY090", L"Invalid buffer length.");
        return SQL_ERROR;
    }
    CODBCDescriptorRecord& r = m_pAPD->Record(nParametre);
    r.ResetParameterValue();
    r.m_nTypeBuffer = nTypeC == SQL_C_DEFAULT ? nTradSqlC(nTypeSQL) : nTypeC;
    r.m_nTypeSQL = nTypeSQL;
    r.m_nTailleColonne = static_cast<uint32_t>(nTailleColonne);
    r.m_pData = pData;
    r.m_nLongueurBuffer = static_cast<SQLLEN>(nLongueurBuffer);
    r.m_pnIndicateur = reinterpret_cast<SQLLEN*>(pnIndicateur);
    return SQL_SUCCESS;
}

int CODBCStatement::nParametreAttendu() const {
    for (size_t i = 0; i < nNbParametresUtiles(); ++i)
        if (pParametre(i + 1)->bNeedData()) return static_cast<int>(i);
    return -1;
}

int CODBCStatement::nExecute() {
    if (!m_bPrepare) {
        m_clErreur.SetLastError(L"HY010", L"Function sequence error: no statement prepared.");
        return SQL_ERROR;
    }
    // An array of parameters given through the parameter descriptor's own
    // array size is refused as the statement attribute is: the statement
    // would run with its first row alone.
    if (m_nNbMarqueurs > 0 && m_pAPD->m_nTailleTableau > 1) {
        m_clErreur.SetLastErrorMsg(L"S1C00", NQOMSG_INFO_NON_SUPPORTEE, static_cast<int>(SQL_ATTR_PARAMSET_SIZE));
        return SQL_ERROR;
    }
    if (nParametreAttendu() >= 0) {
        m_bAttenteDonnees = true;
        m_nParametreCourant = -1;
        return SQL_NEED_DATA;
    }
    const int n = nLance();
    for (CODBCDescriptorRecord& r : m_pAPD->Records()) r.ResetParameterValue();
    m_bAttenteDonnees = false;
    m_nParametreCourant = -1;
    return n;
}

int CODBCStatement::nParamData(void** ppToken) {
    if (!m_bAttenteDonnees) {
        m_clErreur.SetLastError(L"HY010", L"Function sequence error: no parameter waits for data.");
        return SQL_ERROR;
    }
    // The parameter being put is done: the next one waiting, else the run.
    for (size_t i = static_cast<size_t>(m_nParametreCourant + 1); i < nNbParametresUtiles(); ++i)
        if (pParametre(i + 1)->bNeedData()) {
            m_nParametreCourant = static_cast<int>(i);
            if (ppToken) *ppToken = pParametre(i + 1)->m_pData;
            return SQL_NEED_DATA;
        }
    m_nParametreCourant = -1;
    return nExecute();
}

int CODBCStatement::nPutData(const void* pData, int64_t nLongueur) {
    if (!m_bAttenteDonnees || m_nParametreCourant < 0) {
        m_clErreur.SetLastError(L"HY010", L"Function sequence error: SQLParamData must name a parameter first.");
        return SQL_ERROR;
    }
    char szEtat[6] = {};
    if (!pParametre(static_cast<size_t>(m_nParametreCourant) + 1)->bSetParameterValue(
            pData, static_cast<SQLLEN>(nLongueur), szEtat)) {
        // A failed put gives the sequence up, as the manager does.
        nCancel();
        m_clErreur.SetLastError(L"HY090", L"Invalid string or buffer length.");
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

namespace {

// The integer attributes the statement keeps, and their defaults.
struct SAttributDefaut {
    int32_t nAttribut;
    uint64_t nDefaut;
};
constexpr SAttributDefaut gtabAttributs[] = {
    {SQL_ATTR_ROW_ARRAY_SIZE, 1},
    {SQL_ROWSET_SIZE, 1},
    {SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN},
    {SQL_ATTR_ROW_BIND_OFFSET_PTR, 0},
    {SQL_ATTR_ROW_STATUS_PTR, 0},
    {SQL_ATTR_ROWS_FETCHED_PTR, 0},
    {SQL_ATTR_USE_BOOKMARKS, SQL_UB_OFF},
    {SQL_ATTR_FETCH_BOOKMARK_PTR, 0},
    {SQL_ATTR_CURSOR_SCROLLABLE, SQL_SCROLLABLE},
    {SQL_ATTR_PARAMSET_SIZE, 1},
    {SQL_ATTR_PARAM_BIND_OFFSET_PTR, 0},
    {SQL_ATTR_PARAM_STATUS_PTR, 0},
    {SQL_ATTR_PARAMS_PROCESSED_PTR, 0},
    {SQL_ATTR_ENABLE_AUTO_IPD, SQL_FALSE},
    {SQL_ATTR_METADATA_ID, SQL_FALSE},
};

// The attributes whose value is the driver's, whatever the application
// sets (the setting is taken and changes nothing): what the cursor is (read
// whole at execution, scrolled in every direction, read-only), no limit on
// rows, no time-out, no asynchronous run. SQL_ATTR_MAX_LENGTH is the
// length an application may count on reading at once.
// SQL_ATTR_RETRIEVE_DATA is SQL_RD_ON: a fetch always fills the bound
// columns, and SQL_RD_OFF (0) would tell the application it does not.
constexpr SAttributDefaut gtabAttributsFixes[] = {
    {SQL_ATTR_QUERY_TIMEOUT, 0},
    {SQL_ATTR_MAX_ROWS, 0},
    {SQL_ATTR_NOSCAN, 0},
    {SQL_ATTR_MAX_LENGTH, 512},
    {SQL_ATTR_ASYNC_ENABLE, 0},
    {SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_DYNAMIC},
    {SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY},
    {SQL_ATTR_KEYSET_SIZE, 0},
    {SQL_ATTR_SIMULATE_CURSOR, 0},
    {SQL_ATTR_RETRIEVE_DATA, SQL_RD_ON},
    {SQL_ATTR_PARAM_BIND_TYPE, 0},
    {SQL_ATTR_CURSOR_SENSITIVITY, 0},
};

const SAttributDefaut* pAttributFixe(int32_t n) {
    for (const SAttributDefaut& a : gtabAttributsFixes)
        if (a.nAttribut == n) return &a;
    return nullptr;
}

const SAttributDefaut* pAttribut(int32_t n) {
    for (const SAttributDefaut& a : gtabAttributs)
        if (a.nAttribut == n) return &a;
    return nullptr;
}

}  // namespace

int CODBCStatement::nGetAttr(int32_t nAttribut, void* pValeur, int32_t, int32_t* pnLongueur) {
    switch (nAttribut) {
        case SQL_ATTR_ROW_ARRAY_SIZE:
        case SQL_ROWSET_SIZE:
            if (pValeur) *static_cast<SQLULEN*>(pValeur) = static_cast<SQLULEN>(m_pARD->m_nTailleTableau);
            return SQL_SUCCESS;
        case SQL_ATTR_ROW_BIND_TYPE:
            if (pValeur) *static_cast<SQLULEN*>(pValeur) = static_cast<SQLULEN>(m_pARD->m_nTypeLiaison);
            return SQL_SUCCESS;
        case SQL_ATTR_ROW_BIND_OFFSET_PTR:
            if (pValeur) *static_cast<SQLLEN**>(pValeur) = reinterpret_cast<SQLLEN*>(m_pARD->m_pnDecalage);
            return SQL_SUCCESS;
        case SQL_ATTR_ROW_STATUS_PTR:
            if (pValeur) *static_cast<SQLUSMALLINT**>(pValeur) = m_clIRD.m_pnStatuts;
            return SQL_SUCCESS;
        case SQL_ATTR_ROWS_FETCHED_PTR:
            if (pValeur) *static_cast<SQLULEN**>(pValeur) = reinterpret_cast<SQLULEN*>(m_clIRD.m_pnTraites);
            return SQL_SUCCESS;
        default: break;
    }
    CODBCDescriptor* pDescripteur = nAttribut == SQL_ATTR_APP_ROW_DESC     ? m_pARD
                                    : nAttribut == SQL_ATTR_APP_PARAM_DESC ? m_pAPD
                                    : nAttribut == SQL_ATTR_IMP_ROW_DESC   ? &m_clIRD
                                    : nAttribut == SQL_ATTR_IMP_PARAM_DESC ? &m_clIPD
                                                                           : nullptr;
    if (pDescripteur) {
        if (pValeur) *static_cast<SQLHDESC*>(pValeur) = static_cast<CODBCHandle*>(pDescripteur);
        if (pnLongueur) *pnLongueur = static_cast<int32_t>(sizeof(SQLHDESC));
        return SQL_SUCCESS;
    }
    if (nAttribut == SQL_ATTR_ROW_NUMBER) {
        if (pValeur) *static_cast<SQLULEN*>(pValeur) = 0;
        return SQL_SUCCESS;
    }
    if (const SAttributDefaut* pf = pAttributFixe(nAttribut)) {
        if (pValeur) *static_cast<SQLULEN*>(pValeur) = static_cast<SQLULEN>(pf->nDefaut);
        if (pnLongueur) *pnLongueur = static_cast<int32_t>(sizeof(SQLULEN));
        return SQL_SUCCESS;
    }
    const SAttributDefaut* pa = pAttribut(nAttribut);
    if (!pa) {
        m_clErreur.SetLastError(L"HY092", L"Invalid attribute identifier.");
        return SQL_ERROR;
    }
    uint64_t n = pa->nDefaut;
    for (const SAttribut& a : m_tabAttributs)
        if (a.nAttribut == nAttribut) n = a.nValeur;
    if (pValeur) *static_cast<SQLULEN*>(pValeur) = static_cast<SQLULEN>(n);
    if (pnLongueur) *pnLongueur = static_cast<int32_t>(sizeof(SQLULEN));
    return SQL_SUCCESS;
}

int CODBCStatement::nSetAttr(int32_t nAttribut, void* pValeur, int32_t) {
    const uintptr_t nValeur = reinterpret_cast<uintptr_t>(pValeur);
    switch (nAttribut) {
        case SQL_ATTR_APP_ROW_DESC:
        case SQL_ATTR_APP_PARAM_DESC: {
            // An explicit descriptor of the application, or null for the
            // implicit one; an implicit descriptor cannot be given.
            auto* pcl = static_cast<CODBCDescriptor*>(static_cast<CODBCHandle*>(pValeur));
            if (pcl && pcl->bImplicite() && pcl != &m_clARD && pcl != &m_clAPD) {
                m_clErreur.SetLastError(L"HY017", L"Invalid use of an automatically allocated descriptor handle.");
                return SQL_ERROR;
            }
            CODBCDescriptor*& p = nAttribut == SQL_ATTR_APP_ROW_DESC ? m_pARD : m_pAPD;
            CODBCDescriptor* pImplicite = nAttribut == SQL_ATTR_APP_ROW_DESC ? &m_clARD : &m_clAPD;
            CODBCDescriptor* pAutre = nAttribut == SQL_ATTR_APP_ROW_DESC ? m_pAPD : m_pARD;
            if (p != pImplicite && p != pAutre) p->RetireUtilisateur(this);
            p = pcl && !pcl->bImplicite() ? pcl : pImplicite;
            if (p != pImplicite) p->AjouteUtilisateur(this);
            return SQL_SUCCESS;
        }
        case SQL_ATTR_IMP_ROW_DESC:
        case SQL_ATTR_IMP_PARAM_DESC:
            m_clErreur.SetLastError(L"HY017", L"Invalid use of an automatically allocated descriptor handle.");
            return SQL_ERROR;
        case SQL_ATTR_ROW_ARRAY_SIZE:
        case SQL_ROWSET_SIZE:
            if (nValeur == 0) {
                m_clErreur.SetLastError(L"HY024", L"Invalid attribute value.");
                return SQL_ERROR;
            }
            m_pARD->m_nTailleTableau = nValeur;
            return SQL_SUCCESS;
        case SQL_ATTR_ROW_BIND_TYPE: m_pARD->m_nTypeLiaison = nValeur; return SQL_SUCCESS;
        case SQL_ATTR_ROW_BIND_OFFSET_PTR: m_pARD->m_pnDecalage = static_cast<int64_t*>(pValeur); return SQL_SUCCESS;
        case SQL_ATTR_ROW_STATUS_PTR: m_clIRD.m_pnStatuts = static_cast<uint16_t*>(pValeur); return SQL_SUCCESS;
        case SQL_ATTR_ROWS_FETCHED_PTR: m_clIRD.m_pnTraites = static_cast<uint64_t*>(pValeur); return SQL_SUCCESS;
        default: break;
    }
    if (pAttributFixe(nAttribut)) return SQL_SUCCESS;
    const SAttributDefaut* pa = pAttribut(nAttribut);
    if (!pa) {
        m_clErreur.SetLastError(L"HY092", L"Invalid attribute identifier.");
        return SQL_ERROR;
    }
    const uint64_t n = nValeur;
    if (nAttribut == SQL_ATTR_PARAMSET_SIZE && n == 0) {
        m_clErreur.SetLastError(L"HY024", L"Invalid attribute value.");
        return SQL_ERROR;
    }
    // A statement runs once, with one value for each parameter: arrays of
    // parameters (SQLParamOptions, SQL_ATTR_PARAMSET_SIZE above 1) are not
    // processed, and are refused rather than run with their first row.
    if (nAttribut == SQL_ATTR_PARAMSET_SIZE && n > 1) {
        m_clErreur.SetLastErrorMsg(L"S1C00", NQOMSG_INFO_NON_SUPPORTEE, static_cast<int>(nAttribut));
        return SQL_ERROR;
    }
    for (SAttribut& a : m_tabAttributs)
        if (a.nAttribut == nAttribut) {
            a.nValeur = n;
            return SQL_SUCCESS;
        }
    m_tabAttributs.push_back({nAttribut, n});
    return SQL_SUCCESS;
}

int CODBCStatement::nMoreResults() { return SQL_NO_DATA; }

int CODBCStatement::nCancel() {
    for (CODBCDescriptorRecord& r : m_pAPD->Records()) r.ResetParameterValue();
    m_bAttenteDonnees = false;
    m_nParametreCourant = -1;
    SetResultat(nullptr);
    return SQL_SUCCESS;
}

bool CODBCStatement::bValeursParametres(std::vector<CAny>* ptab) {
    // One value per marker, in order, from the parameter bound at its
    // number (its value put at execution, else its buffer).
    ptab->assign(m_nNbMarqueurs, CAny());
    for (size_t nParametre = 0; nParametre < m_nNbMarqueurs; ++nParametre) {
        const CODBCDescriptorRecord* pr = pParametre(nParametre + 1);
        if (!pr || (!pr->m_pData && !pr->m_pnIndicateur && !pr->m_bDataAtExec)) {
            m_clErreur.SetLastError(L"07002", L"A parameter marker has no bound value.");
            return false;
        }
        const CODBCDescriptorRecord& r = *pr;
        CAny& v = (*ptab)[nParametre];
        char szEtat[6] = {};
        // SQL_NTS stands for a terminated text; a value of a fixed type
        // without indicator is read at its type's size.
        SQLLEN nLongueur = r.nGetParameterValueSize();
        if (nLongueur == SQL_NTS && r.m_nTypeBuffer != SQL_C_CHAR && r.m_nTypeBuffer != SQL_C_WCHAR)
            nLongueur = nGetTailleType(r.m_nTypeBuffer, r.m_nLongueurBuffer);
        const SQLRETURN n =
            ConvertODBC2Any(r.pGetParameterValue(), nLongueur, r.m_nTypeSQL, r.m_nTypeBuffer, &v, szEtat);
        if (!SQL_SUCCEEDED(n)) {
            std::wstring sEtat(szEtat, szEtat + (szEtat[0] ? 5 : 0));
            m_clErreur.SetLastError(sEtat.empty() ? L"HY000" : sEtat.c_str(),
                                    (L"The value of parameter " + std::to_wstring(nParametre + 1) +
                                     L" cannot be read.")
                                        .c_str());
            return false;
        }
        // SQL_NULL_DATA is the SQL NULL, which the SQL module takes as a
        // database NULL; its language NULL would mean "no value" and take
        // the condition or the column that holds the marker away.
        if (v.bIsNull()) {
            v = CAny();
            v.SetNullBD();
        }
    }
    return true;
}

bool CODBCStatement::bRemplaceParametres(std::wstring* ps) {
    // The SQL module parses the text, puts the values into its tree in
    // place of the markers (as values: a quote, a comment or a "?" in a
    // text stays data) and writes the statement with them; that text runs.
    std::vector<CAny> tabValeurs;
    if (!bValeursParametres(&tabValeurs)) return false;
    ITableManager* piTables = nullptr;
    IRequeteManager* piRequetes = piGetRequeteManager(&piTables);
    if (!piRequetes) return false;
    ICommandeSql* piCommande = piPrepareCommande(piRequetes, piTables, *ps);
    bool bOk = false;
    if (piCommande) {
        CValeursParametres clValeurs(tabValeurs);
        CXError clErreur(nullptr);
        ICommandeSql* piAvecValeurs = piRequetes->vpiRemplaceParameters(piCommande, clValeurs, clErreur);
        if (piAvecValeurs) {
            CXYString<wchar_t> sSQL;
            bOk = piAvecValeurs->vbGetSQL(&sSQL, 0) && sSQL.pszGet() && *sSQL.pszGet();
            if (bOk) *ps = sSQL.pszGet();
            else m_clErreur.SetLastErrorMsg(L"HY090", NQOMSG_ERREUR_MOTEUR);
            piAvecValeurs->dwExternalRelease();
        } else {
            m_clErreur.SetLastError(L"HY090", &clErreur, NQOMSG_ERREUR_MOTEUR);
        }
        piCommande->dwExternalRelease();
    }
    piRequetes->Release();
    return bOk;
}

namespace {

// Zeroes a text that held a password before its memory goes back, all its
// room (a shorter value put over a longer one leaves the rest there).
void EffaceTexte(std::wstring& s) {
    s.resize(s.capacity());
    explicit_bzero(s.data(), s.size() * sizeof(wchar_t));
    s.clear();
}

// The words of an "OPEN FILE" command after the file's name, each with
// whether it was given (a later one replaces an earlier one). The
// passwords (USING, PWD) are zeroed when the command is done.
struct SMotsOuvreFichier {
    struct SValeur {
        std::wstring s;
        bool bDonne = false;
    };
    SValeur clUsing, clPath, clServer, clDatabase, clUser, clPwd, clEncryption;
    SMotsOuvreFichier() = default;
    SMotsOuvreFichier(const SMotsOuvreFichier&) = delete;
    SMotsOuvreFichier& operator=(const SMotsOuvreFichier&) = delete;
    ~SMotsOuvreFichier() {
        EffaceTexte(clUsing.s);
        EffaceTexte(clPwd.s);
    }
    // The value of keyword pszMot, null for a word that is no keyword.
    SValeur* pValeur(const wchar_t* pszMot) {
        static constexpr struct {
            const wchar_t* pszMot;
            SValeur SMotsOuvreFichier::*p;
        } kMots[] = {{L"USING", &SMotsOuvreFichier::clUsing},       {L"PATH", &SMotsOuvreFichier::clPath},
                     {L"SERVER", &SMotsOuvreFichier::clServer},     {L"DATABASE", &SMotsOuvreFichier::clDatabase},
                     {L"USER", &SMotsOuvreFichier::clUser},         {L"PWD", &SMotsOuvreFichier::clPwd},
                     {L"ENCRYPTION", &SMotsOuvreFichier::clEncryption}};
        for (const auto& m : kMots)
            if (wcscasecmp(pszMot, m.pszMot) == 0) return &(this->*m.p);
        return nullptr;
    }
};

// sCible becomes the word given in the command, else the description's
// value, else "" (copied in place: no other copy of a password is made).
void PrendMotOuDescription(std::wstring& sCible, const SMotsOuvreFichier::SValeur& clMot,
                           const CStringParameter& clDescription) {
    if (clMot.bDonne) sCible = clMot.s;
    else if (clDescription.bDefini()) sCible = clDescription.sGetValeur();
}

}  // namespace

// The server connection of an "OPEN FILE ... SERVER" command, its password
// zeroed when it goes.
struct CODBCStatement::SConnexionOuvreFichier {
    std::wstring sServeur, sBase, sUtilisateur, sMotDePasse, sChiffrement;
    SConnexionOuvreFichier() = default;
    SConnexionOuvreFichier(const SConnexionOuvreFichier&) = delete;
    SConnexionOuvreFichier& operator=(const SConnexionOuvreFichier&) = delete;
    ~SConnexionOuvreFichier() { EffaceTexte(sMotDePasse); }
};

int CODBCStatement::__s_nOuvreConnexion(CODBCError& clErreur, INQContext* piContexte,
                                        const SConnexionOuvreFichier& stConnexion, const wchar_t* pszFichier,
                                        const wchar_t* pszMotDePasseFichier) {
    // The connection is named after what it reaches (never its password),
    // so that the same words reach the same connection.
    const std::wstring sNom = L"ODBC_" + stConnexion.sServeur + L";" + stConnexion.sBase + L";" +
                              stConnexion.sUtilisateur + L";" + stConnexion.sChiffrement + L";";
    const std::wstring sInfos =
        (stConnexion.sChiffrement.empty() ? std::wstring() : L"ENCRYPTION=" + stConnexion.sChiffrement) +
        L";FORCE_ANSI";
    // Described and opened in one call, as the connection's server mode
    // does: the engine keeps no description holding the password. A
    // connection of that name already there (4030500) is the one used.
    constexpr int nDEJA_DECRITE = 4030500;
    bool bOk = piContexte->vbOuvreConnexion(sNom.c_str(), stConnexion.sUtilisateur.c_str(),
                                            stConnexion.sMotDePasse.c_str(), stConnexion.sServeur.c_str(),
                                            stConnexion.sBase.c_str(), L"KorvanClientServeurNQ", 3, sInfos.c_str(),
                                            0, 0) ||
               piContexte->vnGetLastErrorCode() == nDEJA_DECRITE;
    // The file under its logical name (its directory and extension left
    // out), reached through that connection.
    std::wstring sLogique;
    CODBCDatabaseConnection::s_ConstruitNomLogiqueCS(pszFichier, &sLogique);
    bOk = bOk && piContexte->vbHDeclareFichierConnexion(pszFichier, sLogique.c_str(), sNom.c_str()) &&
          piContexte->vbHOuvre(sLogique.c_str(), pszMotDePasseFichier, 3);
    if (bOk) return 0;
    clErreur.SetConnectionFailed(piContexte->vpclGetLastError());
    return -1;
}

int CODBCStatement::nOuvreFichier(const std::wstring& sCommande) {
    // OPEN FILE <name> [USING <password>] [PATH <directory>] [SERVER ...]
    // [DATABASE ...] [USER ...] [PWD ...] [ENCRYPTION ...]
    size_t nPosition = sCommande.find_first_not_of(L" \t\r\n") + 9;
    wchar_t szNom[TAILLE_MOT_MAX + 1], szMot[TAILLE_MOT_MAX + 1], szValeur[TAILLE_MOT_MAX + 1];
    if (!ExtractWord(szNom, sCommande.c_str(), nPosition)) {
        m_clErreur.SetLastErrorMsg(L"08001", NQOMSG_CONNEXION_ECHOUEE);
        return SQL_ERROR;
    }
    SMotsOuvreFichier stMots;
    bool bInconnu = false;
    while (!bInconnu && ExtractWord(szMot, sCommande.c_str(), nPosition)) {
        const bool bValeur = ExtractWord(szValeur, sCommande.c_str(), nPosition);
        SMotsOuvreFichier::SValeur* p = stMots.pValeur(szMot);
        if (!p) {
            m_clErreur.SetLastErrorMsg(L"08001", NQOMSG_MOT_CLE_INCONNU, szMot);
            bInconnu = true;
        } else {
            // A password given again: the earlier one zeroed before its
            // room may go.
            if (p == &stMots.clUsing || p == &stMots.clPwd) EffaceTexte(p->s);
            p->s = bValeur ? szValeur : L"";
            p->bDonne = true;
        }
    }
    // The words read may hold a password: nothing of them stays here.
    explicit_bzero(szMot, sizeof szMot);
    explicit_bzero(szValeur, sizeof szValeur);
    if (bInconnu) return SQL_ERROR;
    INQContext* pi = m_pclConnexion ? m_pclConnexion->Contexte().piGetNQContext() : nullptr;
    if (!pi) {
        m_clErreur.SetLastErrorMsg(L"08001", NQOMSG_CONNEXION_ECHOUEE);
        return SQL_ERROR;
    }
    const wchar_t* pszMotDePasse = stMots.clUsing.bDonne ? stMots.clUsing.s.c_str() : nullptr;
    if (stMots.clServer.bDonne) {
        // Through a server connection: the command's words, else the data
        // source's description (PWD, else its stored PWDXX). The server is
        // the SERVER word as written (with its port when it needs one).
        if (stMots.clServer.s.empty()) {
            m_clErreur.SetLastErrorMsg(L"08001", NQOMSG_CONNEXION_ECHOUEE);
            m_clErreur.AddErrorInfo(L"SERVER names no server.");
            return SQL_ERROR;
        }
        const CODBCConnectionInfo& clInfo = m_pclConnexion->Info();
        SConnexionOuvreFichier stConnexion;
        stConnexion.sServeur = stMots.clServer.s;
        PrendMotOuDescription(stConnexion.sBase, stMots.clDatabase, clInfo.m_clDatabase);
        PrendMotOuDescription(stConnexion.sUtilisateur, stMots.clUser, clInfo.m_clUID);
        PrendMotOuDescription(stConnexion.sMotDePasse, stMots.clPwd,
                              clInfo.m_clPWD.bDefini() ? clInfo.m_clPWD : clInfo.m_clPWDXX);
        PrendMotOuDescription(stConnexion.sChiffrement, stMots.clEncryption, clInfo.m_clEncryption);
        if (__s_nOuvreConnexion(m_clErreur, pi, stConnexion, szNom, pszMotDePasse) != 0) return SQL_ERROR;
        // A directory given as well is then the engine's to take for the
        // file it opened.
        std::wstring sLogique;
        CODBCDatabaseConnection::s_ConstruitNomLogiqueCS(szNom, &sLogique);
        if (!stMots.clPath.s.empty() && !pi->vbHSetRepertoire(sLogique.c_str(), stMots.clPath.s.c_str())) {
            m_clErreur.SetConnectionFailed(pi->vpclGetLastError());
            return SQL_ERROR;
        }
        m_nNbLignes = 0;
        return SQL_SUCCESS;
    }
    const bool bOk = (stMots.clPath.s.empty() || pi->vbHSetRepertoire(szNom, stMots.clPath.s.c_str())) &&
                     pi->vbHOuvre(szNom, pszMotDePasse, 3);
    if (!bOk) {
        m_clErreur.SetConnectionFailed(pi->vpclGetLastError());
        return SQL_ERROR;
    }
    m_nNbLignes = 0;
    return SQL_SUCCESS;
}

int CODBCStatement::nLance() {
    SetResultat(nullptr);
    m_nNbLignes = 0;
    if (bCommenceParOpenFile(m_sTexte)) return nOuvreFichier(m_sTexte);
    INQContext* piContexte = m_pclConnexion ? m_pclConnexion->Contexte().piGetNQContext() : nullptr;
    ITableManager* piTables = piContexte ? piContexte->vpiGetTableManager() : nullptr;
    if (!piTables) {
        m_clErreur.SetLastErrorMsg(L"HY090", NQOMSG_ERREUR_MOTEUR);
        return SQL_ERROR;
    }
    std::wstring sTexte;
    if (!bTraiteTexte(&sTexte)) return SQL_ERROR;
    if (m_nNbMarqueurs > 0 && !bRemplaceParametres(&sTexte)) return SQL_ERROR;
    // The integrity checks when the description's IntegrityCheck is a
    // non-zero number.
    const CStringParameter& clIntegrite = m_pclConnexion->Info().m_clIntegrityCheck;
    const bool bIntegrite =
        clIntegrite.bDefiniNonVide() && std::wcstol(clIntegrite.sGetValeur().c_str(), nullptr, 10) != 0;
    CXError clErreur(nullptr);
    // Each live statement's results have a name of their own in the engine.
    wchar_t szNom[32];
    std::swprintf(szNom, 32, L"Requete_Nexquil%u", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
    IDataAccess* piResultat = piTables->vpiExecuteSQL(szNom, sTexte.c_str(), bIntegrite ? 0x60000u : 0u, &clErreur);
    if (!piResultat && clErreur.bEstErreur()) {
        m_clErreur.SetLastError(L"01000", &clErreur, NQOMSG_ERREUR_MOTEUR);
        m_clErreur.AddErrorInfoCodeSQL(sTexte.c_str());
        return SQL_ERROR;
    }
    SetResultat(piResultat);
    if (piResultat && !m_clCurseur.bOuvert()) return SQL_ERROR;  // the rows could not be read
    m_nNbLignes = piResultat ? m_clCurseur.nGetNbLignes() : piContexte->vllGetNbEnregistrementsAffectes();
    return SQL_SUCCESS;
}

bool CODBCStatement::bODBC3() const {
    const CODBCEnvironment* pe = m_pclConnexion ? m_pclConnexion->pclGetEnvironnement() : nullptr;
    return !pe || pe->bODBC3();
}

uint64_t CODBCStatement::nAttribut(int32_t n) const {
    uint64_t v = 0;
    const_cast<CODBCStatement*>(this)->nGetAttr(n, &v, 0, nullptr);
    return v;
}

int CODBCStatement::nNumResultCols(int16_t* pnNombre) {
    if (pnNombre) *pnNombre = m_clIRD.nGetCount();
    return SQL_SUCCESS;
}

namespace {

// A text field of the column attributes: bytes of wide characters.
int nCopieTexte(CODBCError& clErreur, const std::wstring& s, wchar_t* psz, int64_t nCapaciteCaracteres,
                int16_t* pnLongueur, int64_t nFacteur) {
    int64_t n = 0;
    const bool bCoupe = odbcchaine::bCopieSortie(s, psz, nCapaciteCaracteres, &n);
    if (pnLongueur) *pnLongueur = static_cast<int16_t>(n * nFacteur);
    if (bCoupe && psz) {
        clErreur.SetLastError(L"01004", L"String data, right truncated.");
        return SQL_SUCCESS_WITH_INFO;
    }
    return SQL_SUCCESS;
}

}  // namespace

const CODBCDescriptorRecord* CODBCStatement::pColonne(uint16_t nColonne) {
    const CODBCDescriptorRecord* pr = nColonne >= 1 ? m_clIRD.pRecord(nColonne) : nullptr;
    if (!pr) m_clErreur.SetLastError(L"07009", L"Invalid descriptor index.");
    return pr;
}

int CODBCStatement::nDescribeCol(uint16_t nColonne, wchar_t* pszNom, int16_t nTailleNom, int16_t* pnLongueurNom,
                                 int16_t* pnType, uint64_t* pnTaille, int16_t* pnDecimales, int16_t* pnNullable) {
    if (m_clIRD.nGetCount() == 0) {
        m_clErreur.SetLastError(L"07005", L"The statement has no result set.");
        return SQL_ERROR;
    }
    const CODBCDescriptorRecord* pr = pColonne(nColonne);
    if (!pr) return SQL_ERROR;
    if (pnType) *pnType = pr->m_nTypeSQL;
    if (pnTaille) *pnTaille = pr->m_nTailleColonne;
    if (pnDecimales) *pnDecimales = static_cast<int16_t>(pr->nGetScale());
    if (pnNullable) *pnNullable = SQL_NULLABLE;
    return nCopieTexte(m_clErreur, pr->m_sNom.pszGet() ? pr->m_sNom.pszGet() : L"", pszNom, nTailleNom, pnLongueurNom, 1);
}

int CODBCStatement::nColAttribute(uint16_t nColonne, uint16_t nChamp, wchar_t* pszTexte, int16_t nTailleOctets,
                                  int16_t* pnLongueur, int64_t* pnNombre) {
    if (nChamp == SQL_DESC_COUNT || nChamp == SQL_COLUMN_COUNT) {
        if (pnNombre) *pnNombre = m_clIRD.nGetCount();
        return SQL_SUCCESS;
    }
    const CODBCDescriptorRecord* pr = pColonne(nColonne);
    if (!pr) return SQL_ERROR;
    const CODBCDescriptorRecord& r = *pr;
    const std::wstring sNom = r.m_sNom.pszGet() ? r.m_sNom.pszGet() : L"";
    const SQLSMALLINT nType = r.m_nTypeSQL;
    const int nPrecision = r.nGetPrecision();
    const uint64_t nTaille = r.m_nTailleColonne;
    const int64_t nCapacite = nTailleOctets > 0 ? nTailleOctets / static_cast<int64_t>(sizeof(wchar_t)) : 0;
    auto Nombre = [&](int64_t n) {
        if (pnNombre) *pnNombre = n;
        return SQL_SUCCESS;
    };
    switch (nChamp) {
        case SQL_DESC_NAME:
        case SQL_DESC_LABEL:
        case SQL_DESC_BASE_COLUMN_NAME:
        case SQL_COLUMN_NAME:
            return nCopieTexte(m_clErreur, sNom, pszTexte, nCapacite, pnLongueur, sizeof(wchar_t));
        case SQL_DESC_TYPE_NAME:
            return nCopieTexte(m_clErreur, pszGetTypeName(nType), pszTexte, nCapacite, pnLongueur, sizeof(wchar_t));
        case SQL_DESC_LITERAL_PREFIX:
        case SQL_DESC_LITERAL_SUFFIX:
            return nCopieTexte(m_clErreur, pszGetPrefix(nType), pszTexte, nCapacite, pnLongueur, sizeof(wchar_t));
        case SQL_DESC_TABLE_NAME:
        case SQL_DESC_BASE_TABLE_NAME:
        case SQL_DESC_SCHEMA_NAME:
        case SQL_DESC_CATALOG_NAME:
        case SQL_DESC_LOCAL_TYPE_NAME:
            return nCopieTexte(m_clErreur, L"", pszTexte, nCapacite, pnLongueur, sizeof(wchar_t));
        case SQL_DESC_CONCISE_TYPE:
            return Nombre(nType);
        case SQL_DESC_TYPE:
            // The verbose type of the dates and times is SQL_DATETIME.
            return Nombre(nType == SQL_TYPE_DATE || nType == SQL_TYPE_TIME || nType == SQL_TYPE_TIMESTAMP ? SQL_DATETIME
                                                                                                          : nType);
        case SQL_DESC_LENGTH:
        case SQL_DESC_PRECISION:
        case SQL_COLUMN_LENGTH:
        case SQL_COLUMN_PRECISION:
            return Nombre(static_cast<int64_t>(nTaille));
        case SQL_DESC_OCTET_LENGTH:
            return Nombre(static_cast<int64_t>(nType == SQL_WCHAR || nType == SQL_WVARCHAR || nType == SQL_WLONGVARCHAR
                                                   ? nTaille * sizeof(wchar_t)
                                                   : nTaille));
        case SQL_DESC_DISPLAY_SIZE: return Nombre(nGetDisplaySize(nTaille, nType));
        case SQL_DESC_SCALE:
        case SQL_COLUMN_SCALE: return Nombre(r.nGetScale());
        case SQL_DESC_NULLABLE: return Nombre(SQL_NULLABLE);
        case SQL_DESC_UNSIGNED: return Nombre(r.bUnsigned() ? SQL_TRUE : SQL_FALSE);
        case SQL_DESC_UNNAMED: return Nombre(sNom.empty() ? SQL_UNNAMED : SQL_NAMED);
        case SQL_DESC_SEARCHABLE: return Nombre(SQL_PRED_SEARCHABLE);
        case SQL_DESC_UPDATABLE: return Nombre(SQL_ATTR_READONLY);
        case SQL_DESC_AUTO_UNIQUE_VALUE:
        case SQL_DESC_CASE_SENSITIVE:
        case SQL_DESC_FIXED_PREC_SCALE: return Nombre(SQL_FALSE);
        case SQL_DESC_NUM_PREC_RADIX: return Nombre(nPrecision > 0 && pszGetPrefix(nType)[0] == 0 ? 10 : 0);
        default:
            m_clErreur.SetLastError(L"HY091", L"Invalid descriptor field identifier.");
            return SQL_ERROR;
    }
}

int CODBCStatement::nBindCol(uint16_t nColonne, int16_t nTypeC, void* pData, int64_t nLongueur, int64_t* pnIndicateur) {
    if (nLongueur < 0) {
        m_clErreur.SetLastError(L"HY090", L"Invalid string or buffer length.");
        return SQL_ERROR;
    }
    CODBCDescriptorRecord& r = m_pARD->Record(nColonne);
    r.m_nTypeBuffer = nTypeC;
    r.m_pData = pData;
    r.m_nLongueurBuffer = static_cast<SQLLEN>(nLongueur);
    r.m_pnIndicateur = reinterpret_cast<SQLLEN*>(pnIndicateur);
    return SQL_SUCCESS;
}

CODBCCursor::SRowset CODBCStatement::stRowset() const {
    CODBCCursor::SRowset st;
    st.nTaille = nAttribut(SQL_ATTR_ROW_ARRAY_SIZE);
    st.nTypeLiaison = nAttribut(SQL_ATTR_ROW_BIND_TYPE);
    st.pnDecalage = reinterpret_cast<int64_t*>(nAttribut(SQL_ATTR_ROW_BIND_OFFSET_PTR));
    st.pnStatuts = reinterpret_cast<uint16_t*>(nAttribut(SQL_ATTR_ROW_STATUS_PTR));
    st.pnLus = reinterpret_cast<uint64_t*>(nAttribut(SQL_ATTR_ROWS_FETCHED_PTR));
    st.pSignet = reinterpret_cast<const void*>(nAttribut(SQL_ATTR_FETCH_BOOKMARK_PTR));
    st.bSignets = nAttribut(SQL_ATTR_USE_BOOKMARKS) != SQL_UB_OFF;
    return st;
}

int CODBCStatement::nFetchScroll(int16_t nOrientation, int64_t nDecalage) {
    return m_clCurseur.nFetch(nOrientation, nDecalage, stRowset(), m_pARD->Records(), &m_clErreur);
}

int CODBCStatement::nExtendedFetch(int16_t nOrientation, int64_t nDecalage, uint64_t* pnLus, uint16_t* pnStatuts) {
    CODBCCursor::SRowset st = stRowset();
    st.pnStatutsAppel = pnStatuts;
    st.pnLusAppel = pnLus;
    // The ODBC 2 form: without a bookmark pointer the bookmark is 0 and the
    // offset the row.
    const int32_t nSansSignet = 0;
    if (!st.pSignet) st.pSignet = &nSansSignet;
    return m_clCurseur.nFetch(nOrientation, nDecalage, st, m_pARD->Records(), &m_clErreur);
}

int CODBCStatement::nSetPos(uint64_t nLigne) { return m_clCurseur.nPositionne(nLigne, &m_clErreur); }

int CODBCStatement::nGetData(uint16_t nColonne, int16_t nTypeC, void* pBuffer, int64_t nLongueur, int64_t* pnIndicateur) {
    return m_clCurseur.nGetData(nColonne, nTypeC, pBuffer, nLongueur, pnIndicateur,
                                nAttribut(SQL_ATTR_USE_BOOKMARKS) != SQL_UB_OFF, &m_clErreur);
}

int CODBCStatement::nCloseCursor() {
    if (!m_clCurseur.bOuvert()) {
        m_clErreur.SetLastError(L"24000", L"Invalid cursor state: no cursor open.");
        return SQL_ERROR;
    }
    SetResultat(nullptr);
    return SQL_SUCCESS;
}
