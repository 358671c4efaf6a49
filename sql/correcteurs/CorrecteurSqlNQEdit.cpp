/*
 * Answers the SQL checker's questions about tables and columns from the project's analysis: does a
 * name exist, which table holds a column, what type, size and key it has. Names are tried against
 * the analysis files, against the sub-queries of the request, and against the built-in one-column
 * table DUAL. The direct lookups fetch a file description and release it before they return. The
 * column-by-number methods instead read a session: bGetDescriptionTable must succeed first, and
 * FinDescriptionTable or the destructor gives back what it holds. Refusals go through the shared
 * error object with a number and a position.
 */
#include "sql/correcteurs/CorrecteurSqlNQEdit.h"

#include <cwchar>

#include "base/abi/IAnalyse.h"
#include "base/abi/INQUtil.h"
#include "base/strings/TStringArray.h"
#include "base/values/Any.h"
#include "sql/correcteurs/CorrecteurExpression.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/Colonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

namespace {

// Copies a name into a caller's buffer of 257 characters.
void CopieNom(wchar_t* pszDestination, const wchar_t* pszSource) {
    // Output names are optional: a null destination is skipped.
    if (!pszDestination) return;
    // wcsncpy pads with zeros up to 256 characters, so the whole buffer is written even for a
    // short name. The destination must really have room for 257.
    std::wcsncpy(pszDestination, pszSource ? pszSource : L"", 256);
    // wcsncpy adds no terminator when the source has 256 characters or more; the name is then cut
    // at 256.
    pszDestination[256] = 0;
}

// A file description given back on every way out.
struct SFichier {
    // Owns one reference, hence no copy: a second holder would release it twice. Items obtained
    // from the file are used only while this object lives, and they are not released themselves.
    IFichierGenerique* pi;
    explicit SFichier(IFichierGenerique* p) : pi(p) {}
    SFichier(const SFichier&) = delete;
    SFichier& operator=(const SFichier&) = delete;
    ~SFichier() {
        if (pi) pi->vdwRelease();
    }
    // Accepts a missing file or a null name, so callers need to test only the item.
    IRubriqueGenerique* piRubrique(const wchar_t* pszNom) const {
        return pi && pszNom ? pi->vpiGetRubriqueParNom(pszNom) : nullptr;
    }
};

}  // namespace

// The analysis is kept as a plain pointer, without taking a reference, so it must outlive the
// checker. Each constructor sets one of the two analysis pointers and leaves the other null, which
// is how the methods tell the two modes apart.
CCorrecteurSqlNQEdit::CCorrecteurSqlNQEdit(CSqlErreur* pclErreur, IAnalyse* piAnalyse)
    : CCorrecteurSqlNQ(pclErreur), m_piAnalyse(piAnalyse) {
    m_nType = 2;
}

CCorrecteurSqlNQEdit::CCorrecteurSqlNQEdit(CSqlErreur* pclErreur, IGlobalAnalyse* piAnalyseGlobale)
    : CCorrecteurSqlNQ(pclErreur), m_piAnalyseGlobale(piAnalyseGlobale) {
    m_nType = 2;
}

// Gives back a description session the caller left open.
CCorrecteurSqlNQEdit::~CCorrecteurSqlNQEdit() { FinDescriptionTable(); }

IFichierGenerique* CCorrecteurSqlNQEdit::__piGetFichier(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    if (m_piAnalyseGlobale) return m_piAnalyseGlobale->vpiGetFichier(pszNom);
    return m_piAnalyse ? m_piAnalyse->vpiGetFichier(pszNom) : nullptr;
}

// DUAL is considered only when the analysis has no file of that name, so a real file called DUAL
// hides the built-in one and its "dummy" column.
bool CCorrecteurSqlNQEdit::__bAppartientColonne(const wchar_t* pszColonne, const wchar_t* pszTable) {
    SFichier f(__piGetFichier(pszTable));
    if (!f.pi) return bEgal(pszTable, L"DUAL") && bEgal(pszColonne, L"dummy");
    return f.piRubrique(pszColonne) != nullptr;
}

