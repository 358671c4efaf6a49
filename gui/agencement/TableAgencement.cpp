// The table of a window's layouts: ownership, controls across layouts, the
// best-layout choice and the table's record.
#include "gui/agencement/TableAgencement.h"

#include <algorithm>
#include <climits>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {

// Version 2 records end with the current layout index; version 1 records stop after the last
// layout, and the reader accepts both.
constexpr uint32_t nVERSION_TAB_AGC = 2;
constexpr uint32_t nVERSION_TAB_AGC_MIN = 1;
constexpr unsigned nERR_TAB_AGC_TAILLE = 10011;
// The least a layout record takes: version, an empty label (one byte), size,
// platform, further value, resolution and the count of control tables.
constexpr size_t nTAILLE_MIN_AGENCEMENT = 4 + 1 + 5 * 4 + 4;
// Platform bit 16: no size comparison before the triggers.
constexpr uint32_t nBIT_PLATEFORME_SANS_TAILLE = 16;

// Leaves the buffer at its end, so nothing more is read from a record found too short, then throws
// with the bytes left and the bytes needed, each clamped to the width of its error argument.
[[noreturn]] void TabAgcThrowCourt(CKVBuffer& clBuffer, uint64_t nBesoin) {
    // Taken before the seek, which would otherwise make the remaining count 0 in the error.
    const size_t nReste = clBuffer.nGetRemaining();
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(nERR_TAB_AGC_TAILLE, static_cast<int>(std::min<size_t>(nReste, INT_MAX)),
                            static_cast<unsigned>(std::min<uint64_t>(nBesoin, UINT_MAX)));
}

uint32_t TabAgcLit(CKVBuffer& clBuffer) {
    uint32_t n = 0;
    if (!clBuffer.Get(&n, sizeof n)) TabAgcThrowCourt(clBuffer, sizeof n);
    return n;
}

// Lets the interface overloads accept null: it goes on to the typed methods as a null pointer.
CObjetAPCodeOBJ* pclObjetDe(IObjetAPCodeOBJ* pi) { return pi ? pi->vpclGetObjetAPCodeOBJ() : nullptr; }

}  // namespace

CTableAgencement::~CTableAgencement() = default;

CFenCommun* CTableAgencement::_pclGetFenCommun() const { return m_piDest ? m_piDest->vpclGetFenCommunIDA() : nullptr; }

// ---- Layouts ----

CAgencement* CTableAgencement::pclGetAgencement(int i) const {
    // An index that has no slot gives null here, and callers rely on that instead of checking the
    // range first. The pointer returned carries no added reference.
    CAgencement* const* pp = m_tabAgencement.pGet(i);
    return pp ? *pp : nullptr;
}

int CTableAgencement::nGetAgencementFromPtr(const CAgencement* pclAgencement) const {
    for (int i = 0; i < m_tabAgencement.nGetNbElement(); ++i)
        if (m_tabAgencement[i] == pclAgencement) return i;
    // Also the answer for a null or foreign pointer that matches no entry.
    return -1;
}

IAgencement* CTableAgencement::vpiGetAgencement(int i) {
    CAgencement* pcl = pclGetAgencement(i);
    if (!pcl) return nullptr;
    // The caller receives a reference of its own and has to release it, unlike with
    // pclGetAgencement.
    pcl->AddRef();
    return pcl;
}

CAgencement* CTableAgencement::_pclAjouteAgencement() {
    auto* pcl = new CAgencement(m_piDest, this);
    // No AddRef here: the table keeps the reference the new layout was created with.
    // vpiAjouteAgencement adds a second one for its caller.
    m_tabAgencement.xAjoute(pcl);
    return pcl;
}

IAgencement* CTableAgencement::vpiAjouteAgencement() {
    CAgencement* pcl = _pclAjouteAgencement();
    pcl->AddRef();
    return pcl;
}

void CTableAgencement::vInsereAgencementPtr(int i, CAgencement* pclAgencement) {
    // An index equal to the count is accepted and appends; a null layout or any other index
    // outside the table is ignored silently.
    if (!pclAgencement || i < 0 || i > m_tabAgencement.nGetNbElement()) return;
    pclAgencement->SetTableParent(this);
    // The caller keeps its own reference, so the table needs one for itself.
    pclAgencement->AddRef();
    m_tabAgencement.xInsere(pclAgencement, i);
}

// ---- Controls across layouts ----

int CTableAgencement::vnNGetNbChamp() {
    // Layout 0 answers for the whole table in the control queries, which is why edits to controls
    // are applied to every layout. With no layout the count is 0.
    CAgencement* pcl = pclGetAgencement(0);
    return pcl ? pcl->nNGetNbChamp() : 0;
}

IObjetAPCodeOBJ* CTableAgencement::vpiGetChampAt(int i) {
    CAgencement* pcl = pclGetAgencement(0);
    return pcl ? pcl->piGetChampAt(i) : nullptr;
}

