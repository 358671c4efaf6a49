// What a control answers about its identity and its neighbourhood: its full
// name in the language and its name for telemetry, the super control that
// holds it, the object found by a standard name, its context menu, and which
// automatic features (FAA) are switched off for it, the texts it hands to
// translation and the help message it shows.
#include <cwchar>

#include "base/strings/NomStandard.h"
#include "gui/application/Exe.h"
#include "gui/application/FaaApplication.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/objet/VisiteurTraduction.h"

// The place queries of the container tree (ChampArbre.cpp).
namespace champ_arbre {
bool bArbreEstZoneRepetee(CChamp* p);
CChamp* pclArbreProprietaire(CConteneurChamp* pclConteneur);
bool bArbreEstSuperChamp(CConteneurChamp* pclConteneur);
CChamp* pclArbreOngletDuVolet(CConteneurChamp* pclConteneur);
}  // namespace champ_arbre

using namespace champ_arbre;

namespace {

// The automatic feature "save the value" (memorise what the user typed).
constexpr int FAA_SAUVER_LA_VALEUR = 31926;
// Walks up the tree stop after this many steps (a tree made wrong by a
// program cannot loop for ever).
constexpr int NOMS_PROFONDEUR_MAX = 4096;

}  // namespace

// ---------------------------------------------------------------------------
// Names

CChamp* CChamp::pclGetChampSuperChampOwner() {
    CConteneurChamp* pclConteneur = m_pclConteneur;
    for (int n = 0; pclConteneur && n < NOMS_PROFONDEUR_MAX; ++n) {
        CChamp* pclOnglet = pclArbreOngletDuVolet(pclConteneur);
        if (!pclOnglet) break;
        pclConteneur = pclOnglet->pclGetConteneur();
    }
    if (!bArbreEstSuperChamp(pclConteneur)) return nullptr;
    CChamp* pcl = pclArbreProprietaire(pclConteneur);
    return pcl != this ? pcl : nullptr;
}

void CChamp::GetNomComplet(CTString& sNom) {
    sNom.Vide();
    const wchar_t* pszNom = pszGetName() ? pszGetName() : L"";
    // A table column's control takes its column's name once tables exist
    // (no control is a column's yet: vbEstChampColTable).
    if (!*pszNom && m_pclChampParent && m_pclChampParent != this) {
        m_pclChampParent->GetNomComplet(sNom);
        return;
    }
    if (!m_pclConteneur) {
        CFenCommunQT::GetNomComplet(sNom);
        return;
    }
    if (!m_pclConteneur->vbGetNomCompletConteneur(sNom)) {
        CChamp* pclSuperChamp = bArbreEstSuperChamp(m_pclConteneur) ? pclArbreProprietaire(m_pclConteneur) : nullptr;
        if (!pclSuperChamp || pclSuperChamp == this) {
            CFenCommunQT::GetNomComplet(sNom);
            return;
        }
        pclSuperChamp->GetNomComplet(sNom);
    }
    if (sNom.nTaille() > 0) sNom.Add(L'.');
    sNom.Add(pszNom);
}

void CChamp::vGetNomPourTelemetrie(CTString& sNom) {
    sNom.Vide();
    const wchar_t* pszNom = pszGetName() ? pszGetName() : L"";
    if (!*pszNom && m_pclChampParent && m_pclChampParent != this) {
        m_pclChampParent->vGetNomPourTelemetrie(sNom);
        return;
    }
    if (CChamp* pclSuperChamp = pclGetChampSuperChampOwner()) {
        pclSuperChamp->vGetNomPourTelemetrie(sNom);
    } else {
        CObjetAPCodeOBJ* pclParent = vpclGetParentKL();
        if (pclParent && pclParent != this) pclParent->vGetNomPourTelemetrie(sNom);
    }
    if (sNom.nTaille() > 0) sNom.Add(L'.');
    sNom.Add(pszNom);
}

CObjetAPCodeOBJ* CChamp::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    const wchar_t* psz = clNom.pszGetNomStandard();
    if (nGenre == 0 || nGenre == 4 || !psz || !*psz) return nullptr;
    if (vbIsNamedStandard(clNom)) return this;
    if (nGenre != 2) return nullptr;
    if (m_pclConteneur)
        if (CObjetAPCodeOBJ* pcl = m_pclConteneur->vpclGetObjetAPCodeObjParNomStandard(clNom, 2)) return pcl;
    if (m_pclFenPrincipale && static_cast<CConteneurChamp*>(m_pclFenPrincipale) != m_pclConteneur)
        return m_pclFenPrincipale->vpclGetObjetAPCodeObjParNomStandard(clNom, 2);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Context menus

CMenu* CChamp::vpclGetMenuContextuel() {
    // A table's control asks its table once tables exist; every other
    // control with a parent that is not a looper takes its parent's menu.
    if (!m_pclChampParent || m_pclChampParent == this || bArbreEstZoneRepetee(m_pclChampParent))
        return _pclGetMenuContextuelPropre(0);
    return m_pclChampParent->vpclGetMenuContextuel();
}

bool CChamp::vbGereOptionMenuContextuel(int nIdOption) {
    if (!m_pclChampParent || m_pclChampParent == this || bArbreEstZoneRepetee(m_pclChampParent)) return false;
    return m_pclChampParent->vbGereOptionMenuContextuel(nIdOption);
}

// ---------------------------------------------------------------------------
// Automatic features

