/*
 * Implements the super-control's own record block, its style, its simple properties and the
 * creation of its automatic scroll bars. Loading runs the container's reader first, then
 * xDeserialiseBlocSuperChamp, which parses into locals and stores them only once the whole block
 * has been accepted. Properties and the record share the same setters where a range must be kept,
 * as with the data-access mode. Some operations pass on to the children: the modified state
 * concerns the direct ones, while units and value resets reach all descendants.
 */
#include "gui/controles/SuperChamp.h"

#include <algorithm>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/ControleurSuperChamp_QT.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// The list ends with -1 because 0 is itself an event number.
constexpr int32_t gtabPcodeUtiliseSuperChamp[] = {0, 14, 42, 43, 234, 238, -1};
// The template property the automatic text colour changes.
constexpr int PROP_MODELE_COULEUR_TEXTE_AUTO = 323;
}  // namespace

int32_t OBJ_hResCreateInstanceSuperChamp(void** ppObjet) { return CSuperChamp::hResCreateInstance(ppObjet); }

CSuperChamp::CSuperChamp() { SetCAnyTexte(&m_clValeur, L""); }

int32_t CSuperChamp::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CSuperChamp>(ppObjet); }

CSuperChamp::~CSuperChamp() {
    for (CAscenseur*& pcl : m_apAscenseurAuto) {
        CAscenseur* pclBarre = pcl;
        // The slot is emptied before the bar is detached, so code reached during the detaching
        // cannot find the departing bar through it.
        pcl = nullptr;
        if (!pclBarre) continue;
        // Whoever still holds the bar finds it without owner or parent.
        pclBarre->vAscenseurLieAuChamp(nullptr);
        pclBarre->SetChampParentDirect(nullptr);
        pclBarre->nRelease();
    }
}

// The widget and the scrolled area's sizes: SuperChampTaille.cpp.

CControleurBase* CSuperChamp::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurSuperChamp_QT(this) : nullptr;
}

CAscenseur* CSuperChamp::AscAuto_pclGetXXXScroll(int nAxe) {
    if (nAxe != AXE_HORZ && nAxe != AXE_VERT) return nullptr;
    // A reference to the array slot, so the bar created below is kept there and later calls return
    // the same one. The axis test above also bounds the index.
    CAscenseur*& pcl = m_apAscenseurAuto[nAxe];
    if (!pcl && _InitAscenceurChamp(&pcl, nAxe == AXE_VERT ? 1 : 0) && pcl) {
        // A new scroll bar starts at 1; the content starts at 0.
        pcl->SetRange(0, 1, 1);
        pcl->SetPos(0);
    }
    return pcl;
}

void CSuperChamp::AscAuto_RedrawXXXScrollbar(int nAxe) {
    if (nAxe != AXE_HORZ && nAxe != AXE_VERT) return;
    // Reads the slot rather than calling AscAuto_pclGetXXXScroll, so a repaint never creates a
    // bar.
    if (CAscenseur* pcl = m_apAscenseurAuto[nAxe]) pcl->Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Record

void CSuperChamp::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChampConteneurChamp::_vSerialize(clBuffer, clOptions);
    SerialiseBlocSuperChamp(clBuffer);
}

void CSuperChamp::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChampConteneurChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseBlocSuperChamp(clBuffer);
}

