/*
 * Answers the questions an SQL check asks about names: whether a table or column exists, what type
 * a column has, which full-text index fits. Columns are looked up first among the statement's FROM
 * sub-queries, then in the table manager's descriptions, with DUAL accepted as a pseudo-table.
 * Descriptions are all obtained through __xpiGetTableDesc, which keeps them in a cache until the
 * checker is destroyed, so pointers to them must not outlive it. Walking a table's columns is
 * stateful: bGetDescriptionTable makes a table current, the calls taking a column number then read
 * it, and FinDescriptionTable ends the walk.
 */
#include "sql/requetes/CorrecteurSql.h"

#include <cwchar>
#include <cwctype>
#include <iterator>

#include "base/abi/IDescriptionConnexion.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/strings/TStringArray.h"
#include "base/values/Any.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

// ---- The family's common part ----

CCorrecteurSql::CCorrecteurSql(CSqlErreur* pclErreur) : m_pclErreur(pclErreur) {}

CCorrecteurSql::~CCorrecteurSql() = default;

bool CCorrecteurSql::bGetDescriptionTable(const wchar_t*, CCommandeSqlRub*) { return false; }

bool CCorrecteurSql::vbRequeteOuSnapshot(const wchar_t*, bool& bSnapshot) {
    bSnapshot = false;
    return false;
}

// The const_cast is there because vpclGetTabSub is not a const operation; the list is only read
// here. With two sub-queries under one alias the first in the list wins. A null name or statement
// gives null, so callers may pass a null statement.
CCommandeSqlRub* CCorrecteurSql::pclSRGetSousRequete(const wchar_t* pszNom, const ICommandeForOp* piRequete) {
    if (!piRequete || !pszNom) return nullptr;
    CTableauSousRequete* pclTab = const_cast<ICommandeForOp*>(piRequete)->vpclGetTabSub();
    if (!pclTab) return nullptr;
    for (CCommandeSqlRub* pcl : pclTab->m_v)
        if (bEgal(pcl->pszGetAliasSousRequete(), pszNom)) return pcl;
    return nullptr;
}

// Only the alias of each SELECT item is compared, so an item whose alias differs from its source
// column is found under the alias alone.
bool CCorrecteurSql::_bAppartientColonneSousRequete(const wchar_t* pszColonne, CCommandeSqlRub* pclSousRequete) {
    if (!pclSousRequete) return false;
    for (int i = 0; i < pclSousRequete->vnGetNbColonneSELECT(); ++i)
        if (bEgal(pclSousRequete->vpszGetNomAlias(i), pszColonne)) return true;
    return false;
}

bool CCorrecteurSql::_bSRAppartientColonneSousRequete(const wchar_t* pszColonne, const wchar_t* pszNom,
                                                      const ICommandeForOp* piRequete) {
    CCommandeSqlRub* pcl = pclSRGetSousRequete(pszNom, piRequete);
    return pcl && _bAppartientColonneSousRequete(pszColonne, pcl);
}

bool CCorrecteurSql::_bCheckWritable(int bCalcule, int bLectureSeule, int bAutre, const wchar_t* pszTable,
                                     const wchar_t* pszColonne, tagRECT stPosition) {
    if (!bCalcule && !bLectureSeule && !bAutre) return true;
    // The marks have a priority: a column both computed and read-only (1, 1, 0) raises 80, not 81.
    // The manager's answer is dropped, so the write is refused even when the error lets the check
    // go on.
    const int nErreur = bCalcule ? 80 : (bLectureSeule ? 81 : 82);
    m_pclErreur->bLeveErreur(nErreur, stPosition, pszTable, pszColonne);
    return false;
}

// Works in the caller's buffer, which must be writable. For "[abc]" n is 5: four characters move
// down, giving "abc]", then index 3 is cleared, leaving "abc". A lone "[" has n = 1 and becomes
// empty, which is why the index is guarded. Null and names without a leading bracket come back
// unchanged.
wchar_t* CCorrecteurSql::ms_pszPurgeCrochet(wchar_t* psz) {
    if (!psz || *psz != L'[') return psz;
    const size_t n = std::wcslen(psz);
    std::wmemmove(psz, psz + 1, n - 1);
    psz[n >= 2 ? n - 2 : 0] = 0;
    return psz;
}

