/*
 * Keeps the four state frames and captions of a button in step: a setter loops over the states,
 * while drawing and lookup pick one state by index after a range check. Copying runs at two
 * depths: assignment carries the free icon and caption positions along with the frames, while the
 * template copy and the default state built from an old record go through CopieFrom and leave the
 * positions alone. Reading a record branches on the style's version, the older layout being mapped
 * through bEtat20Vers21. Captions are read through the owning style, whose font-unit mode must be
 * settled by the first caption before a later one can take it.
 */
#include "gui/style/CadreBouton.h"

#include <cstring>

#include "base/serial/KVBuffer.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/style/Style.h"
#include "gui/style/InfoPosLibreBtn.h"

// The result tells whether the old state is kept, not whether a value was written: 5 stores
// BOUTON_DEFAUT yet returns false, so DeserialiseCadreBtn treats it as dropped. The out pointer
// may be null, and otherwise is written in each case.
bool bEtat20Vers21(int nAncien, BOUTON_ETAT* peNouveau) {
    BOUTON_ETAT e = BOUTON_NORMAL;
    bool b = false;
    switch (nAncien) {
    case 0: e = BOUTON_NORMAL, b = true; break;
    case 2: e = BOUTON_SURVOL, b = true; break;
    case 4: e = BOUTON_ENFONCE, b = true; break;
    case 5: e = BOUTON_DEFAUT; break;
    default: break;
    }
    if (peNouveau) *peNouveau = e;
    return b;
}

// ---------------------------------------------------------------------------
// The frame of one state

CCadre1EtatBtn::CCadre1EtatBtn(const CCadre1EtatBtn& cl) : CCadre(cl) { CopieIPLNFrom(&cl); }

CCadre1EtatBtn& CCadre1EtatBtn::operator=(const CCadre1EtatBtn& cl) {
    if (this != &cl) {
        CCadre::operator=(cl);
        // The base assignment knows nothing of the positions, so they are copied separately.
        CopieIPLNFrom(&cl);
    }
    return *this;
}

CCadre1EtatBtn::~CCadre1EtatBtn() {
    delete m_pclPosIcone;
    delete m_pclPosLibelle;
}

void CCadre1EtatBtn::CopieIPLNFrom(const CCadre1EtatBtn* pcl) {
    // Without this test a self-copy would delete the positions it is about to read.
    if (pcl == this) return;
    // On a newly constructed frame both members are null from their initializers, so these deletes
    // do nothing.
    delete m_pclPosIcone;
    delete m_pclPosLibelle;
    // Cleared before the early return, since the destructor would otherwise delete them again;
    // CreeIPLN also allocates only where it finds null.
    m_pclPosIcone = m_pclPosLibelle = nullptr;
    // The icon position stands for the pair, because CreeIPLN makes the two together. A null
    // source, or one without positions, leaves this frame with none.
    if (!pcl || !pcl->m_pclPosIcone) return;
    CreeIPLN();
    m_pclPosIcone->CopieFrom(*pcl->m_pclPosIcone);
    if (pcl->m_pclPosLibelle) m_pclPosLibelle->CopieFrom(*pcl->m_pclPosLibelle);
}

void CCadre1EtatBtn::CreeIPLN() {
    if (!m_pclPosIcone) m_pclPosIcone = new CInfoPosLibreBtn;
    if (!m_pclPosLibelle) m_pclPosLibelle = new CInfoPosLibreBtn;
}

// ---------------------------------------------------------------------------
// Life

