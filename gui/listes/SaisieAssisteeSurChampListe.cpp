// The assisted-input manager's operations on its drop-down list, the list
// itself (a list control in drop-down mode whose owner is an edit control)
// and the making of a manager with its view-controller.
#include <QWidget>
#include <algorithm>
#include <string>

#include "base/gdi/Couleur.h"
#include "base/values/Any.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/listes/VueControleurSaisieAssisteeSurChamp.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TexteValeur.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace liste_saisie_assistee {

// The list control's closing causes and user-change causes (its keyboard).
constexpr int FERME_CLIC_DEHORS = 1;
constexpr int MODIF_DD_CLIC = 2;
// The view-controller's closing reasons.
constexpr int RAISON_SORTIE = 5;
constexpr int RAISON_PROGRAMME = 7;
// The list's width without a view-controller.
constexpr int LARGEUR_SANS_VUE = 100;
// The owner's background colours that stand for none.
constexpr uint32_t COULEUR_AUCUNE = 0xFFFFFFFFu;
constexpr uint32_t COULEUR_TRANSPARENTE = 0xFF000000u;
// A line's height when the owner is no edit control, product units.
constexpr int HAUTEUR_LIGNE_DEFAUT_KV = 20;

CSaisieAssisteeSurChamp* pclCreeSaisieAssistee(CSaisie& rclProprietaire) {
    auto* pcl = new CSaisieAssisteeSurChamp(rclProprietaire, rclProprietaire.piGetDelegueSaisieAssistee());
    auto* pclVue = new CVueControleurSaisieAssisteeSurChamp();
    pcl->SetVueControleur(pclVue);
    pclVue->vRelease();  // the manager holds its own reference
    return pcl;
}

// Linking the list area in gives the edit controls their manager.
const bool gbFabriqueEnregistree = (CSaisieAssisteeSurChamp::s_pfnCree = &pclCreeSaisieAssistee, true);

}  // namespace liste_saisie_assistee
}  // namespace

namespace lsa = liste_saisie_assistee;

// ---------------------------------------------------------------------------
// The drop-down list

void CListeSaisieAssistee::SetTailleUserDD(int nLargeur, int nHauteur) {
    CChampListe::SetTailleUserDD(nLargeur, nHauteur);
    if (m_bPlacement || !m_pclSA) return;
    if (IVueControleurSaisieAssisteeSurChamp* pi = m_pclSA->piGetVueControleur()) pi->vbOnChangeTaillePopup(m_pclSA);
}

void CListeSaisieAssistee::_vSignaleModifProprietaireDD(int nCause) {
    if (!m_pclSA) return CChampListe::_vSignaleModifProprietaireDD(nCause);
    // A click on a line has already closed the list with that line.
    if (nCause == lsa::MODIF_DD_CLIC) return;
    if (IVueControleurSaisieAssisteeSurChamp* pi = m_pclSA->piGetVueControleur())
        pi->vbOnModifListeUtilisateur(m_pclSA, 0);
}

void CListeSaisieAssistee::_vFermeProprietaireDD(int nRaison) {
    IVueControleurSaisieAssisteeSurChamp* pi = m_pclSA ? m_pclSA->piGetVueControleur() : nullptr;
    if (!pi) return CChampListe::_vFermeProprietaireDD(nRaison);
    pi->vFermePopup(m_pclSA, nRaison == lsa::FERME_CLIC_DEHORS ? lsa::RAISON_SORTIE : nRaison);
}

// ---------------------------------------------------------------------------
// The manager

CSaisieAssisteeSurChamp::CSaisieAssisteeSurChamp(CSaisie& rclProprietaire, IDelegueSaisieAssisteeSurChamp* piDelegue)
    : m_rclProprietaire(rclProprietaire), m_piDelegue(piDelegue) {}

CSaisieAssisteeSurChamp::~CSaisieAssisteeSurChamp() {
    LibereListePourFaaSauveSaisie();
    SetVueControleur(nullptr);
}

