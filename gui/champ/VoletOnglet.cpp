// The tab control's pane: its record, its language properties, the
// support window and the creation of the pane's controls in it, external
// controls, offsets and placing.
#include "gui/champ/VoletOnglet.h"

#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>

#include "base/abi/IImagePNT.h"
#include "base/serial/KVBuffer.h"
#include "base/text/STR.h"
#include "gui/champ/CIVoletOnglet.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/FenSupportOnglet.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace volet_onglet {

// A control of this type is never outside its pane.
constexpr uint32_t ID_JAMAIS_EXTERNE = 118;
// Colour values of the language.
constexpr int32_t COULEUR_SYSTEME_BOUTON = -2;
// Writing this value to a colour property brings back the colour that vbCreate saved when the pane
// was created.
constexpr int32_t COULEUR_CREATION = -3;
// Read as the signed integer of the language this is -16777215; it is the answer for a text colour
// that was never defined.
constexpr uint32_t COULEUR_AUTOMATIQUE = 0xFF000001u;
constexpr wchar_t ECHAPPEMENT = 27;
// The state property's bit that shows the pane first.
constexpr int32_t ETAT_BIT_VISIBLE = 0x4000;
// Passed to vSetVoletActif by xSet_PropVisible in both directions: a shown pane that becomes
// active and a hidden one that gives up its place.
constexpr int CAUSE_ACTIVATION_VISIBLE = 6;

// An inverted rectangle counts as empty too, so a negative width or height needs no test of its
// own.
bool bRectVide(const tagRECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
// The comparisons are strict, so rectangles that merely touch do not meet: one ending at x = 300
// and one starting at 300 are apart. An empty rectangle meets nothing, even when it lies inside
// the other.
bool bSeRencontrent(const tagRECT& a, const tagRECT& b) {
    if (bRectVide(a) || bRectVide(b)) return false;
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The record's reader: 10011 with the reader at the end when the bytes
// stop inside the record.
class CLecteurVolet {
public:
    // The starting offset is kept so that Court can tell how many bytes of this record were read,
    // wherever the record lies in the buffer.
    CLecteurVolet(CKVBuffer& clBuffer) : m_clBuffer(clBuffer), m_nDebut(clBuffer.nGetOffset()) {}
    [[noreturn]] void Court() {
        // Measured before the seek, which moves the offset this length comes from. A record that
        // stops after 10 bytes reports 10 read and 14 wanted.
        const size_t nLu = m_clBuffer.nGetOffset() - m_nDebut;
        m_clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<int>(nLu + 4));
    }
    int32_t nLit() {
        int32_t n = 0;
        // The size is tested first, so the extraction below never runs on fewer than four bytes.
        if (m_clBuffer.nGetRemaining() < 4) Court();
        m_clBuffer >> n;
        return n;
    }
    // With an object given, its current code page decodes the text; with null, the buffer's own
    // string mode and code page 1252 are used. A text that cannot be read ends in the same error
    // as a short integer.
    void Texte(CTString& s, CObjetAPCodeOBJ* pclCodePage) {
        const bool bLu = pclCodePage ? pclCodePage->bDeserialiseStrCurrentCP(m_clBuffer, s)
                                     : m_clBuffer.bReadString(s, m_clBuffer.eGetModeDeserialTString(), 1252);
        if (!bLu) Court();
    }

private:
    CKVBuffer& m_clBuffer;
    size_t m_nDebut;
};

// The background colour as the language reads it: -1 for none.
int32_t nCouleurFondLangue(uint32_t n) {
    // Both values mean that there is no background; bVoletEstTransparent tests for the same pair.
    if (n == 0xFFFFFFFFu || n == 0xFF000000u) return -1;
    return static_cast<int32_t>(static_cast<unsigned int>(CCouleur(n)));
}

}  // namespace volet_onglet

using namespace volet_onglet;

// The default alias counts from 1 while the index counts from 0: the pane at index 0 is ALIAS_S_1.
// The support window object exists from here on, but its widget is created only by vbCreate, so
// code in between has to test for the widget.
CVoletOnglet::CVoletOnglet(CChampAVoletBase* pclOnglet, int nIndice) : CVoletBase(pclOnglet, nIndice) {
    CTString s;
    s.AddPrintf(L"ALIAS_S_%d", nIndice + 1);
    vSetAlias(s.pszGet());
    m_pclFenSupport = new CFenSupportOnglet(pclOnglet, this);
}