bool CTableAgencement::bChampEtPropExiste(CObjetAPCodeOBJ* pclChamp, int nPropriete) {
    CAgencement* pcl = pclGetAgencement(0);
    return pcl && pcl->bChampEtPropExiste(pclChamp, nPropriete);
}

bool CTableAgencement::vbChampEtPropExiste(IObjetAPCodeOBJ* piChamp, int nPropriete) {
    return bChampEtPropExiste(pclObjetDe(piChamp), nPropriete);
}

void CTableAgencement::DeleteChamp(CObjetAPCodeOBJ* pclChamp) {
    for (int i = 0; i < m_tabAgencement.nGetNbElement(); ++i) m_tabAgencement[i]->SupprimetSurchargeChamp(pclChamp);
}

void CTableAgencement::vDeleteChamp(IObjetAPCodeOBJ* piChamp) { DeleteChamp(pclObjetDe(piChamp)); }

void CTableAgencement::DeleteChampChampEtProp(CObjetAPCodeOBJ* pclChamp, int nPropriete) {
    for (int i = 0; i < m_tabAgencement.nGetNbElement(); ++i)
        m_tabAgencement[i]->SupprimetSurchargeChampEtProp(pclChamp, nPropriete);
}

void CTableAgencement::vDeleteChampChampEtProp(IObjetAPCodeOBJ* piChamp, int nPropriete) {
    DeleteChampChampEtProp(pclObjetDe(piChamp), nPropriete);
}

void CTableAgencement::vDeleteChampParIndice(int i) {
    // The same index is used in every layout, so the layouts must list their controls in the same
    // order.
    for (int j = 0; j < m_tabAgencement.nGetNbElement(); ++j) m_tabAgencement[j]->SupprimetSurchargeChampParIndice(i);
}

void CTableAgencement::CreeTableAssocChamp(CObjetAPCodeOBJ* pclChamp) {
    for (int i = 0; i < m_tabAgencement.nGetNbElement(); ++i)
        m_tabAgencement[i]->CreeTableAssocChampSiInexistant(pclChamp);
}

void CTableAgencement::RestaurePtrChampFromQID() {
    for (int i = 0; i < m_tabAgencement.nGetNbElement(); ++i) m_tabAgencement[i]->RestaurePtrChampFromQID();
}

void CTableAgencement::VisiteToutSurchargeAgencement(IVisitSurchargeAgencement* piVisiteur) {
    for (int i = 0; i < m_tabAgencement.nGetNbElement(); ++i) m_tabAgencement[i]->VisiteSurcharge(piVisiteur);
}

// ---- Choice ----

int CTableAgencement::vnRechercheMeilleurAgencement(const STIInfoRechAgc& stInfo) {
    // The last field, the options, is 0, so a search through the interface never frees the width.
    const STInfoRechAgencement st{CAgencement::nGetBitPlateformeFromEnum(stInfo.nPlateforme),
                                  stInfo.nValeur1,
                                  stInfo.nValeur2,
                                  stInfo.nLargeur,
                                  stInfo.nHauteur,
                                  stInfo.eOrientation,
                                  0};
    return nRechercheMeilleurAgencement(st);
}

int CTableAgencement::nRechercheMeilleurAgencement(const STInfoRechAgencement& stInfo) const {
    // One pass keeps the best layout so far and challenges it with each later one. An empty table
    // also yields 0, so the result has to be resolved with pclGetAgencement, which then gives
    // null.
    int nCandidat = 0;
    for (int i = 1; i < m_tabAgencement.nGetNbElement(); ++i)
        if (_bAgencement2EstMieux(m_tabAgencement[nCandidat], m_tabAgencement[i], stInfo)) nCandidat = i;
    return nCandidat;
}