CCadreBouton::CCadreBouton(IContextePolice* piContexte)
    : m_aclLibelle{CLibelle(piContexte), CLibelle(piContexte), CLibelle(piContexte), CLibelle(piContexte)} {
    // Indexed by BOUTON_ETAT, so the order must follow the enum: the third entry gives the pressed
    // state its sunken look.
    static constexpr STYLE_CADRE aeStyle[NB_BOUTON_ETAT] = {static_cast<STYLE_CADRE>(6), static_cast<STYLE_CADRE>(6),
                                                            CADRE_3D_ENFONCE, static_cast<STYLE_CADRE>(6)};
    for (int i = 0; i < NB_BOUTON_ETAT; ++i) {
        m_aclCadre[i].SetStyle(aeStyle[i]);
        m_aclCadre[i].SetArrondiAvecAntiAlias(true);
        CLibelle& l = m_aclLibelle[i];
        l.SetAlign(VALIGN_CENTRE, HALIGN_CENTRE);
        l.SetGereEtCommercial(true);
        l.SetBloqueAlignDroite(true);
    }
}

CCadreBouton::CCadreBouton(const CCadreBouton& cl)
    : CObjet(cl),
      m_aclCadre{cl.m_aclCadre[0], cl.m_aclCadre[1], cl.m_aclCadre[2], cl.m_aclCadre[3]},
      m_aclLibelle{cl.m_aclLibelle[0], cl.m_aclLibelle[1], cl.m_aclLibelle[2], cl.m_aclLibelle[3]} {}

// Only frames and captions are assigned. The CObjet part is left as it is, so the target keeps its
// own count and aggregate.
CCadreBouton& CCadreBouton::operator=(const CCadreBouton& cl) {
    if (this == &cl) return *this;
    for (int i = 0; i < NB_BOUTON_ETAT; ++i) {
        m_aclCadre[i] = cl.m_aclCadre[i];
        m_aclLibelle[i] = cl.m_aclLibelle[i];
    }
    return *this;
}

CCadreBouton::~CCadreBouton() {
    // The aggregate deletes itself in DestroyAgregat. The cast names the same interface type under
    // which CreateAgregat stored the pointer; the two must stay matched.
    if (auto* pi = static_cast<ICadreBouton*>(pGetAgregat())) pi->DestroyAgregat();
}

void CCadreBouton::AddRef() { CObjet::AddRef(); }

// A result of 0 does not mean the object is gone. With a count of 1 nothing is decremented,
// however often this is called; with a count of 2 the call goes on to nReleaseMembre.
int CCadreBouton::nRelease() {
    // The style's own reference stays: the frame is destroyed with its style.
    if (nGetRefCount() <= 1) return 0;
    return nReleaseMembre();
}

void CCadreBouton::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<ICadreBouton*>(new CICadreBouton(this)));
}

void CCadreBouton::GetReductionCadre(const tagRECT& r, tagRECT* pr) const { m_aclCadre[0].GetReductionCadre(r, pr); }

// ---------------------------------------------------------------------------
// Frames

void CCadreBouton::SetStyle(STYLE_CADRE e) {
    // Every state takes the plain style first, then the hover style replaces it state by state;
    // the normal state keeps the value set by this loop.
    for (CCadre1EtatBtn& c : m_aclCadre) c.SetStyle(e);
    if (e == CADRE_SURVOL) {
        m_aclCadre[BOUTON_SURVOL].SetStyle(CADRE_SURVOL_SURVOLE);
        m_aclCadre[BOUTON_ENFONCE].SetStyle(CADRE_SURVOL_ENFONCE);
        m_aclCadre[BOUTON_DEFAUT].SetStyle(CADRE_SURVOL);
    }
}

void CCadreBouton::SetEpaisseur(int n) {
    for (CCadre1EtatBtn& c : m_aclCadre) c.SetEpaisseur(n);
}

void CCadreBouton::SetCouleurFond(CCouleur cl) {
    for (CCadre1EtatBtn& c : m_aclCadre) c.SetCouleurFond(cl);
}

void CCadreBouton::SetCouleur(CCouleur cl) {
    for (CCadre1EtatBtn& c : m_aclCadre) c.SetCouleur(cl);
}

void CCadreBouton::SetCouleur(CCouleur clClair, CCouleur clFonce) {
    for (CCadre1EtatBtn& c : m_aclCadre) c.SetCouleurs(clClair, clFonce);
}

void CCadreBouton::SetRect(const tagRECT& r) {
    for (CCadre1EtatBtn& c : m_aclCadre) c.SetRect(r);
}

