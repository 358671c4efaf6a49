// The static text: value and displayed text, input type and display mask,
// font shrinking, the title label, properties and the record.
#include "gui/controles/ChampLibelle.h"

#include <QtWidgets/QLabel>
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <new>
#include <string>

#include "base/errors/XError.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueDuree.h"
#include "base/masks/MasqueNumerique.h"
#include "base/masks/MasqueTextePredefini.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/ControleurChampLibelle_QT.h"
#include "gui/controles/VueChampLibelle.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/draw/Police.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/Libelle.h"
#include "gui/lien/LienInterne.h"
#include "gui/objet/NiveauPile.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvchamplibelle {

// Keeps a text, its NULL flag and an optional display mask, and turns language values into what
// the control shows. A written value goes through SetValeurDepuisAny, which rounds numbers to the
// mask's decimals, then SetValeurLib, which stores the text and repaints; the view applies the
// mask when the displayed text is asked for. The input type chooses which mask is built, so it
// must be set before the mask. Colours, alignment, ellipsis and margins live in the style's
// caption frame. The record is read into locals first and reaches the control only once it has
// been read whole.
const wchar_t* pszTexteErreurMasque(eCHAINEERREUR e) {
    return e == eCHAINEERREUR_DEPASSEMENT ? L"+++++" : L"";
}

// A null pointer counts as the empty text, so null and "" are equal.
bool bEgal(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a ? a : L"", b ? b : L"") == 0; }

// An integer mask value is the code of a predefined mask; other types are read as a mask text.
bool bEstEntier(const CAny& cl) { return kvlien::bEstTypeEntier(cl.nGetTypeCode()); }

// A plain decimal text that is zero ("0", "-0.00", "0,000").
bool bTexteEstZero(const wchar_t* psz) {
    // Traced on "-0.00": the sign is skipped, the zeros set bChiffre, the point is passed over,
    // and the answer is true. "0.05" stops at the 5, and "-." fails because it holds no digit.
    if (!psz || !*psz) return false;
    if (*psz == L'-' || *psz == L'+') ++psz;
    bool bChiffre = false;
    for (; *psz; ++psz) {
        if (*psz == L'0') {
            bChiffre = true;
        } else if (*psz != L'.' && *psz != L',') {
            return false;
        }
    }
    return bChiffre;
}

// The 32-bit word at the reader, 10011 when the record is cut.
int32_t xLitMot(CKVBuffer& b, size_t nDebut) {
    // A cut record moves the reader to the end before throwing, and the error carries the bytes
    // read since nDebut and the count that was needed: a start at 100 and a cut at 108 give 8 and
    // 12.
    if (b.nGetRemaining() < 4) {
        const size_t nLu = b.nGetOffset() - nDebut;
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + 4));
    }
    int32_t n = 0;
    b >> n;
    return n;
}

void xLitTexte(CKVBuffer& b, CTString& s, size_t nDebut) {
    // Same treatment as a missing word, but the length of the text is unknown, so the needed size
    // is given as one byte more than what was read.
    if (!b.bReadString(s, b.eGetModeDeserialTString(), 1252)) {
        const size_t nLu = b.nGetOffset() - nDebut;
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + 1));
    }
}

// The table below is indexed directly by the input type's code, so its rows must stay in the order
// of the TYPE_ constants and end with TYPE_DUREE.
struct STDefautType {
    const wchar_t* pszTexte;
    const wchar_t* pszMasque;
};
// The default text and mask value of each input type.
const STDefautType gtabDefaut[] = {
    {L"", L""},
    {L"0", L"9999999999"},
    {L"", L"JJ/MM/AAAA"},
    {L"", L"HH:MM"},
    {L"0", L"999 999 999 999 999.99 $"},
    {L"", L"+2J j HH h MM m SS s CC"},
};

}  // namespace kvchamplibelle

using namespace kvchamplibelle;

CChampLibelle::CChampLibelle() {
    // A static text is never a tab stop and takes no focus.
    SetTabStop(0);
    SetPrendFocus(false);
}

// The control owns its mask and deletes it here.
CChampLibelle::~CChampLibelle() { vFreeMasque(); }

int32_t CChampLibelle::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampLibelle>(ppObjet); }

const int32_t* CChampLibelle::pclGetTablePcodeUtilise() {
    static const int32_t s_tab[] = {14, -1};
    return s_tab;
}

// These are the codes vbIgnoreSouris tests: having one of them is what makes the text react to the
// mouse.
const int32_t* CChampLibelle::_vpclGetTablePcodeOptionnelUtilise() {
    static const int32_t s_tab[] = {18, 152, 153, -1};
    return s_tab;
}

// A frame with a transparent part is enough; otherwise the background decides, and both 0xFFFFFFFF
// and 0xFF000000 count as no background.
bool CChampLibelle::vbClientTransparent() {
    CStyle* pclStyle = pclGetStyle();
    if (pclStyle && pclStyle->clGetCadreLibelle().bPartieTransparente()) return true;
    const uint32_t c = _vclGetBackGroundColor();
    return c == 0xFFFFFFFFu || c == 0xFF000000u;
}

// A text with no code for events 18, 152 or 153 lets the mouse through to what lies behind it.
bool CChampLibelle::vbIgnoreSouris() {
    if (bPossedeCode(152, false) || bPossedeCode(153, false)) return false;
    return !bPossedeCode(18, false);
}

QWidget* CChampLibelle::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                             CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QLabel>(clInfo, pclControleur, pclVue);
    // The attribute is decided once, when the widget is made, from the codes the control has at
    // that moment.
    if (vbIgnoreSouris()) p->setAttribute(Qt::WA_TransparentForMouseEvents);
    return p;
}

CVueBase* CChampLibelle::vpclCreateVue(int nType) {
    // Views exist for kinds 3, 5 and 7, while vpclCreateControleur answers only kind 3, so a view
    // of kind 5 or 7 gets no controller from this class.
    if (nType != 3 && nType != 5 && nType != 7) return nullptr;
    auto* pclVue = new CVueChampLibelle(this);
    if (bEstLibelleFormate()) {
        // The mask is applied again with the view in place; the caller
        // records the view it is given.
        CVueBase* pclAvant = m_pclVue;
        // The previous pointer is put back afterwards, so this function leaves m_pclVue as it
        // found it. If the mask can't be built again, the one already held stays in use, as the
        // result isn't tested.
        m_pclVue = pclVue;
        _bChangeMasqueLibFormate(m_clMasqueValeur);
        m_pclVue = pclAvant;
    }
    return pclVue;
}

