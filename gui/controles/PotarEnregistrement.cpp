// The slider: its record and its language properties.
#include <string>

#include "base/abi/INiveauPile.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/Potar.h"
#include "gui/style/StylePotar.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvpotarenr {
namespace {

// The result is a copy, so it stays valid once clTravail, the conversion's work variable, is
// destroyed. A null pointer from the conversion gives an empty string.
std::wstring sTexte(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

}  // namespace
}  // namespace kvpotarenr

// ---------------------------------------------------------------------------
// Record

void CPotar::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialisePotar(clBuffer);
}

// Reads in the order _vSerialize writes: the base part has to be consumed first, because the
// slider's part starts where it stops.
void CPotar::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialisePotar(clBuffer);
}

// The order of the fields is the format, and xDeserialisePotar must read them in the same order.
// The current value is not among them: loading starts from the one the control already holds.
void CPotar::SerialisePotar(CKVBuffer& clBuffer) const {
    clBuffer << uint32_t{VERSION_ECRITE} << m_nMax << m_nMin << m_bVertical << m_nPasDessinRegle << m_bRegleSup
             << m_bRegleInf;
    clBuffer << m_sImageFond << m_nNbEtatFond << m_sImageCurseur << m_nNbEtatCurseur;
    clBuffer << m_nDelaiRepetition << m_nIntervalleRepetition << m_eLibCursor;
    // The length word counts itself: four words of 4 bytes make 16. A field added at the end needs
    // a larger length here and a version test in the reader.
    clBuffer << uint32_t{16} << m_eSelection << m_bExtensionFond << m_bNatif;
}

void CPotar::xDeserialisePotar(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    // The number of bytes read is taken before the seek, which would falsify it. Moving to the end
    // keeps the rest of a broken record from being read as something else.
    auto Echec = [&](size_t nAttendu) {
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nAttendu));
    };
    auto Lit4 = [&](int32_t& n) {
        if (!clBuffer.Get(&n, 4)) Echec(4);
    };
    unsigned nVersion = 0;
    try {
        nVersion = xdwGetCheckVersion(clBuffer, VERSION_MIN, VERSION_MAX);
    } catch (...) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
    // Read into locals first, so that a record cut short in this part throws before any slider
    // field has changed.
    int32_t nMax = 0, nMin = 0, bVertical = 0, nPas = 0, bSup = 0, bInf = 0;
    Lit4(nMax);
    Lit4(nMin);
    Lit4(bVertical);
    Lit4(nPas);
    Lit4(bSup);
    Lit4(bInf);
    if (nVersion == 1) {
        // The oldest records carried the track and thumb frames: read, then dropped.
        CCadre clPiste, clCurseur;
        // The image names follow the frames, so the frames must be consumed here; otherwise their
        // bytes would be taken for the background name.
        try {
            clBuffer >> clPiste;
            clBuffer >> clCurseur;
        } catch (...) {
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw;
        }
    }
    CTString sFond, sCurseur;
    int32_t nEtatFond = 1, nEtatCurseur = 2;
    if (!bDeserialiseStrCurrentCP(clBuffer, sFond)) Echec(4);
    Lit4(nEtatFond);
    if (!bDeserialiseStrCurrentCP(clBuffer, sCurseur)) Echec(4);
    Lit4(nEtatCurseur);
    // Fields 1 to 12 read: the control takes them.
    m_nMax = nMax;
    m_nMin = nMin;
    m_bVertical = bVertical;
    m_nPasDessinRegle = nPas;
    m_bRegleSup = bSup;
    m_bRegleInf = bInf;
    m_nNbEtatFond = nEtatFond;
    m_nNbEtatCurseur = nEtatCurseur;
    _SetImageFondName(sFond.pszGet());
    _SetImageCurseurName(sCurseur.pszGet());
    // The thumb's flag must agree with the count just stored: 2 gives two states, any other count
    // one.
    if (CPotarCurseur* p = pclGetCurseur()) p->SetbDeuxEtat(nEtatCurseur == 2);
    if (sCurseur.nTaille() == 0) _SetCursorToDefaultSize();
    // The initial value, as the Valeur property sets it.
    SetValeur(m_nValeur);
    // The kind is attached only when it differs from the current one. A record holding 1, loaded
    // into a new slider whose kind is already 1, leaves the thumb as the image steps above set it.
    int32_t nDelai = 300, nIntervalle = 300, eGenre = m_eLibCursor;
    Lit4(nDelai);
    Lit4(nIntervalle);
    Lit4(eGenre);
    m_nDelaiRepetition = nDelai;
    m_nIntervalleRepetition = nIntervalle;
    if (eGenre != m_eLibCursor) SetLibCursor_KV(eGenre);
    // Versions 1 and 2 end here; the selection, background extension and native look keep the
    // values they had.
    if (nVersion < 3) return;
    // Taken before the length word is read, because the length includes that word.
    const size_t nPosExtension = clBuffer.nGetOffset();
    int32_t nExtension = 0;
    Lit4(nExtension);
    // Versions 4, 5 and 6 each brought one more word, read straight into its member. A failure
    // from here on leaves the fields above already changed.
    if (nVersion >= 4) Lit4(m_eSelection);
    if (nVersion >= 5) Lit4(m_bExtensionFond);
    // Versions 3 to 5 do not hold the native look: it then follows the application's migration
    // mode, and is 0 without an application object.
    if (nVersion >= 6)
        Lit4(m_bNatif);
    else
        m_bNatif = gpclExe && gpclExe->bEnModeMigreVersNouveau();
    // Later versions' trailing fields are skipped through the extension length.
    _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosExtension), static_cast<unsigned>(nExtension));
}

