// The looper's style and its record.
#include "gui/style/StyleZoneRepetee.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"

namespace kvstylezone {

using kvstyle::LitImbrique;

}  // namespace kvstylezone

CStyleZoneRepetee::CStyleZoneRepetee(IContextePolice* piContexte)
    : CStyleTable(piContexte), m_aclBouton{CStyleBoutonAvecImage(piContexte), CStyleBoutonAvecImage(piContexte),
                                           CStyleBoutonAvecImage(piContexte)} {
    for (CStyleBoutonAvecImage& cl : m_aclBouton) _InitStyleDefautBtn(cl);
}

CStyleZoneRepetee::~CStyleZoneRepetee() = default;

// Bit 0 of nFlags leaves out the object's own sizeof. The base is asked with that bit set in
// either case, because sizeof(CStyleZoneRepetee) already covers the base part and would otherwise
// be counted twice.
int CStyleZoneRepetee::vnGetTailleStylePourDump(unsigned nFlags) {
    const int n = CStyleTable::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleZoneRepetee));
}

// Gives a button a background-only frame in a transparent colour; the constructor applies it to
// each of the three buttons.
void CStyleZoneRepetee::_InitStyleDefautBtn(CStyleBoutonAvecImage& cl) {
    cl.clGetCadreBouton().SetStyle(CADRE_FOND);
    cl.clGetCadreBouton().SetCouleurFond(CCouleur::Transparent);
}

void CStyleZoneRepetee::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleZoneRepetee::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleZoneRepetee& clStyle) {
    clBuffer << CStyleZoneRepetee::nMARQUE << CStyleZoneRepetee::nVERSION;
    clBuffer << static_cast<const CStyleTable&>(clStyle);
    // Offset of the size word, kept so that the zero written next can be replaced once the block's
    // length is known.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    // Fields are grouped by kind, not by button, because the reader takes names and state counts
    // only from later versions. The cast selects the plain button record, so the image name and
    // state count follow separately.
    for (const CStyleBoutonAvecImage& cl : clStyle.m_aclBouton) clBuffer << static_cast<const CStyleBouton&>(cl);
    for (const CStyleBoutonAvecImage& cl : clStyle.m_aclBouton) clBuffer << CTString(cl.pszGetNomImage());
    for (const CStyleBoutonAvecImage& cl : clStyle.m_aclBouton) clBuffer << static_cast<int32_t>(cl.nGetNbEtat());
    clBuffer << clStyle.m_clCouleurFondPopup.nGetValeur();
    // The size counts its own four bytes: 200 bytes of fields give 204.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleZoneRepetee& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    if (kvstyle::nLitMot(clBuffer, nDebut) != CStyleZoneRepetee::nMARQUE) {
        // No marker: a table style record alone.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        // Version 0 denotes a bare table record; the buttons and popup colour keep their current
        // values.
        clStyle.m_nVersionLue = 0;
        clBuffer >> static_cast<CStyleTable&>(clStyle);
        return clBuffer;
    }
    const uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    clStyle.m_nVersionLue = nVersion;
    kvstylezone::LitImbrique(clBuffer, [&] { clBuffer >> static_cast<CStyleTable&>(clStyle); });
    // Up to 24000 the record ends after the table part, with no size word to read.
    if (nVersion <= 24000) return clBuffer;
    // Taken before the size word is read, to match how the writer measures the block.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    for (CStyleBoutonAvecImage& cl : clStyle.m_aclBouton)
        kvstylezone::LitImbrique(clBuffer, [&] { clBuffer >> static_cast<CStyleBouton&>(cl); });
    // Each version appends to the block: 24001 has the buttons alone, 24002 adds image names,
    // 24003 state counts and 24004 the popup colour. Fields missing from an older record are left
    // untouched.
    if (nVersion >= 24002)
        for (CStyleBoutonAvecImage& cl : clStyle.m_aclBouton) kvstyle::LitTexte(clBuffer, nDebut, cl.sGetNomImage());
    if (nVersion >= 24003)
        for (CStyleBoutonAvecImage& cl : clStyle.m_aclBouton)
            cl.SetNbEtat(static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut)));
    if (nVersion >= 24004) clStyle.m_clCouleurFondPopup = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    return clBuffer;
}