CControleurBase* CChampLibelle::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampLibelle_QT(this) : nullptr;
}

// The colour goes to the frame, to its gradient if it has one, and to the caption, so that none of
// the three keeps painting the old background. Nothing is repainted here.
void CChampLibelle::vSetPropCouleurFond(uint32_t nCouleur) {
    CStyle* pclStyle = pclGetStyle();
    if (!pclStyle) return;
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    clCadre.SetCouleurFond(CCouleur(nCouleur));
    if (CFondDegrade* pclDegrade = clCadre.pclGetFondDegrade()) pclDegrade->SetTouteCouleurSurBase(CCouleur(nCouleur));
    clCadre.clGetLibelle().SetCouleurFond(CCouleur(nCouleur));
}

int CChampLibelle::hResCreateStyle() {
    // The old style is released before its pointer is overwritten.
    DeleteStyle();
    m_pclStyle = new CStyleChampLibelle(piGetContextePolice());
    return 0;
}

int CChampLibelle::hResInit() {
    // The base step comes first, and any negative result from it becomes the single failure code
    // 0x80004005. The caption position is set only after it succeeds.
    if (CChamp::hResInit() < 0) return static_cast<int>(0x80004005u);
    if (CStyle* pclStyle = pclGetStyle()) pclStyle->clGetCadreLibelle().SetPosLibelle(static_cast<EPOSLIBELLE>(3));
    return 0;
}

CPolice* CChampLibelle::vpclGetGetPolice() {
    CStyle* pclStyle = pclGetStyle();
    return pclStyle ? pclStyle->clGetCadreLibelle().clGetLibelle().pclGetPolice() : nullptr;
}

void CChampLibelle::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    CStyle* pclStyle = pclGetStyle();
    if (!pclStyle) return;
    CLibelle& clLib = pclStyle->clGetCadreLibelle().clGetLibelle();
    clLib.SetPoliceLibelle(stLogFont);
    // COULEUR_NON_DONNEE means that only the font changes and the present text colour is kept.
    if (clCouleur != COULEUR_NON_DONNEE) clLib.SetCouleur(CCouleur(clCouleur));
    _Redessine();
}

// 65001 is the UTF-8 code page; without the flag the base class chooses. Masks receive this page
// along with the language settings.
unsigned CChampLibelle::dwGetCodePage() { return m_bUtf8 ? 65001u : CChamp::dwGetCodePage(); }

// ---- Text and value ----

void CChampLibelle::_Redessine() {
    if (bVivant()) Invalidate(nullptr, 0);
}

// Unlike SetValeurLib, this ends the NULL state and has no shortcut for an unchanged text.
void CChampLibelle::SetLibelle(const wchar_t* psz) {
    CChamp::SetLibelle(psz);
    m_bNull = 0;
    _Redessine();
}

void CChampLibelle::SetValeurLib(const wchar_t* psz) {
    // The shortcut is skipped while the value is NULL, because the screen then shows the
    // application's NULL text and not the stored one. xSet_PropMasqueSaisie relies on this to
    // force a refresh.
    if (!m_bNull && bEgal(psz, CChamp::pszGetLibelle())) return;
    CChamp::SetLibelle(psz ? psz : L"");
    // Before creation only the text is kept; repainting and fitting the size to the content need a
    // living control.
    if (!bVivant()) return;
    Invalidate(nullptr, 0x102000);
    bMAjTailleSiAdapteAuContenu(0, nullptr);
}

const wchar_t* CChampLibelle::pszGetTexte() {
    if (m_bNull) {
        // The application's text for NULL values (kind 3).
        const CAny& clNull = rclGetChaineErreur1(3);
        const wchar_t* psz = nullptr;
        if (clNull.nGetPCWSTR(&psz) == 0 && psz) return psz;
        CAny clTravail;
        int nOk = 0;
        // The converted text may live in the local clTravail, so it is copied into m_sAffiche; the
        // pointer returned stays usable until that member changes.
        m_sAffiche.Set(pszGetCSTRFromCAnyRC(clNull, &clTravail, &nOk));
        return m_sAffiche.pszGet();
    }
    return CChamp::pszGetLibelle();
}

const wchar_t* CChampLibelle::pszGetTextAffiche() {
    if (!bEstLibelleFormate()) return pszGetTexte();
    // The view does the formatting, so a formatted text that has none yet gets its view here.
    // Asking for the displayed text can therefore create objects.
    if (!m_pclVue) _CreeVueEtControleur();
    auto* pclVue = dynamic_cast<CVueChampLibelle*>(m_pclVue);
    return pclVue ? pclVue->_pszGetTexteAffiche() : pszGetTexte();
}

// Goes back to the text recorded at creation or when the record was read. The argument is ignored
// and the answer is always false; a control not yet alive, or already showing that text, is left
// alone.
bool CChampLibelle::vbResetValue(int) {
    if (bVivant() && !bEgal(CChamp::pszGetLibelle(), m_sTexteInitial.pszGet())) {
        CChamp::SetLibelle(m_sTexteInitial.pszGet());
        m_bNull = 0;
        Invalidate(nullptr, 0);
    }
    return false;
}

int CChampLibelle::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // Taken before the base step, so a later reset returns to the text the control had on entering
    // creation.
    m_sTexteInitial.Set(CChamp::pszGetLibelle());
    return CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
}

// True for a control named RADTITRE or RADTITLE in a window whose frame type is 2;
// SetValeurDepuisAny then passes its value on as the window's title.
bool CChampLibelle::bEstLibTitreFen() {
    if (!bIsNamed(L"RADTITRE") && !bIsNamed(L"RADTITLE")) return false;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    return pclFen && pclFen->eGetTypeCadre() == 2;
}

