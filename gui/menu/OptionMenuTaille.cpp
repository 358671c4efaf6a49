// What an option's entry needs on screen and what it shows: the size of the
// entry (its caption as the popup captions measure it, the widest shortcut
// text of its menu, the icon column, the margins) and the visit of the
// captions it draws on a background of their own.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/abi/IImagePNT.h"
#include "gui/application/Exe.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/menu/VisiteurLibAff.h"
#include "gui/style/StyleMenu.h"

namespace {

// Character set of the popup caption font whose full-width closing
// parenthesis ends a label half a character short.
constexpr int nJEU_GB2312 = 134;
constexpr wchar_t cPARENTHESE_PLEINE_CHASSE = 0xFF09;

// Sizes in product units.
constexpr int nHAUTEUR_SEPARATEUR = 10;
constexpr int nLARGEUR_ICONE_POPUP = 23, nLARGEUR_ICONE_PRINCIPAL = 16;
constexpr int nMARGE_HAUTEUR = 4, nMARGE_LARGEUR = 8, nMARGE_RACCOURCI = 10;
// An image higher than this sets no minimum height.
constexpr int nHAUTEUR_IMAGE_MAX = 128;

// Where the shortcut text of a label starts (after a backspace when the
// label holds one, else after the first tab); null when it has none.
const wchar_t* pszDebutRaccourci(const wchar_t* psz) {
    if (!psz) return nullptr;
    if (const wchar_t* p = std::wcschr(psz, L'\b')) return p + 1;
    if (const wchar_t* p = std::wcschr(psz, L'\t')) return p + 1;
    return nullptr;
}

// The larger width and height of the text measured with the popup
// captions of the style (normal and selected entries).
tagSIZE stMesureCaptions(CStyleMenu& clStyle, const CInfoDessin& clInfo, const wchar_t* pszTexte) {
    tagSIZE st{0, 0};
    for (CLibelleMenu* pcl : {&clStyle.clGetLibNormalOption(), &clStyle.clGetLibSelectedOption()}) {
        int w = 0, h = 0;
        pcl->GetNeededSizePeintre(clInfo, pszTexte, &w, &h, 0, 0);
        st.cx = std::max(st.cx, w);
        st.cy = std::max(st.cy, h);
    }
    return st;
}

// The width of an option's shortcut text; 0 without one, and for an entry
// of a main menu, which shows none.
int nLargeurRaccourciDe(COptionMenu& clOption, const CInfoDessin& clInfo) {
    if (clOption.bEstSeparateur() || clOption.bDansMenuPrincipal()) return 0;
    const wchar_t* pszRaccourci = pszDebutRaccourci(clOption.sGetLibelle().pszGet());
    if (!pszRaccourci || !*pszRaccourci) return 0;
    return stMesureCaptions(clOption.clGetStyle(), clInfo, pszRaccourci).cx;
}

// The object whose units the option's sizes are converted through: the one
// it runs on, its window, else those of the menus above it.
CFenCommun* pclUnitesDe(COptionMenu* pclOption) {
    for (COptionMenu* p = pclOption; p; p = p->pclGetParent()) {
        if (CFenCommun* pcl = p->pclGetObjetExecution()) return pcl;
        if (CFenPrincipale* pclFen = p->pclGetFenPrincipale()) {
            CObjetAPCodeOBJ* pclObjet = CExe::s_Fenetres().pclGetObjet(pclFen);
            if (CFenCommun* pcl = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr) return pcl;
        }
    }
    return nullptr;
}

}  // namespace

