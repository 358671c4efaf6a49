#include "gui/lien/LienGeneralise.h"

#include <cwchar>

#include "base/abi/IObjGate.h"
#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {

// Comparison of binding texts: case and accents ignored.
constexpr unsigned kCOMPARAISON_LIEN = 3;
// The property a data link serves by default: the value.
constexpr EPropriete kPROPRIETE_VALEUR = 1;

// The host's option bit under which the binding's source text and the
// binding text are kept as one, and a ":" text is bound by the host itself.
bool bOptionSourceHote() { return (CInformationDLL::ms_dwOptions & 0x4) != 0; }

size_t nLongueur(const wchar_t* psz) { return psz ? std::wcslen(psz) : 0; }

// The language name of a property from this module's component descriptor;
// empty when the descriptor or the virtual machine gives none.
CTString sNomPropriete(EPropriete ePropriete) {
    const STKLComposante* pstDescripteur = nullptr;
    for (const STKLComposante* d = gpstListeComposante; d; d = d->pstSuivant) {
        if (d->nModule == OBJGATE_COMPOSANTE) {
            pstDescripteur = d;
            break;
        }
    }
    if (!pstDescripteur) return CTString();
    CXYString<wchar_t> sNom;
    CKLLibrary::_s_GetNomPropriete(sNom, ePropriete, pstDescripteur->pstProprietes, pstDescripteur->nNbPropriete);
    return CTString(sNom.pszGet());
}

CLienGeneralise::PFN_MEMOVERSBUFFER gpfnMemoVersBuffer = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// The value binding

IObjetBase* CCibleLienGeneralise::vpiGetObjetBase() {
    return m_pclProprietaire ? m_pclProprietaire->vpiGetObjetBase() : nullptr;
}

// ---------------------------------------------------------------------------
// Base

bool CLienGeneraliseBase::s_bEstNomRubMosa(const wchar_t* pszTexte) { return pszTexte && pszTexte[0] == L':'; }

bool CLienGeneraliseBase::bInitPourExec(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    if (s_bEstNomRubMosa(m_sTexte.pszGet())) return true;
    return _bInitPourExecNQ(pclChamp, pclErreur);
}

bool CLienGeneraliseBase::bInitPourEdition(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    if (s_bEstNomRubMosa(m_sTexte.pszGet()) || _bAvecFichierNQ()) return true;
    return _bInitPourExecNQ(pclChamp, pclErreur);
}

bool CLienGeneraliseBase::_bInitPourExecNQ(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    return m_clLienNQ.bSetLienAsText(m_sTexte.pszGet(), pclChamp, pclErreur);
}

bool CLienGeneraliseBase::_bEstLienMOSASurSource(const wchar_t* pszTexte, const wchar_t* pszSource, bool bEntier) {
    if (!pszSource || !*pszSource || !s_bEstNomRubMosa(pszTexte)) return false;
    // A source written with its own ":" is compared with the whole text.
    const wchar_t* pszReste = pszSource[0] == L':' ? pszTexte : pszTexte + 1;
    const size_t nSource = nLongueur(pszSource);
    const size_t nReste = nLongueur(pszReste);
    if (bEntier && nSource == nReste) return STR_nCompareW(pszReste, pszSource, kCOMPARAISON_LIEN) == 0;
    if (nSource >= nReste) return false;
    if (STR_nNCompare(pszReste, pszSource, static_cast<int>(nSource), kCOMPARAISON_LIEN) != 0) return false;
    return pszReste[nSource] == L'.' || pszReste[nSource] == L':';
}

bool CLienGeneraliseBase::_bEstLienNQSurFichier(const wchar_t* pszTexte, const wchar_t* pszFichier) const {
    if (s_bEstNomRubMosa(pszTexte)) return false;
    return m_clLienNQ.stGetPrimaire().m_sFichier.bEstEgalI(pszFichier ? pszFichier : L"");
}

