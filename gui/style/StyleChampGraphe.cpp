// The chart style: fonts and text colours, element colours, the palette made
// on demand, the migration of old records and the record.
#include "gui/style/StyleChampGraphe.h"

#include <cstring>

#include "base/serial/KVBuffer.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/valeurs/LogFont96.h"

namespace kvstylegraphe {

const CStyleChampGraphe::STCrochetsGraphe* g_pstCrochetsGraphe = nullptr;

// The colour slot of each element (-1: element 3 has none).
constexpr int kSlotElement[GRAPHE_NB_ELEMENT] = {0, 1, 6, -1, 4, 5, 2, 3};

// The smallest font record: the logical font's fixed fields, a face name
// and the colour take more than this.
constexpr size_t kTailleMinPolice = 32;

// The chart types whose fifth text keeps its own font in old records.
constexpr int kTypeGrapheSansMigration1 = 32;
constexpr int kTypeGrapheSansMigration2 = 37;

int nSlotElement(int nElement) {
    return nElement >= 0 && nElement < GRAPHE_NB_ELEMENT ? kSlotElement[nElement] : -1;
}

bool bIndicePolice(int nIndice) { return nIndice >= 0 && nIndice < GRAPHE_NB_POLICE; }

// The bytes left to read, once a packed buffer is unpacked.
size_t nResteALire(CKVBuffer& clBuffer) {
    if (clBuffer.bEstCode() && !clBuffer.__UncodeBuffer()) return 0;
    return clBuffer.nGetRemaining();
}

}  // namespace kvstylegraphe

void CStyleChampGraphe::s_SetCrochetsGraphe(const STCrochetsGraphe* pst) { kvstylegraphe::g_pstCrochetsGraphe = pst; }

const CStyleChampGraphe::STCrochetsGraphe* CStyleChampGraphe::s_pstGetCrochetsGraphe() {
    return kvstylegraphe::g_pstCrochetsGraphe;
}

CStyleChampGraphe::CStyleChampGraphe(IContextePolice* piContexte)
    : CStyleChampImage(piContexte),
      m_tabPolice{CPolice(piContexte), CPolice(piContexte), CPolice(piContexte), CPolice(piContexte),
                  CPolice(piContexte)} {}

CStyleChampGraphe::~CStyleChampGraphe() { _LiberePalette(); }

void CStyleChampGraphe::_LiberePalette() {
    if (m_pclPalette) m_pclPalette->Release();
    m_pclPalette = nullptr;
}

int CStyleChampGraphe::vnGetTailleStylePourDump(unsigned nFlags) {
    const int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleChampGraphe));
}

void CStyleChampGraphe::_vVisitePoliceHorsLibelle(IVisiteurPolice* piVisiteur) {
    if (!piVisiteur) return;
    for (CPolice& cl : m_tabPolice) piVisiteur->vVisitePolice(&cl);
}

// ---------------------------------------------------------------------------
// Fonts and colours

CPolice* CStyleChampGraphe::pclGetPolice(int nIndice) {
    return kvstylegraphe::bIndicePolice(nIndice) ? &m_tabPolice[nIndice] : nullptr;
}

const CPolice* CStyleChampGraphe::pclGetPoliceConst(int nIndice) const {
    return kvstylegraphe::bIndicePolice(nIndice) ? &m_tabPolice[nIndice] : nullptr;
}

void CStyleChampGraphe::SetCouleurTexte(int nIndice, CCouleur clCouleur) {
    if (CPolice* pcl = pclGetPolice(nIndice)) pcl->SetCouleur(clCouleur);
}

CCouleur CStyleChampGraphe::clGetCouleurTexte(int nIndice) const {
    const CPolice* pcl = pclGetPoliceConst(nIndice);
    return pcl ? pcl->clGetCouleur() : CCouleur();
}

void CStyleChampGraphe::SetPoliceTexte(int nIndice, const tagLOGFONTW& stLogFont) {
    CPolice* pcl = pclGetPolice(nIndice);
    if (!pcl) return;
    CLogFont96 st;
    static_cast<tagLOGFONTW&>(st) = stLogFont;
    pcl->SetLogFont(&st);
}

void CStyleChampGraphe::GetPoliceTexte(int nIndice, tagLOGFONTW* pstLogFont) const {
    const CPolice* pcl = pclGetPoliceConst(nIndice);
    if (pcl && pstLogFont) *pstLogFont = pcl->stGetLogFont();
}

