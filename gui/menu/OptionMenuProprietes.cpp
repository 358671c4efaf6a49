// What an option shows the language: its properties and their refresh of
// the Qt entry, its colours by caption style, its image, the paths and
// descriptions other modules read, and turning an option into a submenu.
#include <cwchar>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/INiveauPile.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/menu/BackendMenu.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/style/StyleMenu.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The value's text ("" when it has none).
CTString sTexteDe(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return CTString(nOk && psz ? psz : L"");
}

constexpr const wchar_t* pszIMAGE_RESSOURCE = L"OBJ:Ressource";

bool bEstAutomatique(const CCouleur& cl) { return cl.nGetValeur() == CCouleur::Automatique.nGetValeur(); }

}  // namespace

// ---------------------------------------------------------------------------
// Properties

void COptionMenu::xGet_PropLibelle(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sLibelle.pszGet()); }

void COptionMenu::xSet_PropLibelle(const CAny& clValeur, const STProp*) {
    m_sLibelle = sTexteDe(clValeur);
    UpdateSystemStatus(nGetPositionVisible());
}

void COptionMenu::xGet_PropMessage(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sMessage.pszGet()); }

void COptionMenu::xSet_PropMessage(const CAny& clValeur, const STProp*) { m_sMessage = sTexteDe(clValeur); }

void COptionMenu::xGet_PropGroupe(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sGroupes.pszGet()); }

void COptionMenu::xSet_PropGroupe(const CAny& clValeur, const STProp*) { m_sGroupes = sTexteDe(clValeur); }

void COptionMenu::xGet_PropImage(CAny* pclResultat, const STProp*) {
    // While the option runs, in the application's string mode.
    if (CFenCommun* pclExec = pclGetObjetExecution())
        pclExec->AffecteAouWSerlonCompat(m_sNomImage.pszGet(), pclResultat, 1252);
    else
        SetCAnyTexte(pclResultat, m_sNomImage.pszGet());
}

void COptionMenu::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (piNiveau) piNiveau->vEmpileEntier(m_wID);
}

void COptionMenu::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    for (CLibelleMenu* pcl : {&m_pclStyle->clGetLibNormalPrincipal(), &m_pclStyle->clGetLibSelectedPrincipal(),
                              &m_pclStyle->clGetLibNormalOption(), &m_pclStyle->clGetLibSelectedOption()}) {
        pcl->clGetPolice().SetLogFont(&stLogFont);
        if (clCouleur != 0xFBADC0DEu) pcl->SetCouleur(CCouleur(clCouleur));
    }
    UpdateSystemStatus(nGetPositionVisible());
}

CPolice* COptionMenu::vpclGetGetPolice() { return &m_pclStyle->clGetLibNormalPrincipal().clGetPolice(); }

void COptionMenu::GetNomComplet(CTString& sNom) {
    if (!m_pclParent && bMenu() && m_pclFenInterneSource) {
        m_pclFenInterneSource->GetNomComplet(sNom);
        sNom.Add(L'.');
        sNom.Add(pszGetName());
        return;
    }
    CObjetAPCodeOBJ::GetNomComplet(sNom);
}

void COptionMenu::xSet_PropImage(const CAny& clValeur, const STProp*) {
    m_sNomImage = sTexteDe(clValeur);
    ChargeImageOption();
    UpdateSystemStatus(nGetPositionVisible());
}

void COptionMenu::xGet_PropCochee(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bCoche != 0); }

void COptionMenu::xSet_PropCochee(const CAny& clValeur, const STProp* pstProp) {
    m_bCoche = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    UpdateSystemStatus(nGetPositionVisible());
    if (m_pclMiroir && m_pclMiroir != this) m_pclMiroir->xSet_PropCochee(clValeur, pstProp);
}

void COptionMenu::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, CFenCommun::_nGetKLReturnValueFromCCouleur(
                                   m_pclStyle->clGetLibNormalPrincipal().clGetCouleur().nGetValeur()));
}

void COptionMenu::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    const CCouleur cl(static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0)));
    // Along the chain of mirror options, stopping should it loop back.
    std::vector<COptionMenu*> tabVus;
    for (COptionMenu* p = this; p; p = p->m_pclMiroir) {
        bool bVu = false;
        for (COptionMenu* q : tabVus) bVu = bVu || q == p;
        if (bVu) break;
        tabVus.push_back(p);
        p->SetCouleurTexte(cl);
    }
}

void COptionMenu::SetCouleurTexte(const CCouleur& cl) {
    m_pclStyle->clGetLibNormalPrincipal().SetCouleur(cl);
    m_pclStyle->clGetLibNormalOption().SetCouleur(cl);
    UpdateSystemStatus(nGetPositionVisible());
}

void COptionMenu::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, CFenCommun::_nGetKLReturnValueFromCCouleur(
                                   m_pclStyle->clGetLibNormalPrincipal().clGetCouleurFond().nGetValeur()));
}