CChampListe* CSaisieAssisteeSurChamp::pclCreeGetListePourFaaSauveSaisie() {
    return m_pclListe ? m_pclListe : __pclCreeListePourFaaSauveSaisie();
}

CChampListe* CSaisieAssisteeSurChamp::__pclCreeListePourFaaSauveSaisie() {
    auto* pcl = new CListeSaisieAssistee(this);
    if (pcl->hResInit() < 0) {
        pcl->DetacheSaisieAssistee();
        pcl->nRelease();
        return nullptr;
    }
    InitStyleListeeFaaFromThis(pcl);
    pcl->SetConditionCreationAscenceur(1, false);
    pcl->SetUsedBySaisie(&m_rclProprietaire);
    const int nLargeur = m_piVueControleur ? m_piVueControleur->vnCalculeLargeurPopup(this, 0) : lsa::LARGEUR_SANS_VUE;
    pcl->SetSizeInitialeEd(nLargeur, m_rclProprietaire.nConvertKVVersAPI(HAUTEUR_MAX_KV));
    pcl->vSetChampParent(&m_rclProprietaire);
    m_pclListe = pcl;
    if (QWidget* pProprietaire = m_rclProprietaire.pGetWidget()) {
        pcl->vPreCreate();
        CInfoCreationFen clInfo(pProprietaire->window());
        clInfo.m_nFlag = 1;
        pcl->vbCreeALEcranGenerique(clInfo, 0, nullptr, nullptr);
        if (QWidget* pListe = pcl->pGetWidget()) {
            // Shown under the control without taking the keyboard from it.
            pListe->hide();
            pListe->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
            pListe->setAttribute(Qt::WA_ShowWithoutActivating);
        }
    }
    if (m_piVueControleur) m_piVueControleur->vUpdateTaillePosPopup(this, 0);
    return m_pclListe;
}

void CSaisieAssisteeSurChamp::LibereListePourFaaSauveSaisie() {
    CChampListe* pcl = m_pclListe;
    if (!pcl) return;
    m_pclListe = nullptr;
    static_cast<CListeSaisieAssistee*>(pcl)->DetacheSaisieAssistee();
    pcl->vSetChampParent(nullptr);
    pcl->nRelease();
}

void CSaisieAssisteeSurChamp::InitStyleListeeFaaFromThis(CChampListe* pclListe) {
    if (!pclListe) return;
    // The owner's background (white for none or transparent) behind the
    // frames and the lines.
    const uint32_t nFond = m_rclProprietaire._vclGetBackGroundColor();
    const CCouleur clFond = nFond == lsa::COULEUR_AUCUNE || nFond == lsa::COULEUR_TRANSPARENTE ? CCouleur::Blanc
                                                                                                : CCouleur(nFond);
    if (CStyleListe* pclStyle = pclListe->pclGetStyleListe()) {
        const CStyleSaisie* pclStyleSaisie = m_rclProprietaire._pclGetStyleSaisie();
        if (pclStyleSaisie) pclStyle->clGetStyleAscenseur().CopieFrom(pclStyleSaisie->clGetStyleAscenseur());
        // A thin black line around the list, without caption, over a
        // plain background frame.
        CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
        clCadre.SetPresenceLibelle(0);
        clCadre.SetStyle(CADRE_LIGNE);
        clCadre.SetCouleur(CCouleur::Noir);
        clCadre.SetCouleurFond(clFond);
        CCadre& clExterieur = pclStyle->clGetCadreInterne();
        clExterieur.SetStyle(CADRE_FOND);
        clExterieur.SetCouleurFond(clFond);
        // The lines in the owner's caption settings and input font; the
        // selected ones in that font with the system's selected-text colour.
        CLibelle& clLigne = pclStyle->clGetLibelleLigne();
        CLibelle& clSelect = pclStyle->clGetLibelleLigneSelect();
        if (pclStyleSaisie) {
            clLigne.CopieFrom(pclStyleSaisie->clGetCadreLibelle().clGetLibelle());
            clLigne.clGetPolice() = pclStyleSaisie->clGetPoliceSaisie();
            clSelect.clGetPolice().CopiePoliceSaufCouleur(pclStyleSaisie->clGetPoliceSaisie());
        }
        clLigne.SetCouleurFond(clFond);
        clSelect.SetCouleur(CCouleur::SysSelectedText);
    }
    // Its lines aligned as the owner's text.
    CAny clCadrage;
    m_rclProprietaire.xGet_PropCadrageH(&clCadrage, nullptr);
    pclListe->xSet_PropCadrageH(clCadrage, nullptr);
    // One line of the owner's input font high.
    const int nHauteur = m_rclProprietaire.nGetHauteurMinSaiseMonoligne();
    CAny clHauteur;
    SetCAnyEntier(&clHauteur,
                  nHauteur > 0 ? m_rclProprietaire.nConvertAPIVersKV(nHauteur) : lsa::HAUTEUR_LIGNE_DEFAUT_KV);
    pclListe->xSet_PropHauteurLigne(clHauteur, nullptr);
}