// ---- The run-time checker ----

CCorrecteurSqlNQExec::CCorrecteurSqlNQExec(CSqlErreur* pclErreur, ITableManager* piGestionnaire)
    : CCorrecteurSqlNQ(pclErreur), m_piGestionnaire(piGestionnaire) {
    // vbIsTypeEdit compares this value with 2, so it answers false for this checker.
    m_nType = 1;
}

// The current description is only borrowed from the cache, so it is forgotten before the cache
// gives up its references. Each cached description is released exactly once, here.
CCorrecteurSqlNQExec::~CCorrecteurSqlNQExec() {
    FinDescriptionTable();
    for (auto& [s, pi] : m_cache)
        if (pi) pi->vRelease();
}

ITableDesc* CCorrecteurSqlNQExec::__xpiGetTableDesc(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom || !m_piGestionnaire) return nullptr;
    // A linear search that ignores case: "Client" and "CLIENT" share one entry and one
    // description.
    for (const auto& [sNom, pi] : m_cache)
        if (bEgal(sNom.c_str(), pszNom)) return pi;
    // An unknown name is no failure: no description, the error untouched.
    if (!m_piGestionnaire->vbTableExiste(pszNom)) return nullptr;
    // Counted before the request, so a request that fails counts too, while cache hits and unknown
    // tables do not.
    ++m_nDemandes;
    CXError clErreur(&gstMyModuleInfo28);
    ITableDesc* pi = m_piGestionnaire->vpiGetDescription(pszNom, &clErreur);
    if (!pi) {
        // Null without an error level is treated as an absent table. Nothing is cached in that
        // case, so the next call asks the manager again.
        if (clErreur.eGetErrorLevel() == ERRORLEVEL_AUCUNE) return nullptr;
        // This call must not return: falling through would put a null description in the cache,
        // and later lookups would take it for an answer.
        xThrowErrorSQL(&clErreur, 1);
    }
    m_cache.emplace_back(pszNom, pi);
    return pi;
}

// A one-entry memory in front of piGetItem, keyed by the description's address and the column's
// name. Comparing addresses is enough because cached descriptions live as long as the checker. A
// column that was not found is remembered as well, with a null item.
IItem* CCorrecteurSqlNQExec::__piItem(ITableDesc* piDesc, const wchar_t* pszColonne) {
    if (!piDesc || !pszColonne) return nullptr;
    // The comparison is case-sensitive, unlike the table cache; another spelling of the same
    // column merely costs a new lookup.
    if (piDesc == m_piDescItem && std::wcscmp(m_szColonneItem, pszColonne) == 0) return m_piItem;
    IItem* pi = piDesc->piGetItem(pszColonne);
    const size_t n = std::wcslen(pszColonne);
    // The buffer holds 32 characters with the terminator, so a 31-character name is kept and a
    // 32-character one is not. A null description then marks the memory as empty, since piDesc is
    // never null at the test above.
    m_piDescItem = n < std::size(m_szColonneItem) ? piDesc : nullptr;
    if (m_piDescItem) std::wmemcpy(m_szColonneItem, pszColonne, n + 1);
    m_piItem = pi;
    return pi;
}

bool CCorrecteurSqlNQExec::__bItemInTable(const wchar_t* pszTable, const wchar_t* pszColonne, CXError*) {
    return __piItem(__xpiGetTableDesc(pszTable), pszColonne) != nullptr;
}

// The two name tests come first so that the manager is asked only for DUAL.dummy. A real table
// called DUAL takes precedence, and its own items then decide.
bool CCorrecteurSqlNQExec::_bDummyDual(const wchar_t* pszTable, const wchar_t* pszColonne) {
    return bEgal(pszTable, L"DUAL") && bEgal(pszColonne, L"dummy") &&
           !(m_piGestionnaire && m_piGestionnaire->vbTableExiste(L"DUAL"));
}