// The size is known only at the end, so a zero holds its place and is overwritten afterwards. It
// counts its own four bytes: with 30 bytes of stored strings it is 4 + 30 + 4 + 16 = 54. A field
// added here needs a new version and a matching read.
void CSuperChamp::SerialiseBlocSuperChamp(CKVBuffer& clBuffer) {
    clBuffer << MARQUEUR_BLOC << VERSION_ECRITE;
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t{0};
    clBuffer << m_sFichierParcouru << m_sRubriqueParcourue;
    clBuffer << static_cast<int32_t>(bAscenceurAuto() ? 1 : 0);
    clBuffer << m_nLargeurTotale << m_nHauteurTotale << m_eModeAccesDonnees << m_bUniteMultiplateforme;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<uint32_t>(nFin - nPosTaille);
    // Without this return to the end, the next writer would overwrite the strings.
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CSuperChamp::xDeserialiseBlocSuperChamp(CKVBuffer& clBuffer) {
    // Fewer than four bytes cannot hold the marker: they belong to the
    // next reader, as does any word other than the marker.
    if (clBuffer.nGetRemaining() < 4) return;
    const size_t nPosMarqueur = clBuffer.nGetOffset();
    uint32_t dwMot = 0;
    clBuffer.Get(&dwMot, 4);
    if (dwMot != MARQUEUR_BLOC) {
        clBuffer.Seek(static_cast<long>(nPosMarqueur), CKVBuffer::eBUFFER_SEEK_DEBUT);
        return;
    }
    auto AuBout = [&]() { clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN); };
    auto TropCourt = [&](size_t nDebut, unsigned nAttendu) {
        // Measured before AuBout moves the offset, otherwise the error would report the distance
        // to the buffer's end.
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        AuBout();
        return _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAttendu);
    };
    const size_t nPosVersion = clBuffer.nGetOffset();
    // Version and size take 8 bytes; the 12 expected also counts the marker, since the measure
    // starts there.
    if (clBuffer.nGetRemaining() < 8) throw TropCourt(nPosMarqueur, 12u);
    uint32_t dwVersion = 0;
    try {
        dwVersion = xdwGetCheckVersion(clBuffer, VERSION_MIN, VERSION_MAX);
    } catch (...) {
        // The block's end, when its size can say it; else the buffer's.
        uint32_t nTaille = 0;
        // Goes to the size field by absolute position, so the recovery does not depend on how far
        // the version check had read.
        clBuffer.Seek(static_cast<long>(nPosVersion + 4), CKVBuffer::eBUFFER_SEEK_DEBUT);
        const size_t nPosTaille = clBuffer.nGetOffset();
        clBuffer.Get(&nTaille, 4);
        // A size under 4 could not even cover its own field. The sum is made in 64 bits so that a
        // huge size cannot wrap: a field at 100 with size 54 ends at 154, accepted when the buffer
        // holds at least 154 bytes.
        if (nTaille >= 4 && uint64_t(nPosTaille) + nTaille <= clBuffer.nGetSize())
            clBuffer.Seek(static_cast<long>(nPosTaille + nTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
        else
            AuBout();
        throw;
    }
    const size_t nPosTaille = clBuffer.nGetOffset();
    uint32_t nTaille = 0;
    clBuffer.Get(&nTaille, 4);
    auto Lit = [&]() {
        int32_t n = 0;
        if (!clBuffer.Get(&n, 4)) throw TropCourt(nPosTaille, nTaille ? nTaille : 4u);
        return n;
    };
    // Everything is read into locals: a block that fails leaves the
    // control's settings as they were.
    CTString sFichier, sRubrique;
    if (!bDeserialiseStrCurrentCP(clBuffer, sFichier) || !bDeserialiseStrCurrentCP(clBuffer, sRubrique))
        throw TropCourt(nPosTaille, nTaille ? nTaille : 1u);
    int32_t bAscAuto = Lit();
    // Fields the version lacks keep the control's current values: a 1201 block changes neither
    // totals, mode nor units, and a 1203 block leaves only the units. Versions 1205 to 1301 are
    // read with the same fields as 1204.
    int32_t nLargeurTotale = m_nLargeurTotale, nHauteurTotale = m_nHauteurTotale;
    int32_t eMode = m_eModeAccesDonnees, bUnite = m_bUniteMultiplateforme;
    if (dwVersion >= 1202) {
        nLargeurTotale = Lit();
        nHauteurTotale = Lit();
        // Automatic bars with nothing larger than the control are off.
        if (bAscAuto && nLargeurTotale == -1 && nHauteurTotale == -1) bAscAuto = 0;
    }
    if (dwVersion >= 1203) eMode = Lit();
    if (dwVersion >= 1204) bUnite = Lit();
    // A size of 0 means unchecked. This test must stay ahead of the assignments, since a failure
    // here has to leave the settings untouched.
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);

    m_sFichierParcouru = sFichier;
    m_sRubriqueParcourue = sRubrique;
    SetAscenceurAutoActif(bAscAuto != 0);
    m_nLargeurTotale = nLargeurTotale;
    m_nHauteurTotale = nHauteurTotale;
    // Goes through the setter, so a mode outside 0 to 3 in the record keeps the current one.
    SetModeAccesDonnees(eMode);
    m_bUniteMultiplateforme = bUnite ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Style and events

int CSuperChamp::hResCreateStyle() {
    // Nothing is carried over from the former style, so an automatic text colour set on it is
    // lost.
    DeleteStyle();
    m_pclStyle = new CStyleSuperChamp(piGetContextePolice());
    return 0;
}

// Null both without a style and with a style of another class; callers test for it.
CStyleSuperChamp* CSuperChamp::pclGetStyleSuperChamp() const { return dynamic_cast<CStyleSuperChamp*>(m_pclStyle); }

const int32_t* CSuperChamp::pclGetTablePcodeUtilise() { return gtabPcodeUtiliseSuperChamp; }

uint32_t CSuperChamp::vclGetcouleurTexteAutoChamp() {
    if (CStyleSuperChamp* pclStyle = pclGetStyleSuperChamp()) {
        const uint32_t n = pclStyle->nGetCouleurTexteAuto();
        if (n != COULEUR_AUTOMATIQUE) return n;
    }
    return CChampConteneurChamp::vclGetcouleurTexteAutoChamp();
}

// ---------------------------------------------------------------------------
// Properties

void CSuperChamp::xSet_PropFichierParcouru(const CAny& clValeur, const STProp*) {
    // Working storage for the conversion, kept in scope until the text has been assigned. A value
    // that yields no text empties the name.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    m_sFichierParcouru = psz ? psz : L"";
}

void CSuperChamp::xGet_PropFichierParcouru(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sFichierParcouru.pszGet());
}

