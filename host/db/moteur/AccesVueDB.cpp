#include "host/db/moteur/AccesVueDB.h"

#include <charconv>
#include <cwchar>

#include "base/abi/IExpEvaluable.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ITTableau.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/Description.h"
#include "host/db/FormeCle.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/VueMemoireDB.h"

namespace kvdb {

namespace {

int nTypeKLDe(int nType) {
    switch (nType) {
    case 2: return 18;
    case 7: return 12;
    case 5: return 8;
    case 25: return 9;
    case 37: return 1;
    case 39: return 16;
    default: return 0;
    }
}

// A record after its alias: ':', the table, '#', the record's number.
// Writes into sz and returns the length.
size_t nEcritTableNumero(char (&sz)[48], int nTable, uint64_t nNumero) {
    char* p = sz;
    *p++ = ':';
    p = std::to_chars(p, sz + sizeof sz, nTable).ptr;
    *p++ = '#';
    p = std::to_chars(p, sz + sizeof sz, nNumero).ptr;
    return static_cast<size_t>(p - sz);
}

}  // namespace

// ---- helpers ----

// Every view answers its kind 1 to 4 and every table 0 (eGetAccessType): the
// kind rules one of the two out before the cast, which walks the whole class
// tree of an access it does not match (several times a statement).
CAccesVueDB* pVueDe(IDataAccess* pi) {
    IDataAccess* p = pi ? pi->vpiUnproxy() : nullptr;
    if (!p) p = pi;
    return p && p->eGetAccessType() != 0 ? dynamic_cast<CAccesVueDB*>(p) : nullptr;
}

CAccesDonneesDB* pTableDe(IDataAccess* pi) {
    IDataAccess* p = pi ? pi->vpiUnproxy() : nullptr;
    if (!p) p = pi;
    return p && p->eGetAccessType() == 0 ? dynamic_cast<CAccesDonneesDB*>(p) : nullptr;
}

void CAccesVueDB::s_AjouteAliasIdentite(std::string& s, IDataAccess* pi, CAccesDonneesDB* pt) {
    // The table itself (no proxy in between): its alias as kept.
    if (pi == static_cast<IDataAccess*>(pt)) {
        s += pt->sAliasIdentite();
        return;
    }
    const wchar_t* const pszAlias = pi->pszGetAliasNameInQuery();
    for (const wchar_t* psz = pszAlias; psz && *psz; ++psz) s += static_cast<char>(*psz & 0x7F);
}

void CAccesVueDB::s_AjouteIdentiteTable(std::string& s, IDataAccess* pi, CAccesDonneesDB* pt) {
    // The table under its alias in the query (a table read twice is two
    // sources), then the record.
    char sz[48];
    const size_t nNumeros = nEcritTableNumero(sz, pt->nTable(), pt->nIdentite());
    size_t nAlias = 0;
    if (pi == static_cast<IDataAccess*>(pt)) {
        nAlias = pt->sAliasIdentite().size();
    } else if (const wchar_t* const pszAlias = pi->pszGetAliasNameInQuery()) {
        nAlias = std::wcslen(pszAlias);
    }
    s.reserve(s.size() + nAlias + nNumeros);
    s_AjouteAliasIdentite(s, pi, pt);
    s.append(sz, nNumeros);
}

CIdentiteLigne CIdentiteLigne::Paire(const std::string& sAliasG, int nTableG, uint64_t nNumeroG,
                                     const std::string& sAliasD, int nTableD, uint64_t nNumeroD) {
    CIdentiteLigne id;
    id.m_sTexte.reserve(sAliasG.size() + sAliasD.size());
    id.m_sTexte += sAliasG;
    id.m_sTexte += sAliasD;
    id.m_nAliasG = static_cast<uint32_t>(sAliasG.size());
    id.m_anTable[0] = nTableG;
    id.m_anTable[1] = nTableD;
    id.m_anNumero[0] = nNumeroG;
    id.m_anNumero[1] = nNumeroD;
    id.m_bPaire = true;
    return id;
}

std::string CIdentiteLigne::sTexte() const {
    if (!m_bPaire) return m_sTexte;
    // Each side as s_AjouteIdentiteTable writes it, the two in order,
    // separated (as CJointureDB::sIdentiteSource writes them).
    std::string asCote[2];
    for (int i = 0; i < 2; ++i) {
        char sz[48];
        const size_t nNumeros = nEcritTableNumero(sz, m_anTable[i], m_anNumero[i]);
        asCote[i] = i == 0 ? m_sTexte.substr(0, m_nAliasG) : m_sTexte.substr(m_nAliasG);
        asCote[i].append(sz, nNumeros);
    }
    const bool bDroiteAvant = asCote[1] < asCote[0];
    std::string s = bDroiteAvant ? asCote[1] : asCote[0];
    s += '\x1F';
    s += bDroiteAvant ? asCote[0] : asCote[1];
    return s;
}

std::string CAccesVueDB::s_sIdentiteSource(IDataAccess* pi) {
    if (CAccesDonneesDB* pt = pTableDe(pi)) {
        // Asked for each row a query keeps: a short one stays in the
        // string's own room (no allocation), a longer one is sized once.
        std::string s;
        s_AjouteIdentiteTable(s, pi, pt);
        return s;
    }
    if (CAccesVueDB* pv = pVueDe(pi)) return pv->sIdentiteSource();
    return std::string();
}

bool bVrai(const CAny& v) {
    if (v.bIsNull() || v.bIsNullBD()) return false;
    uint8_t n = v.nGetTypeCode();
    if (n == ANYTYPE_KLR8 || n == ANYTYPE_KLR4) {
        double d = 0;
        return v.nGetREAL(&d) == 0 && d != 0;
    }
    const wchar_t* psz = nullptr;
    if (v.nGetPCWSTR(&psz) == 0 && psz) return *psz && !(psz[0] == L'0' && psz[1] == 0);
    int64_t i = 0;
    return v.nGetINT_64(&i) == 0 && i != 0;
}

void xEvalue(IExpEvaluable* pi, CAny* pclResultat) {
    if (pi->bEvalue(pclResultat)) return;
    CXError* pe = pi->vpclGetEvaluationError();
    if (pe) throw CXError(*pe);
    CXError e(nullptr);
    e.SetSystemErrorMessage(L"the expression could not be evaluated");
    throw e;
}

bool bAjouteFormeValeur(std::string& s, const CAny& v, int nType, uint32_t dwPliage, bool bDescendant) {
    SValeur val;
    int nT = nType;
    if (v.bIsNull() || v.bIsNullBD()) {
        nT = nType > 0 ? nType : 25;
    } else if (nType <= 0 || !bValeurDepuisAny(nType, v, &val)) {
        // By the value's kind; numbers as reals so that integers and reals
        // of one column compare.
        uint8_t n = v.nGetTypeCode();
        const wchar_t* psz = nullptr;
        int64_t i = 0;
        double d = 0;
        if (n == ANYTYPE_KLBIN) {
            nT = 28;
            if (!bValeurDepuisAny(nT, v, &val)) return false;
        } else if (n == ANYTYPE_KLR8 || n == ANYTYPE_KLR4) {
            if (v.nGetREAL(&d) != 0) return false;
            nT = 7, val = SValeur::Reel(d);
        } else if (v.nGetPCWSTR(&psz) == 0 && psz) {
            nT = 39, val = SValeur::Texte(EGenre::TexteW, psz);
        } else if (const char* pszA = nullptr; v.nGetPCASTR(&pszA) == 0 && pszA) {
            // An 8-bit text (code page 1252), as an 8-bit item keeps it.
            nT = 2;
            if (!bValeurDepuisAny(nT, v, &val)) return false;
        } else if (v.nGetINT_64(&i) == 0) {
            nT = 7, val = SValeur::Reel(static_cast<double>(i));
        } else {
            return false;
        }
    }
    return bAjouteForme(s, {nT, dwPliage, bDescendant}, val);
}

INoeudXML* piAjouteElement(INoeudXML* piParent, const char* pszNom,
                           const std::vector<std::pair<const char*, std::wstring>>& tabAttributs) {
    INoeudXML* pi = nullptr;
    if (!piParent || !piParent->vbAjouteFils(pszNom, nullptr, &pi) || !pi) return nullptr;
    for (const auto& [pszAttr, s] : tabAttributs) pi->vbSetAttributW(pszAttr, s.c_str());
    return pi;
}

// ---- CItemColonneDB / CItemVueDB ----

int CItemColonneDB::nGetTypeRubrique() { return m_pVue->Colonnes()[m_nColonne].nType; }
const wchar_t* CItemColonneDB::pszGetNom() { return m_pVue->Colonnes()[m_nColonne].sNom.c_str(); }
int CItemColonneDB::nGetTypeKL() { return nTypeKLDe(nGetTypeRubrique()); }
uint32_t CItemColonneDB::dwGetCollation() { return m_pVue->Colonnes()[m_nColonne].dwPliage; }
int CItemColonneDB::nGetTaille(int) { return m_pVue->Colonnes()[m_nColonne].nTaille; }

ILocale* CItemVueDB::piGetCollateur() {
    // The folding read now: a column's description is complete only once
    // the view has its columns.
    m_collateur = CCollateurDB(m_pVue->Colonnes()[m_nColonne].dwPliage);
    return &m_collateur;
}

IDataAccess* CItemVueDB::piGetDataAccess() { return m_pVue; }
IItemData* CItemVueDB::piCle() {
    if (!m_bCleCherchee) {
        m_piCle = m_pVue->piItemCleColonne(m_nColonne);
        m_bCleCherchee = true;
    }
    return m_piCle;
}

int CItemVueDB::nGetTypeCle() {
    IItemData* pi = piCle();
    return pi ? pi->nGetTypeCle() : 0;
}

void CItemVueDB::vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) {
    if (IItemData* pi = piCle()) {
        pi->vxConvertitCle(pclSortie, pclValeur, nMode);
        return;
    }
    CXError e(nullptr);
    e.SetSystemErrorMessage(L"a view column has no key form");
    throw e;
}