void CChampLibelle::SetValeurDepuisAny(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    CTString sTexte;
    const int nType = clValeur.nGetTypeCode();
    // Type codes 10 to 13 take the rounding path; other types are converted to text as they are.
    if (nType >= 10 && nType <= 13) {
        // Numbers are rounded to the mask's decimals (12 for the other input types).
        const bool bNumerique = m_eTypeSaisie == TYPE_NUMERIQUE || m_eTypeSaisie == TYPE_MONETAIRE;
        CAny clArrondi;
        CMasqueNumerique::NumeriqueVersChaineArrondi(clValeur, &clArrondi, bNumerique ? nGetNbDecimaleNumerique() : 12,
                                                     pszTexteErreurMasque);
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clArrondi, &clTravail, &nOk);
        std::wstring s = psz ? psz : L"";
        // The rounding leaves "0." for a value that rounds to zero: no dangling point.
        if (s.size() > 1 && s.back() == L'.') s.pop_back();
        sTexte.Set(s.c_str());
        // Keeps a value that only rounds to zero apart from a real zero when zeros are to be
        // blank. With two decimals, 0.004 gives a zero text but is not 0, so the marker text is
        // stored; a true 0 keeps its zero text.
        if (bNumerique && m_bVideSiZero && bTexteEstZero(sTexte.pszGet()) && dGetDOUBLEFromCAny(clValeur) != 0.0)
            sTexte.Set(TEXTE_PRESQUE_ZERO);
    } else {
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        sTexte.Set(psz ? psz : L"");
    }
    const bool bDiffere = !bEgal(sTexte.pszGet(), CChamp::pszGetLibelle());
    // The flag is set before SetValeurLib runs, because that function reads it: a NULL value gets
    // past its equality test and repaints even when the text is the same.
    m_bNull = clValeur.bIsNull() ? 1 : 0;
    if (!bDiffere && !m_bNull) return;
    SetValeurLib(sTexte.pszGet());
    // The title receives the value as written, not the rounded text.
    if (bVivant() && bEstLibTitreFen()) pclGetFenPrincipale()->xSet_PropTitre(clValeur, nullptr);
}

// ---- Input type and mask ----

bool CChampLibelle::bEstLibelleFormate() const {
    // An input type other than text is formatted whatever its mask. A plain text is formatted only
    // with a mask that says something: an absent value, an empty text or the code 0 means no mask,
    // while the code 5 or a mask text makes it formatted.
    if (m_eTypeSaisie != TYPE_TEXTE) return true;
    if (m_clMasqueValeur.nGetTypeCode() == 0 || bCanyEstChaineVide(m_clMasqueValeur)) return false;
    if (bEstEntier(m_clMasqueValeur)) return nGetINTFromCAnyValDefaut(m_clMasqueValeur, 0) != 0;
    return true;
}

void CChampLibelle::sInitMasqueGenDefautFromTypeSaisie(int32_t eType, CAny* pclMasque, CTString* psTexte) {
    // A type outside the table falls back to the text row. Either output pointer may be null when
    // the caller wants only the other value.
    const STDefautType& st = gtabDefaut[eType >= 0 && eType <= TYPE_DUREE ? eType : TYPE_TEXTE];
    if (pclMasque) SetCAnyTexte(pclMasque, st.pszMasque);
    if (psTexte) psTexte->Set(st.pszTexte);
}

// Changing type discards the current text and mask for the new type's defaults: code 1 gives the
// text "0" and the mask 9999999999. An unknown type or the present one changes nothing.
void CChampLibelle::SetTypeLibFormate(int32_t eType) {
    if (eType < 0 || eType > TYPE_DUREE || eType == m_eTypeSaisie) return;
    m_eTypeSaisie = eType;
    SetLibelle(gtabDefaut[eType].pszTexte);
    // The old mask was built for the previous type, so it goes before the default one is tried.
    // For plain text the default is empty, and SetMasqueSaisie then clears the stored mask.
    vFreeMasque();
    CAny clMasque;
    SetCAnyTexte(&clMasque, gtabDefaut[eType].pszMasque);
    SetMasqueSaisie(clMasque, false);
}

// Takes ownership of the mask. Being given the one already held must do nothing, otherwise it
// would be deleted while still in use.
void CChampLibelle::vSetMasque(CMasque* pclMasque) {
    if (pclMasque == m_pclMasque) return;
    delete m_pclMasque;
    m_pclMasque = pclMasque;
}

void CChampLibelle::vFreeMasque() {
    delete m_pclMasque;
    m_pclMasque = nullptr;
}

// Builds the mask object for the current input type and installs it. False means that nothing
// could be built and the mask already held was left in place; true can also mean that no mask was
// needed.
bool CChampLibelle::_bChangeMasqueLibFormate(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    // Masks of numbers, dates, times and durations read the value as text
    // (a predefined code as its digits); on a plain text a code is the kind
    // of a predefined text mask.
    const wchar_t* pszMasque = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (!pszMasque) pszMasque = L"";
    CMasque* pcl = nullptr;
    // Any exception raised while a mask text is parsed becomes a plain false; SetMasqueSaisie
    // decides whether that is reported as an error.
    try {
        switch (m_eTypeSaisie) {
        case TYPE_NUMERIQUE:
        case TYPE_MONETAIRE:
            pcl = CMasque::pclGetNewMasqueNumerique(pszMasque, pszTexteErreurMasque);
            break;
        case TYPE_DATE:
            pcl = CMasque::pclGetNewMasqueDate(pszMasque, nullptr);
            break;
        case TYPE_HEURE:
            pcl = CMasque::pclGetNewMasqueHeure(pszMasque, nullptr);
            break;
        case TYPE_DUREE:
            pcl = CMasque::pclGetNewMasqueDuree(pszMasque, nullptr);
            break;
        default:
            if (bEstEntier(clValeur)) {
                const int nType = nGetINTFromCAnyValDefaut(clValeur, 0);
                // Code 0 on a plain text asks for no mask: the one held is freed, and this counts
                // as success.
                if (nType == 0) {
                    vFreeMasque();
                    return true;
                }
                pcl = CMasque::pclGetNewMasqueTexte(static_cast<EMASQUETEXTE>(nType));
                break;
            }
            // A mask text on a text: nothing to build until text masks reach the static text.
            return true;
        }
    } catch (...) {
        return false;
    }
    if (!pcl) return false;
    // From here the control owns the mask, and setting the language on it afterwards goes through
    // the same object.
    vSetMasque(pcl);
    // Every kind of mask, dates and times included, shows with the
    // language's settings (separators, digits, names).
    pcl->vSetInfoLangueMasque(vpiGetInfoLangue(), vbEstMonetaire() ? 6 : 4, dwGetCodePage());
    return true;
}