void CSuperChamp::xSet_PropRubriqueParcourue(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    m_sRubriqueParcourue = psz ? psz : L"";
}

void CSuperChamp::xGet_PropRubriqueParcourue(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sRubriqueParcourue.pszGet());
}

void CSuperChamp::SetModeAccesDonnees(int eMode) {
    if (eMode < 0 || eMode > 3) return;
    m_eModeAccesDonnees = eMode;
}

void CSuperChamp::xSet_PropTypeRemplissage(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    // nOk separates a failed conversion from a real 0, which is a valid mode.
    if (nOk) SetModeAccesDonnees(n);
}

void CSuperChamp::xGet_PropTypeRemplissage(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_eModeAccesDonnees);
}

void CSuperChamp::xSet_PropAutoriseMasquageActionBar(const CAny& clValeur, const STProp*) {
    m_bAutoriseMasquageActionBar = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CSuperChamp::xGet_PropAutoriseMasquageActionBar(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, vbAutoriseMasquageActionBar());
}

void CSuperChamp::xSet_PropCouleurTexteAutomatique(const CAny& clValeur, const STProp*) {
    if (!m_pclStyle && hResCreateStyle() < 0) return;
    CStyleSuperChamp* pclStyle = pclGetStyleSuperChamp();
    if (!pclStyle) return;
    pclStyle->SetCouleurTexteAuto(static_cast<uint32_t>(nGetINTFromCAny(clValeur)));
    // Sent after the colour is stored, so whoever reacts reads the new one.
    OnModifPropModele(PROP_MODELE_COULEUR_TEXTE_AUTO, 0);
}

void CSuperChamp::xGet_PropCouleurTexteAutomatique(CAny* pclResultat, const STProp*) {
    const CStyleSuperChamp* pclStyle = pclGetStyleSuperChamp();
    // Without a style the answer is the deferring colour; as a signed integer 0xFF000001 reads as
    // -16777215.
    SetCAnyEntier(pclResultat, static_cast<int32_t>(pclStyle ? pclStyle->nGetCouleurTexteAuto() : COULEUR_AUTOMATIQUE));
}

// Computed from the direct children at each call and ended by the first modified one; without
// children the answer is false.
bool CSuperChamp::vbGetProp_Modifie() {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (CChamp* pcl = pclGetChamp(i); pcl && pcl->bGetModifie()) return true;
    return false;
}

void CSuperChamp::xSet_PropModifie(const CAny& clValeur, const STProp*) {
    const bool b = bGetBOOLFromCAny(clValeur);
    CTTableauPtr<CChamp> tab;
    vGetListeChampsFilsDirect(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (CChamp* pcl = tab[i]) pcl->SetModifie(b ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Units and values of the descendants

void CSuperChamp::SetUniteMultiplateforme(int bUnite) {
    // Reduced to 0 or 1 before comparing, so passing 5 when the units are already on counts as no
    // change.
    const int32_t b = bUnite ? 1 : 0;
    if (b == m_bUniteMultiplateforme) return;
    m_bUniteMultiplateforme = b;
    // The qualified name calls the CChamp version without virtual dispatch; the descendants are
    // then told one by one. The flag is already stored, so they see the new units.
    CChamp::vOnUniteMultiplateformeChange();
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (CChamp* pcl = tab[i]) pcl->vOnUniteMultiplateformeChange();
}

// The super-control's own stored value is not reset, and the descendants' results are ignored, so
// one that fails does not stop the rest.
void CSuperChamp::ResetValueAllChamp(int nMode) {
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (CChamp* pcl = tab[i]) pcl->vbResetValue(nMode);
}