long CSaisieAssisteeSurChamp::nGetNbLignesListe() const { return m_pclListe ? m_pclListe->nListeOccurrence() : 0; }

bool CSaisieAssisteeSurChamp::bGetTexteLigneListe(long nLigne, CTString* psTexte) const {
    if (!m_pclListe || nLigne < 0 || nLigne >= m_pclListe->nListeOccurrence()) return false;
    m_pclListe->GetValeurAfficheeLigne(nLigne, psTexte, 0);
    return true;
}

bool CSaisieAssisteeSurChamp::vbToucheVersListe(const CInfoEveClavier& clTouche) {
    if (!m_pclListe) return false;
    m_pclListe->vOnKeyDownMVC(clTouche);
    return true;
}

// ---------------------------------------------------------------------------
// The programmed list

int CSaisieAssisteeSurChamp::nSaisieAssisteeAjouteEx(const wchar_t* pszTexte, const wchar_t* pszLien, unsigned nFlags) {
    CChampListe* pcl = pclCreeGetListePourFaaSauveSaisie();
    if (!pcl) return -1;
    std::wstring s(pszTexte ? pszTexte : L"");
    // A link travels with the text as a graphic-string link.
    if (pszLien && *pszLien) {
        s += L"\x1bK";
        for (const wchar_t* p = pszLien; *p; ++p) {
            if (*p == L'\\')
                s += L"\\\\";
            else if (*p == L'\n')
                s += L"\\n";
            else
                s += *p;
        }
        s += L"\x1bK";
    }
    const long n = pcl->xnListeAjoute(s.c_str(), 1);
    if (m_piVueControleur) {
        m_piVueControleur->vOnSaisieAssisteeAjoute(this, s.c_str());
        if (m_piVueControleur->vbPopupOuverte() && !(nFlags & 1)) m_piVueControleur->vUpdateTaillePosPopup(this, 0);
    }
    return static_cast<int>(n);
}

void CSaisieAssisteeSurChamp::SaisieAssisteeOuvre(unsigned nFlags) {
    if (!pclCreeGetListePourFaaSauveSaisie() || !m_piVueControleur) return;
    m_piVueControleur->vOuvrePopup(this, nullptr, nFlags);
}

void CSaisieAssisteeSurChamp::SaisieAssisteeFerme() {
    if (m_pclListe && m_piVueControleur) m_piVueControleur->vFermePopup(this, lsa::RAISON_PROGRAMME);
}

void CSaisieAssisteeSurChamp::SaisieAssisteeSupprimeTout() {
    if (!m_pclListe) return;
    if (m_piVueControleur) m_piVueControleur->vOnSaisieAssisteeSupprimeTout(this);
    m_pclListe->ListeSupprimeTout();
}

int CSaisieAssisteeSurChamp::nGetSaisieAssisteeNbElements() {
    CChampListe* pcl = pclCreeGetListePourFaaSauveSaisie();
    return pcl ? static_cast<int>(pcl->nListeOccurrence()) : 0;
}