int CCorrecteurSqlNQEdit::eExisteTable(const wchar_t* pszTable, ICommandeForOp* piRequete, tagRECT stPosition) {
    bool bExiste = false;
    if (pszTable && *pszTable) {
        if (m_piAnalyseGlobale)
            bExiste = m_piAnalyseGlobale->vbFichierExiste(pszTable);
        else if (m_piAnalyse)
            bExiste = m_piAnalyse->vbFichierExiste(pszTable);
    }
    // A name unknown to the analysis is still accepted when it is a sub-query of the request or
    // DUAL. Only after all three fail is error 9 raised.
    if (bExiste || _bSRExisteSousRequete(pszTable, piRequete) || bEgal(pszTable, L"DUAL")) return eTROUVE;
    m_pclErreur->SetInfoTable(pszTable);
    return s_eResultat(m_pclErreur->bLeveErreur(9, stPosition, pszTable));
}

int CCorrecteurSqlNQEdit::eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp* piRequete,
                                             tagRECT stPositionTable, tagRECT stPositionColonne, int bAlias) {
    const wchar_t* pszTable = pclFrom->pszNom();
    if (__bAppartientColonne(pszColonne, pszTable)) return eTROUVE;
    // With bAlias the name may be an alias given in the request; it is translated to the real
    // column name and looked up again in the same table.
    if (bAlias) {
        const wchar_t* pszNom = piRequete->vpszGetNomFromAlias(pszColonne, pszTable);
        if (pszNom && *pszNom && __bAppartientColonne(pszNom, pszTable)) return eTROUVE;
    }
    if (_bSRAppartientColonneSousRequete(pszColonne, pszTable, piRequete)) return eTROUVE;
    // Tells an unknown table from an unknown column: eExisteTable raises error 9 itself when the
    // table is missing, and error 10 is raised only for a table that does exist. Without this step
    // a misspelt table would be reported as a bad column.
    const int e = eExisteTable(pszTable, piRequete, stPositionTable);
    if (e != eTROUVE) return e;
    m_pclErreur->SetInfoColonne(pszTable, pszColonne);
    return s_eResultat(m_pclErreur->bLeveErreur(10, stPositionColonne, pszColonne, pszTable));
}

int CCorrecteurSqlNQEdit::nGetDimension(const wchar_t* pszTable, const wchar_t* pszColonne, ICommandeForOp*) {
    SFichier f(__piGetFichier(pszTable));
    IRubriqueGenerique* pi = f.piRubrique(pszColonne);
    // An unknown table or column counts as dimension 1, a plain item.
    return pi ? static_cast<int16_t>(pi->vnGetDimension()) : 1;
}

// The kind and the attribute bits are combined with OR. A primary key with attributes 0x9 gives
// 0xC000 + 0x80 + 0x400 = 0xC480; a unique key with attributes 0 gives 0x4000 + 0x800 = 0x4800.
uint16_t CCorrecteurSqlNQEdit::s_wTypeCle(int nGenreCle, uint32_t dwAttributs) {
    uint16_t w = 0;
    switch (nGenreCle) {
        case IRubriqueGenerique::CLE_UNIQUE: w = 0x4000; break;
        case IRubriqueGenerique::CLE_DOUBLONS: w = 0x2000; break;
        case IRubriqueGenerique::CLE_PRIMAIRE: w = 0xC000; break;
        default: break;
    }
    if (dwAttributs & 0x1) w |= 0x80;
    if (dwAttributs & 0x2) w |= 0x40;
    if (dwAttributs & 0x4) w |= 0x20;
    w |= (dwAttributs & 0x8) ? 0x400 : 0x800;
    return w;
}

uint16_t CCorrecteurSqlNQEdit::wGetKeyType(const wchar_t* pszTable, const wchar_t* pszColonne) {
    SFichier f(__piGetFichier(pszTable));
    IRubriqueGenerique* pi = f.piRubrique(pszColonne);
    // Items without a key must be stopped here, because s_wTypeCle sets 0x400 or 0x800 whatever
    // the kind and so does not return 0 for them.
    if (!pi || pi->vnGetGenreCle() == IRubriqueGenerique::CLE_AUCUNE || pi->vbIndisponible()) return 0;
    return s_wTypeCle(pi->vnGetGenreCle(), pi->vdwGetAttributs());
}

