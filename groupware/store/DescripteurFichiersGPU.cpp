/*
 * Feeds the static tables of FichiersGPU to the database engine, one description object at a time.
 * Each file description is obtained from the shop, named, given its items, completed with the
 * AS/400 information when that provider is in use, and only then declared to the context; the
 * links follow, because they name the files. Public settings such as m_bUS and
 * m_bAncienneStructure are read during the description, so the owner sets them first. The first
 * refusal stops the work, and its cause is left in the shared error object.
 */
#include "groupware/store/DescripteurFichiersGPU.h"

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQLinkDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "groupware/entry/ModuleGPU.h"

namespace {

constexpr int nCOMPOSANTE_MOTEUR = 7;

// The default branch answers for GPU_CLE_AUCUNE; _bDecritRubrique does not call this for an item
// without a key.
int nTypeCle(eCleGPU e) {
    switch (e) {
        case GPU_CLE_UNIQUE: return INQItemDescription::TYPE_CLE_UNIQUE;
        case GPU_CLE_DOUBLON: return INQItemDescription::TYPE_CLE_DOUBLONS;
        case GPU_CLE_IDENTIFIANT: return INQItemDescription::TYPE_CLE_IDENTIFIANT;
        default: return INQItemDescription::TYPE_CLE_AUCUNE;
    }
}

}  // namespace

// The result is false on every path, so callers can write "return b || _bEchec(...)". bAjout is
// true only when a call on the context itself failed: a refused setter of a description object
// must not be reported with an error that an earlier operation left in the context.
bool CDescripteurFichiersGPU::_bEchec(INQContextExtended* piContexte, bool bAjout, const wchar_t* pszEtape,
                                      const wchar_t* pszNom) {
    CXError* pclMoteur = bAjout && piContexte ? piContexte->vpclGetLastError() : nullptr;
    if (!m_pclErreur) return false;
    if (pclMoteur) {
        m_pclErreur->Copy(pclMoteur);
    } else if (bAjout && piContexte && piContexte->vnGetLastErrorCode() != 0) {
        // A context that keeps no error object still gives its code.
        m_pclErreur->SetUserErrorCode(static_cast<unsigned>(piContexte->vnGetLastErrorCode()));
        m_pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    } else {
        // The text names the step and the object, for instance "rubrique Login" or "liaison"
        // followed by the link's name.
        std::wstring s = L"Description des fichiers du groupware refusée : ";
        s += pszEtape;
        s += L" ";
        s += pszNom ? pszNom : L"";
        m_pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
        m_pclErreur->AddDebugMessageNoFormat(s.c_str());
    }
    return false;
}

// A shop that answered nothing and left no error: the missing service is named.
static void NoteServiceAbsent(CXError* pclErreur, const wchar_t* pszService) {
    // An error already set by the shop is kept, since it tells more than the name of the service.
    if (!pclErreur || pclErreur->bEstErreur()) return;
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->AddDebugMessageNoFormat((std::wstring(L"Service du moteur absent : ") + pszService).c_str());
}

INQDataSourceDescription* CDescripteurFichiersGPU::__piGetNewDescFile() {
    if (!m_piLibShop) return NoteServiceAbsent(m_pclErreur, L"NQDataSourceDescription"), nullptr;
    auto* p = static_cast<INQDataSourceDescription*>(m_piLibShop->pQueryInterface(
        74, nCOMPOSANTE_MOTEUR, 0x130001, 1, L"NQDataSourceDescription", 2, m_pclErreur));
    // The reference taken here belongs to the caller, which releases it once on every path, failed
    // or not.
    if (p) p->vAddRef();
    else NoteServiceAbsent(m_pclErreur, L"NQDataSourceDescription");
    return p;
}

INQItemDescription* CDescripteurFichiersGPU::__piGetNewDescItem() {
    if (!m_piLibShop) return NoteServiceAbsent(m_pclErreur, L"NQItemDescription"), nullptr;
    auto* p = static_cast<INQItemDescription*>(
        m_piLibShop->pQueryInterface(75, nCOMPOSANTE_MOTEUR, 0x1B0001, 1, L"NQItemDescription", 2, m_pclErreur));
    // Item descriptions have their own pair, vAddRefDescription and vReleaseDescription; the file
    // and link descriptions use vAddRef and vRelease.
    if (p) p->vAddRefDescription();
    else NoteServiceAbsent(m_pclErreur, L"NQItemDescription");
    return p;
}