bool CItemVueDB::bSetValeur(int, const CAny* pclValeur) { return m_pVue->bPoseValeur(m_nColonne, pclValeur); }

void CItemVueDB::vxCopieDe(IItemData*) {
    CXError e(nullptr);
    e.SetSystemErrorMessage(L"not available on a view");
    throw e;
}

void CItemVueDB::vGetValeurDefaut(CAny* pclValeur) {
    pclValeur->__SetType(ANYTYPE_VIDE);
    pclValeur->AjouteFlags(ANY_FLAGS);
}

bool CItemVueDB::bGetValeur(CAny* pclValeur, int, unsigned) {
    if (m_pVue->bEnDehors()) return false;
    return m_pVue->bValeurColonne(m_nColonne, pclValeur);
}

// ---- CAccesVueDB ----

CAccesVueDB::CAccesVueDB(std::wstring sNom, int nGenre) : m_sNom(std::move(sNom)), m_nGenre(nGenre) {
    AddRef();  // the creator's reference
}

CAccesVueDB::~CAccesVueDB() {
    if (m_piFiltre) m_piFiltre->dwRelease();
    if (m_piHaving) m_piHaving->dwRelease();
}

void CAccesVueDB::xErreur(const std::wstring& s) {
    CXError e(nullptr);
    e.SetSystemErrorMessage(s.c_str());
    throw e;
}

