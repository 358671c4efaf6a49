/*
 * Drives a tab control: it writes and reads the control's record, builds its panes on screen, and
 * changes the active pane. Clicks, shortcuts and program writes check their request in their own
 * way, then meet in vSetVoletActif, which hides the old pane, stores the new index and shows the
 * new pane. Focus changes and modification events can run code that removes the control or a pane,
 * so these paths hold references and test them again after such calls. The creation step expects
 * the panes to be in the list already, since it gives each one its support window. Layout results
 * such as the pane frame come from the geometry, which has to be computed before panes are placed.
 */
#include "gui/controles/ChampOnglet.h"

#include "base/errors/XError.h"
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QWidget>

#include "base/abi/INiveauPile.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ControleurChampOnglet_QT.h"
#include "gui/controles/VueChampOnglet.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---- TV ----
// The tab view comes from gui/controles/VueChampOnglet.cpp; while it is
// absent the weak reference stays null and no view is made.
__attribute__((weak)) CVueBase* OBJ_pclCreeVueChampOnglet(CChampOnglet* pclOnglet);
// ---- end TV ----

namespace {

constexpr int32_t gtabPcodeUtiliseOnglet[] = {14, 17, -1};
constexpr unsigned ERR_VALEUR_INATTENDUE = 10013;

// Holds a reference on a control or a pane while event code may run; the
// object is let go by everyone else when only this reference is left.
class CRefObjet {
public:
    // A null pointer is accepted and then ignored on both sides, which vSetVoletActif relies on
    // when it is asked for no pane (index -1).
    explicit CRefObjet(CObjetAPCodeOBJ* pcl) : m_pcl(pcl) {
        if (m_pcl) m_pcl->vAddRef();
    }
    ~CRefObjet() {
        if (m_pcl) m_pcl->vRelease();
    }
    // A copy would release the same reference a second time, so copying is ruled out.
    CRefObjet(const CRefObjet&) = delete;
    CRefObjet& operator=(const CRefObjet&) = delete;

private:
    CObjetAPCodeOBJ* m_pcl;
};

}  // namespace

int32_t OBJ_hResCreateInstanceOnglet(void** ppObjet) { return CChampOnglet::hResCreateInstance(ppObjet); }

CChampOnglet::CChampOnglet() {
    // The active pane is remembered between runs by default.
    CAny clVrai;
    SetCAnyBooleen(&clVrai, true);
    CChamp::xSet_PropMemoriserLaValeur(clVrai, nullptr);
}

// Panes are built with a pointer to this control, so they are removed first, while the control's
// own members and base still exist.
CChampOnglet::~CChampOnglet() { SupprimeToutVolet(); }

int32_t CChampOnglet::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampOnglet>(ppObjet); }

const int32_t* CChampOnglet::pclGetTablePcodeUtilise() { return gtabPcodeUtiliseOnglet; }

// Any earlier style is deleted first, so the method can run again without leaving one behind.
// Pointers obtained from pclGetStyleOnglet before the call are no longer valid after it.
int CChampOnglet::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleOnglet(piGetContextePolice());
    return 0;
}

// Gives null when there is no style or when the style is of another type, so callers test the
// result before using it.
CStyleOnglet* CChampOnglet::pclGetStyleOnglet() const { return dynamic_cast<CStyleOnglet*>(m_pclStyle); }

QWidget* CChampOnglet::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                            CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

CControleurBase* CChampOnglet::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampOnglet_QT(this) : nullptr;
}

CVueBase* CChampOnglet::vpclCreateVue(int nType) {
    // The function is a weak symbol: when nothing defines it, its address is null and calling it
    // would crash, so the address is tested along with the view kind.
    if ((nType != 1 && nType != 3 && nType != 5 && nType != 7) || !OBJ_pclCreeVueChampOnglet) return nullptr;
    return OBJ_pclCreeVueChampOnglet(this);
}

int CChampOnglet::hResInit() {
    // The failure code has its top bit set, so as an int it is negative and meets the same "below
    // 0" test that is applied here to the base's result.
    if (CChampAVoletBase::hResInit() < 0) return static_cast<int>(0x80004005u);
    _UpdateStyleParams();
    return 0;
}

void CChampOnglet::_UpdateStyleParams() {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    // An orientation outside the four known ones matches neither branch and leaves the image
    // position as it was.
    if (m_ePosBouton == POS_HAUT || m_ePosBouton == POS_BAS)
        pclStyle->SetPosImageLibelle(0);
    else if (m_ePosBouton == POS_GAUCHE || m_ePosBouton == POS_DROITE)
        pclStyle->SetPosImageLibelle(2);
}