int CCorrecteurSqlNQExec::eExisteTable(const wchar_t* pszTable, ICommandeForOp* piRequete, tagRECT stPosition) {
    if ((m_piGestionnaire && m_piGestionnaire->vbTableExiste(pszTable)) || _bSRExisteSousRequete(pszTable, piRequete) ||
        bEgal(pszTable, L"DUAL"))
        return eTROUVE;
    // The table is recorded in the error manager before the error is raised. What bLeveErreur
    // answers then decides between going on (1) and stopping (2).
    m_pclErreur->SetInfoTable(pszTable);
    return s_eResultat(m_pclErreur->bLeveErreur(9, stPosition, pszTable));
}

// Tries the sources in turn and raises an error only once all have failed. pclFrom must not be
// null, nor piRequete when bAlias is set, as both are used without a test.
int CCorrecteurSqlNQExec::eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp* piRequete,
                                             tagRECT stPositionTable, tagRECT stPositionColonne, int bAlias) {
    const wchar_t* pszTable = pclFrom->pszNom();
    if (_bSRAppartientColonneSousRequete(pszColonne, pszTable, piRequete)) return eTROUVE;
    if (__bItemInTable(pszTable, pszColonne, nullptr)) return eTROUVE;
    if (_bDummyDual(pszTable, pszColonne)) return eTROUVE;
    // The name may be an alias given in the statement: it is translated to the item's real name,
    // which is then looked up in the same table.
    if (bAlias) {
        const wchar_t* pszNom = piRequete->vpszGetNomFromAlias(pszColonne, pszTable);
        if (pszNom && *pszNom && __bItemInTable(pszTable, pszNom, nullptr)) return eTROUVE;
    }
    // A missing table is reported as such (9) rather than as a missing column (10). A sub-query is
    // known to exist, so it goes straight to error 10, as does a column other than dummy on DUAL.
    if (!_bSRExisteSousRequete(pszTable, piRequete)) {
        const int e = eExisteTable(pszTable, piRequete, stPositionTable);
        if (e != eTROUVE) return e;
    }
    m_pclErreur->SetInfoColonne(pszTable, pszColonne);
    return s_eResultat(m_pclErreur->bLeveErreur(10, stPositionColonne, pszColonne, pszTable));
}

int CCorrecteurSqlNQExec::nGetDimension(const wchar_t* pszTable, const wchar_t* pszColonne, ICommandeForOp* piRequete) {
    // The engine's item descriptions carry no array dimension: every item
    // is a simple item (dimension 1).
    (void)pszTable;
    (void)pszColonne;
    (void)piRequete;
    // With this value bIndiceColonneOk accepts the indexes -1 and 1, and refuses 0 and 2.
    return 1;
}

uint16_t CCorrecteurSqlNQExec::wGetKeyType(const wchar_t* pszTable, const wchar_t* pszColonne) {
    // The item's key type is its description's flags word (above 4095 for
    // a key); 0 without description or item, or when it cannot be read.
    try {
        ITableDesc* piDesc = __xpiGetTableDesc(pszTable);
        IItem* piItem = piDesc && pszColonne ? piDesc->piGetItem(pszColonne) : nullptr;
        // Only the low 16 bits fit the result: flags of 0x11000 give 0x1000, that is 4096.
        return piItem ? static_cast<uint16_t>(piItem->dwGetFlags() & 0xFFFF) : 0;
    } catch (...) {
        return 0;
    }
}

// The name a table's data-source description gives a full-text index of
// that name (ignoring case), null when the table has none.
const wchar_t* CCorrecteurSqlNQExec::__pszIndexTexteDeTable(const wchar_t* pszTable, const wchar_t* pszIndex) {
    ITableDesc* piDesc = __xpiGetTableDesc(pszTable);
    INQDataSourceDescription* piSource = piDesc && pszIndex ? piDesc->piGetDataSourceDescription() : nullptr;
    // -1 stands for a missing table, description or index name as well, so the single test below
    // covers them all and runs before piSource is used.
    const int n = piSource ? piSource->vnGetRubrique(pszIndex) : -1;
    if (n < 0 || !(piSource->vdwGetExclusion(n) & INQDataSourceDescription::EXCLUSION_INDEX_TEXTE)) return nullptr;
    return piSource->vpszGetNomRubrique(n);
}