int CAccesVueDB::nAjouteColonne(SColonneVue c) {
    m_tabColonnes.push_back(std::move(c));
    return static_cast<int>(m_tabColonnes.size()) - 1;
}

int CAccesVueDB::nChercheColonne(const wchar_t* pszFichier, const wchar_t* pszNom) {
    if (!pszNom) return -1;
    // A view read as a table of a query (a FROM sub-query's result) is
    // named by its own name or its alias there, for all its columns.
    const bool bVueNommee = pszFichier && *pszFichier &&
                            (bMemeNom(m_sNom, pszFichier) || (!m_sAlias.empty() && bMemeNom(m_sAlias, pszFichier)));
    // Read as a table of a query, the files it reads are hidden there: their
    // names may name other reads of the same files beside it.
    if (pszFichier && *pszFichier && !bVueNommee && bTableDeRequete()) return -1;
    for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
        const SColonneVue& c = m_tabColonnes[i];
        if (!bMemeNom(c.sNom, pszNom)) continue;
        if (pszFichier && *pszFichier && !c.sFichier.empty() && !bMemeNom(c.sFichier, pszFichier) && !bVueNommee)
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

bool CAccesVueDB::bTableDeRequete() const {
    // A FROM item's row set is named after its alias, which the query then
    // gives it; a join is no table of its own.
    return m_nGenre != 1 && !m_sAlias.empty() && bMemeNom(m_sAlias, m_sNom);
}

IItemData* CAccesVueDB::piItemColonne(int n) {
    if (n < 0 || n >= static_cast<int>(m_tabColonnes.size())) return nullptr;
    while (m_tabItems.size() <= static_cast<size_t>(n)) m_tabItems.emplace_back();
    if (!m_tabItems[n]) m_tabItems[n].emplace(this, n);
    return &*m_tabItems[n];
}

IItemData* CAccesVueDB::piGetItemData(const wchar_t* pszNom) { return piItemColonne(nChercheColonne(nullptr, pszNom)); }

IItemData* CAccesVueDB::vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                             IDataAccessE::eITEMSEARCHLEVEL) {
    return piItemColonne(nChercheColonne(pszFichier, pszRubrique));
}

