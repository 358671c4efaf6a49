// The bar-code control: its parameters kept from its properties, its record,
// the regeneration of the symbol into the image control's off-screen
// painter, and the colours resolved against that painter.
#include "gui/controles/ChampCodeBarre.h"

#include <algorithm>

#include "base/abi/INiveauPile.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle2D.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/VueChampCodeBarre.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The value's text ("" when it has none).
const wchar_t* pszTexteValeurCB(const CAny& clValeur, CAny& clTravail) {
    int nOk = 0;
    // The caller supplies clTravail and must keep it alive as long as the returned pointer, which
    // may refer to it. nOk is not consulted: a null pointer alone selects the empty text.
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

// A text as a language value.
CAny clValeurTexteCB(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW, 0);
    cl.SetValueFromUNICODE(psz ? psz : L"");
    return cl;
}

// The three alignment bits of one axis, by property value.
constexpr uint32_t gtabCadrageH[3] = {CChampCodeBarre::CADRAGE_H_GAUCHE, CChampCodeBarre::CADRAGE_H_CENTRE,
                                      CChampCodeBarre::CADRAGE_H_DROITE};
// The bits do not rise in the order of the property values (top is 0x01000000, centre 0x00400000,
// bottom 0x00800000), so a table gives the bit where a shift could not. Both tables must stay in
// the order 0, 1, 2 that the property getters and setters use as their index.
constexpr uint32_t gtabCadrageV[3] = {CChampCodeBarre::CADRAGE_V_HAUT, CChampCodeBarre::CADRAGE_V_CENTRE,
                                      CChampCodeBarre::CADRAGE_V_BAS};

// Raises the block-size error (consumed, announced) with the reader moved
// to the buffer's end.
[[noreturn]] void xCourtCB(CKVBuffer& clBuffer, size_t nLu, size_t nAttendu) {
    // The reader is moved before the throw because nothing runs here after it. When the error
    // arises inside the try block of xDeserialiseCodeBarre, its handler may then bring the reader
    // back to the announced end.
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nAttendu));
}

}  // namespace

// The factory's entry for type 26.
int32_t OBJ_hResCreateInstanceCodeBarre(void** ppObjet) { return CChampCodeBarre::hResCreateInstance(ppObjet); }

// Only the parameters are filled here. No symbol is generated until _bInitCodeBarre runs, which
// InitSurOnCreate does at creation.
CChampCodeBarre::CChampCodeBarre() {
    m_clParam.vSetTypeCodeBarre(CB_UPCA);
    m_clParam.vSetOption(OPTIONS_DEFAUT);
    m_clParam.vSetNbRow(0);
    m_clParam.vSetNbCol(0);
    m_clParam.vSetSousTypeEncodage(SOUSENC_AUCUN);
    // Eleven digits are the data length of a UPC-A symbol before its check digit, so the default
    // value suits the default type.
    m_sValeurInitiale.Set(L"01234567890");
    // A bar-code control is not in the tab order.
    SetTabStop(0);
}

CChampCodeBarre::~CChampCodeBarre() = default;

int32_t CChampCodeBarre::hResCreateInstance(void** ppObjet) {
    const int32_t hr = hResCreeChamp<CChampCodeBarre>(ppObjet);
    // The precise failure code is dropped, and a positive success code also becomes 0.
    return hr < 0 ? static_cast<int32_t>(0x80004005u) : 0;
}

CVueBase* CChampCodeBarre::vpclCreateVue(int nType) {
    return (nType == 3 || nType == 5 || nType == 7) ? new CVueChampCodeBarre_OBJ(this) : nullptr;
}

// Follows the chain from the base view to the control view to the bar-code view, stopping at the
// first missing link. It is looked up on each call, so callers have to test for null each time.
IVueChampCodeBarre* CChampCodeBarre::piGetVueCodeBarre() const {
    CVueBase* pclVue = pclGetVue();
    IVueChamp* piVue = pclVue ? pclVue->vpiGetVueChamp() : nullptr;
    return piVue ? piVue->vpiGetVueChampCodeBarre() : nullptr;
}

// ---------------------------------------------------------------------------
// Record

void CChampCodeBarre::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChampImage::_vSerialize(clBuffer, clOptions);
    SerialiseCodeBarre(clBuffer);
}

void CChampCodeBarre::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    // The image control's part is read first, in the order _vSerialize wrote it. It is already
    // read when the bar-code part fails, so the promise of unchanged values covers the bar-code
    // part only.
    CChampImage::_vDeserialize(clBuffer, clOptions);
    xDeserialiseCodeBarre(clBuffer);
}