void COptionMenu::GetNeededSizeEx(void* hDC, int* pnLargeur, int* pnHauteur, bool bSansRaccourci) {
    CFenCommun* pclUnites = pclUnitesDe(this);
    const auto K = [pclUnites](int n) { return pclUnites ? pclUnites->nConvertKVVersAPI(n) : n; };
    int nLargeur = 0, nHauteur = 0;
    if (m_bSeparateur) {
        nHauteur = K(nHAUTEUR_SEPARATEUR);
    } else {
        if (!m_piImage && m_sNomImage.nTaille() > 0) ChargeImageOption();
        // The device's painter, else the module's scratch painter.
        CInfoDessin clDevice(hDC);
        IPeintre* piPeintre = hDC ? clDevice.piGetPeintreNoRef(nullptr) : nullptr;
        const CInfoDessin clInfo(piPeintre ? piPeintre : CInfoDessin::s_piGetPeintreTemp());

        const wchar_t* pszLibelle = m_sLibelle.pszGet() ? m_sLibelle.pszGet() : L"";
        std::wstring sTexte(pszLibelle);
        if (const wchar_t* pszRaccourci = bDansMenuPrincipal() ? nullptr : pszDebutRaccourci(pszLibelle))
            sTexte.resize(static_cast<size_t>(pszRaccourci - 1 - pszLibelle));
        const tagSIZE stTexte = stMesureCaptions(*m_pclStyle, clInfo, sTexte.c_str());
        nLargeur = stTexte.cx;
        nHauteur = stTexte.cy;

        const CPolice& clPolicePopup = m_pclStyle->clGetLibNormalOption().clGetPolice();
        if (clPolicePopup.nGetCharSet() == nJEU_GB2312 && !sTexte.empty() && sTexte.back() == cPARENTHESE_PLEINE_CHASSE)
            nLargeur -= std::abs(clPolicePopup.nGetTaille96Dpi()) / 2;

        int nRaccourci = 0;
        if (!bSansRaccourci) {
            if (m_pclParent) {
                for (int i = 0; i < m_pclParent->nGetNbOption(); ++i)
                    if (COptionMenu* pcl = m_pclParent->pclGetOption(i))
                        nRaccourci = std::max(nRaccourci, nLargeurRaccourciDe(*pcl, clInfo));
            } else {
                nRaccourci = nLargeurRaccourciDe(*this, clInfo);
            }
            nLargeur += nRaccourci;
        }
        if (vbEstGrise()) {
            nLargeur += K(1);
            nHauteur += K(1);
        }
        const bool bPrincipal = bDansMenuPrincipal();
        if (!bPrincipal && m_pclParent && m_pclParent->bOptionAvecImage())
            nLargeur += K(nLARGEUR_ICONE_POPUP);
        else if (bPrincipal && m_piImage)
            nLargeur += K(nLARGEUR_ICONE_PRINCIPAL);
        nHauteur += K(nMARGE_HAUTEUR);
        if (!bSansRaccourci) nLargeur += K(nMARGE_LARGEUR) + (nRaccourci > 0 ? K(nMARGE_RACCOURCI) : 0);
        if (!bPrincipal && m_piImage) {
            const int nMin = m_piImage->nGetHauteurImage() + K(2);
            if (nMin <= nHAUTEUR_IMAGE_MAX) nHauteur = std::max(nHauteur, nMin);
        }
    }
    if (pnLargeur) *pnLargeur = nLargeur;
    if (pnHauteur) *pnHauteur = nHauteur;
}

void COptionMenu::vVisiteLibelleAffiche(IVisiteurLibAff* piVisiteur) {
    if (!piVisiteur) return;
    if (!m_bSeparateur && m_pclStyle) {
        CLibelleMenu* tabLibelles[4] = {&m_pclStyle->clGetLibNormalPrincipal(), &m_pclStyle->clGetLibSelectedPrincipal(),
                                        &m_pclStyle->clGetLibNormalOption(), &m_pclStyle->clGetLibSelectedOption()};
        for (int n = 1; n <= 4; ++n) {
            CLibelleMenu* pcl = tabLibelles[n - 1];
            const uint32_t nFond = pcl->clGetCouleurFond().nGetValeur();
            // Drawn on what lies below: nothing of its own to show.
            if (nFond == 0xFFFFFFFFu || nFond == 0xFF000000u) continue;
            piVisiteur->vVisiteLibelle(clGetCouleurTexteSelonEtat(n).nGetValeur(),
                                       clGetCouleurFondSelonEtat(n).nGetValeur(), pcl->piGetAgregat());
        }
    }
    if (CMenu* pclMenu = vpclGetMenu())
        for (int i = 0; i < pclMenu->nGetNbOption(); ++i)
            if (COptionMenu* pcl = pclMenu->pclGetOption(i)) pcl->vVisiteLibelleAffiche(piVisiteur);
}