// ---------------------------------------------------------------------------
// Properties

void CPotar::xSet_PropValeur(const CAny& clValeur, const STProp*) { SetValeur(nGetINTFromCAny(clValeur)); }

void CPotar::xGet_PropValeur(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nValeur); }

void CPotar::vxGetPropIPile_Valeur(INiveauPile* piNiveau) { piNiveau->vEmpileEntier(m_nValeur); }

void CPotar::xSet_PropBorneMin(const CAny& clValeur, const STProp*) { SetBorneMin(nGetINTFromCAny(clValeur)); }

void CPotar::xGet_PropBorneMin(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nMin); }

void CPotar::xSet_PropBorneMax(const CAny& clValeur, const STProp*) { SetBorneMax(nGetINTFromCAny(clValeur)); }

void CPotar::xGet_PropBorneMax(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nMax); }

void CPotar::xSet_PropVertical(const CAny& clValeur, const STProp*) { SetVertical(bGetBOOLFromCAny(clValeur)); }

// The flag is an integer that a record can fill with any value; the comparison reduces it to true
// or false.
void CPotar::xGet_PropVertical(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bVertical != 0); }

void CPotar::xSet_PropImage(const CAny& clValeur, const STProp*) {
    _SetImageCurseurName(kvpotarenr::sTexte(clValeur).c_str());
    Invalidate(nullptr, 0);
}

void CPotar::xGet_PropImage(CAny* pclResultat, const STProp*) {
    AffecteAouWSerlonCompat(m_sImageCurseur.pszGet(), pclResultat, 1252);
}

void CPotar::xSet_PropImageFond(const CAny& clValeur, const STProp*) {
    _SetImageFondName(kvpotarenr::sTexte(clValeur).c_str());
    Invalidate(nullptr, 0);
}

void CPotar::xGet_PropImageFond(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sImageFond.pszGet()); }

void CPotar::xSet_PropImageEtat(const CAny& clValeur, const STProp*) {
    int n = nGetINTFromCAnyValDefaut(clValeur, 1);
    // Limits the count to 1 or 2: 0 becomes 1 and 5 becomes 2. The field, the style's image and
    // the thumb's flag then receive the same choice.
    n = n < 1 ? 1 : n > 2 ? 2 : n;
    m_nNbEtatCurseur = n;
    if (CStylePotar* p = pclGetStylePotar()) {
        p->clGetStyleImageCurseur().SetNbImageEtat(n, 1);
        p->clGetCurseur().SetbDeuxEtat(n > 1);
    }
}

void CPotar::xGet_PropImageEtat(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nNbEtatCurseur); }

// The factory's creation function for type 12.
int32_t OBJ_hResCreateInstancePotar(void** ppObjet) { return CPotar::hResCreateInstance(ppObjet); }