// Writes the version, then a block that starts with its own size. The field order is the one
// xDeserialiseCodeBarre reads; a new field belongs at the end, with a higher version, so that
// older records stay readable.
void CChampCodeBarre::SerialiseCodeBarre(CKVBuffer& clBuffer) {
    clBuffer << static_cast<uint32_t>(VERSION_CB_ECRITE);
    const size_t nPosTaille = clBuffer.nGetOffset();
    // Holds the place of the size, which is known only once the variable-length string has been
    // written.
    clBuffer << uint32_t{0};
    clBuffer << static_cast<int32_t>(m_clParam.veGetTypeCodeBarre());
    clBuffer << static_cast<uint32_t>(m_clParam.vdwGetOption());
    clBuffer << m_sValeurInitiale;
    clBuffer << static_cast<int32_t>(m_clParam.vnGetNbRow()) << static_cast<int32_t>(m_clParam.vnGetNbCol());
    clBuffer << static_cast<int32_t>(m_clParam.veGetSousTypeEncodage());
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The size counts its own four bytes but not the version before it. With an initial value that
    // takes 20 bytes in the buffer, it is 4 + 4 + 4 + 20 + 4 + 4 + 4 = 44.
    clBuffer << static_cast<uint32_t>(nFin - nPosTaille);
    // Back to the end, otherwise the next write would overwrite the type field.
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CChampCodeBarre::xDeserialiseCodeBarre(CKVBuffer& clBuffer) {
    // Tested before the version is read, so that a missing record raises the block-size error with
    // 0 bytes read of 4.
    if (clBuffer.nGetRemaining() < 4) xCourtCB(clBuffer, 0, 4);
    const unsigned nVersion = xdwGetCheckVersion(clBuffer, VERSION_CB_MIN, VERSION_CB_MAX);
    const size_t nPosTaille = clBuffer.nGetOffset();
    // Reads one 32-bit field after checking that it is there. The counts in the error start at the
    // size field: a record cut just after the type has 8 bytes read and reports 12 expected.
    auto Lit = [&](int32_t& n) {
        const size_t nLu = clBuffer.nGetOffset() - nPosTaille;
        if (clBuffer.nGetRemaining() < 4) xCourtCB(clBuffer, nLu, nLu + 4);
        clBuffer >> n;
    };
    int32_t nTaille = 0;
    // Read outside the try block: when the size itself is missing there is no announced end for
    // the handler to go to.
    Lit(nTaille);
    int32_t nType = 0, nOptions = 0;
    // These start from the present values because older records lack them: version 1 leaves rows,
    // columns and sub-type as they are, version 2 leaves only the sub-type.
    int32_t nLignes = m_clParam.vnGetNbRow(), nColonnes = m_clParam.vnGetNbCol();
    int32_t nSousType = m_clParam.veGetSousTypeEncodage();
    CTString sInitiale;
    try {
        Lit(nType);
        Lit(nOptions);
        // The length still needed by a cut string is not known here, so the error asks for one
        // byte more than was consumed.
        if (!clBuffer.bReadString(sInitiale, clBuffer.eGetModeDeserialTString(), 1252)) {
            const size_t nLu = clBuffer.nGetOffset() - nPosTaille;
            xCourtCB(clBuffer, nLu, nLu + 1);
        }
        if (nVersion >= 2) {
            Lit(nLignes);
            Lit(nColonnes);
        }
        if (nVersion >= 3) Lit(nSousType);
    } catch (...) {
        // A cut record: the reader goes to the announced end when it lies in
        // the buffer.
        const uint64_t nFin = static_cast<uint64_t>(nPosTaille) + static_cast<uint32_t>(nTaille);
        // The sum is made in 64 bits so that a huge announced size cannot wrap round and pass this
        // test. With a size of 0, or an end past the buffer, the reader stays where the failed
        // read left it.
        if (nTaille != 0 && nFin <= clBuffer.nGetSize())
            clBuffer.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        throw;
    }
    // A record whose length disagrees is refused whole: the control keeps
    // its values.
    if (nTaille != 0)
        _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<unsigned>(nTaille));
    // From here on the values are only stored; loading does not regenerate the symbol.
    m_clParam.vSetTypeCodeBarre(static_cast<eTYPECODEBARRE>(nType));
    m_clParam.vSetOption(static_cast<uint32_t>(nOptions));
    m_sValeurInitiale.Set(sInitiale.pszGet() ? sInitiale.pszGet() : L"");
    m_clParam.vSetNbRow(nLignes);
    m_clParam.vSetNbCol(nColonnes);
    m_clParam.vSetSousTypeEncodage(static_cast<ETypeSousEncodage>(nSousType));
}