void COptionMenu::xGet_PropEtatInitial(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, vnGetProp_Etat());
}

void COptionMenu::xSet_PropEtatInitial(const CAny& clValeur, const STProp* pstProp) {
    xSet_PropEtat(clValeur, pstProp);
}

void COptionMenu::xGet_PropVisibleInitial(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nVisibleInitial);
}

void COptionMenu::xSet_PropVisibleInitial(const CAny& clValeur, const STProp*) {
    m_nVisibleInitial = nGetINTFromCAny(clValeur);
    m_bVisible = m_nVisibleInitial == 1 ? 1 : 0;
}

void COptionMenu::ChangeLangueOption(COptionMenu* pclAncienne, COptionMenu* pclNouvelle) {
    int nChange = 0;
    SetPropSiNonModifieEnProg(5, this, pclAncienne, pclNouvelle, &nChange);
    SetPropSiNonModifieEnProg(3, this, pclAncienne, pclNouvelle, &nChange);
}

// ---------------------------------------------------------------------------
// Colours by caption style

CCouleur COptionMenu::clGetCouleurTexteSelonEtat(int nStyle) {
    switch (nStyle) {
        case 1: {
            const CCouleur cl = m_pclStyle->clGetLibNormalPrincipal().clGetCouleur();
            return bEstAutomatique(cl) ? CCouleur::SysMenuText : cl;
        }
        case 2: {
            const CCouleur cl = m_pclStyle->clGetLibSelectedPrincipal().clGetCouleur();
            return bEstAutomatique(cl) ? CCouleur::SysSelectedText : cl;
        }
        case 3: {
            const CCouleur cl = m_pclStyle->clGetLibNormalOption().clGetCouleur();
            return bEstAutomatique(cl) ? CCouleur::SysMenuText : cl;
        }
        case 4: {
            const CCouleur cl = m_pclStyle->clGetLibSelectedOption().clGetCouleur();
            return bEstAutomatique(cl) ? CCouleur::SysSelectedText : cl;
        }
        default: {
            const CCouleur cl = m_pclStyle->clGetLibNormalPrincipal().clGetCouleur();
            return bEstAutomatique(cl) ? CCouleur(0u) : cl;
        }
    }
}

CCouleur COptionMenu::clGetCouleurFondSelonEtat(int nStyle) {
    switch (nStyle) {
        case 1: {
            const CCouleur cl = m_pclStyle->clGetLibNormalPrincipal().clGetCouleurFond();
            return bEstAutomatique(cl) ? CCouleur::SysMenuFond : cl;
        }
        case 2: {
            const CCouleur cl = m_pclStyle->clGetLibSelectedPrincipal().clGetCouleurFond();
            return bEstAutomatique(cl) ? CCouleur::SysSelected : cl;
        }
        case 3: {
            const CCouleur cl = m_pclStyle->clGetLibNormalOption().clGetCouleurFond();
            return bEstAutomatique(cl) ? CCouleur::SysMenuFond : cl;
        }
        case 4: {
            const CCouleur cl = m_pclStyle->clGetLibSelectedOption().clGetCouleurFond();
            return bEstAutomatique(cl) ? CCouleur::SysSelected : cl;
        }
        default: {
            const CCouleur cl = m_pclStyle->clGetLibNormalPrincipal().clGetCouleurFond();
            return bEstAutomatique(cl) ? CCouleur(0u) : cl;
        }
    }
}

// ---------------------------------------------------------------------------
// Image

void COptionMenu::ChargeImageOption() {
    const wchar_t* pszNom = m_sNomImage.pszGet();
    if (pszNom && wcscasecmp(pszNom, pszIMAGE_RESSOURCE) == 0) return;
    if (m_piImage) {
        m_piImage->Release();
        m_piImage = nullptr;
    }
    if (!pszNom || !*pszNom || bChaineGraphiqueImage(pszNom) || !gpclExe) return;
    // The loader of the window's virtual machine, else the application's.
    IVM* piVM = m_pclFenetre ? CExe::s_Fenetres().piGetVM(m_pclFenetre) : gpclExe->piGetVM();
    IImageLoader* piLoader = piVM ? piVM->piGetImageLoader() : nullptr;
    CXErrorModule clErreur;
    tagSIZE stTaille{0, 0};
    gpclExe->ChargeImagePNT(piLoader, pszNom, nullptr, &m_piImage, &stTaille, 0, 0, &clErreur);
    if (!m_piImage) return;
    // A strip of five states side by side.
    const int nLargeur = m_piImage->nGetLargeurImage();
    const int nHauteur = m_piImage->nGetHauteurImage();
    if (nHauteur > 0 && nLargeur == 5 * nHauteur) m_nEtatsImage = 5;
}