CVoletOnglet::~CVoletOnglet() {
    _ReleaseImageBouton();
    // The controls leave before the support window that holds their widgets.
    CChamp* pclPremier = pclGetChamp(0);
    // The main window is reached through the first control, so it has to be looked up before
    // _VideTout empties the pane. A pane without controls, or whose controls have no main window,
    // passes 0.
    CFenPrincipale* pclFen = pclPremier ? pclPremier->pclGetFenPrincipale() : nullptr;
    _VideTout(pclFen && pclFen->bDetruite() ? 1 : 0);
    // Releasing the support window deletes its widget, its view and its
    // controller.
    m_pFenSupport = nullptr;
    // The member is cleared before the release, so that nothing running during it finds the
    // support window through this pane. It is detached from the pane before the count is given
    // back, because the pane is about to disappear.
    if (CFenSupportOnglet* pcl = m_pclFenSupport) {
        m_pclFenSupport = nullptr;
        pcl->DetacheDuVolet();
        pcl->nRelease();
    }
}

void CVoletOnglet::CreateAgregat() {
    // An aggregate that already exists is kept, so calling this again creates nothing.
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIVoletOnglet(this)));
}

// Clearing the pointer makes a second call harmless; the destructor and ChargeImageBoutonInt both
// rely on that.
void CVoletOnglet::_ReleaseImageBouton() {
    if (m_piImageBouton) {
        m_piImageBouton->Release();
        m_piImageBouton = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Names

void CVoletOnglet::vSetAlias(const wchar_t* pszAlias) {
    // The old alias goes first, so a null argument simply leaves the pane without an alias, and so
    // does a failed allocation further down.
    STR_Delete(m_clAlias.__rpszGetTableau());
    m_clAlias.__SetPointeurs(nullptr, nullptr);
    if (!pszAlias) return;
    CTString sNom(pszAlias);
    // Dots become underscores before the standard form is computed, so both stored texts agree:
    // "A.B" is kept as "A_B".
    if (std::wcschr(pszAlias, L'.')) {
        CTString sRemplace;
        for (const wchar_t* p = pszAlias; *p; ++p) sRemplace.Add(*p == L'.' ? L'_' : *p);
        sNom = sRemplace;
    }
    CTString sStandard;
    sStandard.SetStandard(sNom.pszGet());
    const size_t nStd = std::wcslen(sStandard.pszGet());
    const size_t nNom = std::wcslen(sNom.pszGet());
    // One block holds both texts, the standard form first, each with its terminator. With 5
    // characters in each, 12 are allocated and the name as given starts at index 6. Only the first
    // pointer may be freed, since the second points inside the same block.
    auto* pTableau = static_cast<wchar_t*>(std::malloc((nStd + nNom + 2) * sizeof(wchar_t)));
    if (!pTableau) return;
    std::wmemcpy(pTableau, sStandard.pszGet(), nStd + 1);
    std::wmemcpy(pTableau + nStd + 1, sNom.pszGet(), nNom + 1);
    m_clAlias.__SetPointeurs(pTableau, pTableau + nStd + 1);
}

// The alias is tried first, then the names known to the base class. The comparison is made on
// standard forms, and an empty alias is ruled out beforehand because it would otherwise match an
// empty name.
bool CVoletOnglet::vbIsNamedStandard(const CNomStandard& clNom) const {
    const wchar_t* pszAutre = clNom.pszGetNom() ? clNom.pszGetNomStandard() : L"";
    if (!m_clAlias.bEstVide() && std::wcscmp(m_clAlias.pszGetNomStandard(), pszAutre) == 0) return true;
    return CVoletBase::vbIsNamedStandard(clNom);
}

// ---------------------------------------------------------------------------
// Record

void CVoletOnglet::_vSerialize(CKVBuffer& clBuffer) {
    // The fields go out in the order in which _vDeserialize reads them, so both must change
    // together, and a new field needs a new version number there. The initial state and visibility
    // are saved, not the current ones.
    clBuffer << VERSION_ENREGISTREMENT;
    clBuffer << m_sLibelle << m_sImage;
    clBuffer << m_nEtatInitial;
    clBuffer << m_sTexte2;
    clBuffer << m_bVisibleInitial;
    SerializeConteneur(clBuffer, COptionsSerializeConteneur{});
}

void CVoletOnglet::_vDeserialize(CKVBuffer& clBuffer) {
    // Built before the first read, so that the length reported on a short record counts from the
    // version word.
    CLecteurVolet clLecteur(clBuffer);
    CObjetAPCodeOBJ* pclCodePage = m_pclParent;
    int32_t nVersion = clLecteur.nLit();
    if (nVersion != VERSION_TEXTE2 && nVersion != VERSION_ENREGISTREMENT) {
        // A record of version 600 has no version word: its first word
        // belongs to the caption.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        nVersion = VERSION_SANS_NUMERO;
    }
    // Every field is read before any is stored, so that a refused record
    // leaves the pane as it was.
    CTString sLibelle, sImage, sTexte2 = m_sTexte2;
    clLecteur.Texte(sLibelle, pclCodePage);
    // The image name is read without the parent's code page, unlike the caption and the second
    // text.
    clLecteur.Texte(sImage, nullptr);
    const int32_t nEtatInitial = clLecteur.nLit();
    // A record too old to hold the second text or the initial visibility leaves the pane's present
    // values in place, which is why the locals start from the members.
    if (nVersion >= VERSION_TEXTE2) clLecteur.Texte(sTexte2, pclCodePage);
    const int32_t bVisibleInitial = nVersion >= VERSION_ENREGISTREMENT ? clLecteur.nLit() : m_bVisibleInitial;

    // The controls: on an error the controls this read added leave again.
    std::set<CChamp*> setAvant;
    // The pane may already have controls before the read; remembering them lets the error path
    // remove the new ones alone.
    for (int i = 0; i < nGetNbChamp(); ++i) setAvant.insert(pclGetChamp(i));
    try {
        xDeserialiseConteneur(clBuffer, 1, COptionsDeserializeConteneur{});
    } catch (...) {
        // The new controls are gathered in a list of their own before any is removed, since
        // removing one while walking the pane's list by index would shift the ones behind it.
        CTTableauPtr<CChamp> tab(8);
        for (int i = 0; i < nGetNbChamp(); ++i)
            if (!setAvant.count(pclGetChamp(i))) tab.xAjoute(pclGetChamp(i));
        for (int i = 0; i < tab.nGetNbElement(); ++i) DelChampRecursif(tab[i]);
        throw;
    }
    // Reached only when the controls were read as well, so a failure there leaves these fields
    // untouched too.
    m_sLibelle = sLibelle;
    m_sImage = sImage;
    m_nEtatInitial = nEtatInitial;
    m_sTexte2 = sTexte2;
    m_bVisibleInitial = bVisibleInitial;
}

// ---------------------------------------------------------------------------
// Properties

void CVoletOnglet::xGet_PropType(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, 57); }

void CVoletOnglet::xGet_PropLibelle(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sLibelle.pszGet()); }

