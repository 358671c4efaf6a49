/*
 * Stores the animation settings of a button image and plays them from a sheet that has one column
 * per button state and one row per step. The manager attaches to a control with Init, cuts the
 * sheet into one image per frame at the first draw or when the animation service starts, and lets
 * go of the control in Term. A state change picks a column, aims the step walker at it and starts
 * the control's animator, which calls back with a progress fraction; each call moves the walker
 * and invalidates the control. Drawing then asks the walker for its position and paints the
 * matching frame. The control is borrowed, so it must outlive the manager or Term must run first.
 */
#include "gui/controles/AnimImageBouton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace animbtn {

constexpr unsigned nERR_VALEUR_INATTENDUE = 10013;
constexpr int32_t nVERSION = 1;

// A 32-bit word; a block cut short throws 10011 (read so far, expected).
int32_t nLit(CKVBuffer& clBuffer, size_t nDebut, unsigned nAttendu) {
    int32_t n = 0;
    if (!clBuffer.Get(&n, 4)) {
        // Measured before the seek, which moves the offset to the end of the buffer.
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAttendu);
    }
    return n;
}

// Takes the pointer by reference and clears it, so a slot that is empty or already released can be
// passed again.
void LibereImage(IImagePNT*& pi) {
    if (pi) pi->Release();
    pi = nullptr;
}

}  // namespace animbtn

// ---------------------------------------------------------------------------
// Parameters

void CParamAnimBouton1Etat::Serialise(CKVBuffer& clBuffer) const {
    // xDeserialise picks these words out by position, so the order here and the indices there must
    // change together.
    clBuffer << animbtn::nVERSION << m_nEtapes << m_bAllerRetour << m_bBoucle << m_nDuree;
}

void CParamAnimBouton1Etat::xDeserialise(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    int32_t an[5];
    for (int32_t& n : an) n = animbtn::nLit(clBuffer, nDebut, 20);  // version first, not checked
    // Checked before the first assignment, so a refused record leaves this state as it was.
    if (an[1] < 0 || an[1] > nMAX_ETAPES) throw _CXErrorModule<1>(animbtn::nERR_VALEUR_INATTENDUE, an[1]);
    m_nEtapes = an[1];
    m_bAllerRetour = an[2];
    m_bBoucle = an[3];
    SetDuree(an[4]);
}

// Each state gets its object here and keeps it until the destructor; loading assigns into these
// objects and does not replace them. That is why the other methods use the entries without a null
// test.
CParamAnimBouton::CParamAnimBouton() : m_ppclEtats(new CParamAnimBouton1Etat*[nNB_ETATS]) {
    for (int i = 0; i < nNB_ETATS; ++i) m_ppclEtats[i] = new CParamAnimBouton1Etat;
}

CParamAnimBouton::~CParamAnimBouton() {
    for (int i = 0; i < nNB_ETATS; ++i) delete m_ppclEtats[i];
    delete[] m_ppclEtats;
}

bool CParamAnimBouton::bAvecAnim() const {
    for (int i = 0; i < nNB_ETATS; ++i)
        if (m_ppclEtats[i]->bAvecAnim()) return true;
    return false;
}