// Stores the mask value, then builds the mask. bErreur chooses what a mask that can't be built
// does: throw for a property write, return quietly for defaults and records.
void CChampLibelle::SetMasqueSaisie(const CAny& clValeur, bool bErreur) {
    const bool bVide = clValeur.nGetTypeCode() == 0 || bCanyEstChaineVide(clValeur);
    const bool bApplique =
        m_eTypeSaisie != TYPE_TEXTE ||
        (!bVide && (!bEstEntier(clValeur) || nGetINTFromCAnyValDefaut(clValeur, 0) != 0));
    // Reached by a plain text given nothing, an empty text or the code 0. A numeric, date, time or
    // duration text never comes here, even with an empty mask.
    if (!bApplique) {
        m_clMasqueValeur = CAny();
        vFreeMasque();
        OnModifPropModele(16);
        return;
    }
    // Skips the copy when the caller passes the stored value itself.
    if (&clValeur != &m_clMasqueValeur) m_clMasqueValeur = clValeur;
    if (!_bChangeMasqueLibFormate(m_clMasqueValeur)) {
        if (bErreur) throw _CXErrorModule<1>(OBJERR_VALEUR_ECRITURE, 0, 0u);
        return;
    }
    OnModifPropModele(16);
    if (bVivant()) _Redessine();
}

void CChampLibelle::SetInfoLangue_OBJ(IInfoLangue* piInfoLangue) {
    // The mask in place is given the new language, with the same 6 or 4 as when it was built, so
    // it needs no rebuilding.
    if (m_pclMasque) m_pclMasque->vSetInfoLangueMasque(piInfoLangue, vbEstMonetaire() ? 6 : 4, dwGetCodePage());
    if (bVivant()) Invalidate(nullptr, 1);
}

// A date type can carry a mask that shows a time as well; the mask object is what tells the two
// apart, so without one the answer is false.
bool CChampLibelle::bEstTypeDatePlusHeure() const {
    if (m_eTypeSaisie != TYPE_DATE || !m_pclMasque) return false;
    CMasqueDateHeure* pcl = m_pclMasque->pclCastToMasqueDate();
    return pcl && pcl->bEstMasqueDateEtHeure();
}

int CChampLibelle::nGetNbDecimaleNumerique() const {
    CMasqueNumerique* pcl = m_pclMasque ? m_pclMasque->vpclCastToMasqueNumerique() : nullptr;
    if (!pcl) return 0;
    // A percentage needs two more decimals in the value than it shows: 0.125 is shown as 12.5 %,
    // one decimal displayed and three to keep when rounding.
    return pcl->nDecimalesMasque(false, false) + (pcl->bEstMasquePourcentage(false) ? 2 : 0);
}

void CChampLibelle::_SetFormatMemorise(const wchar_t* psz) {
    if (!bEstLibelleFormate()) return;
    // Only dates, times and durations have a memorised format; for the other types the call is
    // ignored and the format held stays as it was.
    if (m_eTypeSaisie != TYPE_DATE && m_eTypeSaisie != TYPE_HEURE && m_eTypeSaisie != TYPE_DUREE) return;
    m_sFormatMemorise.Set(psz ? psz : L"");
}

// ---- Font shrinking ----

void CChampLibelle::_SetPoliceTailleMin(double d) {
    m_dPoliceTailleMin = d;
    OnModifPropModele(378);
}

bool CChampLibelle::bAdapteTaillePolice() {
    // A minimum of 0 turns shrinking off, and so does one that isn't below the present size: with
    // a font of 12, a minimum of 8 allows shrinking and a minimum of 12 does not.
    return m_dPoliceTailleMin > 0 && m_dPoliceTailleMin < _dGetPoliceTaille();
}

// Measures a text with the frame's caption. Bit 2 of nFlags asks for the size of the whole
// control: margins are added, ellipsis is suspended and an empty text measures 0 by 0. Without
// that bit an empty text gives false, and nFlags equal to 1 is refused outright.
bool CChampLibelle::_bGetTailleOptimalePourTexte(const wchar_t* pszTexte, CCadreLibelle& clCadre, tagSIZE* pst,
                                                 tagSIZE stLimite, unsigned nFlags) {
    if (nFlags == 1) return false;
    if (!pszTexte || !*pszTexte) {
        if (!(nFlags & 2)) return false;
        *pst = tagSIZE{0, 0};
        return true;
    }
    CLibelle& clLib = clCadre.clGetLibelle();
    const int nMarge = clCadre.nGetMargeLargeurLibelle();
    int nAdapte = 0;
    const bool bAdapte = vbEstAdapteAuContenu(&nAdapte);
    // The limit is for the control as a whole, so the margins come off before the text is
    // measured; they are added back at the end under bit 2.
    int nLargeur = stLimite.cx - nMarge;
    unsigned nMode = 1;
    // When the control adapts to its content in way 1 and bit 4 is absent, the text is measured
    // within the control's own width instead of the caller's limit.
    if ((nFlags & 6) == 2 && bAdapte && nAdapte == 1) {
        nLargeur = nGetLargeurInt() - nMarge;
    } else {
        if ((nFlags & 2) && bAdapte && nAdapte == 2) nMode = 2;
        if (nFlags & 0x20) nMode = 1;
    }
    CInfoDessinPourCalcTaille clInfo;
    const uint32_t dwEllipse = clLib.dwGetModeEllipse();
    // Ellipsis is switched off so that the full text is measured, and the saved mode is put back
    // after the last measure. A return added in between would leave the caption without its
    // ellipsis.
    if (nFlags & 2) clLib.SetModeEllipse(0);
    const int nLargeurChamp = nGetLargeurInt(), nHauteurChamp = nGetHauteurInt();
    // A graphic string is measured by its interpreter in the control's zone;
    // measuring it again as plain text would count its markup.
    const bool bChaineGraphique = std::wcschr(pszTexte, CHAINEGRAPHIQUE_ESC) != nullptr;
    if (bChaineGraphique) {
        // The interpreter works from the caption's zone, which has to be set before it is built.
        clLib.SetZone(tagRECT{0, 0, nLargeur, nHauteurChamp});
        CDessinInterpChaine clInterp(&clLib, pszTexte);
        int w = 0, h = 0;
        clInterp.GetDimentionDessin(pclGetFenPrincipale(), &w, &h);
        *pst = tagSIZE{w, h};
    } else {
        clLib.GetNeededSizeExPeintre(clInfo, pszTexte, nMode, nLargeur, pst);
    }
    // A second measure at the control's own width, when the text overflows it and there is height
    // for at least two lines. For a control 100 wide and 40 high, lines of 16 and a limit of 300,
    // a text 180 wide is measured again at 100, since 40 is at least 32. Bits 0x40 and 4 prevent
    // it.
    if (!bChaineGraphique && nLargeurChamp < nLargeur && nHauteurChamp <= stLimite.cy && pst->cx > nLargeurChamp &&
        nHauteurChamp >= 2 * clLib.nGetHauteur1LigneTexte(&clInfo) && !(nFlags & 0x44))
        clLib.GetNeededSizeExPeintre(clInfo, pszTexte, nMode, nLargeurChamp, pst);
    if (nFlags & 2) {
        clLib.SetModeEllipse(dwEllipse);
        pst->cx += nMarge;
        pst->cy += clCadre.nGetMargeHauteurLibelle();
    }
    return true;
}