// Takes the image name out of a caption that carries the image marker: the name runs from the
// marker to "[]", or to the end of the text when "[]" is absent. ESC followed by
// "BNlogo.png[]Title" gives the image "logo.png", and "Title" is dropped. A text without the
// marker changes nothing.
void CVoletOnglet::_GestionSetLibGImage_55(const wchar_t* psz) {
    // The literal is cut in two because B is a hexadecimal digit: written as one, "\x1bBN" would
    // take the B into the escape sequence.
    const wchar_t* pDebut = psz ? std::wcsstr(psz, L"\x1b" L"BN") : nullptr;
    if (!pDebut) return;
    pDebut += 3;
    const wchar_t* pFin = std::wcsstr(pDebut, L"[]");
    CTString sImage;
    sImage.Set(pDebut, static_cast<unsigned long>(pFin ? pFin - pDebut : std::wcslen(pDebut)));
    CAny clImage;
    SetCAnyTexte(&clImage, sImage.pszGet());
    // Going through the property also loads the image and refreshes the tab button, which storing
    // the name alone would not do.
    xSet_PropImage(clImage, nullptr);
}

void CVoletOnglet::xSet_PropLibelle(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (!psz) psz = L"";
    // A text holding the escape character never becomes the caption, even when it has no image
    // marker; the present caption stays as it is.
    if (std::wcschr(psz, ECHAPPEMENT)) {
        _GestionSetLibGImage_55(psz);
        return;
    }
    // An unchanged caption stops here and spares the button measurement and the repaint.
    if (std::wcscmp(psz, m_sLibelle.pszGet()) == 0) return;
    // A line break needs a multiline caption style. The style belongs to the parent, so the
    // setting reaches its other panes too, and it is not taken back here when a later caption has
    // no line break.
    if (std::wcschr(psz, L'\n') && m_pclParent) {
        if (auto* pclStyle = dynamic_cast<CStyleOnglet*>(m_pclParent->pclGetStyle())) {
            pclStyle->clGetLibelleActif().SetMultiligne(true);
            pclStyle->clGetLibelleInactif().SetMultiligne(true);
        }
    }
    m_sLibelle = psz;
    _ApresChangementBouton();
}

// The button widths are recomputed before the repaint, so that it draws with the new sizes.
// Without a living parent there is nothing to refresh, and the new value just waits in its field.
void CVoletOnglet::_ApresChangementBouton() {
    if (!m_pclParent || !m_pclParent->bVivant()) return;
    m_pclParent->vUpdateLargeurBouton();
    m_pclParent->Invalidate(nullptr, 1);
}

void CVoletOnglet::xGet_PropImage(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sImage.pszGet()); }

void CVoletOnglet::xSet_PropImage(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // Unlike the caption, the name is not compared with the old one, so setting the same name
    // again loads the image again.
    m_sImage = psz ? psz : L"";
    ChargeImageBoutonInt();
    _ApresChangementBouton();
}