// Writes a zero in place of the size, then the version, the state count and the states, and comes
// back to fill in the size. The size counts from its own field, so the 12 header bytes are part of
// it.
void CParamAnimBouton::Serialise(CKVBuffer& clBuffer) const {
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0} << animbtn::nVERSION << int32_t{nNB_ETATS};
    for (int i = 0; i < nNB_ETATS; ++i) m_ppclEtats[i]->Serialise(clBuffer);
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    // Back to the end of the record, so that whatever the caller writes next follows it.
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CParamAnimBouton::xDeserialise(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    const uint32_t nTaille = static_cast<uint32_t>(animbtn::nLit(clBuffer, nDebut, 12));
    animbtn::nLit(clBuffer, nDebut, 12);  // version, not checked
    const int32_t nNb = animbtn::nLit(clBuffer, nDebut, 12);
    // The count must match exactly: the loops here run over a fixed number of states, and a
    // shorter or longer list would shift everything read after it.
    if (nNb != nNB_ETATS) throw _CXErrorModule<1>(animbtn::nERR_VALEUR_INATTENDUE, nNb);
    // Read into copies: the parameters change only once the block is whole.
    CParamAnimBouton1Etat aclLus[nNB_ETATS];
    for (CParamAnimBouton1Etat& cl : aclLus) cl.xDeserialise(clBuffer);
    // A written size of 0 means that none was recorded, and the check is skipped.
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut), nTaille);
    for (int i = 0; i < nNB_ETATS; ++i) {
        // The reverse flag is not part of the record: kept.
        const bool bInverse = m_ppclEtats[i]->bSensInverse();
        *m_ppclEtats[i] = aclLus[i];
        m_ppclEtats[i]->SetSensInverse(bInverse);
    }
}

void CParamAnimBouton::Serialise(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return;
    CKVBuffer clBuffer;
    Serialise(clBuffer);
    clBuffer.__CodeBuffer();
    pclBuffer->TransfertCodedBufferFromKVBuffer(clBuffer);
}