bool CChampLibelle::vbGetTailleOptimale(tagSIZE* pst, tagSIZE stLimite, unsigned nFlags) {
    CStyle* pclStyle = pclGetStyle();
    if (!pclStyle || !pst) return false;
    // Measures the displayed text, mask included, so asking for the best size can create the view
    // through pszGetTextAffiche.
    return _bGetTailleOptimalePourTexte(pszGetTextAffiche(), pclStyle->clGetCadreLibelle(), pst, stLimite, nFlags);
}

// Lowers the caption's font until the text fits the control, but never below the minimum. It jumps
// to an estimated size, then goes down by half points. The font is changed in the frame it is
// given and isn't restored here.
void CChampLibelle::AdapteTaillePoliceSelonTexte(const wchar_t* pszTexte, CCadreLibelle* pclCadre) {
    if (!pclCadre || !pszTexte || !*pszTexte) return;
    const int nLargeur = nGetLargeurInt(), nHauteur = nGetHauteurInt();
    if (nLargeur < 1 || nHauteur < 1) return;
    tagSIZE stLimite{nLargeur + 1, nHauteur + 1};
    // When the height can't hold two lines at the smallest size, the width limit is made huge so
    // that the text is measured without wrapping.
    if (2 * m_dPoliceTailleMin > nHauteur) stLimite.cx = 10000;
    CLibelle& clLib = pclCadre->clGetLibelle();
    const double dTaille = _dGetPoliceTaille();
    tagSIZE st{};
    // Besides answering, the test leaves the measured size in st, which the estimate below uses
    // after the first failure.
    auto bTient = [&](void) {
        return _bGetTailleOptimalePourTexte(pszTexte, *pclCadre, &st, stLimite, 2) && st.cx <= nLargeur &&
               st.cy <= nHauteur;
    };
    if (bTient()) return;
    auto AppliqueTaille = [&clLib](double d) {
        CPolice clPolice = clLib.clGetPolice();
        clPolice.SetTailleKL(d);
        clLib.SetPoliceLibelle(clPolice.stGetLogFont());
    };
    const double rw = static_cast<double>(st.cx) / nLargeur;
    const double rh = static_cast<double>(st.cy) / nHauteur;
    // The worst overflow sets the first guess: a font of 12 with a text 150 wide in 100 gives a
    // ratio of 1.5, so the search starts at 8.
    double d = std::floor(dTaille / std::max(rw, rh));
    // Too tall but not too wide, on several lines: a smaller font also wraps into fewer lines, so
    // the ratio would shrink too much. At 12, a height of 60 in 40 would give 8; the search starts
    // at 11 instead.
    if (rh > 1 && rw <= 1) {
        CInfoDessinPourCalcTaille clInfo;
        if (clLib.nGetHauteur1LigneTexte(&clInfo) < st.cy && dTaille - 1 > d) d = dTaille - 1;
    }
    for (d = std::max(m_dPoliceTailleMin, d); d >= m_dPoliceTailleMin; d -= 0.5) {
        AppliqueTaille(d);
        if (bTient()) return;
    }
    // Steps of half a point can miss the minimum itself: from 8 with a minimum of 6.3 the last try
    // is 6.5. The minimum is then applied, whether the text fits or not.
    AppliqueTaille(m_dPoliceTailleMin);
}

// The frame covers the whole inner area. The size differences passed in aren't used, which is why
// xSet_PropOption can call this with zeros.
void CChampLibelle::UpdateGeometry(int, int) {
    if (CStyle* pclStyle = pclGetStyle())
        pclStyle->clGetCadreLibelle().SetRect(tagRECT{0, 0, nGetLargeurInt(), nGetHauteurInt()});
}

// ---- Language properties ----

void CChampLibelle::xSet_PropValeur(const CAny& clValeur, const STProp*) { SetValeurDepuisAny(clValeur); }

void CChampLibelle::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    // NULL is pushed as an empty text marked NULL, so the language receives a value that still has
    // the text type.
    if (m_bNull) {
        CAny a;
        SetCAnyTexte(&a, L"");
        a.SetNull();
        piNiveau->vEmpileAny(a);
        return;
    }
    SetRetValAouWSelonCompat(piNiveau, CChamp::pszGetLibelle());
}

void CChampLibelle::xSet_PropLibelle(const CAny& clValeur, const STProp*) { SetValeurDepuisAny(clValeur); }

void CChampLibelle::xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) { CChamp::xGet_PropValeur(pclResultat, pstProp); }

void CChampLibelle::xGet_PropValeurAffichee(CAny* pclResultat, const STProp*) {
    // Gives the text as shown, with the mask or the application's NULL text applied, whereas
    // Valeur gives the stored text.
    SetCAnyTexte(pclResultat, pszGetTextAffiche());
}

void CChampLibelle::xSet_PropTypeSaisie(const CAny& clValeur, const STProp*) {
    SetTypeLibFormate(nGetINTFromCAnyValDefaut(clValeur, 0));
}