void CCadreBouton::SetRayonArrondi(int nRx, int nRy) {
    // The frames store diameters, not radii: radii of 4 and 3 are passed on as 8 and 6.
    for (CCadre1EtatBtn& c : m_aclCadre) c.SetDiametreArrondiXY(2 * nRx, 2 * nRy);
}

void CCadreBouton::SetTouteCouleurSurBaseSiDegrade(CCouleur clBase) {
    for (CCadre1EtatBtn& c : m_aclCadre)
        if (CFondDegrade* p = c.pclGetFondDegrade()) p->SetTouteCouleurSurBase(clBase);
}

// ---------------------------------------------------------------------------
// Captions

void CCadreBouton::SetCouleurLibelle(CCouleur cl) {
    for (CLibelle& l : m_aclLibelle) l.SetCouleur(cl);
}

void CCadreBouton::SetCouleurFondLibelle(CCouleur cl) {
    for (CLibelle& l : m_aclLibelle) l.SetCouleurFond(cl);
}

void CCadreBouton::SetAlign(EVAlign eV, EHAlign eH) {
    for (CLibelle& l : m_aclLibelle) l.SetAlign(eV, eH);
}

void CCadreBouton::SetPoliceLibelle(const tagLOGFONTW& st) {
    for (CLibelle& l : m_aclLibelle) l.SetPoliceLibelle(st);
}

void CCadreBouton::SetPoliceLibelleDPI(const tagLOGFONTW& st, int) { SetPoliceLibelle(st); }

void CCadreBouton::SetEllipse(uint32_t dwMode) {
    for (CLibelle& l : m_aclLibelle) l.SetModeEllipse(dwMode);
}

void CCadreBouton::SetMultiligne(bool b) {
    for (CLibelle& l : m_aclLibelle) l.SetMultiligne(b);
}

void CCadreBouton::SetZoneLibelle(const tagRECT& r) {
    for (int i = 0; i < NB_BOUTON_ETAT; ++i) {
        // Setting the full zone first keeps the shift from adding up over repeated calls. The
        // shift depends on the frame's style at this moment, so a later SetStyle does not move the
        // caption until the zone is set again.
        m_aclLibelle[i].SetZone(r);
        if (m_aclCadre[i].bSembleEnfonce()) m_aclLibelle[i].DecaleZone(1, 1);
    }
}

// ---------------------------------------------------------------------------
// Access

ICadre* CCadreBouton::piGetCadreEtat(int e) {
    if (!bBoutonEtatEstvalide(e)) return nullptr;
    // The query's reference is given back: the frame lives with this one.
    auto* pi = static_cast<ICadre*>(m_aclCadre[e].pIQueryInterface());
    m_aclCadre[e].nRelease();
    return pi;
}

ILibelle* CCadreBouton::piGetLibelleEtat(int e) {
    return bBoutonEtatEstvalide(e) ? m_aclLibelle[e].piGetAgregat() : nullptr;
}

CCouleur CCadreBouton::clGetCoulLibelle(int e) const {
    return bBoutonEtatEstvalide(e) ? m_aclLibelle[e].clGetCouleur() : CCouleur::Noir;
}

// ---------------------------------------------------------------------------
// Drawing

void CCadreBouton::DrawCadre(const CInfoDessin& clInfo, int e) {
    if (bBoutonEtatEstvalide(e)) m_aclCadre[e].Draw(clInfo);
}

void CCadreBouton::DrawLibelle(CInfoDessin& clInfo, int e, const wchar_t* pszTexte, int bGrise, tagRECT* prUtilise) {
    if (bBoutonEtatEstvalide(e)) m_aclLibelle[e].DrawPeintre(clInfo, pszTexte, bGrise, prUtilise);
}

// ---------------------------------------------------------------------------
// Copies

namespace {
// No context counts as 96, the usual Windows resolution, so a caption without one and a caption on
// a 96 context compare as equal.
int nBoutonResolution(IContextePolice* pi) { return pi ? pi->nGetResolutionContextePolice() : 96; }
}  // namespace