// Returns false when the block is refused; the parameters then keep their former values, because
// xDeserialise assigns them last. Only module errors are caught, other exceptions pass through.
bool CParamAnimBouton::bDesesialise(const CSimpleBuffer& clSource) {
    CKVBuffer clBuffer(clSource);
    try {
        xDeserialise(clBuffer);
    } catch (const CXError&) {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Step walker

int CParcourtEtapeAnimImageBtn::nGetPeriode() const {
    if (!m_piParam) return 1;
    // There and back shows every step twice: 4 steps give a period of 8. With no parameters or
    // fewer than 2 steps the period is 1, which also keeps the modulo in stGetPosCourante away
    // from zero.
    const int n = m_piParam->nNbGetEtapesY();
    if (n < 2) return 1;
    return m_piParam->bGetAllerRetour() ? 2 * n : n;
}

bool CParcourtEtapeAnimImageBtn::VaSuivant(double dProgression) {
    const int nPeriode = nGetPeriode();
    const double d = std::ceil(dProgression * nPeriode);
    // Fractions come from the animator within 0..1; anything else is held
    // to the run's bounds before it becomes an integer.
    m_nEtape = std::isfinite(d) ? static_cast<int>(std::clamp(d, 0.0, double(nPeriode))) : 0;
    const bool bBoucle = m_piParam && m_piParam->bGetBoucle();
    if (!bBoucle && m_nEtape >= nPeriode - 1) {
        m_nEtape = nPeriode - 1;
        return true;
    }
    return false;
}

STPosAnim CParcourtEtapeAnimImageBtn::stGetPosCourante() const {
    if (!m_piParam || m_piParam->nNbGetEtapesY() < 2) return {m_nColonne, 0};
    const int n = m_piParam->nNbGetEtapesY();
    const int nPeriode = nGetPeriode();
    int s = m_nEtape % nPeriode;
    bool bArriere = m_bInverse != 0;
    // The two reverse flags cancel out: a backward run of a column already marked as reversed
    // plays forward.
    if (m_piParam->bSensInverse()) bArriere = !bArriere;
    // With 4 one-way steps, step 0 shows row 3 and step 3 shows row 0.
    if (bArriere) s = nPeriode - s - 1;
    // Folds the way back onto the same rows. With 4 steps the period is 8 and the rows run 0 1 2 3
    // 3 2 1 0: step 5 gives 8 - 5 - 1 = 2.
    if (m_piParam->bGetAllerRetour() && s >= n) s = 2 * n - s - 1;
    return {m_nColonne, s};
}

// ---------------------------------------------------------------------------
// Manager

CGestAnimImageLibelleBtn::~CGestAnimImageLibelleBtn() {
    _ArreteAnimateur();
    _LibereVignettes();
}

// Maps a button state to its sheet column, counted from 1. States outside 0 to 3 use column 2, the
// pressed one.
int CGestAnimImageLibelleBtn::snGetBitmapIndexFromEtat(int nEtat) {
    static constexpr int anIndex[] = {1, 5, 2, 4};
    return nEtat >= 0 && nEtat <= 3 ? anIndex[nEtat] : 2;
}

void CGestAnimImageLibelleBtn::_ArreteAnimateur() {
    if (!m_piControle) return;
    if (CAnimateurObj* pcl = m_piControle->vpclGetAnimateur()) pcl->bArreteAnimation();
}

// Slots that were never drawn hold null and are skipped. Each table is reset afterwards, so this
// can run again, as it does when the destructor follows Term.
void CGestAnimImageLibelleBtn::_LibereVignettes() {
    for (STTable& st : m_tabVignettes) {
        for (int i = 0; i < st.n; ++i) animbtn::LibereImage(st.ppi[i]);
        delete[] st.ppi;
        st = STTable{};
    }
}

// Without a control or an animated state nothing is attached, and the other methods then find no
// control and do nothing. No frame is cut here; that waits for the first draw or the service
// start.
void CGestAnimImageLibelleBtn::Init(IBoutonOuImage* piControle) {
    if (!piControle) return;
    CParamAnimBouton* pclParam = piControle->vpclGetParamAnimBouton();
    if (!pclParam || !pclParam->bAvecAnim()) return;
    m_piControle = piControle;
    const int nPossibles = std::clamp(piControle->vnGetNbEtatAnimXPossible(), 0, CParamAnimBouton::nNB_ETATS);
    m_nMaxEtapes = 0;
    // The longest column sets the number of rows in the sheet, since all columns share one grid.
    for (int k = 1; k <= nPossibles; ++k)
        m_nMaxEtapes = std::max(m_nMaxEtapes, pclParam->pclGetAnimParEtat(k)->nNbGetEtapesY());
}

void CGestAnimImageLibelleBtn::Term() {
    // Must come before the control pointer is cleared, as the animator is reached through it.
    _ArreteAnimateur();
    _LibereVignettes();
    m_piControle = nullptr;
    m_nMaxEtapes = 0;
    m_stTaillePlanche = CSize2D();
    m_stTailleDest = CSize2D();
    m_clParcourt = CParcourtEtapeAnimImageBtn();
    m_nEtapeForcee = -1;
    m_nEtatCourant = -1;
    m_bSuite = 0;
    m_bVignettesEssayees = 0;
    m_nIntervallePrefere = 0;
    m_nDureeTotale = 0;
    m_bBoucle = 0;
}

// Divides the sheet into equal frames, dropping leftover pixels: 2 columns and 3 steps on a 201 x
// 120 sheet give frames of 100 x 40. An empty sheet still counts one column and one row, but with
// a size of 0 that _InitIgnettes does not draw.
STDecoupagePlanche CGestAnimImageLibelleBtn::s_stDecoupe(int nNbEtatX, int nLargeur, int nHauteur, int nMaxEtapes) {
    STDecoupagePlanche st;
    st.nColonnes = std::clamp(nNbEtatX, 1, CParamAnimBouton::nNB_ETATS);
    nLargeur = std::max(nLargeur, 0);
    nHauteur = std::max(nHauteur, 0);
    // No more steps than the sheet has pixel rows: a frame is never 0 high.
    st.nLignes = std::max(1, std::min(nMaxEtapes, nHauteur));
    st.nLargeur = nLargeur / st.nColonnes;
    st.nHauteur = nHauteur / st.nLignes;
    return st;
}

void CGestAnimImageLibelleBtn::_InitIgnettes() {
    // Set before anything can fail, so that a sheet that does not load is not tried again at each
    // draw.
    m_bVignettesEssayees = 1;
    CParamAnimBouton* pclParam = _pclParam();
    if (!pclParam) return;
    IImagePNT* piPlanche = m_piControle->vpiGetOuChargeImageSource();
    if (!piPlanche) return;
    m_stTaillePlanche = CSize2D(piPlanche->nGetLargeurImage(), piPlanche->nGetHauteurImage());
    const STDecoupagePlanche stDecoupe =
        s_stDecoupe(m_piControle->vnGetNbEtatAnimX(), m_stTaillePlanche.cx, m_stTaillePlanche.cy, m_nMaxEtapes);
    _LibereVignettes();
    for (int k = 1; k <= CParamAnimBouton::nNB_ETATS; ++k) {
        STTable& st = m_tabVignettes[k - 1];
        st.n = std::max(1, std::min(pclParam->pclGetAnimParEtat(k)->nNbGetEtapesY(), stDecoupe.nLignes));
        // The parentheses set every slot to null; a frame that is not drawn below stays null and
        // piGetVignette reports it as absent.
        st.ppi = new IImagePNT*[st.n]();
    }
    const CSize2D stDest = m_piControle->vstGetTailleImageLibelleDestApi();
    if (stDecoupe.nLargeur > 0 && stDecoupe.nHauteur > 0 && stDest.cx > 0 && stDest.cy > 0) {
        CStyleImageLocal clStyle;
        clStyle.SetMode(IMG_MODE_ANIMATION);
        const CRectangle2D rDest(0, 0, stDest.cx, stDest.cy);
        const int w = stDecoupe.nLargeur, h = stDecoupe.nHauteur;
        for (int x = 1; x <= stDecoupe.nColonnes; ++x) {
            STTable& st = m_tabVignettes[x - 1];
            for (int y = 0; y < st.n; ++y) {
                IPeintre* piPeintre = CInfoDessin::piCreePeintreMemoire(stDest, 2, 2, nullptr);
                if (!piPeintre) break;
                // Scales one sheet cell to the size of the control's image. With cells of 100 x
                // 40, column 2 and row 1 read the rectangle 100, 40, 200, 80.
                piPeintre->DessineImagePartie(piPlanche, &clStyle, CRectangle2D((x - 1) * w, y * h, x * w, y * h + h),
                                              rDest);
                IImagePNT* piVignette = piPeintre->piGetImageSurface();
                animbtn::LibereImage(st.ppi[y]);
                st.ppi[y] = piVignette;
                piPeintre->Release();
            }
        }
    }
    m_stTailleDest = stDest;
    // No real state is -1, so the call below gets past its same-state test and sets up the walker
    // even if the button has not changed.
    m_nEtatCourant = -1;
    OnChangeEtatn(m_piControle->veGetEtatBtn(0), 0);
    m_piControle->vMajTailleRectImageBtn();
    piPlanche->Release();
}

void CGestAnimImageLibelleBtn::OnChangeEtatn(int nEtat, int bForce) {
    CParamAnimBouton* pclParam = _pclParam();
    if (!pclParam) return;
    // States 1 and 3 play as the normal state, so moving between them and 0 does not restart an
    // animation.
    if (nEtat == 1 || nEtat == 3) nEtat = 0;
    int nCoche = 0;
    const bool bRadio = m_piControle->vbEstBoutonRadio(&nCoche);
    if (bRadio && nCoche) nEtat = 2;
    if (nEtat == m_nEtatCourant || m_piControle->vbModeEdition()) return;

    int nColonne = snGetBitmapIndexFromEtat(nEtat);
    bool bArriere = false;
    IParamAnimBouton1Etat* piEnfonce = pclParam->piGetAnimParEtat(2);
    // A one-shot press neither loops nor comes back. It has its own handling below, unless the
    // caller forces the ordinary path.
    const bool bUnCoup = piEnfonce && !piEnfonce->bGetAllerRetour() && !piEnfonce->bGetBoucle() && !bForce;
    if (bUnCoup && nEtat == 2) {
        m_nEtatCourant = nEtat;
        // A plain button shows its one-shot press only when released.
        if (!bRadio) return;
    } else if (bUnCoup && nEtat == 0 && m_nEtatCourant == 2) {
        m_nEtatCourant = nEtat;
        // Released: a plain button plays its press; an unchecked radio-like
        // one plays it backward (then its normal column, see the tick).
        nColonne = 2;
        bArriere = bRadio;
    } else {
        m_nEtatCourant = nEtat;
    }

    IParamAnimBouton1Etat* piColonne = pclParam->piGetAnimParEtat(nColonne);
    // The walker is set before the control is invalidated, so the repaint already shows the new
    // column.
    m_clParcourt.Init(piColonne, nColonne, bArriere);
    m_piControle->vIndalidePourAnim();

    CAnimateurObj* pclAnimateur = m_piControle->vpclGetAnimateur();
    const int nEtapes = piColonne ? piColonne->nNbGetEtapesY() : 0;
    // A column with a single step is a still image: a run left over from the former state is
    // stopped and none is started.
    if (nEtapes < 2) {
        if (pclAnimateur) pclAnimateur->bArreteAnimation();
        m_bSuite = 0;
        return;
    }
    m_nDureeTotale = piColonne->nGetDuree();
    m_bBoucle = piColonne->bGetBoucle();
    // A duration of 300 over 6 steps gives 50; 100 over 20 steps would give 5 and is raised to 10.
    m_nIntervallePrefere = std::max(10, m_nDureeTotale / nEtapes);
    // Only a press played backward is followed by the normal column; vbOnEtapeAnimation reads this
    // flag when the run ends.
    m_bSuite = bArriere && nColonne == 2;
    if (pclAnimateur) {
        // A run in progress gives way to the new state's.
        pclAnimateur->bArreteAnimation();
        pclAnimateur->bDemarreAnimation(this);
    }
}

// Returns true while the animation goes on, including when the end of a backward press has just
// started the normal column.
bool CGestAnimImageLibelleBtn::vbOnEtapeAnimation(double dProgression) {
    if (!m_piControle) return false;
    const bool bFin = m_clParcourt.VaSuivant(dProgression);
    m_piControle->vIndalidePourAnim();
    if (!bFin) return true;
    _ArreteAnimateur();
    if (!m_bSuite) return false;
    CParamAnimBouton* pclParam = _pclParam();
    IParamAnimBouton1Etat* piNormal = pclParam ? pclParam->piGetAnimParEtat(1) : nullptr;
    if (!piNormal || piNormal->nNbGetEtapesY() < 2) {
        m_bSuite = 0;
        return false;
    }
    // Forgetting the state gets OnChangeEtatn past its same-state test, and keeps state 0 from
    // being taken for another release, which needs a current state of 2.
    m_nEtatCourant = -1;
    OnChangeEtatn(m_piControle->veGetEtatBtn(0), 0);
    return true;
}

STPosAnim CGestAnimImageLibelleBtn::stGetPosCourante() const {
    // A forced step wins over edit mode and the walker, and is always taken from column 1. It
    // holds until Term or until a negative step is forced.
    if (m_nEtapeForcee >= 0) return {1, m_nEtapeForcee};
    if (!m_piControle || m_piControle->vbModeEdition()) return {1, 0};
    return m_clParcourt.stGetPosCourante();
}

void CGestAnimImageLibelleBtn::StopAnimEtForceNumEtape(int nEtape) {
    _ArreteAnimateur();
    m_nEtapeForcee = nEtape;
    if (m_piControle) m_piControle->vIndalidePourAnim();
}

// Columns count from 1 and rows from 0. The returned image still belongs to the table, so the
// caller must not release it, and it is gone after the next _LibereVignettes.
IImagePNT* CGestAnimImageLibelleBtn::piGetVignette(const STPosAnim& stPos) const {
    if (stPos.x < 1 || stPos.x > CParamAnimBouton::nNB_ETATS) return nullptr;
    const STTable& st = m_tabVignettes[stPos.x - 1];
    return stPos.y >= 0 && stPos.y < st.n ? st.ppi[stPos.y] : nullptr;
}

void CGestAnimImageLibelleBtn::DessinALEtapeCourante(CInfoDessin& clInfo, const CRectangle2D& rDest) {
    if (!m_piControle) return;
    if (!m_bVignettesEssayees) _InitIgnettes();
    if (!m_piControle) return;
    IImagePNT* piVignette = piGetVignette(stGetPosCourante());
    if (!piVignette) return;
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    CRectangle2D r = rDest;
    clInfo.AppliqueOffset(&r);
    CStyleImageLocal clStyle;
    clStyle.SetMode(static_cast<eIMG_MODE>(5));
    // The frame was already scaled when it was cut, so the whole of it is the source.
    piPeintre->DessineImagePartieVisible(piVignette, &clStyle,
                                         CRectangle2D(0, 0, m_stTailleDest.cx, m_stTailleDest.cy), r, r);
}

void CGestAnimImageLibelleBtn::ReInitImageVignetteSiTailleChange() {
    if (!m_piControle) return;
    if (m_piControle->vstGetTailleImageLibelleDestApi() == m_stTailleDest) return;
    // Freed here as well as in _InitIgnettes, which frees only once the sheet has loaded;
    // otherwise a failed load would leave frames of the old size.
    _LibereVignettes();
    _InitIgnettes();
}

void CGestAnimImageLibelleBtn::OnInitAnimationService() {
    if (m_piControle) _InitIgnettes();
}

void CGestAnimImageLibelleBtn::OnTermAnimationService() {
    _ArreteAnimateur();
    // The tried flag stays set, so a later draw does not rebuild the frames;
    // OnInitAnimationService or a change of size does.
    _LibereVignettes();
}

// Builds a frame's file name from the image's: dir\btn.png at column 2, row 3 gives btn_2_03.png.
// The folder is removed before the dot is searched, so a dot in a folder name is not taken for the
// extension.
std::wstring CGestAnimImageLibelleBtn::s_sNomImage(const wchar_t* pszFichier, const STPosAnim& stPos) {
    if (!pszFichier || !*pszFichier) return {};
    std::wstring s(pszFichier);
    std::replace(s.begin(), s.end(), L'\\', L'/');
    const size_t nBarre = s.rfind(L'/');
    if (nBarre != std::wstring::npos) s.erase(0, nBarre + 1);
    std::wstring sExtension;
    const size_t nPoint = s.rfind(L'.');
    if (nPoint != std::wstring::npos) {
        sExtension = s.substr(nPoint);
        s.erase(nPoint);
    }
    wchar_t szNumeros[32];
    std::swprintf(szNumeros, 32, L"_%d_%02d", stPos.x, stPos.y);
    return s + szNumeros + sExtension;
}

void CGestAnimImageLibelleBtn::VisiteTousLesEtat(IVisiteurVignetteAnimBtn* piVisiteur) {
    if (!piVisiteur || !m_piControle) return;
    const wchar_t* pszFichier = m_piControle->vpszGetFileNameImageLibelle();
    CParamAnimBouton* pclParam = _pclParam();
    if (!pszFichier || !*pszFichier || !pclParam) return;
    const int nPossibles = std::clamp(m_piControle->vnGetNbEtatAnimXPossible(), 0, CParamAnimBouton::nNB_ETATS);
    for (int x = 1; x <= nPossibles; ++x) {
        const STPosAnim stPos{x, std::max(1, pclParam->pclGetAnimParEtat(x)->nNbGetEtapesY())};
        // The position names one past the column's last frame; the frame
        // handed with it is that last frame.
        piVisiteur->vVisite(stPos, piGetVignette({x, stPos.y - 1}), s_sNomImage(pszFichier, stPos).c_str());
    }
}
