// The generalised direct access: any destination (IDestRemplissage) bound to
// a data file or a dynamic-object source, filled with every record (up to
// the destination's maximum) without a row cache, and the destination's
// row additions, modifications and deletions carried back into the source.
#include <algorithm>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/IVM.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/listes/AccesDirectGeneralise.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/ManipObjetEnumerateur.h"
#include "gui/listes/QueryExecution.h"

namespace {

// Codes of the engine copied into the caller's error on a failed first read,
// and on a failed next read.
bool bCodeCopiePremier(int n) {
    switch (n) {
        case 70034: case 70021: case 70052: case 70007: case 70199: case 70311: case 73001: case 70202:
            return true;
        default:
            return false;
    }
}
bool bCodeCopieSuivant(int n) { return n == 70019 || n == 70034 || n == 70199; }

// The browsed name of a dynamic-object source: after an optional '@', it
// starts with ':'.
const wchar_t* pszNomMosa(const wchar_t* psz) {
    if (!psz) return nullptr;
    // The result points into the caller's string, nothing is copied. L"@:Tab" and L":Tab" both
    // give L"Tab", while L"Tab" gives null. A lone L":" gives an empty but non-null name, so it
    // still counts as a dynamic-object source.
    if (psz[0] == L'@') ++psz;
    return psz[0] == L':' ? psz + 1 : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Binding and filling

bool CAccesDirectGeneralise::bInitEtRemplis(IDestRemplissage* piDest, int nOptions, INQContextExtended* piContexte,
                                            CXError* pclErreur) {
    // Cleared before binding and set again only once it succeeds, so after a failed bind the three
    // ...ARemporterDansSource methods leave the source alone. A failed fill does not clear it: the
    // access stays bound.
    m_bInit = 0;
    if (!_bInitInternal(piDest, nOptions, piContexte, pclErreur)) return false;
    m_bInit = 1;
    int32_t hPosition = -1;
    // The fill moves the file's current record. With option 0x80 the position is saved here and
    // put back afterwards; without it hPosition stays -1 and the file is left where the fill
    // stopped.
    if ((nOptions & 0x80) && bSourceNQ()) __bHSauveTablePosition(&hPosition, _vpszGetNomFicParcourt(), L"");
    const bool b = bRemplirTout(pclErreur);
    if (hPosition != -1) {
        __bHRetourTablePosition(hPosition, CMoteurNQ::RETOUR_4, 0);
        __bHLibereTablePosition(hPosition);
    }
    // Only the fill decides the answer; the outcome of restoring the position is not looked at.
    return b;
}

bool CAccesDirectGeneralise::_bInitInternal(IDestRemplissage* piDest, int nOptions, INQContextExtended* piContexte,
                                            CXError* pclErreur) {
    m_piDest = piDest;
    m_sSourceMosa.Vide();
    if (!m_piDest) return false;
    _SetNQContext(piContexte);
    const wchar_t* pszNom = m_piDest->vpszGetFichierParcouru(-1);
    const wchar_t* pszMosa = pszNomMosa(pszNom);
    // Only a dynamic-object source can be bound without an engine context. A null name also ends
    // here when there is no context, and on the next line when there is one.
    if (!pszMosa && !piContexte) return false;
    if (!pszNom || !*pszNom) return false;
    if (pszMosa) return _bInitInternal_Mosa(pszMosa, pclErreur);
    if (!m_piDest->vbCanUseNQ(piContexte)) return false;
    // Row -1 asks about the source as a whole. One allowed action is enough to set the flag: a
    // mask of 4 (deletion only) gives 8192, a mask of 0 gives 0.
    const uint32_t dwFlags = m_piDest->vnGetActionAutoriseeSource(-1) != 0 ? 8192u : 0u;
    CQueryExecution clExecution(pszNom, m_piDest->vpszGetRubriqueParcouru(), (nOptions & 8) != 0, dwFlags, nullptr);
    if (!m_clMoteur.bPrepareSource(&clExecution)) {
        // The copy must come before bEffaceErreur, which would leave nothing to hand to the
        // caller.
        if (pclErreur) m_clMoteur.bCopieDerniereErreur(pclErreur);
        m_clMoteur.bEffaceErreur();
        return false;
    }
    // A limit of zero or less means none is set. A refused limit does not stop the binding, and
    // its error is cleared so that _bOuvreFichier does not take it for its own.
    if (m_nLimiteEnreg > 0) {
        m_clMoteur.bSetLimiteEnreg(pszNom, m_nLimiteEnreg);
        m_clMoteur.bEffaceErreur();
    }
    if (!_bOuvreFichier()) {
        if (pclErreur) m_clMoteur.bCopieDerniereErreur(pclErreur);
        m_clMoteur.bEffaceErreur();
        return false;
    }
    return true;
}

bool CAccesDirectGeneralise::_bOuvreFichier() {
    const wchar_t* pszFic = _vpszGetNomFicParcourt();
    if (m_clMoteur.bOuvreParcours(pszFic)) {
        m_clMoteur.bEffaceErreur();
        return true;
    }
    // Only a fatal error (the file missing or damaged) fails the binding; it
    // stays for the caller to copy. The rest is dropped.
    if (m_clMoteur.nGraviteDerniereErreur() == CMoteurNQ::GRAVITE_FATALE) return false;
    // True therefore does not prove that the browse opened; the first read then succeeds or fails
    // on its own.
    m_clMoteur.bEffaceErreur();
    return true;
}

bool CAccesDirectGeneralise::bRemplirTout(CXError* pclErreur) {
    if (!m_piDest) return false;
    // For a dynamic-object source no row is read here: true only says that there was nothing to
    // do. This test comes before the context test because such a source may have no context.
    if (bSourceMosaDest() || m_sSourceMosa.nTaille() != 0) return true;
    if (!bAvecContexte()) return false;
    return _bRemplissagePourModeMemoire(0, pclErreur);
}

bool CAccesDirectGeneralise::_bRemplissagePourModeMemoire(unsigned nOptions, CXError* pclErreur) {
    if (!m_piDest) return false;
    // Option 2 is always added for the first read. From bRemplirTout, 0 | 2 gives 2, which
    // _bHLitPremier turns into bit 22 of the engine's options, without its 8192.
    if (!_bLitEtAjoutePremier(nOptions | 2, pclErreur)) {
        _vOnFinRemplissage(1);
        // No first row means either an empty source or an error. Only the caller's error object
        // can tell them apart, so without one the answer is true, and with one it is true only if
        // its level is still ERRORLEVEL_AUCUNE.
        if (!pclErreur) return true;
        return pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE;
    }
    // The first record, then up to the maximum more.
    const int nMax = _nGetMaxEnregALireEnBlocAuDebut();
    // i is also the row number. With a maximum of 50, rows 1 to 50 follow row 0, so up to 51 rows;
    // with 0 the loop does not run. When the maximum is reached, _vOnFinRemplissage is not called,
    // since records may remain.
    for (int i = 1; i <= nMax; ++i) {
        if (!_bLitEtAjouteSuivant(i, pclErreur)) {
            _vOnFinRemplissage(0);
            break;
        }
    }
    // A fill that stops early still answers true; an error met on a later record is seen only in
    // pclErreur.
    return true;
}

bool CAccesDirectGeneralise::bSuiteRemplissagePourModeMemoire(int64_t llLigne, int nNb, CXError* pclErreur) {
    if (!m_piDest || !bAvecContexte()) return false;
    int32_t h = -1;
    // Answer 1 gives a saved position in h that must be restored before reading on. Answer 2 is
    // taken as needing no move. With another answer the starting record is unknown and nothing is
    // read.
    const int e = m_piDest->vnGetPosNQPourRetourSurElement(llLigne, &h);
    if (e == 1) {
        if (!__bHRetourTablePosition(h, CMoteurNQ::RETOUR_2, 0)) return false;
    } else if (e != 2) {
        return false;
    }
    // The new rows follow llLigne: from row 50 with nNb 20, rows 51 to 70. Reaching the end sooner
    // is not a failure, and the method still answers true.
    for (int i = 1; i <= nNb; ++i)
        if (!_bLitEtAjouteSuivant(llLigne + i, pclErreur)) break;
    return true;
}

int32_t CAccesDirectGeneralise::_hSauvePositionNQParcourt() {
    // -1 stands for no position. The save's own result is not tested, so callers may receive -1.
    int32_t h = -1;
    __bHSauveTablePosition(&h, _vpszGetNomFicParcourt(), _vpszGetNomRubParcourt());
    return h;
}

namespace {
// Reads the current record into the destination's values and adds the row.
bool bAjouteEnregCourant(CAccesDirectGeneralise& clAcces, IDestRemplissage* piDest, int64_t llLigne) {
    // At least one value is built even if the destination asks for 0, so tab.data() points to a
    // real element.
    const int nNb = std::max(1, piDest->vnGetNbCAnyAAllouerParEnreg());
    std::vector<CAny> tab(static_cast<size_t>(nNb));
    piDest->vLitDataNQ(clAcces.piGetNQContext(), tab.data(), nNb, 0);
    // The position must be saved while the file is still on the record just read, before the
    // destination is called, so that the row's values and its position name the same record.
    const int32_t h = clAcces._hSauvePositionNQParcourt();
    const int64_t n = piDest->vnAjouteDataFromAccesDirect(tab.data(), nNb, h, llLigne);
    // A negative answer means the destination refused the row: the handle is still ours and is
    // freed here. Otherwise it now belongs to the row and must not be freed.
    if (n < 0) {
        clAcces.LiberePositionNQ(h);
        return false;
    }
    return true;
}
}  // namespace

bool CAccesDirectGeneralise::_bLitEtAjoutePremier(unsigned nOptions, CXError* pclErreur) {
    if (!m_piDest || !_bHLitPremier(nOptions, pclErreur)) return false;
    return bAjouteEnregCourant(*this, m_piDest, 0);
}

bool CAccesDirectGeneralise::_bLitEtAjouteSuivant(int64_t llLigne, CXError* pclErreur) {
    if (!m_piDest || !_bHLitSuivant(0, pclErreur)) return false;
    return bAjouteEnregCourant(*this, m_piDest, llLigne);
}

bool CAccesDirectGeneralise::_bHLitPremier(unsigned nOptions, CXError* pclErreur) {
    if (!m_piDest || !bAvecContexte()) return false;
    uint64_t nMoteur = CMoteurNQ::PARCOURS;
    if (nOptions & 1) nMoteur |= 8192;
    if (nOptions & 2) nMoteur |= (1u << 22);
    const wchar_t* pszFic = _vpszGetNomFicParcourt();
    const wchar_t* pszRub = _vpszGetNomRubParcourt();
    // A descending browse starts from the last record, so row 0 is the last one along the item;
    // _bHLitSuivant then walks backwards to match.
    const bool b = m_piDest->vbParcourCroissant() ? m_clMoteur.bLitPremier(pszFic, pszRub, nMoteur)
                                                   : m_clMoteur.bLitDernier(pszFic, pszRub, nMoteur);
    if (!b) {
        // A code outside the list is cleared without being copied. If the caller's error was
        // blank, the fill then treats the source as empty and answers true.
        if (pclErreur && bCodeCopiePremier(m_clMoteur.nDerniereErreur())) m_clMoteur.bCopieDerniereErreur(pclErreur);
        m_clMoteur.bEffaceErreur();
        return false;
    }
    return !m_clMoteur.bEnDehors(pszFic);
}

bool CAccesDirectGeneralise::_bHLitSuivant(unsigned nOptions, CXError* pclErreur) {
    if (!m_piDest || !bAvecContexte()) return false;
    const wchar_t* pszFic = _vpszGetNomFicParcourt();
    const wchar_t* pszRub = _vpszGetNomRubParcourt();
    const bool bCroissant = m_piDest->vbParcourCroissant();
    bool b;
    // Option 1 moves without reading the record. The fill passes 0 because bAjouteEnregCourant
    // needs the record's values.
    if (nOptions & 1)
        b = bCroissant ? m_clMoteur.bSuivant(pszFic, pszRub) : m_clMoteur.bPrecedent(pszFic, pszRub);
    else
        b = bCroissant ? m_clMoteur.bLitSuivant(pszFic, pszRub) : m_clMoteur.bLitPrecedent(pszFic, pszRub);
    if (!b) {
        // These codes end the browse whether or not the caller gave an error object. Another code
        // is cleared below, and bEnDehors alone then decides whether there is a record.
        if (bCodeCopieSuivant(m_clMoteur.nDerniereErreur())) {
            if (pclErreur) m_clMoteur.bCopieDerniereErreur(pclErreur);
            m_clMoteur.bEffaceErreur();
            return false;
        }
        m_clMoteur.bEffaceErreur();
    }
    return !m_clMoteur.bEnDehors(pszFic);
}

int CAccesDirectGeneralise::_nGetMaxEnregALireEnBlocAuDebut() { return m_piDest ? m_piDest->vnGetMaxNbEnregALire() : 0; }

// ---------------------------------------------------------------------------
// Writing back

bool CAccesDirectGeneralise::bonAjouteElementARemporterDansSource(int64_t llLigne, CXError* pclErreur) {
    // A row that has nothing to carry back is not an error, hence true. False comes only from a
    // failed addition to the data file.
    if (llLigne < 0 || !m_bInit || !m_piDest) return true;
    // The mask uses bit 1 for changes, 2 for additions and 4 for deletions. With a mask of 5,
    // changes and deletions reach the source but an added row does not (5 & 2 is 0).
    if (!(m_piDest->vnGetActionAutoriseeSource(llLigne) & 2)) return true;
    if (bSourceMosaDest() || m_sSourceMosa.nTaille() != 0) {
        // The element's errors are not the caller's.
        _bAjouteElementDansSourceMosa(llLigne, nullptr);
        return true;
    }
    if (bAvecContexte()) return _bAjouteElementDansFichierNQ(llLigne, pclErreur);
    return true;
}

void CAccesDirectGeneralise::onModifElementARemporterDansSource(int64_t llLigne) {
    if (llLigne < 0 || !m_bInit || !m_piDest) return;
    if (!(m_piDest->vnGetActionAutoriseeSource(llLigne) & 1)) return;
    if (bSourceMosaDest() || m_sSourceMosa.nTaille() != 0)
        _bModifieElementDansMosa(llLigne, nullptr);
    else if (bAvecContexte())
        _bModifieElementDansFichierNQ(llLigne, nullptr);
}

// A dynamic object is found by hPosition, a file record through the row itself. The call must
// therefore come while the destination still knows row llLigne and its saved position.
void CAccesDirectGeneralise::onSupprimeElementARemporterDansSource(int64_t llLigne, int64_t hPosition) {
    if (llLigne < 0 || !m_bInit || !m_piDest) return;
    if (!(m_piDest->vnGetActionAutoriseeSource(llLigne) & 4)) return;
    if (bSourceMosaDest() || m_sSourceMosa.nTaille() != 0)
        _bSupprimeElementDansSourceMosa(hPosition, nullptr);
    else if (bAvecContexte())
        _bSupprimeElementDansFichierNQ(llLigne);
}

bool CAccesDirectGeneralise::_bAjouteElementDansFichierNQ(int64_t llLigne, CXError* pclErreur) {
    if (!m_piDest || !bAvecContexte()) return false;
    INQContextExtended* piContexte = piGetNQContext();
    const wchar_t* pszFic = _vpszGetNomFicParcourt();
    // A new record starts from the items' defaults: the items the row does
    // not write must not keep the values of the record read last.
    if (piContexte) piContexte->vbHRAZ(pszFic ? pszFic : L"");
    if (!m_piDest->vbEcritDataNQ(piContexte, llLigne, pclErreur)) return false;
    if (!m_piDest->vbHAjouteEnModeAssite(piContexte, pszFic)) return false;
    // The record as the engine stored it, and its position, become the row's.
    const int nNb = std::max(1, m_piDest->vnGetNbCAnyAAllouerParEnreg());
    std::vector<CAny> tab(static_cast<size_t>(nNb));
    m_piDest->vLitDataNQ(piContexte, tab.data(), nNb, 0);
    const int32_t h = _hSauvePositionNQParcourt();
    // As in bAjouteEnregCourant, a refused handle is freed here. The record has already been added
    // to the file by then, and false does not undo that.
    if (!m_piDest->vbModifieDataFromAccesDirect(llLigne, tab.data(), nNb, h, -1)) {
        LiberePositionNQ(h);
        return false;
    }
    return true;
}

bool CAccesDirectGeneralise::_bModifieElementDansFichierNQ(int64_t llLigne, CXError* pclErreur) {
    // Other reads may have moved the file since the row was filled. Without this return to the
    // row's record, the write would land on whichever record is current.
    if (!m_piDest || !bRetourPosSurElementDansFichierNQ(llLigne)) return false;
    INQContextExtended* piContexte = piGetNQContext();
    if (!m_piDest->vbEcritDataNQ(piContexte, llLigne, pclErreur)) return false;
    return m_piDest->vbHModifieEnModeAssite(piContexte, _vpszGetNomFicParcourt());
}

bool CAccesDirectGeneralise::_bSupprimeElementDansFichierNQ(int64_t llLigne) {
    if (!m_piDest || !bRetourPosSurElementDansFichierNQ(llLigne)) return false;
    return m_piDest->vbHSupprimeEnModeAssite(piGetNQContext(), _vpszGetNomFicParcourt());
}

bool CAccesDirectGeneralise::_bAjouteElementDansSourceMosa(int64_t llLigne, CXError* pclErreur) {
    return bAjouteElementMosaPourLigne(m_piDest, llLigne, pclErreur);
}

bool CAccesDirectGeneralise::bAjouteElementMosaPourLigne(IDestRemplissage* piDest, int64_t llLigne,
                                                         CXError* pclErreur) {
    if (!piDest) return false;
    IVM* piVM = piDest->vpiGetVMParcourt();
    if (!piVM) return false;
    IObjetBase* piSource = piGetSourceParcourtMosa(pclErreur);
    if (!piSource) return false;
    IObjetCollectionPourTableAvecModification* piCollection =
        piSource->vpiGetIObjetCollectionPourTableAvecModification();
    IObjetBase* piNouveau = nullptr;
    bool b = false;
    if (piCollection && piCollection->veCreeNouvelElement(&piNouveau, piVM, pclErreur) == 0 && piNouveau) {
        // The element is written from the row before it joins the source:
        // a failed write leaves no empty element behind.
        b = piDest->vbInitAvantRemplissageMosa(piSource, pclErreur) && piDest->vbEcritDataMosa(llLigne, piNouveau, pclErreur);
        // Called even when the preparation or the write failed, so that the destination can close
        // what vbInitAvantRemplissageMosa began.
        piDest->vTermApresRemplissageMosa();
        b = b && piCollection->veAjouteElement(piNouveau, piVM, pclErreur) == 0;
        // Rows that keep their elements keep this one too, so that the
        // row's later changes and its deletion reach it.
        if (b && m_bObjetMosaSauveParLigne) {
            const int64_t h = hSauvePositionMosa(nullptr, piNouveau);
            // The row owns the saved position once it accepts it; if it refuses, the position is
            // freed here.
            if (!piDest->vbSetPosMosaSurElement(llLigne, h)) LiberePositionMosa(h);
        }
    }
    // The references obtained here on the new element and on the source are given back on success
    // and on failure alike.
    if (piNouveau) piNouveau->vRelease();
    piSource->vRelease();
    return b;
}

bool CAccesDirectGeneralise::_bModifieElementDansMosa(int64_t llLigne, CXError* pclErreur) {
    if (!m_piDest) return false;
    int64_t h = -1;
    // Only answer 1 with a real handle will do. Answer 2, accepted for a data file, is refused
    // here because there is no current element to fall back on.
    if (m_piDest->vnGetPosMosaPourRetourSurElement(llLigne, &h) != 1 || h == 0 || h == -1) return false;
    // The write binds to the source: without it there is nothing to bind.
    IObjetBase* piSource = piGetSourceParcourtMosa(pclErreur);
    if (!piSource) return false;
    IObjetBase* piElement = piRetourPositionMosa(h);
    const bool b = m_piDest->vbInitAvantRemplissageMosa(piSource, pclErreur) &&
                   m_piDest->vbEcritDataMosa(llLigne, piElement, pclErreur);
    m_piDest->vTermApresRemplissageMosa();
    piSource->vRelease();
    piElement->vRelease();
    return b;
}

bool CAccesDirectGeneralise::_bSupprimeElementDansSourceMosa(int64_t hPosition, CXError* pclErreur) {
    // -1 means the row kept no element, so there is nothing to remove and that counts as success;
    // 0 is treated as a failure.
    if (hPosition == -1) return true;
    if (!m_piDest || hPosition == 0) return false;
    IVM* piVM = m_piDest->vpiGetVMParcourt();
    IObjetBase* piSource = piGetSourceParcourtMosa(pclErreur);
    if (!piSource) return false;
    bool b = false;
    // The handle is the element's own address stored as a 64-bit integer, so casting it back gives
    // the object to remove.
    if (IObjetCollectionPourTableAvecModification* pi = piSource->vpiGetIObjetCollectionPourTableAvecModification())
        b = pi->veSupprimeElement(reinterpret_cast<IObjetBase*>(static_cast<intptr_t>(hPosition)), piVM, pclErreur) ==
            0;
    piSource->vRelease();
    return b;
}

bool CAccesDirectGeneralise::bAjouteObjetDansSourceMosa(IObjetBase* piObjet, int64_t* phPosition, CXError* pclErreur) {
    // Set first, so that a failure on any later path leaves the caller with -1 rather than an old
    // handle.
    if (phPosition) *phPosition = -1;
    if (!m_piDest) return false;
    IObjetBase* piSource = piGetSourceParcourtMosa(pclErreur);
    if (!piSource) return false;
    bool b = false;
    if (IObjetCollectionPourTableAvecModification* pi = piSource->vpiGetIObjetCollectionPourTableAvecModification()) {
        if (pi->veAjouteElement(piObjet, m_piDest->vpiGetVMParcourt(), pclErreur) == 0) {
            if (phPosition) *phPosition = hSauvePositionMosa(nullptr, piObjet);
            b = true;
        }
    }
    piSource->vRelease();
    return b;
}

// ---------------------------------------------------------------------------
// Positions and facts

bool CAccesDirectGeneralise::bRetourPosSurElementDansFichierNQ(int64_t llLigne) {
    if (llLigne == -1 || !bAvecContexte() || !m_piDest) return false;
    int32_t h = -1;
    switch (m_piDest->vnGetPosNQPourRetourSurElement(llLigne, &h)) {
        case 1:
            __bHRetourTablePosition(h, CMoteurNQ::RETOUR_2, 0);
            return true;
        case 2:
            return true;
        default:
            return false;
    }
}

bool CAccesDirectGeneralise::bTestSiEnDehorsApres(int64_t llLigne) {
    // When the row's record cannot be reached, the answer is true: nothing is known to follow it.
    if (llLigne < 0 || !bAvecContexte() || !bRetourPosSurElementDansFichierNQ(llLigne)) return true;
    const wchar_t* pszFic = _vpszGetNomFicParcourt();
    const wchar_t* pszRub = _vpszGetNomRubParcourt();
    const bool bCroissant = !m_piDest || m_piDest->vbParcourCroissant();
    // This really moves the file, and the old position is not restored: afterwards the current
    // record is no longer that of llLigne.
    const bool b = bCroissant ? m_clMoteur.bSuivant(pszFic, pszRub) : m_clMoteur.bPrecedent(pszFic, pszRub);
    m_clMoteur.bEffaceErreur();
    return !b || m_clMoteur.bEnDehors(pszFic);
}

int64_t CAccesDirectGeneralise::nGetNbEnregTotal() {
    if (!bAvecContexte()) return 0;
    const int64_t n = m_clMoteur.nNbEnr(_vpszGetNomFicParcourt());
    m_clMoteur.bEffaceErreur();
    return n < 0 ? 0 : n;
}

int CAccesDirectGeneralise::_s_eGetTypeRubrique(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                                const wchar_t* pszRubrique) {
    if (!piContexte) return 0;
    CMoteurNQ clMoteur(piContexte);
    CDescriptionFichierNQ clDescription = clMoteur.DescriptionFichier(pszFichier);
    clMoteur.bEffaceErreur();
    if (!clDescription) return 0;
    const int n = clDescription.nRubrique(pszRubrique);
    // Item numbers start at 0, so only a negative one means not found. The answer 0 covers a
    // missing context, file or item, and s_bRubriqueNumerique counts 0 as not numeric.
    return n < 0 ? 0 : clDescription.nTypeRubrique(n);
}

bool CAccesDirectGeneralise::s_bRubriqueNumerique(int eType) {
    switch (eType) {
        case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 12: case 13: case 17: case 19:
        case 20: case 22: case 26: case 27: case 28: case 31:
            return true;
        default:
            return false;
    }
}

bool CAccesDirectGeneralise::bSourceMosaDest() { return m_piDest && m_piDest->vbSourceMosa(); }

// Not the plain opposite of bSourceMosaDest: without a destination both answer false, and a name
// left in m_sSourceMosa also rules out a data file.
bool CAccesDirectGeneralise::bSourceNQ() { return m_piDest && !m_piDest->vbSourceMosa() && m_sSourceMosa.nTaille() == 0; }
