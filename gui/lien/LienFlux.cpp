// The data link in the control's record: the link text, or the formula
// marker, the text and the formula record; and the formula of default
// values run by the application's code.
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/lien/LienNQ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvlien {
const wchar_t gszMarqueFormule[] = L"#FORMULE#=";
constexpr int32_t nVERSION_FORMULE = 900, nVERSION_FORMULE_MAX = 1000;

// A 32-bit word of the record; a record cut short leaves the reader at the
// end and raises 10011.
int32_t nxLitMot(CKVBuffer& clBuffer, int32_t nLu) {
    int32_t n = 0;
    if (clBuffer.nGetRemaining() < sizeof n) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, nLu, static_cast<unsigned>(nLu + 4));
    }
    clBuffer >> n;
    return n;
}
}  // namespace kvlien

using namespace kvlien;

// ---------------------------------------------------------------------------
// Formula

bool CFormuleLienNQ::s_bEstFormule(const wchar_t* /*pszTexte*/) { return false; }

void CFormuleLienNQ::Serialise(CKVBuffer& clBuffer) const {
    // The size word counts itself to the end of the record.
    clBuffer << nVERSION_FORMULE << m_nActif << int32_t(4);
}

void CFormuleLienNQ::xDeserialise(CKVBuffer& clBuffer) {
    const int32_t nVersion = nxLitMot(clBuffer, 0);
    if (nVersion < nVERSION_FORMULE) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (nVersion > nVERSION_FORMULE_MAX) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    const int32_t nActif = nxLitMot(clBuffer, 4);
    const size_t nDebut = clBuffer.nGetOffset();
    const uint32_t nTaille = static_cast<uint32_t>(nxLitMot(clBuffer, 8));
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut), nTaille);
    m_nActif = nActif;
}

// ---------------------------------------------------------------------------
// The link's stream

void CLienNQ::Serialise(CKVBuffer& clBuffer) const {
    if (m_pclFormule) {
        clBuffer << CTString(gszMarqueFormule);
        clBuffer << m_sLien;
        m_pclFormule->Serialise(clBuffer);
        return;
    }
    clBuffer << m_sLien;
}

void CLienNQ::Deserialise(CKVBuffer& clBuffer, CObjetAPCodeOBJ* pclChamp) {
    CTString sTexte;
    // Most controls have no link: an empty text, skipped inline.
    if (!clBuffer.bPasseTexteVide(CKVBuffer::EMTS_AUTOMATIQUE) &&
        !clBuffer.bReadString(sTexte, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, 0, 1u);
    }
    if (!sTexte.bEstEgal(gszMarqueFormule)) {
        bSetLienAsText(sTexte.pszGet(), pclChamp, nullptr);
        return;
    }
    LibereRubriqueCache();
    CTString sLien;
    if (!clBuffer.bReadString(sLien, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, 0, 1u);
    }
    m_sLien = sLien;
    // Read whole before it replaces the link's formula.
    auto* pclFormule = new CFormuleLienNQ(pclChamp);
    try {
        pclFormule->xDeserialise(clBuffer);
    } catch (...) {
        delete pclFormule;
        throw;
    }
    delete m_pclFormule;
    m_pclFormule = pclFormule;
}