void CVoletOnglet::ChargeImageBoutonInt() {
    // An empty name drops the image already held. Without a parent nothing can be loaded, since
    // the parent does the loading; vbCreate tries again as long as the pane holds no image.
    if (m_sImage.nTaille() == 0 || !m_pclParent) {
        _ReleaseImageBouton();
        return;
    }
    m_pclParent->ChargeImagePNT(m_sImage.pszGet(), &m_piImageBouton, nullptr, m_pclParent->nGetFlagChargeImageVolet(), -1);
}

void CVoletOnglet::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    const uint32_t n = m_clCouleurTexte.nGetValeur();
    SetCAnyEntier(pclResultat, n == COULEUR_NON_DEFINIE ? static_cast<int32_t>(COULEUR_AUTOMATIQUE)
                                                         : static_cast<int32_t>(static_cast<unsigned int>(m_clCouleurTexte)));
}

void CVoletOnglet::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    // A value that cannot be read as an integer counts as 0.
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    uint32_t nCouleur = static_cast<uint32_t>(n);
    if (n == COULEUR_SYSTEME_BOUTON) nCouleur = CCouleur::Sys3DBouton.nGetValeur();
    else if (n == COULEUR_CREATION) nCouleur = m_clCouleurTexteCreation.nGetValeur();
    // The undefined colour is never stored from here, not even when the colour saved at creation
    // was itself undefined: it becomes black. The background setter has no such step.
    if (nCouleur == COULEUR_NON_DEFINIE) nCouleur = CCouleur::Noir.nGetValeur();
    m_clCouleurTexte = CCouleur(nCouleur);
    if (m_pclParent && m_pclParent->bVivant()) m_pclParent->Invalidate(nullptr, 1);
}

void CVoletOnglet::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, nCouleurFondLangue(m_clCouleurFond.nGetValeur()));
}

void CVoletOnglet::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    uint32_t nCouleur = static_cast<uint32_t>(n);
    if (n == COULEUR_SYSTEME_BOUTON) nCouleur = CCouleur::Sys3DBouton.nGetValeur();
    else if (n == COULEUR_CREATION) nCouleur = m_clCouleurFondCreation.nGetValeur();
    m_clCouleurFond = CCouleur(nCouleur);
    // The support window is a widget of its own, so the background needs it repainted as well as
    // the tab control; the text colour touches the tab control alone.
    if (m_pclParent && m_pclParent->bVivant()) {
        m_pclParent->Invalidate(nullptr, 1);
        InvalidateCadre();
    }
}

void CVoletOnglet::xGet_PropEtat(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nEtat); }

void CVoletOnglet::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // The bit is handled first and then removed, so one value can both show the pane and set its
    // state: 0x4001 shows it and then applies state 1.
    if (n & ETAT_BIT_VISIBLE) {
        CAny clVrai;
        SetCAnyBooleen(&clVrai, true);
        xSet_PropVisible(clVrai, nullptr);
        n &= ~ETAT_BIT_VISIBLE;
    }
    // Hiding goes through the visible property, which also finds another active pane. The state is
    // then stored directly, because the geometry and the repaint were already dealt with there.
    if (n == ETAT_INVISIBLE) {
        CAny clFaux;
        SetCAnyBooleen(&clFaux, false);
        xSet_PropVisible(clFaux, nullptr);
        m_nEtat = ETAT_INVISIBLE;
        return;
    }
    // Values outside 0 to 4 are ignored; 3 passes this test but is turned away by SetState.
    if (n >= 0 && n < 5) SetState(n);
}

void CVoletOnglet::xGet_PropEtatInitial(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nEtatInitial); }

void CVoletOnglet::xSet_PropEtatInitial(const CAny& clValeur, const STProp*) {
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (n < 5 && n != ETAT_INTERDIT) m_nEtatInitial = n;
}

void CVoletOnglet::xGet_PropVisible(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, bGetVisible()); }

void CVoletOnglet::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    const bool bVisible = bGetBOOLFromCAny(clValeur);
    if (bVisible == bGetVisible()) return;
    // The flag changes before any activation below, so that code reading the pane's visibility
    // during the change already sees the new value.
    m_bVisible = bVisible ? 1 : 0;
    if (!m_pclParent) return;
    if (bVisible) {
        // Showing a pane does not take the place of another visible active pane. It becomes active
        // only when there is no active pane, or when the active one is hidden.
        CVoletBase* pclActif = m_pclParent->pclGetVoletBaseActif();
        const bool bAutreVisibleActif = pclActif && pclActif != this && pclActif->bGetVisible();
        if (!bAutreVisibleActif) {
            if (!bEstVoletActif()) m_pclParent->vSetVoletActif(m_nIndice, CAUSE_ACTIVATION_VISIBLE);
            // Also the active pane that was hidden with no other to take
            // its place: shown again, not left active and hidden.
            if (bEstVoletActif() && !(pGetFenetre() && !pGetFenetre()->isHidden())) _Active(1, 1);
        }
    } else if (bEstVoletActif()) {
        // A negative answer means that no pane can take over. Otherwise the replacement is
        // activated before the test below, so Desactive runs only if this pane is still the active
        // one.
        const int nAutre = m_pclParent->nGet1erActivable(0);
        if (nAutre >= 0) m_pclParent->vSetVoletActif(nAutre, CAUSE_ACTIVATION_VISIBLE);
        // No other pane could take its place: none is shown.
        if (bEstVoletActif()) Desactive();
    }
    // Done in both directions, even when the active pane did not change, because the set of
    // visible tabs did.
    if (m_pclParent->bVivant()) {
        m_pclParent->UpdateGeometry(0, 0);
        m_pclParent->Invalidate(nullptr, 1);
    }
}

