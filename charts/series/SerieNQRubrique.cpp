#include "charts/series/SerieNQRubrique.h"

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/IQueryExecution.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"

namespace {

// The engine's option words of a walk in key order.
constexpr uint64_t nOPTION_PREMIER = 0x4000;
constexpr uint64_t nOPTION_SUIVANT = 128;
constexpr int nOPTION_RETOUR = 8;
constexpr int nPROPRIETE_CLE_DEFAUT = 98;

bool bSansTexteNQ(const wchar_t* psz) { return !psz || !*psz; }

// The kinds of a data source the engine answers by name.
constexpr int nGENRE_FICHIER = 0;
constexpr int nGENRE_REQUETE = 8;
constexpr int nGENRE_SANS_VERIFICATION = 9;

// The description with which the engine prepares a query read by a series:
// the query's name and the browse key; it lives for the one call.
class CQueryExecution final : public IQueryExecution {
public:
    CQueryExecution(const wchar_t* pszRequete, const wchar_t* pszCle)
        : m_pszRequete(pszRequete), m_pszCle(pszCle ? pszCle : L"") {}
    int nGetVersion() const override { return 1; }
    int nGetCompatSince() const override { return 1; }
    int nGetDllNum_OBSOLETE() const override { return 6; }
    const wchar_t* pszGetTableName() const override { return m_pszRequete; }
    bool bReinitExistingTable() const override { return false; }
    uint32_t dwGetFlags() const override { return 0; }
    const wchar_t* pszGetParseItem() const override { return m_pszCle; }
    int nGetParseFlags() const override { return PARSE_FLAGS_SERIE; }
    IDescriptionRequeteKL* vpiGetDescriptionRequeteKL() const override { return nullptr; }

private:
    const wchar_t* m_pszRequete;
    const wchar_t* m_pszCle;
};

// The context attached to the chart's virtual machine for the time of a walk
// or a check (no window: the chart's own window is not known here), detached
// when it goes.
class CAttache {
public:
    CAttache(INQContextExtended* piContexte, IVM* piVM) : m_piContexte(piContexte), m_piVM(piVM) {
        m_bAttache = m_piContexte && m_piVM && m_piContexte->vbHDebutParcoursVM(m_piVM, nullptr);
    }
    ~CAttache() {
        if (m_bAttache) m_piContexte->vbHFinParcoursVM(m_piVM, nullptr);
    }
    CAttache(const CAttache&) = delete;
    CAttache& operator=(const CAttache&) = delete;

private:
    INQContextExtended* m_piContexte;
    IVM* m_piVM;
    bool m_bAttache = false;
};

}  // namespace

CSerieParcours* CSerieNQRubrique::vpclClone(CSerie* pclNouveau, const CSerie*) const {
    auto* p = new CSerieNQRubrique(pclNouveau);
    p->m_sFichier = m_sFichier;
    p->m_sRubrique = m_sRubrique;
    p->m_sCle = m_sCle;
    _CopieDrapeaux(*p);
    return p;
}

bool CSerieNQRubrique::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (!CSerieParcours::_vInit(pstSource, pnResultat)) return false;
    int nResultat = GRF_PAS_D_ERREUR;
    int* pn = pnResultat ? pnResultat : &nResultat;
    if (pstSource->bModeEdition) {
        if (bSansTexteNQ(pstSource->pszParam1)) return false;
        vSetSource(pstSource->pszParam1, pstSource->pszParam2, pstSource->pszParam3);
        return true;
    }
    Graphe* pclGraphe = pstSource->pclGraphe;
    INQContextExtended* piContexte = pclGraphe ? pclGraphe->piGetContexteNQ() : nullptr;
    if (!piContexte) {
        vSetSource(pstSource->pszParam1, pstSource->pszParam2, pstSource->pszParam3);
        *pn = GRFERR_SOURCE_SANS_VM;
        return false;
    }
    CAttache attache(piContexte, pclGraphe->piGetVM());
    pclGraphe->SetMessageMoteur(nullptr);
    if (bSansTexteNQ(pstSource->pszParam1)) {
        *pn = GRFERR_FICHIER_SOURCE;
        return false;
    }
    if (bSansTexteNQ(pstSource->pszParam2)) {
        *pn = GRFERR_RUBRIQUE_SOURCE;
        return false;
    }
    // A query is prepared first; one the engine declines (without an error)
    // is taken with its names unchecked, as a source accepted without
    // checks is. One the engine refuses with an error (an unknown name, a
    // text the SQL module refuses) is no source: 60017, the engine's error
    // left as its last for the caller to name.
    switch (piContexte->vnHTypeFichier(pstSource->pszParam1)) {
        case nGENRE_FICHIER: break;
        case nGENRE_REQUETE: {
            const CQueryExecution clExecution(pstSource->pszParam1, pstSource->pszParam3);
            if (piContexte->vbHPrepareSource(&clExecution)) break;
            if (piContexte->vnGetLastErrorCode() != 0) {
                const CXError* pclErreur = piContexte->vpclGetLastError();
                pclGraphe->SetMessageMoteur(pclErreur ? pclErreur->pszGetUserMessage() : nullptr);
                *pn = GRFERR_FICHIER_SOURCE;
                return false;
            }
            [[fallthrough]];
        }
        case nGENRE_SANS_VERIFICATION:
            vSetSource(pstSource->pszParam1, pstSource->pszParam2, pstSource->pszParam3);
            return true;
        default: *pn = GRFERR_FICHIER_SOURCE; return false;
    }
    // The file must be a data file the engine describes, the item one of its
    // items; a browse key that is none of them is dropped.
    INQDataSourceDescription* piDescription = piContexte->vpiGetDescriptionFichier(pstSource->pszParam1);
    if (!piDescription) {
        *pn = GRFERR_FICHIER_SOURCE;
        return false;
    }
    const bool bRubrique = piDescription->vnGetRubrique(pstSource->pszParam2) >= 0;
    const bool bCle = !bSansTexteNQ(pstSource->pszParam3) && piDescription->vnGetRubrique(pstSource->pszParam3) >= 0;
    piDescription->vRelease();
    if (!bRubrique) {
        *pn = GRFERR_RUBRIQUE_SOURCE;
        return false;
    }
    vSetSource(pstSource->pszParam1, pstSource->pszParam2, bCle ? pstSource->pszParam3 : L"");
    return true;
}