bool CTableAgencement::_bAgencement2EstMieux(CAgencement* pclA, CAgencement* pclB, const STInfoRechAgencement& stInfo) {
    // 1. Meant for the platform.
    const bool bPlateformeA = pclA->bEstOKpourBitPlt(stInfo.dwBitPlateforme);
    const bool bPlateformeB = pclB->bEstOKpourBitPlt(stInfo.dwBitPlateforme);
    // A criterion decides only when the two layouts differ on it; if both or neither pass, the
    // next one is tried.
    if (bPlateformeA != bPlateformeB) return bPlateformeB;

    // 64-bit values keep the area products below from overflowing: 100000 x 100000 already exceeds
    // 32 bits.
    const int64_t nLA = pclA->nGetLargeur(), nHA = pclA->nGetHauteur();
    const int64_t nLB = pclB->nGetLargeur(), nHB = pclB->nGetHauteur();
    // 2. Fits in the target size.
    if (stInfo.dwBitPlateforme != nBIT_PLATEFORME_SANS_TAILLE) {
        // Both dimensions must fit, and an exact match counts. For a target of 800 x 600, a 640 x
        // 480 layout beats one of 1024 x 600.
        const bool bTientA = stInfo.nLargeur >= nLA && stInfo.nHauteur >= nHA;
        const bool bTientB = stInfo.nLargeur >= nLB && stInfo.nHauteur >= nHB;
        if (bTientA != bTientB) return bTientB;
    }

    // 3. Trigger sizes, the target in screen units of A's window.
    tagSIZE stCible{stInfo.nLargeur, stInfo.nHauteur};
    if (CFenCommun* pclFen = pclA->_pclGetFenCommunUserConst()) stCible = pclFen->stConvertSizeKVVersAPI(stCible);
    // Set after the conversion so that scaling cannot alter the maximum. Only the trigger test
    // sees this width; the shape tests below still use the requested one.
    if (stInfo.dwOptions & OPTION_RECH_LARGEUR_LIBRE) stCible.cx = 0x7FFFFFFF;
    const bool bDeclencheA = pclA->bTriggerTailleOK(stCible);
    const bool bDeclencheB = pclB->bTriggerTailleOK(stCible);
    if (bDeclencheA != bDeclencheB) return bDeclencheB;
    // Both layouts gave the same trigger answer at this point, so one flag stands for the pair.
    const bool t = bDeclencheA;

    // 4. Shape and area. When the triggers accept, the larger layout wins;
    // when they refuse, the one that is not larger (B on equal areas).
    const bool bPaysageA = nHA < nLA, bPaysageB = nHB < nLB;
    // A square counts as not landscape, for the target as for the layouts.
    const bool bCiblePaysage = stInfo.nLargeur > stInfo.nHauteur;
    const bool bCibleCarree = stInfo.nLargeur == stInfo.nHauteur;
    const int64_t nAireA = nLA * nHA, nAireB = nLB * nHB;
    // With t true, A of 60000 against B of 120000 gives true, and equal areas give false, so the
    // earlier layout stays. With t false both answers are reversed.
    const bool bRegleAire = nAireB > nAireA ? t : !t;
    if (bPaysageA == bPaysageB || (t && nAireA != nAireB && bCibleCarree)) return bRegleAire;
    // The shapes differ from here on, so exactly one layout matches the target. For 800 x 600, B
    // of 400 x 300 beats A of 300 x 400.
    if (bPaysageB == bCiblePaysage) return true;
    if (bPaysageA == bCiblePaysage) return false;
    return bRegleAire;
}

// ---- Record ----

void CTableAgencement::SerialiseTabAgc(CKVBuffer& clBuffer) {
    // The order of these writes is the record format; DeserialiseTabAgc must read the fields in
    // the same order.
    clBuffer << nVERSION_TAB_AGC;
    clBuffer << static_cast<uint32_t>(m_tabAgencement.nGetNbElement());
    for (int i = 0; i < m_tabAgencement.nGetNbElement(); ++i) m_tabAgencement[i]->SerialiseAgc(clBuffer);
    clBuffer << m_nAgencementCourant;
}

void CTableAgencement::DeserialiseTabAgc(CKVBuffer& clBuffer) {
    try {
        if (clBuffer.nGetRemaining() < 4) TabAgcThrowCourt(clBuffer, 4);
        const uint32_t nVersion = xdwGetCheckVersion(clBuffer, nVERSION_TAB_AGC_MIN, nVERSION_TAB_AGC);
        const uint32_t nNb = TabAgcLit(clBuffer);
        // Checked before anything is allocated, and by division so that a huge count cannot
        // overflow. The minimum is 29 bytes, so 100 remaining bytes allow 3 layouts, and a count
        // of 4 throws with 116 needed.
        if (nNb > clBuffer.nGetRemaining() / nTAILLE_MIN_AGENCEMENT)
            TabAgcThrowCourt(clBuffer, static_cast<uint64_t>(nNb) * nTAILLE_MIN_AGENCEMENT);
        // The layouts are read into a table of their own, which replaces the
        // current layouts only once all of them are read.
        CTTableauPtr_Release<CAgencement> tabLus(20);
        for (uint32_t i = 0; i < nNb; ++i) {
            auto* pcl = new CAgencement(m_piDest, this);
            // Added before it is read, so that tabLus releases the layout if its reading throws.
            tabLus.xAjoute(pcl);
            pcl->DeserialiseAgc(clBuffer);
        }
        // A version 1 record holds no index, so the present one is kept.
        int32_t nCourant = m_nAgencementCourant;
        if (nVersion >= 2) nCourant = static_cast<int32_t>(TabAgcLit(clBuffer));
        // Every read that can throw is done by now. The swap hands the old layouts to tabLus,
        // which releases them on leaving the block.
        m_tabAgencement.Echange(tabLus);
        m_nAgencementCourant = nCourant;
    } catch (const CXError&) {
        // Errors raised while reading the version or a layout also leave the buffer at its end,
        // before the same exception goes on to the caller.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
}
