// The change of display language of an open window: the window reads its
// own compiled description again in the old and the new language, pairs
// each live control and menu option with its counterparts by identifier, and
// each object takes the new texts only where it still shows the old ones (a
// text the program changed stays). Also the walk of the window's
// translatable strings and the search of one of its objects by identifier.
#include "gui/champ/TAbRechParQID.h"

#include "base/errors/XError.h"
#include "base/text/Langue.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/objet/VisiteurTraduction.h"

namespace {

constexpr int LANGUE_PROP_TITRE = 35;
constexpr int LANGUE_PROP_IMAGE_FOND = 54;
constexpr uint32_t LANGUE_ID_TABLE = 9;
// The loader's options for a copy read in another language: a reload (1)
// with the language asked (32).
constexpr unsigned LANGUE_CHARGE_AUTRE_LANGUE = 33;
// The invalidation of the whole window once its texts changed.
constexpr unsigned LANGUE_INVALIDE_TOUT = 8192;

CFenPrincipale::PFN_COLONNE_PAR_QWID gpfnColonneParQWID = nullptr;

// Adds every object the window's walk hands over to a table.
class CVisiteurAddTable final : public CFenPrincipale::IVisiteurObjInterne {
public:
    explicit CVisiteurAddTable(CTAbRechParQID* pclTable) : m_pclTable(pclTable) {}
    void vVisite(CObjetAPCodeOBJ* pclObjet) override { m_pclTable->AjouteObjet(pclObjet); }

private:
    CTAbRechParQID* m_pclTable;
};

// Hands each option of a menu tree to a function.
template <typename F>
class CVisiteurOptionLangue final : public COptionMenu::IVisiteurOption {
public:
    explicit CVisiteurOptionLangue(F f) : m_f(f) {}
    void vVisite(COptionMenu* pclOption) override {
        if (pclOption) m_f(pclOption);
    }

private:
    F m_f;
};

// Every option of the main menu and of each context menu (menus held while
// their options are visited).
template <typename F>
void PourChaqueOptionFen(CFenPrincipale& clFen, F f) {
    CVisiteurOptionLangue<F> clVisiteur(f);
    std::vector<CMenu*> tabMenus;
    if (CMenu* pcl = clFen.pclGetMenuPrincipal()) tabMenus.push_back(pcl);
    for (int i = 0; i < clFen.nGetNbMenuContextuel(); ++i)
        if (CMenu* pcl = clFen.pclGetMenuContextuel(i)) tabMenus.push_back(pcl);
    for (CMenu* pcl : tabMenus) pcl->vAddRef();
    for (CMenu* pcl : tabMenus) pcl->VisiteTout(&clVisiteur, true);
    for (CMenu* pcl : tabMenus) pcl->vRelease();
}

}  // namespace

// ---------------------------------------------------------------------------
// The table of objects by identifier

uint32_t CTAbRechParQID::dwVHashVal(const void* pCle) const {
    const uint64_t q = *static_cast<const uint64_t*>(pCle);
    return static_cast<uint32_t>(q) + static_cast<uint32_t>(q >> 32);
}

bool CTAbRechParQID::bCleEgales(const void* pCleStockee, const void* pCle) const {
    return *static_cast<const uint64_t*>(pCleStockee) == *static_cast<const uint64_t*>(pCle);
}

void CTAbRechParQID::AjouteObjet(CObjetAPCodeOBJ* pclObjet) {
    if (!pclObjet) return;
    const uint64_t qwID = pclObjet->qwGetID();
    if (bRechercheConst(&qwID, nullptr, nullptr)) return;
    m_tabCles.push_back(qwID);
    AjouteDYN(&m_tabCles.back(), pclObjet);
}

CObjetAPCodeOBJ* CTAbRechParQID::pclCherche(uint64_t qwID) const {
    void* p = nullptr;
    return bRechercheConst(&qwID, &p, nullptr) ? static_cast<CObjetAPCodeOBJ*>(p) : nullptr;
}

// ---------------------------------------------------------------------------
// The change of language

void CFenPrincipale::s_SetColonneTableParQWID(PFN_COLONNE_PAR_QWID pfn) { gpfnColonneParQWID = pfn; }

CFenPrincipale* CFenPrincipale::_pclRechargeFenAutreLangue(const wchar_t* pszNom, eLANGUE eLangue) {
    IVM* piVM = piGetVM();
    if (!piVM) return nullptr;
    try {
        return CComposanteOBJ::_xpclsChargeFen(piVM, pszNom, nullptr, nullptr, LANGUE_CHARGE_AUTRE_LANGUE, eLangue);
    } catch (const CXError&) {
        return nullptr;
    }
}

void CFenPrincipale::_InitTabRechChampPourChangeLangue(CTAbRechParQID* pclTable) { _AjoutChampTabRechParID(pclTable); }

void CFenPrincipale::_AjoutChampTabRechParID(CTAbRechParQID* pclTable) {
    if (!pclTable) return;
    CVisiteurAddTable clVisiteur(pclTable);
    VisiteToutInterne(&clVisiteur, VISITE_TOUT);
}