// ---------------------------------------------------------------------------
// Regeneration

void* CChampCodeBarre::hGetDCMemoireExtCodeBarre() {
    // The painter is made once and then reused. UpdateGeometry destroys it when the size changes,
    // which is what makes this branch run again.
    if (!m_piPeintreMemoireExt) {
        const double dEchelle = dGetEchelleDessinPeintre();
        const double dLargeur = std::max(0, nGetLargeurInt()) * dEchelle;
        const double dHauteur = std::max(0, nGetHauteurInt()) * dEchelle;
        // Past the painter's limits nothing is asked of it.
        if (!(dLargeur >= 1 && dHauteur >= 1 && dLargeur <= PEINTRE_COTE_MAX && dHauteur <= PEINTRE_COTE_MAX))
            return nullptr;
        // The range test above is written as a negation so that a NaN scale also fails it and
        // never reaches these conversions. Fractions are dropped: a width of 101 at scale 1.25
        // gives 126.25, hence 126 pixels.
        const int nLargeur = static_cast<int>(dLargeur), nHauteur = static_cast<int>(dHauteur);
        // Two sides can each be within their limit and still make too large an area; the product
        // is taken in 64 bits so that it cannot overflow.
        if (static_cast<int64_t>(nLargeur) * nHauteur > PEINTRE_PIXELS_MAX) return nullptr;
        IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(nLargeur, nHauteur), 0, 0, nullptr);
        // The member is still null here, so the next call tries again.
        if (!pi) return nullptr;
        _ReleasePeintre(m_piPeintreMemoireExt);
        m_piPeintreMemoireExt = pi;
        if (ISurfacePNT* piSurface = pi->piGetSurface()) {
            // Drawing is done in the control's own units, as the unscaled rectangle of
            // _bInitCodeBarre shows, so the surface has to carry the scale.
            piSurface->SetEchelleDessin(dEchelle);
            piSurface->Release();
        }
    }
    ISurfacePNT* piSurface = m_piPeintreMemoireExt->piGetSurface();
    if (!piSurface) return nullptr;
    // The surface reference is released just below, so the handle depends on the painter the
    // control keeps. Callers should ask for it again after a change of size, which destroys that
    // painter.
    void* p = piSurface->piGetNatif();
    piSurface->Release();
    return p;
}

bool CChampCodeBarre::_bInitCodeBarre(const CAny* pclValeur) {
    IVueChampCodeBarre* piVue = piGetVueCodeBarre();
    if (!piVue) return false;
    // A failure leaves its message in the view; it shows as a drawing
    // failure or an empty symbol.
    piVue->vbInitCodeBarre(pclValeur);
    IPeintre* piPeintre = piGetPeintreMemoireExt();
    if (!piPeintre) return false;
    CInfoDessin clInfo(piPeintre);
    clInfo.DemarreDessin();
    const CBrosse clBlanc{CCouleur::Blanc};
    const tagRECT rc = {0, 0, std::max(0, nGetLargeurInt()), std::max(0, nGetHauteurInt())};
    // The fill erases the previous symbol, so a value that cannot be encoded does not leave the
    // old code in the picture. It is plain white whatever the background colour parameter holds.
    piPeintre->RemplitRectangle(&clBlanc, nullptr, CRectangle2D(rc));
    // The result is kept in a variable so that TermineDessin closes the drawing on success and on
    // failure alike.
    const bool bDessine = piVue->vbDessin(clInfo);
    clInfo.TermineDessin();
    return bDessine;
}

bool CChampCodeBarre::_bInitCodeBarreAvecRedessin(const CAny* pclValeur, bool bImmediat) {
    const bool b = _bInitCodeBarre(pclValeur);
    // The repaint does not depend on the result: after a failure the screen must stop showing the
    // former symbol too.
    if (bVivant()) {
        Invalidate(nullptr, 1);
        if (bImmediat) UpdateWindow();
    }
    return b;
}

bool CChampCodeBarre::SetTypeCodeBarre(eTYPECODEBARRE eType) {
    m_clParam.vSetTypeCodeBarre(eType);
    // In the editor the design-time value is encoded again for the new type.
    if (bModeEdition()) xSet_PropValeur(clValeurTexteCB(pszGetValeurInitialeCB()), nullptr);
    // In the editor this is a second generation, needed for the answer because xSet_PropValeur
    // returns none. Outside the editor it redraws the off-screen picture without invalidating the
    // window.
    return _bInitCodeBarre(nullptr);
}