void CChampOnglet::_SetPosBouton(int32_t ePos, bool bPolices) {
    // Stored before the style is looked up, so the orientation is kept even when there is no style
    // to pass it to.
    m_ePosBouton = ePos;
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    pclStyle->clGetCadreBtnOnglet().SetOrientation(static_cast<EPosBouton>(ePos));
    // Reading a record stops here: it changes the orientation without turning the fonts or moving
    // the caption image. SetPosBouton goes on, so orientation 2 sets both fonts to 90, 3 to -90,
    // and 0 or 1 to 0.
    if (!bPolices) return;
    const int nAngle = ePos == POS_GAUCHE ? 90 : ePos == POS_DROITE ? -90 : 0;
    pclStyle->clGetLibelleInactif().pclGetPolice()->SetAngle(nAngle);
    pclStyle->clGetLibelleActif().pclGetPolice()->SetAngle(nAngle);
    _UpdateStyleParams();
}

// ---------------------------------------------------------------------------
// Record

void CChampOnglet::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseOnglet(clBuffer, clOptions.nMode);
}

void CChampOnglet::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseOnglet(clBuffer, clOptions.nMode);
}

// The order of the writes is the format: xDeserialiseOnglet reads the same fields back in the same
// order, so a new field needs a matching read behind a version test there.
void CChampOnglet::SerialiseOnglet(CKVBuffer& clBuffer, int nMode) {
    clBuffer << VERSION_ECRITE << m_nHauteurBouton << m_bLargeurPropre << m_ePosBouton << m_nMaxBoutonLigne;
    // Mode 1 writes a count of 0 because the reader refuses a positive count in that mode.
    const int nNb = nMode == 1 ? 0 : _nGetNbVoletListe();
    clBuffer << static_cast<int32_t>(nNb);
    for (int i = 0; i < nNb; ++i) m_tabVolet[i]->_vSerialize(clBuffer);
    // The size is not known yet, so a zero holds its place and is overwritten once the end is
    // reached.
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    clBuffer << int32_t{0};  // 603: reserved
    clBuffer << m_nPorte6 << m_eModeBoutonOglet;
    // The carried values go out as 3, 2, 4, the two texts, then 5 and 1. This differs from their
    // numbering and from their order in the class, and the reader follows the same sequence.
    clBuffer << m_bVoletMDI << m_nPorte3 << m_nPorte2 << m_nPorte4 << m_sPorte1 << m_sPorte2 << m_nPorte5
             << m_nPorte1;
    (m_bOptionsLues ? m_clOptionsEnregistrement : clGetFaaDesactive()).SerializeAll(clBuffer);
    clBuffer << m_nDecalageVolet << m_nLargeurMaxBouton;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The size counts from the size word itself, its own 4 bytes included: with the word at offset
    // 100 and the end at 180, 80 is stored.
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    // Back to the end, so that whatever is written next follows this record instead of overwriting
    // the word after the size.
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// Works in stages: the leading fields are read and checked, the old panes are dropped, the new
// ones are read, and the remaining settings go into locals that are stored only when the whole
// record has been read.
void CChampOnglet::xDeserialiseOnglet(CKVBuffer& clBuffer, int nMode) {
    const size_t nDebut = clBuffer.nGetOffset();
    // Moves to the end of the buffer ahead of a refusal, so a caller that catches the error does
    // not go on reading from the middle of a rejected record.
    auto AuBout = [&]() { clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN); };
    // Reads one 4-byte value or throws. The error carries the number of bytes consumed since the
    // start of this record, measured before the jump to the end changes the offset.
    auto Lit = [&]() {
        int32_t n = 0;
        if (!clBuffer.Get(&n, 4)) {
            const size_t nLu = clBuffer.nGetOffset() - nDebut;
            AuBout();
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), 4u);
        }
        return n;
    };
    const int32_t nVersion = Lit();
    if (nVersion < VERSION_MIN) {
        AuBout();
        throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    }
    // Versions 609 to 701 are accepted and read with the same fields as 608.
    if (nVersion > VERSION_MAX) {
        AuBout();
        throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    }
    const int32_t nHauteur = Lit();
    const int32_t bLargeurPropre = Lit();
    const int32_t ePos = Lit();
    const int32_t nMaxLigne = Lit();
    const int32_t nNbVolet = Lit();
    // Tested before the old panes are dropped, so a refusal here, like the version refusals above,
    // leaves the control's panes as they were.
    if (nMode == 1 && nNbVolet > 0) {
        AuBout();
        throw _CXErrorModule<1>(ERR_VALEUR_INATTENDUE, nNbVolet);
    }
    // From here on a refused record leaves the control without panes, since the old ones are
    // already gone.
    SupprimeToutVolet();
    // Each pane record takes at least TAILLE_MIN_VOLET bytes: a count the
    // bytes left cannot hold is refused before any pane is made.
    const size_t nReste = clBuffer.nGetSize() - clBuffer.nGetOffset();
    // Dividing the bytes left avoids the overflow that multiplying a huge count could cause. With
    // 95 bytes left, 95 / 10 allows 9 panes and a count of 10 is refused. A count of 0 or less
    // skips this test and the loop below.
    if (nNbVolet > 0 && static_cast<size_t>(nNbVolet) > nReste / TAILLE_MIN_VOLET) {
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        AuBout();
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nReste));
    }
    try {
        for (int i = 0; i < nNbVolet; ++i) {
            auto* pclVolet = new CVoletOnglet(this, i);
            // The pane joins the list before its content is read, so that the clean-up in the
            // catch block also covers a pane whose reading fails. If the list does not take it, it
            // still belongs to this code and is released here.
            if (!_AjouteVolet(pclVolet, 1)) {
                pclVolet->vRelease();
                throw _CXErrorModule<1>(OBJERR_MEMOIRE);
            }
            pclVolet->_vDeserialize(clBuffer);
        }
        size_t nPosTaille = 0;
        int32_t nTaille = 0;
        // The locals start from the current settings, so a field that an older record lacks keeps
        // its present value: a 605 record, for example, leaves the MDI flag and both texts
        // unchanged.
        int32_t nPorte6 = m_nPorte6, eMode = m_eModeBoutonOglet, bMDI = m_bVoletMDI, n3 = m_nPorte3,
                n2 = m_nPorte2, n4 = m_nPorte4, n5 = m_nPorte5, n1 = m_nPorte1, nDecalage = m_nDecalageVolet,
                nLargeurMax = m_nLargeurMaxBouton;
        CTString s1 = m_sPorte1, s2 = m_sPorte2;
        CBitOptionFaa clOptions = m_clOptionsEnregistrement;
        bool bOptions = false;
        if (nVersion >= 602) {
            nPosTaille = clBuffer.nGetOffset();
            nTaille = Lit();
        }
        // The reserved word is read and dropped; skipping the read would shift the fields after it
        // by 4 bytes.
        if (nVersion >= 603) Lit();
        if (nVersion >= 604) nPorte6 = Lit();
        if (nVersion >= 605) eMode = Lit();
        if (nVersion >= 606) {
            bMDI = Lit();
            n3 = Lit();
            n2 = Lit();
            n4 = Lit();
            if (!bDeserialiseStrCurrentCP(clBuffer, s1) || !bDeserialiseStrCurrentCP(clBuffer, s2)) {
                const size_t nLu = clBuffer.nGetOffset() - nDebut;
                AuBout();
                throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), 1u);
            }
            n5 = Lit();
            n1 = Lit();
            clOptions.DeserializeAll(clBuffer);
            bOptions = true;
        }
        if (nVersion >= 607) nDecalage = Lit();
        if (nVersion >= 608) nLargeurMax = Lit();
        // The size stays 0 for a 601 record, which has no size word, and the check is then
        // skipped.
        if (nTaille != 0)
            _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<uint32_t>(nTaille));

        // Nothing is stored before this point, so a record that fails while being read leaves the
        // earlier settings in place. A height below 1 is raised to 1.
        m_nHauteurBouton = nHauteur < 1 ? 1 : nHauteur;
        m_bLargeurPropre = bLargeurPropre;
        _SetPosBouton(ePos, false);
        m_nMaxBoutonLigne = nMaxLigne;
        m_nPorte6 = nPorte6;
        m_eModeBoutonOglet = eMode;
        m_bVoletMDI = bMDI;
        m_nPorte1 = n1, m_nPorte2 = n2, m_nPorte3 = n3, m_nPorte4 = n4, m_nPorte5 = n5;
        m_sPorte1 = s1;
        m_sPorte2 = s2;
        // Records before 606 carry no option bits. The flag then keeps its earlier state, and
        // unless an earlier record set it, saving writes the control base's own bits.
        if (bOptions) {
            m_clOptionsEnregistrement = clOptions;
            m_bOptionsLues = true;
        }
        m_nDecalageVolet = nDecalage;
        m_nLargeurMaxBouton = nLargeurMax;
    } catch (...) {
        // Never a half-filled pane list.
        SupprimeToutVolet();
        throw;
    }
}