IDataAccess* CAccesVueDB::s_xpiCopieAcces(IDataAccess* pi, CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                          unsigned nOptions) {
    IDataAccessSqlOp* piCopie = pi ? pi->vxpiCopyContext(pclCopies, piInfo, nOptions) : nullptr;
    auto* piAcces = dynamic_cast<IDataAccess*>(piCopie);
    if (!piAcces) {
        if (piCopie) piCopie->dwRelease();
        xErreur(L"an access of the view cannot be copied into another context");
    }
    return piAcces;
}

IDataAccessSqlOp* CAccesVueDB::vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                               unsigned nOptions) {
    CAccesVueDB* p = pCopieContexte(pclCopies, piInfo, nOptions);
    if (!p) {
        // Rows held in memory: a memory access holding the same rows, which
        // are the view's once filled.
        auto* pv = dynamic_cast<CVueMemoireDB*>(this);
        if (!pv) xErreur(L"this view cannot be copied into another context");
        pv->nNbLignes();
        auto* pc = new CVueMemoireDB(m_sNom, m_nGenre, "memory");
        pc->bSnapshot = pv->vbSnapShot();
        for (const SColonneVue& c : m_tabColonnes) pc->nAjoute(c);
        try {
            for (const CLigneVue& l : pv->Lignes()) {
                for (size_t i = 0; i < l.size(); ++i) pc->bPoseValeur(static_cast<int>(i), &l[i]);
                pc->xHAjoute(0, nullptr, nullptr);
            }
        } catch (...) {
            pc->dwRelease();
            throw;
        }
        p = pc;
    } else {
        // A join or union's own settings; a memory copy's rows are the
        // result of them already.
        p->m_bDistinct = m_bDistinct;
        p->m_nPartiel = m_nPartiel;
        p->m_nPartNombre = m_nPartNombre;
        p->m_nPartDecalage = m_nPartDecalage;
        p->m_bPourcent = m_bPourcent;
        if (m_piHaving) {
            m_piHaving->AddRef();
            p->m_piHaving = m_piHaving;
        }
    }
    p->m_sAlias = m_sAlias;
    p->m_bModeRequete = m_bModeRequete;
    p->m_bInterruptible = m_bInterruptible;
    try {
        if (m_piFiltre) p->m_piFiltre = m_piFiltre->vxpiCopyContext(pclCopies, piInfo, nOptions);
        if (p->m_piFiltre) p->m_piFiltre->AddRef();
    } catch (...) {
        p->m_piFiltre = nullptr;
        p->dwRelease();
        throw;
    }
    return p;
}