void CVoletOnglet::xGet_PropVisibleInitial(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bVisibleInitial != 0);
}

void CVoletOnglet::xSet_PropVisibleInitial(const CAny& clValeur, const STProp*) {
    m_bVisibleInitial = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CVoletOnglet::xGet_PropAlias(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetAlias()); }

void CVoletOnglet::xSet_PropAlias(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    vSetAlias(pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk));
}

void CVoletOnglet::xGet_PropModifie(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, bGetModifieConteneur());
}

// ---------------------------------------------------------------------------
// Creation and the support window

bool CVoletOnglet::vbCreate(QWidget* pParent, const tagRECT& rc) {
    // The current values start again from the initial ones, so a state or visibility set before
    // creation is replaced here.
    m_nEtat = m_nEtatInitial;
    m_bVisible = m_bVisibleInitial;
    // Saved for the language value -3, which asks for the colours the pane had at creation.
    m_clCouleurFondCreation = m_clCouleurFond;
    m_clCouleurTexteCreation = m_clCouleurTexte;
    if (!m_piImageBouton) ChargeImageBoutonInt();
    // Kept before the parent is tested, so that GetRectVolet can answer even when no widget gets
    // created.
    m_rcSupport = rc;
    if (!pParent) return false;
    // An existing widget is reused and merely placed again, so a second call does not build a
    // second support window.
    if (m_pFenSupport.isNull()) {
        tagRECT rcCreation = rc;
        if (!m_pclFenSupport->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 0, nullptr, &rcCreation))
            return false;
        m_pFenSupport = m_pclFenSupport->pGetFenetre();
        if (m_pFenSupport.isNull()) return false;
    }
    QWidget* p = m_pFenSupport.data();
    p->setGeometry(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    p->setVisible(bEstVoletActif() && bGetVisible());
    // This size becomes the reference for anchoring, so the growth is zero right after creation.
    // It has to be set before the controls are created, because _bChampExterne measures them
    // against it.
    m_rcRefAncrage = rc;
    // The controls are created in the order of this list because Qt puts a later sibling above an
    // earlier one. They are held during the walk, which ends at the first control that cannot be
    // created.
    CTTableauPtr<CChamp> tab(32);
    GetListeChampZOrderWIN32(tab);
    CChampsTenus clListe(tab);
    for (CChamp* pcl : clListe)
        if (!_bCreeChamp(pcl, 1)) return false;
    return true;
}

void CVoletOnglet::GetRectVolet(tagRECT* prc) const {
    if (!prc) return;
    if (const QWidget* p = m_pFenSupport.data()) {
        // The right and bottom edges are computed from the size because QRect::right() and
        // QRect::bottom() give the last pixel inside, one less than the exclusive edges of
        // tagRECT.
        const QRect r = p->geometry();
        *prc = tagRECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
        return;
    }
    *prc = m_rcSupport;
}

// How far the pane has moved from its reference size: with a reference of 300 by 200 and a present
// size of 340 by 190 it answers {40, -10}. Before the widget exists, the remembered rectangle is
// measured instead.
tagSIZE CVoletOnglet::stGetGrowAncrageVolet() const {
    tagRECT rc;
    GetRectVolet(&rc);
    return tagSIZE{(rc.right - rc.left) - (m_rcRefAncrage.right - m_rcRefAncrage.left),
                   (rc.bottom - rc.top) - (m_rcRefAncrage.bottom - m_rcRefAncrage.top)};
}

tagSIZE CVoletOnglet::vstGetGrowAncrageConteneur(CFenPrincipale*) { return stGetGrowAncrageVolet(); }

void CVoletOnglet::InvalidateCadre() {
    if (QWidget* p = m_pFenSupport.data()) p->update();
}

void CVoletOnglet::InvalidateAll() {
    InvalidateCadre();
    CChampsTenus clTous(*this);
    for (CChamp* pcl : clTous)
        if (pcl->bVivant()) pcl->Invalidate(nullptr, 1);
}