// ---------------------------------------------------------------------------
// Panes

int CChampOnglet::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // Images and initial visibility come before the base's creation step; the support windows come
    // after it, because they are created inside the control's own widget.
    ChargeImageBoutonStyle();
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletOnglet* pclVolet = pclGetVoletOnglet(i);
        if (!pclVolet) continue;
        pclVolet->ChargeImageBoutonInt();
        pclVolet->SetVisibleDirect(pclVolet->bGetVisibleInitial());
    }
    const int n = CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
    // Position and size from the initial outer rectangle on screen.
    m_nX = nGetPosXInitialAPI();
    m_nY = nGetPosYInitialAPI();
    m_nLargeur = nGetLargeurInitialeAPI();
    m_nHauteur = nGetHauteurInitialeAPI();
    // The pane frame read just below is derived from this geometry, which in turn needs the
    // position and size set above.
    UpdateGeometry(0, 0);
    tagRECT rc{};
    vGetRectCadreVolet(&rc, 0);
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        pclVolet->vbCreate(pGetFenetre(), rc);
        // Each pane starts hidden, so that only the one shown below is visible, whatever order
        // they were created in.
        pclVolet->Desactive();
    }
    if (_nGetNbVoletListe() > 0) {
        // A pane that is already marked active is just placed and shown. Without one, the first
        // activable pane goes through the full change, and if none can be activated the control
        // stays without an active pane.
        if (CVoletBase* pclActif = pclGetVoletBaseActif()) {
            UpdateRectVolet();
            pclActif->Active();
        } else {
            const int nPremier = nGet1erActivable(0);
            if (nPremier >= 0) vSetVoletActif(nPremier, CAUSE_CREATION);
        }
    }
    _InstalleLettresAppel();
    return n;
}