CTString CSerieNQRubrique::s_sCleParcours(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                          const wchar_t* pszCle) {
    CTString s;
    if (!bSansTexteNQ(pszCle)) {
        s.Set(pszCle);
        return s;
    }
    CAny clCle;
    CXYString<wchar_t> sTexte;
    if (piContexte->vbHGetPropriete(&clCle, pszFichier, -1, nPROPRIETE_CLE_DEFAUT) &&
        clCle.__nFillString(sTexte, nullptr) == 0)
        s.Set(sTexte.pszGet());
    return s;
}

bool CSerieNQRubrique::s_bParcourtFichier(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                          const wchar_t* pszCle, const std::function<bool()>& pfn, bool* pbBorne) {
    int64_t nPosition = -1;
    const bool bSauve = piContexte->vbHSauvePosition(&nPosition, pszFichier);
    bool bResultat = true;
    int64_t nLus = 0;
    for (bool b = piContexte->vbHLitPremier(pszFichier, pszCle, nOPTION_PREMIER); b;
         b = piContexte->vbHLitSuivant(pszFichier, pszCle, nOPTION_SUIVANT)) {
        int bDehors = 1;
        if (!piContexte->vbHEnDehors(&bDehors, pszFichier) || bDehors) break;
        // One value per record, at most the slot bound of them.
        if (nLus >= kvgrf::nBorneSlots()) {
            if (pbBorne) *pbBorne = true;
            bResultat = false;
            break;
        }
        ++nLus;
        if (!pfn()) {
            bResultat = false;
            break;
        }
    }
    if (bSauve) piContexte->vbHRetourPosition(pszFichier, nPosition, nOPTION_RETOUR);
    return bResultat;
}

bool CSerieNQRubrique::s_bAjouteValeurEnreg(INQContextExtended* piContexte, INQValeurRubrique* piRubrique,
                                            CSerie* pclSerie, const STInfoMasqueLangueGRF& stMasques) {
    CAny clValeur;
    if (!piRubrique->vbGetValeur(&clValeur)) return true;
    int bNull = 0;
    if (!piContexte->vbHRubriqueNull(&bNull, piRubrique, -1)) bNull = 0;
    if (clValeur.bIsNull() || clValeur.bIsNullBD()) bNull = 1;
    unsigned short wType = static_cast<unsigned short>(clValeur.wGetType() & ANY_MASQUE_SANS_FLAG);
    if (!CData::s_ConvertDateTimeDataIfNeeded(piRubrique->vnGetType(), clValeur, wType)) bNull = 1;
    // One slot per record: a value series keeps a record without a value
    // as a slot without value, so the records after it keep their places.
    pclSerie->vbAddValeur(&clValeur, bNull ? 1 : 0, wType, stMasques);
    return true;
}

bool CSerieNQRubrique::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    if (!CSerieParcours::_vbMAJValeurs(pclGraphe, nSerie)) return false;
    INQContextExtended* piContexte = pclGraphe->piGetContexteNQ();
    if (!piContexte) return true;
    CAttache attache(piContexte, pclGraphe->piGetVM());
    const wchar_t* pszFichier = m_sFichier.pszGet();
    INQValeurRubrique* piRubrique = piContexte->vpiGetValeurRubrique(pszFichier, m_sRubrique.pszGet());
    if (!piRubrique) return false;
    const CTString sCle = s_sCleParcours(piContexte, pszFichier, m_sCle.pszGet());
    const STInfoMasqueLangueGRF stMasques = _s_stMasquesApplication(pclGraphe);
    CSerie* pclSerie = m_pclProprietaire;
    bool bBorne = false;
    const bool b = s_bParcourtFichier(
        piContexte, pszFichier, sCle.pszGet(),
        [&] { return s_bAjouteValeurEnreg(piContexte, piRubrique, pclSerie, stMasques); }, &bBorne);
    if (bBorne) _ArreteABorne();
    piRubrique->vRelease();
    return b;
}