// Both output buffers need room for 257 characters, as wcsncpy pads short names with zeros up to
// 256. They are filled at the first match, before a second one can make the name ambiguous, so
// they mean something only when the answer is true. Finding no index answers false without raising
// an error.
bool CCorrecteurSqlNQExec::bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszIndex,
                                                  tagRECT stPosition, wchar_t* pszTable, wchar_t* pszIndexSortie) {
    // The FROM table that has a full-text index of that name: one only.
    int nTrouves = 0;
    for (int i = 0; piRequete && i < piRequete->vnGetNbTable(); ++i) {
        CInfoFrom* pclFrom = piRequete->vpclGetTable(i);
        // A sub-query has no table description of its own in the manager, so it cannot supply an
        // index.
        if (!pclFrom || pclFrom->bEstSousRequete()) continue;
        const wchar_t* pszNomIndex = __pszIndexTexteDeTable(pclFrom->pszNom(), pszIndex);
        if (!pszNomIndex) continue;
        if (++nTrouves > 1) {
            m_pclErreur->bLeveErreur(17, stPosition, pszIndex);
            return false;
        }
        // The table as the statement reads it: its alias when it has one.
        const wchar_t* pszAlias = pclFrom->pszAlias();
        std::wcsncpy(pszTable, pszAlias && *pszAlias ? pszAlias : pclFrom->pszNom(), 256);
        // wcsncpy writes no terminator when the name has 256 characters or more.
        pszTable[256] = 0;
        std::wcsncpy(pszIndexSortie, pszNomIndex, 256);
        pszIndexSortie[256] = 0;
    }
    return nTrouves == 1;
}

bool CCorrecteurSqlNQExec::bRetrouveIndexFullText(ICommandeForOp*, const wchar_t* pszTable,
                                                  CTStringArray* pclRubriques, tagRECT stPosition,
                                                  wchar_t* pszIndexSortie) {
    // The table's full-text index whose items are exactly the ones named
    // (in any order, names compared ignoring case), as the data-source
    // description lists its entries; two such indexes are ambiguous (72).
    const int nRubriques = pclRubriques ? pclRubriques->nGetNbElement() : 0;
    // The names joined by commas, for the text of error 87 only; the search itself uses the array.
    CXYString<wchar_t> sNoms;
    for (int i = 0; i < nRubriques; ++i) {
        if (i) sNoms.nConcat(L",");
        const CTString* ps = (*pclRubriques)[i];
        sNoms.nConcat(ps && ps->pszGet() ? ps->pszGet() : L"");
    }
    ITableDesc* piDesc = pszTable ? __xpiGetTableDesc(pszTable) : nullptr;
    INQDataSourceDescription* piSource = piDesc ? piDesc->piGetDataSourceDescription() : nullptr;
    const wchar_t* pszTrouve = nullptr;
    for (int n = 0; piSource && nRubriques > 0 && n < piSource->vnGetNbRubrique(); ++n) {
        // Equal counts let the one-way test below prove equality, as long as the index lists no
        // item twice. For an index on A and B, the names B, A match; A, A have the right count but
        // fail on B.
        if (!(piSource->vdwGetExclusion(n) & INQDataSourceDescription::EXCLUSION_INDEX_TEXTE) ||
            piSource->vnGetNbComposante(n) != nRubriques)
            continue;
        bool bTous = true;
        for (int c = 0; c < nRubriques && bTous; ++c) {
            // A component is the number of another entry in the same description, so it takes a
            // second call to get its name.
            const wchar_t* pszItem = piSource->vpszGetNomRubrique(piSource->vnGetComposante(n, c));
            bool b = false;
            for (int i = 0; i < nRubriques && !b; ++i) {
                const CTString* ps = (*pclRubriques)[i];
                b = ps && ps->pszGet() && pszItem && bEgal(ps->pszGet(), pszItem);
            }
            bTous = b;
        }
        if (!bTous) continue;
        if (pszTrouve) {
            m_pclErreur->bLeveErreur(72, stPosition);
            return false;
        }
        pszTrouve = piSource->vpszGetNomRubrique(n);
    }
    // Also reached when no names were given or the table has no description. Unlike the search by
    // index name, this one raises an error when it finds nothing.
    if (!pszTrouve) {
        m_pclErreur->bLeveErreur(87, stPosition, pszTable, sNoms.pszGet());
        return false;
    }
    std::wcsncpy(pszIndexSortie, pszTrouve, 256);
    pszIndexSortie[256] = 0;
    return true;
}