void CChampOnglet::_InstalleLettresAppel() {
    QWidget* pWidget = pGetFenetre();
    if (!pWidget) return;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        const uint32_t dwLettre = dwGetLettreAppelFromLibelle(m_tabVolet[i]->pszGetLibelle());
        // The letter or digit key, below the key flag (capitals, as Qt names them).
        const int nCle = static_cast<int>(dwLettre & 0xFFFFu);
        // Only the low 16 bits form the key. A caption without an access letter gives 0 and gets
        // no shortcut.
        if (dwLettre == 0 || nCle == 0) continue;
        auto* pRaccourci = new QShortcut(QKeySequence(static_cast<int>(Qt::ALT) | nCle), pWidget);
        // With the window context the letter works wherever the focus is in the window, not just
        // inside this control.
        pRaccourci->setContext(Qt::WindowShortcut);
        // The shortcut lives in the widget, which the control destroys
        // before it goes.
        QObject::connect(pRaccourci, &QShortcut::activated, pWidget,
                         [this, dwLettre]() { vExecActionLettreAppel(dwLettre); });
    }
    for (const bool bSuivant : {true, false}) {
        // Qt reports Shift+Tab as Key_Backtab, so the backward shortcut is built from that key and
        // not from Key_Tab.
        auto* pRaccourci = new QShortcut(
            QKeySequence(static_cast<int>(Qt::CTRL) | (bSuivant ? 0 : static_cast<int>(Qt::SHIFT)) |
                         static_cast<int>(bSuivant ? Qt::Key_Tab : Qt::Key_Backtab)),
            pWidget);
        pRaccourci->setContext(Qt::WidgetWithChildrenShortcut);
        // The direction is captured by value, since the loop variable is gone by the time the
        // shortcut fires.
        QObject::connect(pRaccourci, &QShortcut::activated, pWidget, [this, bSuivant]() { ChangeVoletParClavier(bSuivant); });
    }
}