// A view has no keys: the filter's verdict is asked of every row read.
void CAccesVueDB::vxSetFilter(ISQLFilter* piFiltre, int, int) {
    if (piFiltre) piFiltre->AddRef();
    if (m_piFiltre) m_piFiltre->dwRelease();
    m_piFiltre = piFiltre;
}

void CAccesVueDB::vxResetFilter(int n) {
    if (m_piFiltre) m_piFiltre->xReset(n);
}

bool CAccesVueDB::bRetenue() {
    if (!m_piFiltre) return true;
    // The row read is the current one while the filter looks at it.
    m_bEnDehors = false;
    return m_piFiltre->xbEvalue(0);
}

void CAccesVueDB::xHConstruitValCle(CAny*, const wchar_t*, unsigned, CAny**) { xErreur(L"a view has no key"); }

int64_t CAccesVueDB::xllHNbEnr(unsigned, unsigned) {
    int64_t n = nNbLignes();
    if (n >= 0) return n;
    // Counted by reading, the position kept out.
    n = 0;
    for (bool b = bLitPremier(false); b; b = bLitSuivant(false)) ++n;
    m_bEnDehors = true;
    return n;
}

const wchar_t* CAccesVueDB::pszGetALIASNAMEINQUERY() {
    m_sAliasMajuscule = pszGetAliasNameInQuery();
    for (wchar_t& c : m_sAliasMajuscule)
        if (c >= L'a' && c <= L'z') c -= 32;
    return m_sAliasMajuscule.c_str();
}

void CAccesVueDB::xHModifie(long, unsigned long, CInfoPathReplication*) { xErreur(L"not available on a view"); }
void CAccesVueDB::xHAjoute(unsigned long, CDistinctRecordHash*, CInfoPathReplication*) {
    xErreur(L"not available on a view");
}
void CAccesVueDB::vxExecuteSQLCommand(const wchar_t*) { xErreur(L"not available on a view"); }
void CAccesVueDB::xHCreeVue(ITTableau<_stITEMNAMEORDERED>& tabTri, const wchar_t*, int, unsigned) {
    // An empty sort list asks for the rows as they come: nothing to do.
    if (tabTri.vnGetNbElement() > 0) xErreur(L"a sorted view is made over a snapshot or a query result");
}

void CAccesVueDB::SetHaving(IExpEvaluable* pi) {
    if (pi) pi->AddRef();
    if (m_piHaving) m_piHaving->dwRelease();
    m_piHaving = pi;
}

void CAccesVueDB::vRemplitTabItemDataRestant() {
    if (m_piFiltre) m_piFiltre->vRemplitTabItemDataRestant();
    PourSources([](IDataAccess* pi) {
        if (pi) pi->vRemplitTabItemDataRestant();
    });
}

void CAccesVueDB::xParseFirst(const wchar_t*, unsigned) { Parcourt(false); }
void CAccesVueDB::xParseLast(const wchar_t*, unsigned) { Parcourt(true); }

void CAccesVueDB::Parcourt(bool bDernier) {
    // The filter's columns of an outer query bind now, whether or not a row
    // is then read: until they do, its conditions hold the statements,
    // which (through their results) hold this view.
    if (m_piFiltre) m_piFiltre->vRemplitTabItemDataRestant();
    if (m_piFiltre && m_piFiltre->bAucunEnreg()) {
        m_bEnDehors = true;
        return;
    }
    bool b = bLitPremier(bDernier);
    while (b && !bRetenue()) b = bLitSuivant(bDernier);
    m_bEnDehors = !b;
}
void CAccesVueDB::xParseNext(const wchar_t*, long, unsigned) {
    if (m_bEnDehors) return;
    bool b = bLitSuivant(false);
    while (b && !bRetenue()) b = bLitSuivant(false);
    m_bEnDehors = !b;
}
void CAccesVueDB::xParsePrevious(const wchar_t*, long, unsigned) {
    if (m_bEnDehors) return;
    bool b = bLitSuivant(true);
    while (b && !bRetenue()) b = bLitSuivant(true);
    m_bEnDehors = !b;
}
void CAccesVueDB::xSearch(const wchar_t*, const CAny*, unsigned) { xErreur(L"a view has no key to search"); }