void CChampLibelle::xGet_PropTypeSaisie(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_eTypeSaisie); }

void CChampLibelle::xSet_PropMasqueSaisie(const CAny& clValeur, const STProp*) {
    SetMasqueSaisie(clValeur, true);
    if (bVivant()) {
        // The current text shown again through the new mask.
        const int bNull = m_bNull;
        // The text hasn't changed, so SetValeurLib would return at once; the NULL flag is raised
        // for the time of the call to get past its test, then restored.
        m_bNull = 1;
        // A copy is passed, since the original belongs to the very text that SetValeurLib
        // replaces.
        CTString s(CChamp::pszGetLibelle());
        SetValeurLib(s.pszGet());
        m_bNull = bNull;
    }
}

void CChampLibelle::xGet_PropMasqueSaisie(CAny* pclResultat, const STProp*) {
    // Without formatting the property reads as the integer 0, the same value that removes a mask
    // when written to a plain text.
    if (!bEstLibelleFormate()) return SetCAnyEntier(pclResultat, 0);
    *pclResultat = m_clMasqueValeur;
}

void CChampLibelle::xSet_PropVideSiZero(const CAny& clValeur, const STProp*) {
    m_bVideSiZero = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    _Redessine();
}

void CChampLibelle::xGet_PropVideSiZero(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bVideSiZero != 0); }

void CChampLibelle::xSet_PropPoliceTailleMin(const CAny& clValeur, const STProp*) {
    _SetPoliceTailleMin(dGetDOUBLEFromCAny(clValeur));
    _Redessine();
}

void CChampLibelle::xGet_PropPoliceTailleMin(CAny* pclResultat, const STProp*) {
    pclResultat->__SetType(ANYTYPE_KLR8);
    double d = m_dPoliceTailleMin;
    pclResultat->SetValue(&d);
}

void CChampLibelle::xSet_PropEllipse(const CAny& clValeur, const STProp*) {
    const uint32_t dw = static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0));
    // Only these four modes are accepted; any other value leaves the caption as it was and causes
    // no repaint.
    if (dw != 0 && dw != 0x4000 && dw != 0x8000 && dw != 0x40000) return;
    if (CStyle* pclStyle = pclGetStyle()) pclStyle->clGetCadreLibelle().clGetLibelle().SetModeEllipse(dw);
    _Redessine();
}

void CChampLibelle::xGet_PropEllipse(CAny* pclResultat, const STProp*) {
    CStyle* pclStyle = pclGetStyle();
    SetCAnyEntier(pclResultat,
                  pclStyle ? static_cast<int32_t>(pclStyle->clGetCadreLibelle().clGetLibelle().dwGetModeEllipse()) : 0);
}

void CChampLibelle::xSet_PropCadrageH(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    CStyle* pclStyle = pclGetStyle();
    // Values outside 0 to 2 are ignored before the cast, so the caption never receives an
    // alignment that the enumeration lacks.
    if (!pclStyle || n < 0 || n > 2) return;
    CLibelle& clLib = pclStyle->clGetCadreLibelle().clGetLibelle();
    clLib.SetAlign(clLib.eGetVAlign(), static_cast<EHAlign>(n));
    _Redessine();
}

void CChampLibelle::xGet_PropCadrageH(CAny* pclResultat, const STProp*) {
    CStyle* pclStyle = pclGetStyle();
    SetCAnyEntier(pclResultat, pclStyle ? pclStyle->clGetCadreLibelle().clGetLibelle().eGetHAlign() : 0);
}

void CChampLibelle::xSet_PropCadrageV(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    CStyle* pclStyle = pclGetStyle();
    if (!pclStyle || n < 0 || n > 2) return;
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    clCadre.SetAlignLibelle(static_cast<EVAlign>(n), clCadre.clGetLibelle().eGetHAlign());
    _Redessine();
}

void CChampLibelle::xGet_PropCadrageV(CAny* pclResultat, const STProp*) {
    CStyle* pclStyle = pclGetStyle();
    SetCAnyEntier(pclResultat, pclStyle ? pclStyle->clGetCadreLibelle().clGetLibelle().eGetVAlign() : 0);
}

void CChampLibelle::xSet_PropRetourALaLigneAuto(const CAny& clValeur, const STProp*) {
    if (CStyle* pclStyle = pclGetStyle())
        pclStyle->clGetCadreLibelle().clGetLibelle().SetRetourALaLigne(bGetBOOLFromCAny(clValeur));
    _Redessine();
}

void CChampLibelle::xGet_PropRetourALaLigneAuto(CAny* pclResultat, const STProp*) {
    CStyle* pclStyle = pclGetStyle();
    SetCAnyBooleen(pclResultat, pclStyle && pclStyle->clGetCadreLibelle().clGetLibelle().bGetRetourALaLigne());
}

void CChampLibelle::xSet_PropGereEtCommercial(const CAny& clValeur, const STProp*) {
    if (CStyle* pclStyle = pclGetStyle())
        pclStyle->clGetCadreLibelle().clGetLibelle().SetGereEtCommercial(bGetBOOLFromCAny(clValeur));
    _Redessine();
}

void CChampLibelle::xGet_PropGereEtCommercial(CAny* pclResultat, const STProp*) {
    CStyle* pclStyle = pclGetStyle();
    SetCAnyBooleen(pclResultat, pclStyle && pclStyle->clGetCadreLibelle().clGetLibelle().bGetGereEtCommercial());
}

void CChampLibelle::xSet_PropFormatMemorise(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    _SetFormatMemorise(pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk));
}

void CChampLibelle::xGet_PropFormatMemorise(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sFormatMemorise.pszGet());
}

void CChampLibelle::xSet_PropOption(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropOption(clValeur, pstProp);
    // Bit 0x100 of the options drives the blurred shadow in the style, and the frame's rectangle
    // is set again when that shadow is on.
    const bool bOmbre = (nGetINTFromCAnyValDefaut(clValeur, 0) & 0x100) != 0;
    if (auto* pclStyle = static_cast<CStyleChampLibelle*>(pclGetStyle())) pclStyle->SetFlagOmbreFloue(bOmbre ? 1 : 0);
    if (bOmbre) UpdateGeometry(0, 0);
}