namespace {

// The effective disable set: the application's, the control's own, its
// parent controls' and its window's.
CBitOptionFaa clFaaEffectif(const CChamp& cl, const CBitOptionFaa& clPropre) {
    CBitOptionFaa clSet = gpclExe ? gpclExe->clGetFlagDesactiveFAA() : CBitOptionFaa::sZero;
    clSet.SetMultiBit(clPropre);
    const CChamp* pcl = cl.pclGetChampParent();
    for (int n = 0; pcl && pcl != &cl && n < NOMS_PROFONDEUR_MAX; ++n) {
        clSet.SetMultiBit(pcl->clGetFaaDesactive());
        pcl = pcl->pclGetChampParent();
    }
    return clSet;
}

}  // namespace

CBitOptionFaa CChamp::_dwGetDesactiFAAEffectif() {
    m_clFaaDesactiveEffectif = clFaaEffectif(*this, m_clFaaDesactive);
    if (m_pclFenPrincipale) m_clFaaDesactiveEffectif.SetMultiBit(m_pclFenPrincipale->_dwGetDesactiFAAEffectif());
    return m_clFaaDesactiveEffectif;
}

bool CChamp::vbGetFaaActifFromIdPop(int nIdPop) const {
    CBitOptionFaa clSet = clFaaEffectif(*this, m_clFaaDesactive);
    if (m_pclFenPrincipale) clSet.SetMultiBit(m_pclFenPrincipale->_dwGetDesactiFAAEffectif());
    return !clSet.bBitMis(FAA_snGetMaqueFAAFromID(nIdPop));
}

void CChamp::vSetFaaActifFromIdPop(int nIdPop, int bActif) {
    const CBitOptionFaa& clMasque = FAA_snGetMaqueFAAFromID(nIdPop);
    if (bActif)
        m_clFaaDesactive.Raz1Bit(clMasque);
    else
        m_clFaaDesactive.Set1Bit(clMasque);
}

bool CChamp::_bFaaSauveSaisiePossible() {
    // The project's own switch of the feature answers false in this build.
    return vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR) && gpclExe && gpclExe->bFaaProjetActifFromIdpop();
}

bool CChamp::_bVersPressePapier(const wchar_t* pszTexte) {
    return OBJ_bVersPressePapier(pszTexte ? pszTexte : L"") != 0;
}

// ---------------------------------------------------------------------------
// Translation and languages

namespace {

// The caption as a multilingual attribute: what the visitors read and
// write when they translate it.
class CAccesLibelleChamp final : public ISetGetLibML {
public:
    explicit CAccesLibelleChamp(CChamp& clChamp) : m_clChamp(clChamp) {}
    int nGetIdentifant() override { return ID_LIBELLE_TRADUCTION; }
    const wchar_t* pszGetChaine() override {
        const wchar_t* psz = m_clChamp.pszGetLibelle();
        return psz ? psz : L"";
    }
    void SetChaine(const wchar_t* pszChaine) override { m_clChamp.SetLibelle(pszChaine ? pszChaine : L""); }

    static constexpr int ID_LIBELLE_TRADUCTION = 20001;

private:
    CChamp& m_clChamp;
};

// The translatable properties: those of every visitor (4, 124, Message,
// TexteConseil), then those a visitor per nation adds (Note, TitreNote,
// MasqueSaisie).
constexpr int TAB_PROP_TRADUCTION[] = {4, 124, 3, 153};
constexpr int TAB_PROP_TRADUCTION_NATION[] = {7, 59, 16};
// What a change of language takes from the new description.
constexpr int TAB_PROP_CHANGE_LANGUE[] = {4, 124, 3, 7, 59, 153, 16};

}  // namespace

void CChamp::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    if (!piVisiteur) return;
    CAccesLibelleChamp clLibelle(*this);
    piVisiteur->vVisiteAtt(this, &clLibelle);
    for (int nPropriete : TAB_PROP_TRADUCTION) piVisiteur->vVisite(this, nPropriete);
    if (!piVisiteur->vbPourNation()) return;
    for (int nPropriete : TAB_PROP_TRADUCTION_NATION) piVisiteur->vVisite(this, nPropriete);
}

void CChamp::vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE /*eAvant*/, eLANGUE /*eApres*/) {
    if (!pclAvant || !pclApres) return;
    // The caption the description gave (not one the program set) follows
    // the language.
    const wchar_t* pszLibelle = pszGetLibelle() ? pszGetLibelle() : L"";
    const wchar_t* pszAvant = pclAvant->pszGetLibelle() ? pclAvant->pszGetLibelle() : L"";
    if (wcscmp(pszLibelle, pszAvant) == 0) {
        const wchar_t* pszApres = pclApres->pszGetLibelle();
        SetLibelle(pszApres ? pszApres : L"");
    }
    for (int nPropriete : TAB_PROP_CHANGE_LANGUE)
        CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(nPropriete, this, pclAvant, pclApres, nullptr);
}

// ---------------------------------------------------------------------------
// Help message

void CChamp::_vAfficheMessageAide() {
    if (!m_pclFenPrincipale) return;
    // A control without a message of its own shows its parent control's.
    if (m_pclChampParent && m_pclChampParent != this && sGetMessage().nTaille() == 0) {
        m_pclChampParent->_vAfficheMessageAide();
        return;
    }
    m_pclFenPrincipale->SetTexteBarreMessage(sGetMessage().pszGet(), 0, -1);
}