void CChampOnglet::ChangeVoletParClavier(bool bSuivant) {
    if (!bIsEnabled() || _nGetNbVoletListe() == 0) return;
    int n = bSuivant ? nGetNumVoletActivableSuivant() : nGetNumVoletActivablePrecedent();
    // Wraps forward to the first activable pane. Going backward, the scan below starts from the
    // end of the list: with 4 panes and the first one active, it tries index 3, then 2, and stops
    // at the first that can be activated.
    if (n < 0 && bSuivant) n = nGet1erActivable(0);
    for (int i = _nGetNbVoletListe() - 1; n < 0 && i >= 0; --i)
        if (bEstActivable(i)) n = i;
    // When the search comes back to the pane that is already active, nothing changes and no
    // modification event runs.
    if (n < 0 || n == m_nNumVoletActif) return;
    CRefObjet clRefChamp(this);
    vSetVoletActif(n, CAUSE_CLAVIER);
    // The local reference counts as one, so a count of 1 means that everyone else has let the
    // control go. The method then leaves without further work, and the reference ends with it.
    if (nGetRefFen() <= 1) return;
    _bOnModificationByUser();
}

void CChampOnglet::vExecActionLettreAppel(unsigned nTouche) {
    const int nVolet = _nGetVoletFromKeyCode(nTouche);
    if (nVolet < 0) {
        // A key that matches no pane's letter is left to the control base.
        CChamp::vExecActionLettreAppel(nTouche);
        return;
    }
    if (!bIsEnabled() || !bEstActivable(nVolet)) return;
    CRefObjet clRefChamp(this);
    // Giving the focus can be refused, which cancels the change, and it can run event code, hence
    // the reference test that follows it.
    if (bPrendFocus() && !bIHaveFocus() && !bSetFocus(1, nullptr)) return;
    if (nGetRefFen() <= 1) return;
    vSetVoletActif(nVolet, CAUSE_CLAVIER);
    if (nGetRefFen() <= 1) return;
    _bOnModificationByUser();
}

// The current number of panes serves as the new pane's index, so it is meant for the end of the
// list.
CVoletBase* CChampOnglet::vpclCreeVolet(EOtionCree) { return new CVoletOnglet(this, _nGetNbVoletListe()); }

CVoletOnglet* CChampOnglet::pclGetVoletOnglet(int nIndice) const {
    CVoletBase* pcl = pclGetVoletBase(nIndice);
    return pcl ? pcl->pclCastToVoletOnglet() : nullptr;
}

int CChampOnglet::vnGetNumvoletFromPos(int nX, int nY) {
    auto* pclVue = dynamic_cast<CVueChampOnglet*>(pclGetVue());
    return pclVue ? pclVue->nGetBoutonSousPoint(nX, nY) : -1;
}

void CChampOnglet::UpdateRectVolet() {
    CVoletOnglet* pclVolet = pclGetVoletOnglet(m_nNumVoletActif);
    if (!pclVolet) return;
    tagRECT rc{};
    vGetRectCadreVolet(&rc, 0);
    // The frame is given by its edges while the pane takes a position and a size: left 10 and
    // right 210 give a width of 200.
    pclVolet->vSetRectVolet(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, nullptr, 0);
}