void CStyleChampGraphe::SetCouleurElement(int nElement, CCouleur clCouleur) {
    const int nSlot = kvstylegraphe::nSlotElement(nElement);
    if (nSlot >= 0) m_tabCouleur[nSlot] = clCouleur;
}

CCouleur CStyleChampGraphe::clGetCouleurElement(int nElement) const {
    const int nSlot = kvstylegraphe::nSlotElement(nElement);
    return m_tabCouleur[nSlot >= 0 ? nSlot : 0];
}

IPaletteDonneCouleur* CStyleChampGraphe::piGetPalette() {
    if (!m_pclPalette) m_pclPalette = new CPaletteDonneCouleur();
    m_pclPalette->AddRef();
    return m_pclPalette;
}

void CStyleChampGraphe::MigreStyle(CFenCommun* pclChamp) {
    if (m_nVersionLueGraphe > 1003) return;
    const STCrochetsGraphe* pst = kvstylegraphe::g_pstCrochetsGraphe;
    const int nType = pclChamp && pst && pst->pfnTypeGraphe ? pst->pfnTypeGraphe(pclChamp) : 0;
    if (nType == kvstylegraphe::kTypeGrapheSansMigration1 || nType == kvstylegraphe::kTypeGrapheSansMigration2)
        return;
    m_tabPolice[4] = m_tabPolice[3];
}

// ---------------------------------------------------------------------------
// The record

void CStyleChampGraphe::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleChampGraphe::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleChampGraphe& clStyle) {
    clBuffer << CStyleChampGraphe::nVERSION;
    clStyle.CStyleChampImage::Serialize(clBuffer);
    clBuffer << static_cast<uint32_t>(GRAPHE_NB_POLICE);
    for (const CPolice& cl : clStyle.m_tabPolice) clBuffer << cl;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    for (const CCouleur& cl : clStyle.m_tabCouleur) clBuffer << cl.nGetValeur();
    clBuffer << clStyle.m_nFlagPalette;
    CPaletteDonneCouleur::sSerialise(clBuffer, clStyle.m_pclPalette);
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleChampGraphe& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    const uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    clStyle.m_nVersionLueGraphe = static_cast<int32_t>(nVersion);
    if (nVersion < CStyleChampGraphe::nVERSION_MIN_LU || nVersion > CStyleChampGraphe::nVERSION_MAX_LU) {
        // A bare image style record: nothing of the chart in it.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        clStyle.m_nFlagPalette = 0;
        clStyle._LiberePalette();
        clStyle.CStyleChampImage::DeSerialize(clBuffer);
        return clBuffer;
    }
    clStyle.CStyleChampImage::DeSerialize(clBuffer);

    // Fonts past the fifth (a newer writer's) are read and dropped; a count
    // that the bytes left cannot hold is a cut record, not a long loop.
    const uint32_t nNbPolice = kvstyle::nLitMot(clBuffer, nDebut);
    const size_t nReste = kvstylegraphe::nResteALire(clBuffer);
    if (nNbPolice > nReste / kvstylegraphe::kTailleMinPolice)
        kvstyle::ThrowCourt(clBuffer, nDebut, size_t{nNbPolice} * kvstylegraphe::kTailleMinPolice - nReste);
    for (uint32_t i = 0; i < nNbPolice; ++i) {
        if (i < GRAPHE_NB_POLICE) {
            clStyle.DeserialisePolice(clBuffer, clStyle.m_tabPolice[i]);
        } else {
            CPolice clIgnoree(clStyle.m_piContextePolice);
            clStyle.DeserialisePolice(clBuffer, clIgnoree);
        }
    }

    size_t nDebutTaille = 0;
    uint32_t nTaille = 0;
    if (nVersion >= 1003) {
        nDebutTaille = clBuffer.nGetOffset();
        nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    }
    if (nVersion >= 1002)
        for (CCouleur& cl : clStyle.m_tabCouleur) cl = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    if (nVersion >= 1005) {
        clStyle.m_nFlagPalette = kvstyle::nLitMot(clBuffer, nDebut);
        // The palette's presence flag, then its record when present.
        CPaletteDonneCouleur* pclLue = nullptr;
        kvstyle::LitImbrique(clBuffer, [&] { pclLue = CPaletteDonneCouleur::sxclDerialise(clBuffer); });
        clStyle._LiberePalette();
        clStyle.m_pclPalette = pclLue;
    } else {
        clStyle.m_nFlagPalette = 0;
        clStyle._LiberePalette();
    }
    if (nVersion >= 1003) kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    return clBuffer;
}