bool CChampCodeBarre::SetSousTypeEncodage(ETypeSousEncodage eSousType) {
    m_clParam.vSetSousTypeEncodage(eSousType);
    if (bModeEdition()) xSet_PropValeur(clValeurTexteCB(pszGetValeurInitialeCB()), nullptr);
    return _bInitCodeBarre(nullptr);
}

bool CChampCodeBarre::SetOptionCodeBarre(unsigned int dwOptions) {
    m_clParam.vSetOption(dwOptions);
    return _bInitCodeBarre(nullptr);
}

const wchar_t* CChampCodeBarre::pszGetMessageErreur() const {
    IVueChampCodeBarre* piVue = piGetVueCodeBarre();
    const wchar_t* psz = piVue ? piVue->vpszGetMessageErreur() : nullptr;
    return psz ? psz : L"";
}

// ---------------------------------------------------------------------------
// Language properties

void CChampCodeBarre::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    // The outcome is not returned to the language; a failed encoding can be read through
    // pszGetMessageErreur.
    _bInitCodeBarreAvecRedessin(&clValeur, false);
}

void CChampCodeBarre::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    SetRetValAouWSelonCompat(piNiveau, m_clParam.vpszGetChaine());
}

void CChampCodeBarre::xGet_PropValeurInitiale(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, pszGetValeurInitialeCB());
}

void CChampCodeBarre::xSet_PropValeurInitiale(const CAny& clValeur, const STProp* pstProp) {
    CAny clTravail;
    m_sValeurInitiale.Set(pszTexteValeurCB(clValeur, clTravail));
    // The stored copy is passed on rather than clValeur, so the symbol is generated from text
    // whatever type was assigned. Setting the initial value therefore also replaces the current
    // one.
    xSet_PropValeur(clValeurTexteCB(pszGetValeurInitialeCB()), pstProp);
}

void CChampCodeBarre::xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropLibelle(clValeur, pstProp);
    if (bVivant()) Invalidate(nullptr, 1);
}

void CChampCodeBarre::xGet_PropOption(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(m_clParam.vdwGetOption()));
}

void CChampCodeBarre::xSet_PropOption(const CAny& clValeur, const STProp*) {
    const uint32_t dw = static_cast<uint32_t>(nGetINTFromCAny(clValeur));
    // An unchanged word costs no regeneration here, unlike in SetOptionCodeBarre.
    if (dw == m_clParam.vdwGetOption()) return;
    m_clParam.vSetOption(dw);
    _bInitCodeBarreAvecRedessin(nullptr, false);
}

// When several bits of one axis are set, the first in table order wins: 0x06000000 has both left
// and centre and answers 0. The default 0x12400000 answers 1 on both axes.
int CChampCodeBarre::snCadrageDepuisOptions(uint32_t dwOptions, bool bHorizontal) {
    const uint32_t* ptab = bHorizontal ? gtabCadrageH : gtabCadrageV;
    // The left (top) bit first, then the centre, then the right (bottom).
    if (dwOptions & ptab[0]) return 0;
    if (dwOptions & ptab[1]) return 1;
    if (dwOptions & ptab[2]) return 2;
    return 1;
}

void CChampCodeBarre::xGet_PropCadrageH(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, snCadrageDepuisOptions(m_clParam.vdwGetOption(), true));
}

void CChampCodeBarre::xGet_PropCadrageV(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, snCadrageDepuisOptions(m_clParam.vdwGetOption(), false));
}

void CChampCodeBarre::_SetCadrage(const CAny& clValeur, bool bHorizontal) {
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    // A value that does not convert or lies outside 0 to 2 is ignored without an error; the range
    // test also protects the table index below.
    if (!nOk || n < 0 || n > 2) return;
    const uint32_t dwMasque = bHorizontal ? MASQUE_CADRAGE_H : MASQUE_CADRAGE_V;
    const uint32_t dwBit = (bHorizontal ? gtabCadrageH : gtabCadrageV)[n];
    // The whole axis is cleared first, since a leftover bit could win in snCadrageDepuisOptions.
    // From 0x12400000, horizontal value 2 gives 0x10400000 and then 0x18400000, with the vertical
    // bits untouched.
    m_clParam.vSetOption((m_clParam.vdwGetOption() & ~dwMasque) | dwBit);
    _bInitCodeBarreAvecRedessin(nullptr, true);
}