void CLienGeneraliseBase::_SetRubriqueAffichageNQ(const wchar_t* pszFichier, CObjetAPCodeOBJ* pclChamp,
                                                  const wchar_t* pszRubrique) {
    const wchar_t* psz = pszRubrique ? pszRubrique : L"";
    if (!std::wcschr(psz, L'.') && pszFichier && *pszFichier) {
        CTString sTexte(pszFichier);
        sTexte.Add(L'.');
        sTexte.Add(psz);
        m_clLienNQ.bSetLienAsText(sTexte.pszGet(), pclChamp, nullptr);
    } else {
        m_clLienNQ.bSetLienAsText(psz, pclChamp, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Simple: the binding of a control

void CLienGeneraliseSimple::_RafraichitTexte() {
    // The source text is the authority once it is known; a link whose text
    // was given without it (bSetLien outside option 0x4) keeps its text
    // rather than lose it to an empty source.
    if (m_clCible.sGetSource().nTaille() != 0) m_sTexte = m_clCible.sGetSource();
}

bool CLienGeneraliseSimple::bInitPourExec(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    _RafraichitTexte();
    return CLienGeneraliseBase::bInitPourExec(pclChamp, pclErreur);
}

bool CLienGeneraliseSimple::bInitPourEdition(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    _RafraichitTexte();
    return CLienGeneraliseBase::bInitPourEdition(pclChamp, pclErreur);
}

bool CLienGeneraliseSimple::bInitPourExecMOSA(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    if (bOptionSourceHote() || !s_bEstNomRubMosa(m_sTexte.pszGet())) return true;
    CTString sSource(m_sTexte.pszGet() + 1);
    const EPropriete ePropriete = m_clLienNQ.eGetPropriete();
    if (ePropriete != kPROPRIETE_VALEUR && sSource.nPos(L'\t') < 0) {
        // The binding serves another property than the value: named after
        // a TAB (nothing added when the language gives no name).
        const CTString sNom = sNomPropriete(ePropriete);
        if (sNom.nTaille() != 0) {
            sSource.Add(L'\t');
            sSource.Add(sNom.pszGet());
        }
    }
    m_clCible.SetProprietaire(pclChamp);
    if (m_clCible.bSetLiaisonSource(sSource.pszGet(), pclErreur)) return true;
    if (pclErreur) pclErreur->AddDebugMessageFirst(m_sTexte.pszGet());
    return false;
}

bool CLienGeneraliseSimple::bSourceVersCible(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte,
                                             CXError* pclErreur) {
    if (s_bEstNomRubMosa(m_sTexte.pszGet())) return m_clCible.bSourceVersCible(pclErreur, 0);
    m_clLienNQ.RubriqueVersChamp(pclChamp, piContexte);
    return true;
}

bool CLienGeneraliseSimple::bCibleVersSource(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    if (s_bEstNomRubMosa(m_sTexte.pszGet())) return m_clCible.bCibleVersSource(pclErreur, 0);
    m_clLienNQ.ChampVersRubrique(pclChamp);
    return true;
}

namespace {

// Runs fTransfert on each element sub-object of a control bound to a
// dynamic object: elements 1 to nNombre, handed with their index from 0.
// The first failure names the control in the error's debug message.
template <typename F>
bool bParElementMOSA(CObjetAPCodeOBJ* pclChamp, int nNombre, CXError* pclErreur, F fTransfert) {
    if (!pclChamp) return nNombre <= 0;
    for (int i = 0; i < nNombre; ++i) {
        CObjetAPCode* pclSous = pclChamp->PICreeSousObjetIndice(i + 1, pclErreur);
        IObjetAPCodeOBJ* piSous = pclSous ? pclSous->PIGetObjetAPCodeOBJ() : nullptr;
        const bool bOk = piSous && fTransfert(i, piSous);
        if (piSous) piSous->vRelease();
        if (pclSous) pclSous->nRelease();
        if (!bOk) {
            if (pclErreur) pclErreur->AddDebugMessageFirst(pclChamp->pszGetName());
            return false;
        }
    }
    return true;
}

// Runs fTransfert on each element sub-object of a control bound to a data
// link: elements 1 to nNombre, the link's primary index set to each first
// (it stays at nNombre). An element without sub-object is passed over.
template <typename F>
bool bParElementNQ(CLienNQ& clLien, CObjetAPCodeOBJ* pclChamp, int nNombre, F fTransfert) {
    if (!pclChamp) return true;
    bool bOk = true;
    for (int i = 1; i <= nNombre; ++i) {
        clLien.SetIndicePrimaire(i);
        // A missing element is no failure of the transfer: its error stays here.
        CXError clErreur(KLL_pstGetMyModuleInfo());
        CObjetAPCode* pclSous = pclChamp->PICreeSousObjetIndice(i, &clErreur);
        if (!pclSous) continue;
        if (CObjetAPCodeOBJ* pclObjet = pclSous->vpclGetObjetAPCodeOBJ()) bOk = fTransfert(pclObjet) && bOk;
        pclSous->nRelease();
    }
    return bOk;
}

}  // namespace

bool CLienGeneraliseSimple::_bSourceVersCibleMOSATableau(CObjetAPCodeOBJ* pclChamp, int nNombre,
                                                         CXError* pclErreur) {
    return bParElementMOSA(pclChamp, nNombre, pclErreur, [&](int i, IObjetAPCodeOBJ* pi) {
        return m_clCible.bSourceVersCibleIndiceOBJ(i, pi, pclErreur, 0);
    });
}

bool CLienGeneraliseSimple::_bCibleVersSourceMOSATableau(CObjetAPCodeOBJ* pclChamp, int nNombre,
                                                         CXError* pclErreur) {
    return bParElementMOSA(pclChamp, nNombre, pclErreur, [&](int i, IObjetAPCodeOBJ* pi) {
        return m_clCible.bCibleVersSourceIndiceOBJ(i, pi, pclErreur, 0);
    });
}

bool CLienGeneraliseSimple::bSourceVersCibleTableau(CObjetAPCodeOBJ* pclChamp, int nNombre,
                                                    INQContextExtended* piContexte, CXError* pclErreur) {
    if (nNombre == 1) return bSourceVersCible(pclChamp, piContexte, pclErreur);
    if (s_bEstNomRubMosa(m_sTexte.pszGet())) return _bSourceVersCibleMOSATableau(pclChamp, nNombre, pclErreur);
    return bParElementNQ(m_clLienNQ, pclChamp, nNombre, [&](CObjetAPCodeOBJ* pclElement) {
        return bSourceVersCible(pclElement, piContexte, pclErreur);
    });
}

bool CLienGeneraliseSimple::bCibleVersSourceTableau(CObjetAPCodeOBJ* pclChamp, int nNombre, CXError* pclErreur) {
    if (nNombre == 1) return bCibleVersSource(pclChamp, pclErreur);
    if (s_bEstNomRubMosa(m_sTexte.pszGet())) return _bCibleVersSourceMOSATableau(pclChamp, nNombre, pclErreur);
    return bParElementNQ(m_clLienNQ, pclChamp, nNombre,
                         [&](CObjetAPCodeOBJ* pclElement) { return bCibleVersSource(pclElement, pclErreur); });
}

bool CLienGeneraliseSimple::bResetLien(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur) {
    if (s_bEstNomRubMosa(m_sTexte.pszGet())) return bInitPourExecMOSA(pclChamp, pclErreur);
    _RafraichitTexte();
    return _bInitPourExecNQ(pclChamp, pclErreur);
}

bool CLienGeneraliseSimple::bSetLien(CObjetAPCodeOBJ* pclChamp, const wchar_t* pszTexte, CXError* pclErreur) {
    const CTString sTexte(pszTexte);  // pszTexte may be the link's own text
    if (bOptionSourceHote()) m_clCible.SetSource(sTexte.pszGet());
    m_sTexte = sTexte;
    if (!s_bEstNomRubMosa(m_sTexte.pszGet())) return _bInitPourExecNQ(pclChamp, pclErreur);
    m_clLienNQ.bSetLienAsText(L"", pclChamp, nullptr);
    return bInitPourExecMOSA(pclChamp, pclErreur);
}

bool CLienGeneraliseSimple::bAvecLienNQ() const {
    return m_sTexte.nTaille() != 0 && !s_bEstNomRubMosa(m_sTexte.pszGet());
}

bool CLienGeneraliseSimple::bSetLienAlias(CObjetAPCodeOBJ* pclChamp, const wchar_t* pszTexte, CXError* pclErreur) {
    const CTString sTexte(pszTexte);
    const long nEgal = sTexte.nPos(L'=');
    if (nEgal < 0) return bSetLien(pclChamp, sTexte.pszGet(), pclErreur);
    const CTString sAlias = sTexte.clGauche(nEgal);
    const CTString sFichier = sTexte.clMilieu(nEgal + 1);
    // "=FILE" or "ALIAS=" names nothing to rename: the link stays as it is.
    if (sAlias.nTaille() == 0 || sFichier.nTaille() == 0) return true;
    const CTString& sTeste =
        bOptionSourceHote() && m_sTexte.nTaille() == 0 ? m_clCible.sGetSource() : m_sTexte;
    if (_bEstLienNQSurFichier(sTeste.pszGet(), sFichier.pszGet())) m_clLienNQ.SetFichierBase(sAlias.pszGet());
    return true;
}

// ---------------------------------------------------------------------------
// The link of the filling from dynamic objects

void CLienGeneralise::s_SetMemoVersBuffer(PFN_MEMOVERSBUFFER pfn) { gpfnMemoVersBuffer = pfn; }

bool CLienGeneralise::bExiste() const {
    if (m_sTexte.nTaille() == 0) return false;
    return s_bEstNomRubMosa(m_sTexte.pszGet()) || _bAvecFichierNQ();
}

bool CLienGeneralise::bLitValeurRubNQ(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte,
                                      const tagSIZE* pstTaille, CAny* pclValeur) {
    if (!_bAvecFichierNQ()) return true;
    if (!piContexte && pclChamp) piContexte = pclChamp->pclGetNQContext();
    const CLienNQ::STLienUnFichierNQ& stPrimaire = m_clLienNQ.stGetPrimaire();
    const CLienNQ::STLienSecondaireUnFichierNQ& st1 = m_clLienNQ.stGetSecondaire1();
    const CLienNQ::STLienSecondaireUnFichierNQ& st2 = m_clLienNQ.stGetSecondaire2();
    CLienNQ::STPositionsNQChainette stPositions(piContexte);
    const bool bLu = m_clLienNQ.bGetValRubrique(pclChamp, piContexte, pclValeur, &stPositions, false);
    // A chain step on the browsed file itself must not leave it elsewhere:
    // its saved positions are restored, the second step's first.
    if (st2.m_sFichier.nTaille() != 0 && st2.m_sFichier.bEstEgalI(stPrimaire.m_sFichier))
        stPositions.m_st2.RetourPositionNQ();
    if (st1.m_sFichier.nTaille() != 0 && st1.m_sFichier.bEstEgalI(stPrimaire.m_sFichier))
        stPositions.m_st1.RetourPositionNQ();
    if (bLu && pclValeur && pstTaille && pclValeur->nGetTypeCode() == ANYTYPE_KLMEMOIMG && gpfnMemoVersBuffer)
        gpfnMemoVersBuffer(*pclValeur, *pstTaille, pclChamp ? pclChamp->piGetVM() : nullptr, 0, MODE_MEMO_IMAGE);
    return bLu;
}

bool CLienGeneralise::bInitLienAvantRemplissageMosa(IObjetBase* piObjet, CObjetAPCodeOBJ* pclChamp,
                                                    const wchar_t* pszNom, CXError* pclErreur) {
    if (m_sTexte.nTaille() == 0) return true;
    m_clCible.SetProprietaire(pclChamp);
    if (m_clCible.bSetLiaisonRubrique(piObjet, pszNom, m_sTexte.pszGet(), pclErreur)) return true;
    if (pclErreur) pclErreur->AddDebugMessageFirst(m_sTexte.pszGet());
    return false;
}

bool CLienGeneralise::bLitDataLienMosa_Simple(CAny* pclValeur, IObjetBase* piObjet, CXError* pclErreur) {
    if (m_sTexte.nTaille() == 0 || !m_clCible.bLienSimple()) return true;
    return m_clCible.bGetValeurSourceObjet(piObjet, pclValeur, pclErreur, 0);
}

void CLienGeneralise::SetRubriqueAffichage(const wchar_t* pszFichier, CObjetAPCodeOBJ* pclChamp,
                                           const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) {
        m_sTexte.Vide();
        return;
    }
    const CTString sTexte(pszTexte);
    m_sTexte = sTexte;
    if (!s_bEstNomRubMosa(sTexte.pszGet())) _SetRubriqueAffichageNQ(pszFichier, pclChamp, sTexte.pszGet());
}

void CLienGeneralise::ChangeFichierParcourt(const wchar_t* pszAncien, const wchar_t* pszNouveau,
                                            CObjetAPCodeOBJ* pclChamp) {
    if (s_bEstNomRubMosa(m_sTexte.pszGet())) {
        // The binding knows its source without the ":" that marks it here.
        CTString sSource(m_sTexte.pszGet() + 1);
        const CTString sAvant(sSource);
        m_clCible.RenommeLiaisonSource(&sSource, sAvant.pszGet(), pszAncien, pszNouveau);
        m_sTexte.Set(L":");
        m_sTexte.Add(sSource.pszGet());
        return;
    }
    if (!m_clLienNQ.stGetPrimaire().m_sFichier.bEstEgalI(pszAncien ? pszAncien : L"")) return;
    if (_bAvecFichierNQ() && pszNouveau && *pszNouveau && m_sTexte.nTaille() != 0) {
        const CTString sTexte(m_sTexte);
        SetRubriqueAffichage(pszNouveau, pclChamp, sTexte.pszGet());
    }
    m_clLienNQ.SetFichierBase(pszNouveau);
}