// True means that the check may go on, not that the column was found: an unknown table or column
// also answers true, with type 0 and size 0. For a table's column the digits, default, enumeration
// and combination are left as the caller set them.
bool CCorrecteurSqlNQExec::vbGetInfo(const wchar_t* pszTable, const CTableauView*, const wchar_t* pszColonne,
                                     ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier,
                                     int* pnDecimal, CXYString<wchar_t>& sLocale, CAny* pclDefaut,
                                     IEnumerationVM** ppiEnumeration, ICombinaisonVM** ppiCombinaison,
                                     int bEcriture, tagRECT stPosition) {
    eType = 0;
    nTaille = 0;
    if (!pszTable || !*pszTable) return true;
    // Looked up before the tables, so a sub-query hides a table of the same name. The write test
    // below is not applied to its columns.
    if (CCommandeSqlRub* pclSous = pclSRGetSousRequete(pszTable, piRequete)) {
        // A FROM sub-query's column: its SELECT item of that alias.
        CInfoSelect* pcl = pclSous->pclGetColonneSELECT(pszColonne, nullptr);
        if (!pcl) return true;
        s_InfoColonneSousRequete(pcl, eType, nTaille, pnEntier, pnDecimal, sLocale, pclDefaut, ppiEnumeration,
                                 ppiCombinaison);
        return true;
    }
    try {
        ITableDesc* piDesc = __xpiGetTableDesc(pszTable);
        if (!piDesc) return true;
        IItem* piItem = __piItem(piDesc, pszColonne);
        if (!piItem) return true;
        // Only composite items are refused here, with error 80; the read-only and third marks are
        // passed as 0. This is the one path that answers false.
        if (bEcriture && !_bCheckWritable(piItem->bComposee() ? 1 : 0, 0, 0, pszTable, pszColonne, stPosition))
            return false;
        eType = piItem->nGetTypeRubrique();
        if (INAItemDescription* pi = piItem->piGetDescription()) nTaille = pi->nGetTaille(-1);
        // A composite item leaves sLocale as the caller passed it.
        if (!piItem->bComposee()) {
            const wchar_t* psz = piItem->pszGetNomCollation();
            sLocale = CXYString<wchar_t>(psz ? psz : L"");
        }
    } catch (...) {
        // The description could not be read: the column keeps no type.
    }
    return true;
}

bool CCorrecteurSqlNQExec::bGetDescriptionTable(const wchar_t* pszNom, CCommandeSqlRub*) {
    // A name kept with a null description means that DUAL is current, so both members are tested.
    // Asking again for the current table keeps it, without a new lookup.
    if (!m_sNomCourant.bEstVide() || m_piDescriptionCourante) {
        if (pszNom && *pszNom && bEgal(pszNom, m_sNomCourant.pszGet())) return true;
        FinDescriptionTable();
    }
    m_piDescriptionCourante = __xpiGetTableDesc(pszNom);
    // DUAL without a real table is accepted with a null description, which the column calls below
    // read as the single column dummy. On false, no table is current.
    if (!m_piDescriptionCourante && !bEgal(pszNom, L"DUAL")) return false;
    m_sNomCourant = CXYString<wchar_t>(pszNom);
    return true;
}

void CCorrecteurSqlNQExec::FinDescriptionTable() {
    // The description belongs to the cache.
    m_piDescriptionCourante = nullptr;
    m_sNomCourant = CXYString<wchar_t>();
}

bool CCorrecteurSqlNQExec::vbRequeteOuSnapshot(const wchar_t*, bool& bSnapshot) {
    bSnapshot = false;
    return false;
}