bool CAccesVueDB::bHLitxxx(const wchar_t*, CTableE::ePARSEDIRECTION eSens, long nEnregistrement, unsigned nOptions,
                           CXError* pclErreur) {
    // The positioned reads of a result (the ODBC driver's cursor, flags
    // 0x2081): forward by nEnregistrement rows (back for a negative count),
    // and direction 4, the row numbered nEnregistrement from 1.
    const bool bPositionne = nOptions == LECTURE_POSITIONNEE;
    try {
        switch (static_cast<int>(eSens)) {
        case 0: xParseFirst(nullptr, 0); break;
        case 1: xParseLast(nullptr, 0); break;
        case 2:
            if (bPositionne && nEnregistrement < 0) {
                for (long i = 0; i < -nEnregistrement && !m_bEnDehors; ++i) xParsePrevious(nullptr, 0, 0);
            } else {
                const long n = bPositionne && nEnregistrement > 1 ? nEnregistrement : 1;
                for (long i = 0; i < n && !m_bEnDehors; ++i) xParseNext(nullptr, 0, 0);
            }
            break;
        case 3: xParsePrevious(nullptr, 0, 0); break;
        case 4:
            if (!bPositionne) {
                if (pclErreur) pclErreur->SetSystemErrorMessage(L"unknown read direction");
                return false;
            }
            if (nEnregistrement < 1) {
                m_bEnDehors = true;
                break;
            }
            xParseFirst(nullptr, 0);
            for (long i = 1; i < nEnregistrement && !m_bEnDehors; ++i) xParseNext(nullptr, 0, 0);
            break;
        default:
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"unknown read direction");
            return false;
        }
    } catch (CXError& e) {
        if (pclErreur) pclErreur->vCopy(&e);
        return false;
    }
    return !m_bEnDehors;
}

bool CAccesVueDB::bHLit(long, unsigned, CXError* pclErreur) {
    if (pclErreur) pclErreur->SetSystemErrorMessage(L"a view has no record numbers");
    return false;
}

bool CAccesVueDB::bHAjoute(IRecord*, unsigned, CXError* pclErreur) {
    if (pclErreur) pclErreur->SetSystemErrorMessage(L"not available on a view");
    return false;
}
bool CAccesVueDB::bHModifie(IRecord*, IRecord*, unsigned, CXError* pclErreur) { return bHAjoute(nullptr, 0, pclErreur); }
bool CAccesVueDB::bHSupprime(IRecord*, unsigned, CXError* pclErreur) { return bHAjoute(nullptr, 0, pclErreur); }

const wchar_t* CAccesVueDB::pszHFiltre(const CXYString<wchar_t>&, int, CXError* pclErreur) {
    if (pclErreur) pclErreur->SetSystemErrorMessage(L"a filter goes on a table access");
    return nullptr;
}

void CAccesVueDB::SetFiltreJoin(IExpEvaluable*) { xErreur(L"a join filter goes on a join access"); }
void CAccesVueDB::xAddResetFilterEntry(IItemData*, IDataAccess*) { xErreur(L"a reset entry goes on a join access"); }

void CAccesVueDB::vExplain(INoeudXML* piNoeud) {
    if (piNoeud) Explique(piNoeud);
}

void CAccesVueDB::vxHBuildKeyValueByIndice(CAny*, unsigned, unsigned, CAny**) { xErreur(L"a view has no key"); }

IItemData* CAccesVueDB::piGetItemDataIndice(unsigned nIndice) {
    ToutesColonnes();
    unsigned n = 0;
    for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
        if (m_tabColonnes[i].bInvisible) continue;
        if (n++ == nIndice) return piItemColonne(static_cast<int>(i));
    }
    return nullptr;
}

}  // namespace kvdb