bool CCorrecteurSqlNQEdit::vbEstZombi(const wchar_t* pszTable, const wchar_t* pszColonne) {
    SFichier f(__piGetFichier(pszTable));
    if (!f.pi) return false;
    // An obsolete file makes the answer true for any column name, even one the file does not have.
    if (f.pi->vbObsolete()) return true;
    IRubriqueGenerique* pi = f.piRubrique(pszColonne);
    return pi && pi->vbObsolete();
}

// ---- The table of an unqualified column ----

int CCorrecteurSqlNQEdit::eRetrouveTable(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) {
    const int nSelect = piRequete->vnGetNbColonneSELECT();
    for (int i = 0; i < nSelect; ++i) {
        // The SELECT list is searched before the tables, and the first entry whose name matches
        // decides the result.
        if (!bEgal(piRequete->vpszGetNomAlias(i), clColonne.pszGetNom())) continue;
        CInfoSelect* pcl = piRequete->vpclGetInfoSelect(i);
        // An entry that is a plain column already knows its file, which is passed on to the
        // caller's column.
        if (pcl && pcl->eGetGenre() == CInfoSelect::eCOLONNE) clColonne.SetNomTable(pcl->pszGetNomFichier());
        if (piRequete->vbIsAliasColonne(i)) {
            if (*clColonne.pszGetTable()) return eTROUVE;
            return _eTableUniqueDeColonne(clColonne, piRequete, bUsing);
        }
        // The name belongs to a computed entry, as total in "SELECT a+b AS total". A table that
        // really has a column total wins and gives eTROUVE; otherwise the answer is eALIAS_SELECT.
        return _eTableUniqueDeColonne(clColonne, piRequete, 0) != eTROUVE ? eALIAS_SELECT : eTROUVE;
    }
    return _eTableUniqueDeColonne(clColonne, piRequete, bUsing);
}

bool CCorrecteurSqlNQEdit::_bTableTientColonne(CInfoFrom* pclFrom, const wchar_t* pszColonne,
                                               ICommandeForOp* piRequete) {
    // For an INSERT only the analysis files, and DUAL, can hold the column; sub-queries are
    // ignored.
    const bool bInsert = piRequete->eGetType() == eREQUETE_INSERT;
    if (pclFrom->bEstSousRequete())
        return !bInsert && _bAppartientColonneSousRequete(pszColonne, pclFrom->pclGetSousRequete());
    return __bAppartientColonne(pszColonne, pclFrom->pszNom()) ||
           (!bInsert && _bSRAppartientColonneSousRequete(pszColonne, pclFrom->pszNom(), piRequete));
}

// ---- Full-text indexes ----

bool CCorrecteurSqlNQEdit::bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszIndex,
                                                  tagRECT stPosition, wchar_t* pszTable, wchar_t* pszIndexSortie) {
    int nTrouves = 0;
    for (int i = 0; i < piRequete->vnGetNbTable(); ++i) {
        CInfoFrom* pclFrom = piRequete->vpclGetTable(i);
        if (pclFrom->bEstSousRequete()) continue;
        SFichier f(__piGetFichier(pclFrom->pszNom()));
        if (!f.pi) continue;
        IRubriqueGenerique* piIndex = f.pi->vpiGetIndexTexte(pszIndex);
        if (!piIndex || piIndex->vbIndisponible()) continue;
        // The index name must be unique among the request's tables. A second match raises error
        // 17, but the buffers already hold the first one, so they mean something only when the
        // result is true. No match returns false without an error.
        if (++nTrouves > 1) {
            m_pclErreur->bLeveErreur(17, stPosition, pszIndex);
            return false;
        }
        CopieNom(pszTable, pclFrom->pszNom());
        CopieNom(pszIndexSortie, piIndex->vpszGetNom());
    }
    return nTrouves == 1;
}