// ---------------------------------------------------------------------------
// External controls

bool CVoletOnglet::_bChampExterne(const CChamp* pclChamp) {
    if (!pclChamp) return false;
    auto* pcl = const_cast<CChamp*>(pclChamp);
    if (pcl->dwGetId() == ID_JAMAIS_EXTERNE) return false;
    // The initial position and size are used, not the current ones, so anchoring moves do not turn
    // an inside control into an external one.
    tagRECT rc{pcl->nGetPosXInitial(), pcl->nGetPosYInitial(), 0, 0};
    rc.right = rc.left + pcl->nGetLargeurInitiale();
    rc.bottom = rc.top + pcl->nGetHauteurInitialeAPI();
    // An external control keeps its position in the coordinates of the tab control's container, so
    // the offset is taken off to compare it with an area that starts at 0, 0.
    if (pcl->bDansVoletMaisExterne()) {
        tagPOINT st{0, 0};
        _GetDecalage(&st);
        rc.left -= st.x, rc.right -= st.x, rc.top -= st.y, rc.bottom -= st.y;
    }
    tagRECT rcZone{0, 0, 0, 0};
    // The reference size is used rather than the present one, so shrinking the pane does not push
    // controls out of it. Before the support window lives, the parent's whole initial size stands
    // in for it.
    if (bSupportVivant()) {
        rcZone.right = m_rcRefAncrage.right - m_rcRefAncrage.left;
        rcZone.bottom = m_rcRefAncrage.bottom - m_rcRefAncrage.top;
    } else if (m_pclParent) {
        rcZone.right = m_pclParent->nGetLargeurInitiale();
        rcZone.bottom = m_pclParent->nGetHauteurInitialeAPI();
    }
    // A partial overlap is enough to stay inside: with an area 300 wide, a 50 wide control at x =
    // 290 is inside and one at x = 300 is external. Without a parent the area is empty and the
    // control counts as external.
    return !bSeRencontrent(rc, rcZone);
}

// Gives what must be added to a position in the pane to express it as an external control's
// position. With a live support window it uses current places, before that the initial ones, and
// the origin of the parent's window is added in both cases. _bCreeChamp, AddChampExterne and
// vDelChampEx depend on adding and subtracting this same offset.
void CVoletOnglet::_GetDecalage(tagPOINT* pst) {
    if (!pst) return;
    *pst = tagPOINT{0, 0};
    if (!m_pclParent) return;
    if (bSupportVivant()) {
        tagRECT rc;
        GetRectVolet(&rc);
        pst->x = rc.left + m_pclParent->nGetPosX();
        pst->y = rc.top + m_pclParent->nGetPosY();
    } else {
        tagRECT rc{0, 0, 0, 0};
        m_pclParent->vGetRectCadreVolet(&rc, 0);
        pst->x = rc.left + m_pclParent->nGetPosXInitial();
        pst->y = rc.top + m_pclParent->nGetPosYInitial();
    }
    int x = 0, y = 0;
    m_pclParent->GetOrigineFenetreParent(&x, &y);
    pst->x += x;
    pst->y += y;
}

void CVoletOnglet::vGetDecalageOnglet(const CChamp* pclChamp, tagPOINT* pst) {
    if (!pst) return;
    // An external control is not inside the pane's area, so it gets the offset of the tab control
    // itself.
    if (pclChamp && pclChamp->bDansVoletMaisExterne()) {
        *pst = tagPOINT{m_pclParent ? m_pclParent->vnGetDecalageXOnglet() : 0,
                        m_pclParent ? m_pclParent->vnGetDecalageYOnglet() : 0};
        return;
    }
    _GetDecalage(pst);
}

void CVoletOnglet::vGetDecalageOnglet(int* pnX, int* pnY) {
    tagPOINT st{0, 0};
    vGetDecalageOnglet(nullptr, &st);
    if (pnX) *pnX = st.x;
    if (pnY) *pnY = st.y;
}

// Unlike _GetDecalage, this stops at the tab control: it gives the corner of the pane area inside
// it, without the control's own position or the origin of its window.
void CVoletOnglet::GetDecalageOngletDirect(const CChamp* pclChamp, tagPOINT* pst) {
    if (!pst) return;
    *pst = tagPOINT{0, 0};
    if (!m_pclParent) return;
    if (pclChamp && pclChamp->bDansVoletMaisExterne()) {
        *pst = tagPOINT{m_pclParent->vnGetDecalageXOnglet(), m_pclParent->vnGetDecalageYOnglet()};
        return;
    }
    tagRECT rc{0, 0, 0, 0};
    if (bSupportVivant()) GetRectVolet(&rc);
    else m_pclParent->vGetRectCadreVolet(&rc, 0);
    *pst = tagPOINT{rc.left, rc.top};
}