INQLinkDescription* CDescripteurFichiersGPU::__piGetNewDescLink() {
    if (!m_piLibShop) return NoteServiceAbsent(m_pclErreur, L"NQLinkDescription"), nullptr;
    auto* p = static_cast<INQLinkDescription*>(
        m_piLibShop->pQueryInterface(77, nCOMPOSANTE_MOTEUR, 0x20001, 1, L"NQLinkDescription", 2, m_pclErreur));
    if (p) p->vAddRef();
    else NoteServiceAbsent(m_pclErreur, L"NQLinkDescription");
    return p;
}

const wchar_t* CDescripteurFichiersGPU::__pszGetInfoEtendueAS400(const wchar_t* pszFormat) {
    // The returned pointer is into m_sInfoFichier, which the next call overwrites, so it is to be
    // used at once, as bDecritFichier does.
    m_sInfoFichier = GPU_sInfoEtendueFichier(pszFormat, m_sBase.c_str());
    return m_sInfoFichier.c_str();
}

bool CDescripteurFichiersGPU::__bDecritAnalyse(INQContextExtended* piContexte) {
    if (!m_bEnUsage) return true;
    // Files come before links: a link refers to its two files by the logical names declared in the
    // first step. When a file is refused, no link is attempted.
    return __bDecritFichier(piContexte) && __bDecritLiaison(piContexte);
}

bool CDescripteurFichiersGPU::__bDecritFichier(INQContextExtended* piContexte) {
    if (!m_bEnUsage) return true;
    for (int e = 0; e < GPU_NB_FICHIER; ++e)
        if (!bDecritFichier(piContexte, static_cast<eFichierGPU>(e))) return false;
    return true;
}

// Builds one item and adds it to a file description not yet declared. Each setter runs only if the
// previous ones succeeded, so b tells at the end whether the whole chain was accepted. The error
// is already filled when this returns false.
bool CDescripteurFichiersGPU::_bDecritRubrique(INQContextExtended* piContexte, INQDataSourceDescription* piFichier,
                                               const STRubriqueGPU& r, eFichierGPU e) {
    INQItemDescription* pi = __piGetNewDescItem();
    if (!pi) return false;
    const wchar_t* pszNom = r.pszNom(m_bUS);
    // The older key applies to the user-configurations file alone. There "Login_Configuration"
    // becomes unique instead of accepting duplicates, which lets the engine open a file not yet
    // converted.
    const eCleGPU eCle =
        m_bAncienneStructure && e == GPU_FIC_UTILISATEURCONFIGURATION ? r.eCleAncienne : r.eCle;
    bool b = pi->vbSetNomRubrique(pszNom);
    // A composite key gets a component list in place of a type, and only Unicode texts get a size.
    // "Login" is thus set with its type and 255, while "Login_Date" gets "Login+DateConnexion" in
    // the French set.
    if (b && r.nType != GPU_TYPE_COMPOSEE) b = pi->vbSetTypeRubrique(r.nType);
    if (b && r.nType == GPU_TYPE_TEXTE_UNICODE) b = pi->vbSetTailleRubrique(r.nTaille);
    if (b && r.nType == GPU_TYPE_COMPOSEE) b = pi->vbSetComposantesCle(r.pszComposantes(m_bUS));
    if (b && eCle != GPU_CLE_AUCUNE) b = pi->vbSetTypeCle(nTypeCle(eCle));
    // A negative nDefaut means no default at all, which differs from a default of 0. "Superviseur"
    // (0) gets the byte 0, "MotPasseASaisir" (1) the byte 1, and "Nom" (-1) skips the call.
    if (b && r.nDefaut >= 0) {
        const unsigned char byDefaut = r.nDefaut ? 1 : 0;
        b = pi->vbSetValeurDefautOctets(&byDefaut, -1);
    }
    if (b && m_bAS400) b = pi->vbSetInfoEtendue(GPU_sInfoEtendueRubrique(r).c_str());
    if (!b) {
        pi->vReleaseDescription();
        return _bEchec(piContexte, false, L"rubrique", pszNom);
    }
    b = piContexte->vbHAjouteRubriqueDescription(piFichier, pi);
    // The local reference is dropped whether the add succeeded or not; pszNom comes from the
    // static tables, so it can still be used for the error.
    pi->vReleaseDescription();
    return b || _bEchec(piContexte, true, L"rubrique", pszNom);
}