CChamp* CFenPrincipale::_pclRechChampParQWID(CTAbRechParQID* pclTable, CChamp* pclChamp) {
    if (!pclTable || !pclChamp) return nullptr;
    CObjetAPCodeOBJ* pcl = pclTable->pclCherche(pclChamp->qwGetID());
    // A clone keeps its model's name: its model's identifier finds it.
    if (!pcl && pclChamp->vpszGetNomOrigineClone()) pcl = pclTable->pclCherche(pclChamp->qwGetTagOrigineClone());
    return pcl ? pcl->pclCastToChamp() : nullptr;
}

COptionMenu* CFenPrincipale::_pclRechOptionPourChangeLangue(CTAbRechParQID* pclTable, COptionMenu* pclOption) {
    if (!pclTable || !pclOption) return nullptr;
    CObjetAPCodeOBJ* pcl = pclTable->pclCherche(pclOption->qwGetID());
    return pcl ? dynamic_cast<COptionMenu*>(pcl) : nullptr;
}

void CFenPrincipale::ChangeLangueFenOuverte(eLANGUE eAncienne, eLANGUE eNouvelle) {
    if (!bVivant()) return;
    // 1. The two copies; either missing changes nothing.
    const CTString sNom(pszGetName() ? pszGetName() : L"");
    CFenPrincipale* pclAncienne = _pclRechargeFenAutreLangue(sNom.pszGet(), eAncienne);
    CFenPrincipale* pclNouvelle = pclAncienne ? _pclRechargeFenAutreLangue(sNom.pszGet(), eNouvelle) : nullptr;
    if (!pclAncienne || !pclNouvelle) {
        if (pclAncienne) pclAncienne->nRelease();
        if (pclNouvelle) pclNouvelle->nRelease();
        return;
    }
    // The window stays whole while its objects change.
    AddRef();
    // 2.
    SetLockWindowUpdateFen(1, 0);
    // 3. The window's own strings.
    CObjetAPCodeOBJ* pclSoi = static_cast<CFenCommun*>(this);
    for (int nPropriete : {LANGUE_PROP_TITRE, LANGUE_PROP_IMAGE_FOND})
        CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(nPropriete, pclSoi, static_cast<CFenCommun*>(pclAncienne),
                                                  static_cast<CFenCommun*>(pclNouvelle), nullptr);
    // 4.
    CTAbRechParQID clTabAncienne(nGetNbChamp() + 17), clTabNouvelle(nGetNbChamp() + 17);
    pclAncienne->_InitTabRechChampPourChangeLangue(&clTabAncienne);
    pclNouvelle->_InitTabRechChampPourChangeLangue(&clTabNouvelle);
    // 5. Every control, in list order (held meanwhile: a control's change
    //    may not take another one away under the walk).
    const std::vector<CChamp*> tabChamps(m_tabDeclares.begin(), m_tabDeclares.end());
    for (CChamp* pcl : tabChamps) pcl->AddRef();
    for (CChamp* pcl : tabChamps)
        pcl->vChangeLangueChamp(_pclRechChampParQWID(&clTabAncienne, pcl), _pclRechChampParQWID(&clTabNouvelle, pcl),
                                eAncienne, eNouvelle);
    for (CChamp* pcl : tabChamps) pcl->nRelease();
    // 6. Every menu option.
    PourChaqueOptionFen(*this, [&](COptionMenu* pclOption) {
        COptionMenu* pclOptAncienne = _pclRechOptionPourChangeLangue(&clTabAncienne, pclOption);
        COptionMenu* pclOptNouvelle = _pclRechOptionPourChangeLangue(&clTabNouvelle, pclOption);
        if (pclOptAncienne && pclOptNouvelle) pclOption->ChangeLangueOption(pclOptAncienne, pclOptNouvelle);
    });
    // 7.
    SetLangueFenetre(eNouvelle);
    SetLockWindowUpdateFen(0, 0);
    Invalidate(nullptr, LANGUE_INVALIDE_TOUT);
    pclAncienne->nRelease();
    pclNouvelle->nRelease();
    nRelease();
}

// ---------------------------------------------------------------------------
// Translatable strings

void CFenPrincipale::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    if (!piVisiteur) return;
    CObjetAPCodeOBJ* pclSoi = static_cast<CFenCommun*>(this);
    piVisiteur->vVisite(pclSoi, LANGUE_PROP_TITRE);
    if (piVisiteur->vbPourNation()) piVisiteur->vVisite(pclSoi, LANGUE_PROP_IMAGE_FOND);
}

void CFenPrincipale::VisiteChaineATraduireProfondeur(IVisiteurTraduction* piVisiteur) {
    if (!piVisiteur) return;
    vVisiteChaineATraduire(piVisiteur);
    for (CChamp* pcl : m_tabDeclares) pcl->vVisiteChaineATraduire(piVisiteur);
    PourChaqueOptionFen(*this, [piVisiteur](COptionMenu* pclOption) { pclOption->vVisiteChaineATraduire(piVisiteur); });
}

// ---------------------------------------------------------------------------
// The object by identifier

CObjetAPCodeOBJ* CFenPrincipale::_pclGetObjetAPCodeFromQWID(uint64_t qwID) {
    if (qwID == qwGetID()) return static_cast<CFenCommun*>(this);
    for (CChamp* pcl : m_tabDeclares) {
        if (pcl->qwGetID() == qwID) return pcl;
        if (pcl->dwGetId() == LANGUE_ID_TABLE && gpfnColonneParQWID)
            if (CObjetAPCodeOBJ* pclColonne = gpfnColonneParQWID(pcl, qwID)) return pclColonne;
    }
    return nullptr;
}