void COptionMenu::ChargeImageOptionFromRessource(const _stMyModuleInfo* pstModule, int nRessource,
                                                 const wchar_t* pszType) {
    if (m_piImage) {
        m_piImage->Release();
        m_piImage = nullptr;
    }
    m_sNomImage = pszIMAGE_RESSOURCE;
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (!piImage) return;
    if (!piImage->bChargeDepuisRessource(const_cast<_stMyModuleInfo*>(pstModule), nullptr, nRessource, pszType,
                                         nullptr)) {
        piImage->Release();
        return;
    }
    m_piImage = piImage;
}

void COptionMenu::ChargeImageOptionFromIImage(IImagePNT* piImage, int nEtats) {
    if (piImage) piImage->AddRef();
    if (m_piImage) m_piImage->Release();
    m_piImage = piImage;
    m_sNomImage = pszIMAGE_RESSOURCE;
    m_nEtatsImage = nEtats;
}

// ---------------------------------------------------------------------------
// The Office XP look

void COptionMenu::vReporteStyleXP(int bStyleXP) {
    if (m_pclStyle) m_pclStyle->SetStyleXPDirect(bStyleXP);
}

namespace {
// The style of an option hands its look to the option (the style's folder
// cannot see the option's class).
const CStyleMenu::STCrochetsMenu gstCrochetsStyleMenu{
    [](COptionMenu* pclOption, int bStyleXP) { pclOption->vReporteStyleXP(bStyleXP); },
};
const bool gbCrochetsStyleMenu = [] {
    CStyleMenu::s_SetCrochetsMenu(&gstCrochetsStyleMenu);
    return true;
}();
}  // namespace

// ---------------------------------------------------------------------------
// Where the option stands

bool COptionMenu::bDansMenuContextuel() const {
    if (!m_pclParent) return false;
    for (const CMenu* p = m_pclParent; p; p = p->pclGetParent())
        if (!p->bEstPopup()) return false;
    return true;
}

void COptionMenu::GetPathShortcut55(CTString& sOut) const {
    std::vector<const COptionMenu*> tabChaine;
    for (const COptionMenu* p = this; p; p = p->pclGetParent()) tabChaine.push_back(p);
    for (auto it = tabChaine.rbegin(); it != tabChaine.rend(); ++it)
        if (const wchar_t c = (*it)->cGetAccesKey()) sOut.Add(c);
}

void COptionMenu::vAddGpwDescriptionMenu_55(CTString& sOut, int nNiveau) {
    sOut.AddPrintf(L"%d,%d,%s", static_cast<int>(m_wID), nNiveau, m_sLibelle.pszGet());
}

void CMenu::vAddGpwDescriptionMenu_55(CTString& sOut, int nNiveau) {
    if (nNiveau > 0) COptionMenu::vAddGpwDescriptionMenu_55(sOut, nNiveau);
    for (COptionMenu* p : m_tabOptions) {
        sOut.Add(L"\r\n");
        p->vAddGpwDescriptionMenu_55(sOut, nNiveau + 1);
    }
}

// ---------------------------------------------------------------------------
// Turning an option into a submenu

CMenu* COptionMenu::pclTransformeEnMenu() {
    if (CMenu* pclMenu = vpclGetMenu()) return pclMenu;
    CMenu* pclParent = m_pclParent;
    auto* pclMenu = new CMenu(pclParent, m_sLibelle.pszGet(), 1, m_piContextePolice);
    pclMenu->vSetFenPrincipale(m_pclFenetre, MODE_TRANSFORMATION);
    try {
        CSimpleBuffer clSimple;
        SerialiseOption(clSimple);
        pclMenu->DeserialiseOption(clSimple);
    } catch (const CXError&) {
        // The menu keeps what was read.
    }
    COptionMenu* pclMenuOption = pclMenu;
    pclMenuOption->m_bVisible = m_bVisible;
    if (m_piImage) m_piImage->AddRef();
    pclMenuOption->m_piImage = m_piImage;
    pclMenuOption->m_nEtatsImage = m_nEtatsImage;
    pclMenu->vSetFenPrincipale(m_pclFenetre, m_nMode);
    if (!pclParent) return pclMenu;

    const int nIndex = pclParent->nGetIndexOptionFromPointer(this);
    // The option's Qt entry goes now, by its own place: once its ID is 0 a
    // lookup by ID could find a separator.
    const int nPositionVisible = m_bVisible ? pclParent->nGetIndexWIN32OptionFromPointer(this) : -1;
    m_wID = 0;
    pclParent->AjoutePCOption(pclMenu, nIndex);
    // The parent's reference is the one that stays.
    pclMenu->vRelease();
    m_bVisible = 0;
    UpdateSystemStatus(nPositionVisible);
    // Releases the option: this object may be gone from here on.
    pclParent->SupprimeOption(nIndex);
    pclMenuOption->UpdateSystemStatus(-1);
    return pclMenu;
}