void CChampCodeBarre::xSet_PropCadrageH(const CAny& clValeur, const STProp*) { _SetCadrage(clValeur, true); }

void CChampCodeBarre::xSet_PropCadrageV(const CAny& clValeur, const STProp*) { _SetCadrage(clValeur, false); }

void CChampCodeBarre::xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) {
    // The signed form of the constant is -3. A value that does not convert counts as 0 and so
    // takes the control base's path.
    if (nGetINTFromCAnyValDefaut(clValeur, 0) != static_cast<int32_t>(COULEUR_INITIALE))
        return CChamp::xSet_PropCouleur(clValeur, pstProp);
    vSetPropCouleur(COULEUR_INITIALE);
    if (bVivant()) Invalidate(nullptr, 1);
}

void CChampCodeBarre::xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) {
    if (nGetINTFromCAnyValDefaut(clValeur, 0) != static_cast<int32_t>(COULEUR_INITIALE))
        return CChamp::xSet_PropCouleurFond(clValeur, pstProp);
    vSetPropCouleurFond(COULEUR_INITIALE);
    if (bVivant()) Invalidate(nullptr, 1);
}

void CChampCodeBarre::vSetPropCouleur(uint32_t nCouleur) { _bCalculeCouleur(nCouleur, false); }

void CChampCodeBarre::vSetPropCouleurFond(uint32_t nCouleur) { _bCalculeCouleur(nCouleur, true); }

void CChampCodeBarre::_bCalculeCouleur(uint32_t nCouleur, bool bFond) {
    const bool bInitiale = nCouleur == COULEUR_INITIALE;
    if (bInitiale) {
        // The colour recorded at creation replaces the marker, so that the marker itself is never
        // resolved or stored.
        nCouleur = bFond ? clGetCouleurFondInitiale() : clGetCouleurTexteInitiale();
        // Before the creation recorded it: the parameters' default.
        if (nCouleur == COULEUR_NON_CAPTUREE) nCouleur = bFond ? 0xFFFFFFu : 0u;
    }
    const uint32_t nResolue = CCouleur(nCouleur).crRecupereCouleur(piGetPeintreMemoireExt());
    const uint32_t nTenue = bFond ? m_clParam.vcoGetCouleurFond() : m_clParam.vcoGetCouleurBarre();
    // The comparison uses the resolved colour, so two notations of one colour count as equal. The
    // initial colour passes even when equal, and so still reaches the view.
    if (nResolue == nTenue && !bInitiale) return;
    if (bFond)
        m_clParam.vSetCouleurFond(nResolue);
    else
        m_clParam.vSetCouleurBarre(nResolue);
    // The parameters are already updated, so without a view the colour is kept for a later
    // generation.
    IVueChampCodeBarre* piVue = piGetVueCodeBarre();
    if (!piVue) return;
    const bool bAccepte = bFond ? piVue->vbSetCouleurFond(nResolue) : piVue->vbSetCouleur(nResolue);
    // Only the off-screen picture is redrawn; invalidating the window is left to the callers.
    if (bAccepte) _bInitCodeBarre(nullptr);
}

// ---------------------------------------------------------------------------
// Lifecycle

int CChampCodeBarre::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // The symbol is laid out in the client area, inside the frame.
    _ClientDansLeCadre();
    _bInitCodeBarre(nullptr);
    // Calls the control base directly, passing over the image control's level. A symbol that could
    // not be drawn does not stop the creation, since the result above is ignored.
    return CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
}

void CChampCodeBarre::UpdateGeometry(int nDx, int nDy) {
    // The base runs first so that the painter and the symbol are remade from the updated size.
    CChampImage::UpdateGeometry(nDx, nDy);
    // The off-screen painter keeps the size it was made at: after a change
    // of size it is made again, so that the symbol laid out at the new size
    // is not cut by the old one.
    if ((nDx != 0 || nDy != 0) && m_piPeintreMemoireExt) DestroyPeintreMemoireExt();
    // Runs for a plain move as well, when both deltas are 0 and the painter has been kept.
    _bInitCodeBarreAvecRedessin(nullptr, false);
}

bool CChampCodeBarre::vbResetValue(int nCause) {
    // A reset returns to the initial value, not to an empty one, and regenerates the symbol before
    // the base does its own part.
    xSet_PropValeur(clValeurTexteCB(pszGetValeurInitialeCB()), nullptr);
    return CChamp::vbResetValue(nCause);
}