void CCadreBouton::CopyFromPourGabarit(const CCadreBouton& cl, CFenCommun*, unsigned nFlags) {
    if (this == &cl) return;
    // Tests that bit 3 is set and bit 0 clear: 8 and 10 enter this branch, while 0, 1 and 9 go on
    // to the full copy.
    if ((nFlags & 9) == 8) {
        for (int i = 0; i < NB_BOUTON_ETAT; ++i) {
            CCadre1EtatBtn& c = m_aclCadre[i];
            const CCadre1EtatBtn& o = cl.m_aclCadre[i];
            if (c.eGetStyle() == o.eGetStyle()) {
                c.CopieFrom(&o);
            } else {
                CCouleur clClair, clFonce, clFond;
                o.GetCouleurs(&clClair, &clFonce, &clFond);
                // With differing styles this frame keeps its own style and thickness. Both edge
                // colours are passed, so the dark one is taken as it is rather than derived from
                // the light one.
                c.SetCouleurFond(clFond);
                c.SetCouleurs(clClair, clFonce);
            }
        }
        return;
    }
    for (int i = 0; i < NB_BOUTON_ETAT; ++i) {
        m_aclCadre[i].CopieFrom(&cl.m_aclCadre[i]);
        CLibelle& l = m_aclLibelle[i];
        // The context, alignments and ellipsis mode are saved here because CopieFrom below
        // overwrites them; they are put back right after it.
        IContextePolice* piContexte = l.clGetPolice().piGetContextePolice();
        const EVAlign eV = l.eGetVAlign();
        const EHAlign eH = l.eGetHAlign();
        const uint32_t dwEllipse = l.dwGetModeEllipse();
        const int nResolutionSource = nBoutonResolution(cl.m_aclLibelle[i].clGetPolice().piGetContextePolice());
        l.CopieFrom(cl.m_aclLibelle[i]);
        l.clGetPolice().InitContextePolice(piContexte);
        l.SetAlign(eV, eH);
        l.SetModeEllipse(dwEllipse);
        // Fonts cached for another resolution would have the wrong size: a 96 source copied to a
        // 144 context drops the cache, while equal resolutions keep it.
        if (nBoutonResolution(piContexte) != nResolutionSource) l.DiscardFontCache(piContexte);
    }
}

// ---------------------------------------------------------------------------
// Record

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreBouton& c) {
    // The cast selects the writer of CCadre, so the free positions are not written here. The order
    // must match the four-state branch of DeserialiseCadreBtn.
    for (int i = 0; i < NB_BOUTON_ETAT; ++i) clBuffer << static_cast<const CCadre&>(c.m_aclCadre[i]) << c.m_aclLibelle[i];
    return clBuffer;
}

namespace {

// The version of the button style from which the frame holds four states.
constexpr int nVERSION_STYLE_BTN_4ETATS = 272;
// The states of the older numbering.
constexpr int nNB_ETAT_BTN_ANCIEN = 7;

// A caption of the style's record: the first one fills the style's
// font-unit mode, every later one is migrated and takes that mode.
void LitLibelleBouton(CKVBuffer& clBuffer, CStyle& clStyle, CLibelle& clLibelle) {
    // The mode lives in the style, not in the button: if the style has already read a caption
    // elsewhere, even state 0 takes the second path.
    if (clStyle.nGetModeUniteDemiKM() == CStyle::nMODE_UNITE_NON_LU) {
        clStyle.DeserialiseLibelle1erStyle(clBuffer, clLibelle);
        return;
    }
    clLibelle.DeserialiseLibelle(clBuffer, clStyle.eGetFlagMigrePolice());
    clLibelle.clGetPolice().SetUnitDemiKMDeserial(clStyle.nGetModeUniteDemiKM());
}

// The length of the pair read earlier (anDebut, anLongueur: nLues of them)
// whose bytes the reader's position repeats; 0 when none does. Only a
// plain buffer is compared (a coded one is made plain as it is read).
size_t nPaireRepetee(const CKVBuffer& clBuffer, const size_t* anDebut, const size_t* anLongueur, int nLues) {
    if (clBuffer.bEstCode()) return 0;
    const uint8_t* pby = clBuffer.pbyGetData();
    const size_t nPos = clBuffer.nGetOffset();
    for (int i = nLues - 1; i >= 0; --i) {
        const size_t n = anLongueur[i];
        // A zero length would compare equal to anything and end the search with 0, hiding an older
        // match. The length is checked against the remaining bytes before memcmp so that the
        // comparison stays inside the buffer.
        if (n != 0 && n <= clBuffer.nGetRemaining() && std::memcmp(pby + nPos, pby + anDebut[i], n) == 0) return n;
    }
    return 0;
}

}  // namespace