void CVoletOnglet::vConvertPointClientConteneurVersClientConteneurParent(CChamp* pclChamp, tagPOINT* pst) {
    if (!pst) return;
    tagPOINT st{0, 0};
    GetDecalageOngletDirect(pclChamp, &st);
    pst->x += st.x;
    pst->y += st.y;
}

// The walk from a control up to its window: the pane's client area lies
// in the tab control, which lies in the pane's parent container.
void CVoletOnglet::vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* pst) {
    if (!pst) return;
    // The null control means a point of the pane's own area. With that area at (2, 25) in a tab
    // control at (50, 40), the point (10, 10) becomes (62, 75).
    vConvertPointClientConteneurVersClientConteneurParent(nullptr, pst);
    if (m_pclParent) {
        pst->x += m_pclParent->nGetPosX();
        pst->y += m_pclParent->nGetPosY();
    }
}

CConteneurChamp* CVoletOnglet::pclGetConteneurParent() { return m_pclParent ? m_pclParent->pclGetConteneur() : nullptr; }

bool CVoletOnglet::_bCreeChamp(CChamp* pclChamp, int bAffiche) {
    if (!pclChamp) return false;
    // Decided before the external flag is touched, because the test reads that flag to know which
    // coordinates the position is in.
    const bool bExterne = _bChampExterne(pclChamp);
    tagPOINT st{0, 0};
    // The position is converted only when the control changes side, so creating it again does not
    // shift it a second time.
    if (bExterne && !pclChamp->bDansVoletMaisExterne()) {
        _GetDecalage(&st);
        pclChamp->SetPositionInitiale(pclChamp->nGetPosXInitial() + st.x, pclChamp->nGetPosYInitial() + st.y);
    } else if (!bExterne && pclChamp->bDansVoletMaisExterne()) {
        _GetDecalage(&st);
        pclChamp->SetPositionInitiale(pclChamp->nGetPosXInitial() - st.x, pclChamp->nGetPosYInitial() - st.y);
        pclChamp->SetDansVoletMaisExterne(0);
        _RetireChampExterneListe(pclChamp);
    }
    CTString sErreur;
    if (bExterne) {
        pclChamp->SetDansVoletMaisExterne(1);
        _AjouteChampExterneListe(pclChamp);
        // An external control becomes a sibling of the tab control, not a child of the support
        // window, which would clip it.
        QWidget* pOnglet = m_pclParent ? m_pclParent->pGetFenetre() : nullptr;
        QWidget* pParent = pOnglet ? pOnglet->parentWidget() : nullptr;
        // An external control is not hidden along with the support window, so the pane must be
        // active for it to be shown. The inside controls below need no such test, since Qt does
        // not display a child of a hidden widget.
        const int bMontre = pclChamp->_bEstDansUnPlanVisible() && bAffiche && bEstVoletActif() ? 1 : 0;
        return pclChamp->vbCreeALEcranGenerique(CInfoCreationFen(pParent), bMontre, &sErreur, nullptr);
    }
    const int bMontre = pclChamp->_bEstDansUnPlanVisible() && bAffiche ? 1 : 0;
    return pclChamp->vbCreeALEcranGenerique(CInfoCreationFen(pGetFenetre()), bMontre, &sErreur, nullptr);
}

void CVoletOnglet::AddChampExterne(CChamp* pclChamp) {
    if (!pclChamp) return;
    // The position received is in the container's coordinates, and setting the flag first makes
    // _bChampExterne read it that way. If the control turns out to meet the pane area, its
    // position is converted and the flag is taken back.
    pclChamp->SetDansVoletMaisExterne(1);
    if (!_bChampExterne(pclChamp)) {
        tagPOINT st{0, 0};
        _GetDecalage(&st);
        pclChamp->SetPositionInitiale(pclChamp->nGetPosXInitial() - st.x, pclChamp->nGetPosYInitial() - st.y);
        pclChamp->SetDansVoletMaisExterne(0);
    }
    pclChamp->SetPosition_NoWindowCall(pclChamp->nGetPosXInitial(), pclChamp->nGetPosYInitial());
    vAddChampEx(pclChamp, 8);
    if (bSupportVivant()) {
        // The present widget may have the wrong parent, so it is destroyed and _bCreeChamp makes a
        // new one where the control now belongs. The old pointer is kept to tell whether the
        // generic destruction left the widget in place.
        if (pclChamp->bVivant()) {
            QWidget* pAncien = pclChamp->pGetFenetre();
            pclChamp->vDestruitChampSystemeGenerique();
            if (pclChamp->bVivant() && pclChamp->pGetFenetre() == pAncien) {
                pclChamp->Destroy();
                delete pAncien;
            }
        }
        _bCreeChamp(pclChamp, 1);
    }
}