// Gives the place of a margin property in the order left, top, right, bottom used by _SetRetrait
// and _GetRetrait. Property 149, the left margin, has no case and takes the default 0.
int CChampLibelle::_nGetOffsetStructRectKV(int nPropriete) {
    switch (nPropriete) {
    case 341: return 1;
    case 342: return 3;
    case 268: return 2;
    default: return 0;
    }
}

void CChampLibelle::_SetRetrait(int nPropriete, const CAny& clValeur) {
    CStyle* pclStyle = pclGetStyle();
    if (!pclStyle) return;
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    tagRECT r{};
    // The frame takes its four margins together, so they are read, one is replaced and all are
    // written back. For property 268 the index is 2, and only the right margin changes.
    clCadre.GetMargeLibelle(&r);
    int32_t* an[] = {&r.left, &r.top, &r.right, &r.bottom};
    *an[_nGetOffsetStructRectKV(nPropriete)] = nGetXYLHPourPourPropKV(clValeur, 0);
    clCadre.SetMargeLibelle(r);
    // The frame's rectangles depend on the margins and are recomputed before the repaint is asked
    // for.
    clCadre.UpdateRects();
    OnModifPropModele(nPropriete);
    _Redessine();
}

void CChampLibelle::_GetRetrait(int nPropriete, CAny* pclResultat) {
    CStyle* pclStyle = pclGetStyle();
    tagRECT r{};
    if (pclStyle) pclStyle->clGetCadreLibelle().GetMargeLibelle(&r);
    const int32_t an[] = {r.left, r.top, r.right, r.bottom};
    RenvoieXYLHPourPourPropKV(an[_nGetOffsetStructRectKV(nPropriete)], pclResultat, 0);
}

void CChampLibelle::xSet_PropRetraitGauche(const CAny& v, const STProp*) { _SetRetrait(149, v); }
void CChampLibelle::xGet_PropRetraitGauche(CAny* r, const STProp*) { _GetRetrait(149, r); }
void CChampLibelle::xSet_PropRetraitDroit(const CAny& v, const STProp*) { _SetRetrait(268, v); }
void CChampLibelle::xGet_PropRetraitDroit(CAny* r, const STProp*) { _GetRetrait(268, r); }
void CChampLibelle::xSet_PropRetraitHaut(const CAny& v, const STProp*) { _SetRetrait(341, v); }
void CChampLibelle::xGet_PropRetraitHaut(CAny* r, const STProp*) { _GetRetrait(341, r); }
void CChampLibelle::xSet_PropRetraitBas(const CAny& v, const STProp*) { _SetRetrait(342, v); }
void CChampLibelle::xGet_PropRetraitBas(CAny* r, const STProp*) { _GetRetrait(342, r); }