// States are read in place, so an error thrown midway leaves the earlier states already replaced.
void CCadreBouton::DeserialiseCadreBtn(CKVBuffer& clBuffer, int nVersionStyle, CStyle& clStyle) {
    if (nVersionStyle >= nVERSION_STYLE_BTN_4ETATS) {
        for (int i = 0; i < NB_BOUTON_ETAT; ++i) {
            clBuffer >> static_cast<CCadre&>(m_aclCadre[i]);
            LitLibelleBouton(clBuffer, clStyle, m_aclLibelle[i]);
        }
        return;
    }
    // Where each pair read so far starts and how long it is: a dropped
    // state that repeats one of them is passed over.
    size_t anDebut[nNB_ETAT_BTN_ANCIEN], anLongueur[nNB_ETAT_BTN_ANCIEN];
    int nLues = 0;
    for (int n = 0; n < nNB_ETAT_BTN_ANCIEN; ++n) {
        // Taken before any read, so that the difference after the branches gives the whole length
        // of the frame and its caption.
        const size_t nDebut = clBuffer.nGetOffset();
        BOUTON_ETAT e;
        // Kept states are parsed even when their bytes repeat an earlier pair, since their objects
        // must be filled; only a dropped state may be skipped.
        if (bEtat20Vers21(n, &e)) {
            clBuffer >> static_cast<CCadre&>(m_aclCadre[e]);
            LitLibelleBouton(clBuffer, clStyle, m_aclLibelle[e]);
        } else if (size_t nLongueur = nPaireRepetee(clBuffer, anDebut, anLongueur, nLues)) {
            // Equal bytes read as before (the readers look at nothing
            // else to tell a sound record or where it ends), and the state
            // is dropped: nothing to build.
            clBuffer.SeekNoResize(static_cast<long>(nLongueur), CKVBuffer::eBUFFER_SEEK_COURANT);
        } else {
            // A state this numbering no longer has: read and dropped.
            CCadre1EtatBtn clCadre;
            // A scratch caption receives the dropped data, on state 0's font context. It is read
            // directly, not through LitLibelleBouton, so it leaves the style's font-unit mode
            // alone; the read still matters because it moves the buffer to the next pair.
            CLibelle clLibelle(m_aclLibelle[0].clGetPolice().piGetContextePolice());
            clBuffer >> static_cast<CCadre&>(clCadre);
            clLibelle.DeserialiseLibelle(clBuffer, static_cast<EFlagMigre20>(1));
        }
        // Skipped pairs are recorded too. One entry is added per turn, so nLues equals n at the
        // top of the loop and stays within the seven slots. A pair running from offset 100 to 340
        // is stored as start 100, length 240.
        anDebut[nLues] = nDebut;
        anLongueur[nLues++] = clBuffer.nGetOffset() - nDebut;
    }
    // Old state 5 was dropped above, so the default look comes from the normal state, which the
    // loop has filled by now. This copies the frame only; the default state's free positions stay
    // as they were.
    m_aclCadre[BOUTON_DEFAUT].CopieFrom(&m_aclCadre[BOUTON_NORMAL]);
    m_aclLibelle[BOUTON_DEFAUT].CopieFrom(m_aclLibelle[BOUTON_NORMAL]);
}