// Clears the membership alone; the position stays in the container's coordinates, as vDelChampEx
// needs for a control that is leaving.
void CVoletOnglet::ReRentreChampExterne(CChamp* pclChamp) {
    if (!pclChamp) return;
    pclChamp->SetDansVoletMaisExterne(0);
    _RetireChampExterneListe(pclChamp);
}

void CVoletOnglet::vDelChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    // Unless flag 4 is given, a control leaves with its position in the container's coordinates.
    // An external one already has it in that form, so only an inside one gets the offset added.
    if (!(nFlags & 4)) {
        if (pclChamp->bDansVoletMaisExterne()) {
            ReRentreChampExterne(pclChamp);
        } else {
            tagPOINT st{0, 0};
            _GetDecalage(&st);
            pclChamp->SetPositionInitiale(pclChamp->nGetPosXInitial() + st.x, pclChamp->nGetPosYInitial() + st.y);
        }
    }
    CVoletBase::vDelChampEx(pclChamp, nFlags);
}

// ---------------------------------------------------------------------------
// Placing

void CVoletOnglet::vSetRectVolet(int nX, int nY, int nLargeur, int nHauteur, const STParamAncrage* pstAncrage,
                                 unsigned) {
    // Without a live support window the rectangle is only remembered; no control is moved.
    if (!bSupportVivant()) {
        m_rcSupport = tagRECT{nX, nY, nX + nLargeur, nY + nHauteur};
        return;
    }
    // The growth is measured from the reference rectangle, not from the previous placing, so
    // repeated resizes do not add up their errors. Growth supplied by the caller replaces it.
    int dx = nLargeur - (m_rcRefAncrage.right - m_rcRefAncrage.left);
    int dy = nHauteur - (m_rcRefAncrage.bottom - m_rcRefAncrage.top);
    if (pstAncrage) {
        dx = pstAncrage->nDeltaLargeur;
        dy = pstAncrage->nDeltaHauteur;
    }
    QWidget* p = m_pFenSupport.data();
    m_rcSupport = tagRECT{nX, nY, nX + nLargeur, nY + nHauteur};
    p->setGeometry(nX, nY, nLargeur, nHauteur);
    if (nGetNbChamp() > 0) {
        CPositionneurFen clPositionneur;
        clPositionneur.DemarrePositionnement(p, nX, nY);
        STParamAncrage st;
        if (pstAncrage) st = *pstAncrage;
        st.pclPositionneur = &clPositionneur;
        st.pWidgetParent = p;
        st.nDeltaLargeur = dx;
        st.nDeltaHauteur = dy;
        DeferChampsAutoRedim(st);
        if (pstAncrage) {
            // Works on a copy, because the calls below may change the pane's list. All the
            // controls are told before the first is moved, and one that has left the list
            // meanwhile is skipped. They get the caller's anchoring data, not that of the support
            // window, since they lie outside it.
            const std::vector<CChamp*> tabExternes = m_tabChampsExternes;
            STParamAncrage stExterne = *pstAncrage;
            for (CChamp* pcl : tabExternes) pcl->vBeforeAutoResize(stExterne);
            for (CChamp* pcl : tabExternes)
                if (bEstChampExterneListe(pcl)) pcl->vDeferAutoRedim(stExterne);
        }
        clPositionneur.TerminePositionnement();
    }
    auto* pclStyle = m_pclParent ? dynamic_cast<CStyleOnglet*>(m_pclParent->pclGetStyle()) : nullptr;
    // The full repaint is skipped only when the style's lower frame reports a uniform background;
    // without a tab style it is done.
    if (bEstVoletActif() && !(pclStyle && pclStyle->clGetCadreBas().bCouleurFondUniforme())) InvalidateAll();
}

bool CVoletOnglet::bVoletEstTransparent() {
    // The pane's own background comes first, and the style's lower frame is asked only when the
    // pane has none defined.
    uint32_t n = m_clCouleurFond.nGetValeur();
    if (n == COULEUR_NON_DEFINIE) {
        auto* pclStyle = m_pclParent ? dynamic_cast<CStyleOnglet*>(m_pclParent->pclGetStyle()) : nullptr;
        n = pclStyle ? pclStyle->clGetCadreBas().clGetCouleurFond().nGetValeur() : COULEUR_NON_DEFINIE;
    }
    return n == 0xFF000000u || n == 0xFFFFFFFFu;
}

bool CVoletOnglet::bAvecChampDansUnAutreVoletAussi() {
    if (!m_pclParent) return false;
    const int n = m_pclParent->vnGetNbVoletEx(0);
    for (int i = 0; i < n; ++i) {
        CVoletBase* pclVolet = m_pclParent->pclGetVoletBase(i);
        if (!pclVolet) continue;
        for (int j = 0; j < pclVolet->nGetNbChamp(); ++j)
            if (CChamp* pcl = pclVolet->pclGetChamp(j); pcl && pcl->bEstVisibleDansVolet(m_nIndice)) return true;
    }
    return false;
}