// These properties belong to the common interface but have no meaning on a static text, so reading
// or writing them raises an error.
void CChampLibelle::xSet_PropValeurInitiale(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CChampLibelle::xGet_PropValeurInitiale(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CChampLibelle::xSet_PropTabOrder(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CChampLibelle::xGet_PropTabOrder(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CChampLibelle::xSet_PropMenuContextuel(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CChampLibelle::xGet_PropMenuContextuel(CAny*, const STProp*) { throw CXPropNomImplemente(); }

// ---- Record ----

void CChampLibelle::_SerialiseMasque(CKVBuffer& clBuffer, const CAny& clValeur) {
    const int n = clValeur.nGetTypeCode();
    // A value with a type code from 2 to 15 is written as the word 1 and an integer; anything else
    // as the word 0 and a text, empty when there is no value. _DeserialiseMasque reads by that
    // first word.
    if (n >= 2 && n <= 15) {
        clBuffer << static_cast<int32_t>(1) << static_cast<int32_t>(nGetINTFromCAnyValDefaut(clValeur, 0));
        return;
    }
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = n == 0 ? L"" : pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    clBuffer << static_cast<int32_t>(0) << CTString(psz ? psz : L"");
}

void CChampLibelle::_DeserialiseMasque(CKVBuffer& clBuffer, CAny* pclValeur) {
    // Errors inside the mask are counted from its own start, not from the start of the record
    // around it.
    const size_t nDebut = clBuffer.nGetOffset();
    if (xLitMot(clBuffer, nDebut) != 0) {
        SetCAnyEntier(pclValeur, xLitMot(clBuffer, nDebut));
        return;
    }
    CTString s;
    xLitTexte(clBuffer, s, nDebut);
    SetCAnyTexte(pclValeur, s.pszGet());
}

// Writes the record with a leading size that is known only at the end: 0 is put first, then
// replaced. The order of the fields must match DeserializeInfosLibelle, which reads each one
// according to the version.
void CChampLibelle::SerializeInfosLibelle(CKVBuffer& clBuffer) {
    const size_t nPosTaille = clBuffer.nGetOffset();
    CStyle* pclStyle = pclGetStyle();
    const CLibelle* pclLib = pclStyle ? &pclStyle->clGetCadreLibelle().clGetLibelle() : nullptr;
    const bool bFormate = bEstLibelleFormate();
    // The size to be filled in, the version, the reserved word and a kind of 0, for which the
    // reader expects no extra block.
    clBuffer << static_cast<int32_t>(0) << VERSION_LIBELLE << static_cast<int32_t>(0) << static_cast<int32_t>(0);
    clBuffer << static_cast<int32_t>(pclLib ? pclLib->dwGetModeEllipse() : 0) << m_bUtf8;
    clBuffer << static_cast<int32_t>(pclLib ? pclLib->bGetGereEtCommercial() : 1);
    clBuffer << static_cast<int32_t>(bFormate ? 1 : 0);
    // Type, mask, blank-if-zero and memorised format are present only for a formatted text, so the
    // word written just before decides how the reader goes on.
    if (bFormate) {
        clBuffer << m_eTypeSaisie;
        _SerialiseMasque(clBuffer, m_clMasqueValeur);
        clBuffer << m_bVideSiZero << m_sFormatMemorise;
    }
    // The two zeros fill the words that the reader takes and drops for versions 8 and 9.
    clBuffer << static_cast<int32_t>(0) << static_cast<int32_t>(0) << m_dPoliceTailleMin;
    const size_t nFin = clBuffer.nGetOffset();
    // The size runs from its own first byte to the end of the record. The writer then returns to
    // the end, otherwise the next record would overwrite this one.
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// Reads any accepted version: each field is read from the version that introduced it, and missing
// ones keep the default set in the locals. The announced size is checked at the end, and only then
// is the control changed.
void CChampLibelle::DeserializeInfosLibelle(CKVBuffer& clBuffer) {
    const size_t nPosTaille = clBuffer.nGetOffset();
    const int32_t nTaille = xLitMot(clBuffer, nPosTaille);
    unsigned nVersion = 0;
    try {
        nVersion = xdwGetCheckVersion(clBuffer, VERSION_LIBELLE_MIN, VERSION_LIBELLE_MAX);
    } catch (...) {
        // A newer record: the reader goes to its announced end when it lies in the buffer.
        if (nTaille > 0 && nPosTaille + static_cast<size_t>(nTaille) <= clBuffer.nGetSize())
            clBuffer.Seek(static_cast<long>(nPosTaille + static_cast<size_t>(nTaille)), CKVBuffer::eBUFFER_SEEK_DEBUT);
        else
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
    // -1 means not in this record and leaves the style's own setting alone; the other locals start
    // from the control's present values or from a plain text.
    int32_t dwEllipse = -1, bUtf8 = m_bUtf8, bEt = -1, bFormate = 0, eType = TYPE_TEXTE, bVideSiZero = m_bVideSiZero;
    CAny clMasque;
    CTString sFormat;
    double dMin = m_dPoliceTailleMin;
    xLitMot(clBuffer, nPosTaille);  // reserved
    const int32_t nGenre = xLitMot(clBuffer, nPosTaille);
    if (nGenre == 2 || nGenre == 3) {
        xLitMot(clBuffer, nPosTaille);
        const size_t nDebutBloc = clBuffer.nGetOffset();
        const int32_t nLong = xLitMot(clBuffer, nPosTaille);
        // The block's length includes its own four bytes, so less than 4 is impossible. A length
        // of 12 found at 40 moves the reader to 52; one that goes past the buffer is an error.
        if (nLong < 4 || static_cast<size_t>(nLong) > clBuffer.nGetSize() - nDebutBloc) {
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nDebutBloc - nPosTaille),
                                    static_cast<unsigned>(nLong));
        }
        clBuffer.Seek(static_cast<long>(nDebutBloc + static_cast<size_t>(nLong)), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
    if (nVersion >= 3) dwEllipse = xLitMot(clBuffer, nPosTaille);
    if (nVersion >= 4) bUtf8 = xLitMot(clBuffer, nPosTaille);
    if (nVersion >= 5) bEt = xLitMot(clBuffer, nPosTaille);
    if (nVersion >= 6) {
        bFormate = xLitMot(clBuffer, nPosTaille);
        if (bFormate) {
            eType = xLitMot(clBuffer, nPosTaille);
            _DeserialiseMasque(clBuffer, &clMasque);
            bVideSiZero = xLitMot(clBuffer, nPosTaille);
            if (nVersion >= 7) xLitTexte(clBuffer, sFormat, nPosTaille);
        }
    }
    if (nVersion >= 8) xLitMot(clBuffer, nPosTaille);
    if (nVersion >= 9) xLitMot(clBuffer, nPosTaille);
    if (nVersion >= 10) {
        if (clBuffer.nGetRemaining() < 8) {
            const size_t nLu = clBuffer.nGetOffset() - nPosTaille;
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + 8));
        }
        clBuffer >> dMin;
    }
    // A size of 0 announces nothing, so there is nothing to compare.
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<unsigned>(nTaille));
    // The whole record was read: its values go into the control.
    if (CStyle* pclStyle = pclGetStyle()) {
        CLibelle& clLib = pclStyle->clGetCadreLibelle().clGetLibelle();
        if (dwEllipse >= 0) clLib.SetModeEllipse(static_cast<uint32_t>(dwEllipse));
        if (bEt >= 0) clLib.SetGereEtCommercial(bEt != 0);
    }
    m_bUtf8 = bUtf8 ? 1 : 0;
    m_dPoliceTailleMin = dMin;
    // The old mask goes before the type changes, so that none built for the former type remains if
    // the record has no mask or one that can't be built.
    vFreeMasque();
    // A type this class doesn't know makes the control a plain text with no mask, rather than
    // failing the whole record.
    if (!bFormate || eType < TYPE_TEXTE || eType > TYPE_DUREE) {
        m_eTypeSaisie = TYPE_TEXTE;
        m_clMasqueValeur = CAny();
        return;
    }
    // The type comes before the mask and the format, because SetMasqueSaisie and
    // _SetFormatMemorise both decide by it.
    m_eTypeSaisie = eType;
    m_bVideSiZero = bVideSiZero ? 1 : 0;
    // A mask that does not build is ignored when read from a record.
    SetMasqueSaisie(clMasque, false);
    _SetFormatMemorise(sFormat.pszGet());
}

void CChampLibelle::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    // The base record goes first; _vDeserialize reads the two in the same order.
    CChamp::_vSerialize(clBuffer, clOptions);
    SerializeInfosLibelle(clBuffer);
}

void CChampLibelle::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    // The control record's version, looked at without being consumed.
    uint32_t nVersionChamp = 0;
    if (clBuffer.nGetRemaining() >= 4) {
        int32_t n = 0;
        clBuffer >> n;
        // Goes back over the four bytes, since the base class must read the version itself.
        clBuffer.Seek(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        nVersionChamp = static_cast<uint32_t>(n);
    }
    CChamp::_vDeserialize(clBuffer, clOptions);
    // Set again after the base record, so that a static text stays out of the tab order whatever
    // was read.
    SetTabStop(0);
    m_sTexteInitial.Set(CChamp::pszGetLibelle());
    // Control records up to this version carry no record of the static text; trying to read one
    // would consume bytes that belong to what follows.
    if (nVersionChamp > VERSION_CHAMP_SANS_LIBELLE) DeserializeInfosLibelle(clBuffer);
}

// The factory's creation function for type 3.
int32_t OBJ_hResCreateInstanceLibelle(void** ppObjet) { return CChampLibelle::hResCreateInstance(ppObjet); }