bool CCorrecteurSqlNQEdit::bRetrouveIndexFullText(ICommandeForOp*, const wchar_t* pszTable,
                                                  CTStringArray* pclRubriques, tagRECT stPosition,
                                                  wchar_t* pszIndexSortie) {
    SFichier f(__piGetFichier(pszTable));
    if (!f.pi) return false;
    // The items as identifiers of the file.
    const int nRubriques = pclRubriques ? pclRubriques->nGetNbElement() : 0;
    std::vector<int> tabId;
    CXYString<wchar_t> sNoms;
    for (int i = 0; i < nRubriques; ++i) {
        const CTString* ps = (*pclRubriques)[i];
        const wchar_t* psz = ps ? ps->pszGet() : L"";
        tabId.push_back(f.pi->vnGetIdRubrique(psz));
        if (i) sNoms.nConcat(L",");
        sNoms.nConcat(psz);
    }
    IRubriqueGenerique* piTrouve = nullptr;
    for (int k = 0; k < f.pi->vnGetNbCle(); ++k) {
        IRubriqueGenerique* piCle = f.pi->vpiGetCle(k);
        // Only a full-text key with exactly as many components as the requested list can match.
        if (!piCle || !piCle->vbIndexTexte() || piCle->vnGetNbComposante() != nRubriques) continue;
        bool bTous = true;
        for (int c = 0; c < nRubriques && bTous; ++c) {
            const int nId = piCle->vnGetComposante(c);
            bool b = false;
            // The order of the columns does not matter: a request for A,B matches a key made of
            // B,A, since each component is looked for in the whole list. A negative identifier
            // never matches.
            for (int id : tabId) b = b || (id >= 0 && id == nId);
            bTous = b;
        }
        if (!bTous) continue;
        // Two keys over the same columns leave the choice open, so the search goes on after a
        // match to detect this and raise error 72.
        if (piTrouve) {
            m_pclErreur->bLeveErreur(72, stPosition);
            return false;
        }
        piTrouve = piCle;
    }
    if (!piTrouve) {
        // The names joined with commas, such as "A,B", serve only for this message.
        m_pclErreur->bLeveErreur(87, stPosition, pszTable, sNoms.pszGet());
        return false;
    }
    CopieNom(pszIndexSortie, piTrouve->vpszGetNom());
    return true;
}

// ---- The description session ----

bool CCorrecteurSqlNQEdit::bGetDescriptionTable(const wchar_t* pszNom, CCommandeSqlRub* pclRequete) {
    if (m_piFichierCourant) {
        // Asking again for the file already open keeps the session as it is; another name closes
        // it first.
        if (pszNom && *pszNom && bEgal(pszNom, m_piFichierCourant->vpszGetNom())) return true;
        FinDescriptionTable();
    }
    m_nDual = 0;
    // A file of the analysis takes precedence over a sub-query of the same name, and both over
    // DUAL.
    m_piFichierCourant = __piGetFichier(pszNom);
    if (m_piFichierCourant) return true;
    if (CCommandeSqlRub* pcl = pclSRGetSousRequete(pszNom, pclRequete)) {
        if (m_pclSousRequeteCourante) m_pclSousRequeteCourante->dwRelease();
        // The session holds its own reference on the sub-query, given back by FinDescriptionTable.
        pcl->AddRef();
        m_pclSousRequeteCourante = pcl;
        return true;
    }
    if (bEgal(pszNom, L"DUAL")) {
        m_nDual = 1;
        return true;
    }
    return false;
}

// May be called with no session open or twice in a row, since each pointer is tested and then
// cleared.
void CCorrecteurSqlNQEdit::FinDescriptionTable() {
    if (m_piFichierCourant) m_piFichierCourant->vdwRelease();
    m_piFichierCourant = nullptr;
    if (m_pclSousRequeteCourante) m_pclSousRequeteCourante->dwRelease();
    m_pclSousRequeteCourante = nullptr;
    m_nDual = 0;
}

// Null for DUAL and sub-queries, so bEstCleComposee and bInsertDoitAvoirUneValeur answer false for
// them.
IRubriqueGenerique* CCorrecteurSqlNQEdit::_piRubriqueCourante(int i) {
    return m_piFichierCourant ? m_piFichierCourant->vpiGetRubrique(i) : nullptr;
}

// Tests the sources in the same order as GetNomColonne, so that the count and the names describe
// the same one.
int CCorrecteurSqlNQEdit::nGetNbColonne() {
    if (m_piFichierCourant) return static_cast<int16_t>(m_piFichierCourant->vnGetNbRubrique());
    if (m_nDual) return 1;
    if (m_pclSousRequeteCourante) return m_pclSousRequeteCourante->vnGetNbColonneSELECT();
    return 0;
}