// The items of the current description are those of its data-source
// description: keys of their own are composite keys, full-text indexes are
// no columns.
INQDataSourceDescription* CCorrecteurSqlNQExec::_piSourceCourante() {
    return m_piDescriptionCourante ? m_piDescriptionCourante->piGetDataSourceDescription() : nullptr;
}

int CCorrecteurSqlNQExec::nGetNbColonne() {
    // One column, the dummy of DUAL. The same answer comes when no table is current, so a
    // successful bGetDescriptionTable must come first.
    if (!m_piDescriptionCourante) return 1;
    INQDataSourceDescription* pi = _piSourceCourante();
    return pi ? pi->vnGetNbRubrique() : 0;
}

// The buffer needs 257 characters, because longer names are cut at 256. Without a current
// description the number is ignored and the name is dummy.
void CCorrecteurSqlNQExec::GetNomColonne(int i, wchar_t* pszNom) {
    if (!pszNom) return;
    if (!m_piDescriptionCourante) {
        std::wcscpy(pszNom, L"dummy");
        return;
    }
    INQDataSourceDescription* pi = _piSourceCourante();
    const wchar_t* psz = pi ? pi->vpszGetNomRubrique(i) : L"";
    std::wcsncpy(pszNom, psz ? psz : L"", 256);
    pszNom[256] = 0;
}

bool CCorrecteurSqlNQExec::bEstCleComposee(int i) {
    INQDataSourceDescription* pi = _piSourceCourante();
    return pi && (pi->vdwGetExclusion(i) & INQDataSourceDescription::EXCLUSION_CLE) != 0;
}

// nGetNbColonne counts full-text indexes too, so a walk over the columns has to ask this for each
// number. Without a data-source description the answer is true, which keeps DUAL's dummy visible.
bool CCorrecteurSqlNQExec::bEstVisible(int i) {
    INQDataSourceDescription* pi = _piSourceCourante();
    return !pi || (pi->vdwGetExclusion(i) & INQDataSourceDescription::EXCLUSION_INDEX_TEXTE) == 0;
}

bool CCorrecteurSqlNQExec::bInsertDoitAvoirUneValeur(int) { return false; }

bool CCorrecteurSqlNQExec::bIsTableADO(const wchar_t* pszTable) {
    return m_piGestionnaire && m_piGestionnaire->vbTableExterne(pszTable);
}

CXYString<wchar_t> CCorrecteurSqlNQExec::clGetNomBaseADO(const wchar_t*) { return CXYString<wchar_t>(L""); }

IDescriptionConnexion* CCorrecteurSqlNQExec::xpiGetDescriptionTable(const wchar_t* pszTable) {
    return m_piGestionnaire ? m_piGestionnaire->vpiGetDescriptionConnexion(pszTable) : nullptr;
}

// pcl must not be null. The default value, enumeration and combination may each be declined with a
// null pointer.
void CCorrecteurSql::s_InfoColonneSousRequete(CInfoSelect* pcl, int& eType, int& nTaille, int* pnEntier,
                                              int* pnDecimal, CXYString<wchar_t>& sLocale, CAny* pclDefaut,
                                              IEnumerationVM** ppiEnumeration, ICombinaisonVM** ppiCombinaison) {
    if (pclDefaut) *pclDefaut = pcl->clGetValeurDefaut();
    eType = pcl->eGetTypeNQ();
    nTaille = pcl->nGetTaillePhysique();
    pcl->GetIntegerAndDecimalPart(nullptr, pnEntier, pnDecimal);
    const wchar_t* psz = pcl->pszGetUnicodeLocale(nullptr);
    sLocale = CXYString<wchar_t>(psz ? psz : L"");
    // Each description is written only for its own type, 42 or 43, so eType has to be set first.
    // For other types the caller's pointers stay untouched and should be initialised beforehand.
    if (eType == 42 && ppiEnumeration) *ppiEnumeration = pcl->vpiGetDescriptionEnumeration(nullptr);
    if (eType == 43 && ppiCombinaison) *ppiCombinaison = pcl->vpiGetDescriptionCombinaison(nullptr);
}