void CChampOnglet::vSetVoletActif(int nIndice, int nCause) {
    // An index of -1 is let through and means no active pane; any other index has to be valid and
    // inside the list, otherwise the call does nothing.
    if (nIndice != -1 && !(bEstNumVoletValide(nIndice) && nIndice < _nGetNbVoletListe())) return;
    // Hiding and showing may run event code (focus changes) that lets the
    // control or the pane go: both are held while the change runs, and the
    // change stops once either was let go by everyone else.
    CRefObjet clRefChamp(this);
    CVoletBase* pclNouveau = pclGetVoletBase(nIndice);
    CRefObjet clRefVolet(pclNouveau);
    // Tested after each step that may run event code. With no new pane, only the control's own
    // reference count matters.
    auto bInterrompu = [&]() {
        if (nGetRefFen() <= 1) return true;
        return pclNouveau && nGetNumVoletFromPtr(pclNouveau) < 0;
    };
    // Read once, so all steps of one change agree on whether the control is live. The local hides
    // the method of the same name, hence the explicit this.
    const bool bVivant = this->bVivant();
    bool bFocusDansAncien = false;
    if (bVivant) {
        if (CVoletBase* pclAncien = pclGetVoletBaseActif()) {
            // Whether the keyboard focus lies in the pane being left.
            QWidget* pFocus = QApplication::focusWidget();
            QWidget* pSupport = pclAncien->pclCastToVoletOnglet() ? pclAncien->pclCastToVoletOnglet()->pGetFenetre() : nullptr;
            // Has to be worked out before the old pane is hidden, because Qt takes the focus away
            // from a widget that gets hidden. isAncestorOf is false for the support widget itself,
            // so only focus on a widget inside it counts.
            bFocusDansAncien = pFocus && pSupport && pSupport->isAncestorOf(pFocus);
            CRefObjet clRefAncien(pclAncien);
            pclAncien->Desactive();
        }
        if (bInterrompu()) return;
        if (nIndice >= 0) _DeplaceChampMultiVoletSurActivation(nIndice);
        if (bInterrompu()) return;
    }
    // The index is looked up again from the pane, since event code may have changed the list: if
    // pane 3 was asked for and pane 1 has been removed meanwhile, 2 is stored.
    m_nNumVoletActif = pclNouveau ? nGetNumVoletFromPtr(pclNouveau) : -1;
    if (bVivant) {
        UpdateRectVolet();
        if (pclNouveau) pclNouveau->Active();
        if (bInterrompu()) return;
        if (bFocusDansAncien) {
            // The focus follows the user into the new pane's first control, or goes to the tab
            // control when that pane has none or there is no new pane.
            CChamp* pclPremier = pclNouveau ? pclNouveau->pclGetFirstInTabOrder() : nullptr;
            if (pclPremier) pclPremier->bSetFocus(nCause, nullptr);
            else bSetFocus(2, nullptr);
            if (bInterrompu()) return;
        }
    }
    // The new active pane's line of buttons goes next to the panes.
    bForceActifDerniereLigne();
    if (m_eModeBoutonOglet == 1) {
        // Keeps the button before the active one in view: active index 4 makes 3 the first visible
        // button, while 0 or no active pane gives 0.
        m_nPremierBoutonVisible = m_nNumVoletActif <= 0 ? 0 : m_nNumVoletActif - 1;
        Invalidate(nullptr, 0);
    }
    // The button zone and the pane frame, except while the control is drawn
    // as a looper row's instance (the looper repaints its rows itself).
    else if (bVivant && !bInDessinZR()) Invalidate(nullptr, 0);
}

void CChampOnglet::onChangeVoletActifParClic(int nVolet) {
    if (!bIsEnabled()) return;
    if (nVolet == m_nNumVoletActif) {
        if (bEstNumVoletValide(nVolet)) bSetFocus(2, nullptr);
        return;
    }
    CVoletBase* pclVolet = pclGetVoletBase(nVolet);
    // Only a pane in state 0 can be chosen by a click.
    if (!pclVolet || pclVolet->nGetEtat() != 0) return;
    CRefObjet clRefChamp(this);
    CRefObjet clRefVolet(pclVolet);
    // Whether the keyboard focus lies in the clicked pane (a live control only).
    auto bFocusDansVolet = [&]() {
        CVoletOnglet* pclOnglet = pclVolet->pclCastToVoletOnglet();
        QWidget* pSupport = pclOnglet ? pclOnglet->pGetFenetre() : nullptr;
        QWidget* pFocus = QApplication::focusWidget();
        return pSupport && pFocus && pSupport->isAncestorOf(pFocus);
    };
    const bool bVivant = this->bVivant();
    if (bVivant && !bFocusDansVolet()) {
        // The tab control takes the focus before the change, and a refusal leaves the current pane
        // active.
        if (!bSetFocus(2, nullptr)) return;
        // The change below uses the clicked index, so the pane must still be at that same place
        // after the focus events.
        if (nGetRefFen() <= 1 || nGetNumVoletFromPtr(pclVolet) != nVolet) return;
    }
    vSetVoletActif(nVolet, CAUSE_CLIC);
    // Event code may have activated another pane during the change; the modification event runs
    // only if the clicked one really became active.
    if (nGetRefFen() <= 1 || m_nNumVoletActif != nGetNumVoletFromPtr(pclVolet)) return;
    if (!_bOnModificationByUser()) return;
    // The modification event may have let the control or its pane go.
    if (nGetRefFen() <= 1 || nGetNumVoletFromPtr(pclVolet) < 0) return;
    if (bVivant && !bFocusDansVolet()) {
        // repaint draws at once, so the new tab and pane are on screen before the focus change
        // runs more event code.
        if (QWidget* p = pGetFenetre()) p->repaint();
        if (CChamp* pclPremier = pclVolet->pclGetFirstInTabOrder()) pclPremier->bSetFocus(2, nullptr);
    }
}