void CCorrecteurSqlNQEdit::GetNomColonne(int i, wchar_t* pszNom) {
    if (!pszNom) return;
    if (m_piFichierCourant) {
        IRubriqueGenerique* pi = _piRubriqueCourante(i);
        CopieNom(pszNom, pi ? pi->vpszGetNom() : L"");
    } else if (m_nDual) {
        CopieNom(pszNom, L"dummy");
    } else if (m_pclSousRequeteCourante) {
        const wchar_t* psz = m_pclSousRequeteCourante->pszGetNomSelect(i);
        // A sub-query column without a name is shown as "dummy".
        CopieNom(pszNom, psz && *psz ? psz : L"dummy");
    } else {
        *pszNom = 0;
    }
}

bool CCorrecteurSqlNQEdit::bEstCleComposee(int i) {
    IRubriqueGenerique* pi = _piRubriqueCourante(i);
    return pi && pi->vbCleComposee();
}

bool CCorrecteurSqlNQEdit::bInsertDoitAvoirUneValeur(int i) {
    IRubriqueGenerique* pi = _piRubriqueCourante(i);
    if (!pi) return false;
    const int nObligatoire = pi->vnGetObligatoire();
    const int nType = pi->vnGetType();
    // A mandatory value of 1 or 3 demands a value, except for types 24 and 38: 3 with type 2 gives
    // true, 1 with type 24 gives false.
    return (nObligatoire == 1 || nObligatoire == 3) && nType != 24 && nType != 38;
}

bool CCorrecteurSqlNQEdit::vbGetInfo(const wchar_t* pszTable, const CTableauView*, const wchar_t* pszColonne,
                                     ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier,
                                     int* pnDecimal, CXYString<wchar_t>& sLocale, CAny* pclDefaut,
                                     IEnumerationVM** ppiEnumeration, ICombinaisonVM** ppiCombinaison,
                                     int bEcriture, tagRECT stPosition) {
    // The outputs are cleared first because an unknown table or column still returns true, with
    // type 0 and size 0. In the code below, false comes only from a refused write.
    eType = 0;
    nTaille = 0;
    if (pnEntier) *pnEntier = 0;
    if (pnDecimal) *pnDecimal = 0;
    SFichier f(__piGetFichier(pszTable));
    if (f.pi) {
        IRubriqueGenerique* pi = f.piRubrique(pszColonne);
        if (!pi) return true;
        eType = pi->vnGetType();
        // Enumerations and combinations can be fetched only from the global analysis; otherwise
        // the caller's pointers are left untouched.
        if (m_piAnalyseGlobale && !pi->vbIndisponible()) {
            if (eType == 42 && ppiEnumeration)
                *ppiEnumeration = m_piAnalyseGlobale->vpiGetEnumeration(pszTable, pszColonne);
            if (eType == 43 && ppiCombinaison)
                *ppiCombinaison = m_piAnalyseGlobale->vpiGetCombinaison(pszTable, pszColonne);
        }
        nTaille = nTaillePhysiqueRubrique(pi, eType, pnEntier, pnDecimal);
        // The write check applies only to columns of a file, and runs once type and size are
        // filled in.
        if (bEcriture && !_bCheckWritable(pi->vbCleComposee() ? 1 : 0, pi->vbLectureSeule() ? 1 : 0,
                                          pi->vbEcritureInterdite(-1) ? 1 : 0, pszTable, pszColonne, stPosition))
            return false;
        return true;
    }
    // A sub-query named DUAL takes precedence over the built-in table, whose type is given without
    // looking at the column name.
    if (bEgal(pszTable, L"DUAL") && !_bSRExisteSousRequete(pszTable, piRequete)) {
        eType = 2;
        return true;
    }
    CCommandeSqlRub* pclSous = pclSRGetSousRequete(pszTable, piRequete);
    if (!pclSous) return true;
    CInfoSelect* pcl = pclSous->pclGetColonneSELECT(pszColonne, nullptr);
    if (!pcl) return true;
    s_InfoColonneSousRequete(pcl, eType, nTaille, pnEntier, pnDecimal, sLocale, pclDefaut, ppiEnumeration,
                             ppiCombinaison);
    return true;
}