bool CDescripteurFichiersGPU::bDecritFichier(INQContextExtended* piContexte, eFichierGPU e) {
    if (!m_bEnUsage) return true;
    if (!piContexte) return _bEchec(nullptr, false, L"fichier", L"(aucun contexte)");
    const STFichierGPU& f = GPU_stFichier(e);
    INQDataSourceDescription* pi = __piGetNewDescFile();
    if (!pi) return false;
    const wchar_t* pszNom = f.pszNom(m_bUS);
    // The logical and physical names are the same, taken from the naming set in force.
    bool b = pi->vbSetNomLogique(pszNom) && pi->vbSetNomPhysique(pszNom) &&
             pi->vbSetReglagesFichier(GPU_REGLAGES_FICHIER[0], GPU_REGLAGES_FICHIER[1], GPU_REGLAGES_FICHIER[2],
                                      GPU_REGLAGES_FICHIER[3]);
    if (!b) {
        pi->vRelease();
        return _bEchec(piContexte, false, L"fichier", pszNom);
    }
    for (int i = 0; i < f.nRubriques; ++i)
        if (!_bDecritRubrique(piContexte, pi, f.pstRubriques[i], e)) {
            // _bDecritRubrique has already recorded the cause, so only the file description
            // remains to be released.
            pi->vRelease();
            return false;
        }
    if (m_bAS400 && !pi->vbSetInfoEtendue(__pszGetInfoEtendueAS400(GPU_pszFormatInfoFichier(e, m_bUS)))) {
        pi->vRelease();
        return _bEchec(piContexte, false, L"fichier", pszNom);
    }
    // The declaration comes last, once the description holds all its items and its extended
    // information.
    b = piContexte->vbHDeclareDescriptionFichier(pi);
    pi->vRelease();
    return b || _bEchec(piContexte, true, L"fichier", pszNom);
}

// The file names depend on the naming set, but the item names do not: "Login", "Configuration" and
// "Element" are spelled alike in both sets.
bool CDescripteurFichiersGPU::_bDecritUneLiaison(INQContextExtended* piContexte, const STLiaisonGPU& l) {
    INQLinkDescription* pi = __piGetNewDescLink();
    if (!pi) return false;
    int tab[6];
    l.Reglages(tab);
    const wchar_t* pszNom = l.pszNom(m_bUS);
    // The settings go in the order of the link description's operations:
    // the first, the third, the second, then the fourth to the sixth.
    bool b = pi->vbSetNom(pszNom) && pi->vbSetFichierSource(GPU_stFichier(l.eSource).pszNom(m_bUS)) &&
             pi->vbSetFichierLie(GPU_stFichier(l.eLie).pszNom(m_bUS)) &&
             pi->vbSetRubriqueSource(l.pszRubriqueSource) && pi->vbSetRubriqueLiee(l.pszRubriqueLiee) &&
             pi->vbSetReglage1(tab[0]) && pi->vbSetReglage3(tab[2]) && pi->vbSetReglage2(tab[1]) &&
             pi->vbSetReglage4(tab[3]) && pi->vbSetReglage5(tab[4]) && pi->vbSetReglage6(tab[5]);
    if (!b) {
        pi->vRelease();
        return _bEchec(piContexte, false, L"liaison", pszNom);
    }
    b = piContexte->vbHAjouteLiaison(pi);
    pi->vRelease();
    return b || _bEchec(piContexte, true, L"liaison", pszNom);
}

bool CDescripteurFichiersGPU::__bDecritLiaison(INQContextExtended* piContexte) {
    if (!m_bEnUsage) return true;
    // The context is checked here because _bDecritUneLiaison uses it without a test of its own.
    if (!piContexte) return _bEchec(nullptr, false, L"liaison", L"(aucun contexte)");
    for (int i = 0; i < GPU_NB_LIAISON; ++i)
        if (!_bDecritUneLiaison(piContexte, GPU_stLiaison(i))) return false;
    return true;
}