void CChampOnglet::onChangeBoutonSurvole(int nVolet) {
    if (nVolet == m_nBoutonSurvole || !_bStyleDifferentAuSurvol()) return;
    InvalidateBouton(m_nBoutonSurvole, 16);
    InvalidateBouton(nVolet, 16);
}

bool CChampOnglet::_bStyleDifferentAuSurvol() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    // Without a style the answer is false; 4 horizontal states give false and 5 give true.
    return pclStyle && pclStyle->clGetLibelleInactif().clGetStyleImage().nGetNbEtatX() > 4;
}

void CChampOnglet::InvalidateBouton(int, unsigned nFlags) {
    tagRECT rc;
    vGetRectZoneBouton(&rc, 3, 0, 0);
    Invalidate(&rc, nFlags);
}

void CChampOnglet::InvalidateAllBouton(unsigned nFlags) {
    tagRECT rc;
    vGetRectZoneBouton(&rc, 3, 0, 0);
    if (vbEstVoletMDI()) rc.left = 0;
    Invalidate(&rc, nFlags);
}

// ---------------------------------------------------------------------------
// Images

int CChampOnglet::_nGetIndiceImageBoutonStyle() {
    // The standard mode's orientations 0 to 3; in button mode 1 the image
    // for buttons on top, then the one for any other orientation.
    if (eGetModeBoutonOgletEffectif() == MODE_BOUTON_3) return m_ePosBouton == POS_HAUT ? 4 : 5;
    return m_ePosBouton;
}

void CChampOnglet::ChargeImageBoutonStyle() {
    if (CStyleOnglet* pclStyle = pclGetStyleOnglet()) pclStyle->ChargeImageBouton_Fond(vpclGetNomImageBoutonStyle(), this);
}

void CChampOnglet::RechargeImage() {
    ChargeImageBoutonStyle();
    for (int i = 0; i < _nGetNbVoletListe(); ++i)
        if (CVoletOnglet* pclVolet = pclGetVoletOnglet(i)) pclVolet->ChargeImageBoutonInt();
    if (!bVivant()) return;
    // A new image can change the size of the buttons, so the layout is computed again before
    // repainting. A control that is not live stops after loading its images.
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Properties

void CChampOnglet::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    // Pane numbers start at 1 on the program's side and at 0 in the list: index 2 is given as 3,
    // and 0 stands for no active pane.
    if (piNiveau) piNiveau->vEmpileEntier(m_nNumVoletActif >= 0 ? m_nNumVoletActif + 1 : 0);
}

void CChampOnglet::xGet_PropValeur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nNumVoletActif >= 0 ? m_nNumVoletActif + 1 : 0);
}

void CChampOnglet::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    int n = nGetINTFromCAnyRC(clValeur, &nOk);
    // A looper row's instance drawn without a value shows its first pane.
    if (n == 0 && bInDessinZR()) n = 1;
    // The reverse shift: writing 3 asks for index 2. The change goes through vSetVoletActif
    // without raising the modification event here, unlike the click and keyboard paths.
    if (bEstActivable(n - 1)) {
        vSetVoletActif(n - 1, CAUSE_PROGRAMME);
        return;
    }
    LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WARNING_VOLET_INACTIVABLE, n);
}

void CChampOnglet::vRestaureValeurPersistante() {
    // The modification code runs only when a saved value was actually restored.
    if (_bRestaureValeurPersistante()) _bExecuteCodeModif();
}

void CChampOnglet::xSet_PropModifie(const CAny& clValeur, const STProp*) {
    const int b = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) m_tabVolet[i]->SetModifieConteneur(b);
}

void CChampOnglet::xGet_PropValeurInitiale(CAny* pclResultat, const STProp* pstProp) {
    if (rclGetValeurInitiale().nGetTypeCode() != 0) {
        CChamp::xGet_PropValeurInitiale(pclResultat, pstProp);
        return;
    }
    SetCAnyEntier(pclResultat, _nGetNbVoletListe() > 0 ? 1 : 0);
}

bool CChampOnglet::vbGetProp_Modifie() {
    // Stops at the first pane whose container reports a change; a control without panes counts as
    // not modified.
    for (int i = 0; i < _nGetNbVoletListe(); ++i)
        if (m_tabVolet[i]->bGetModifieConteneur()) return true;
    return false;
}
