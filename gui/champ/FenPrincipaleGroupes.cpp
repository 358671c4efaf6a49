// The window's groups of controls: the list of group names (as typed, each
// followed by "\r\n", compared in the standard form), the operations that
// create, rename and delete groups, the walks over groups and members, and
// the operations that act on every member of a group at once. Members are
// the controls of the window (or of one internal window control) that
// declare the group, then the options of the main menu and of the context
// menus that declare it. Membership itself is each object's own test.
#include <QtWidgets/QWidget>
#include <cwchar>
#include <utility>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/GroupeChamp.h"  // GP
#include "gui/menu/Menu.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/objet/TabProp.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

const wchar_t* const kSEP_GROUPE = L"\r\n";

// Property numbers the group operations use.
constexpr int kPROP_GROUPE_ETAT = 22;
constexpr int kPROP_GROUPE_MODIFIE = 24;
constexpr int kPROP_GROUPE_VISIBLE = 73;

// The standard form of a name (upper case without accents).
CTString sStandardGroupe(const wchar_t* psz) {
    CTString s;
    s.SetStandard(psz ? psz : L"");
    return s;
}

// Calls f on every element of the list (empty ones included), with its
// index, until f answers false.
template <class F>
void PourChaqueGroupe(const CTString& sListe, F f) {
    if (sListe.nTaille() == 0) return;
    CTString sElement;
    for (long i = 0; sListe.bExtraitChaine(i, kSEP_GROUPE, &sElement); ++i)
        if (!f(i, sElement)) return;
}

// The index of the element whose standard form is sNomStandard, or -1. An
// empty name names no group.
long nIndiceGroupeListe(const CTString& sListe, const CTString& sNomStandard) {
    if (sNomStandard.nTaille() == 0) return -1;
    long nTrouve = -1;
    PourChaqueGroupe(sListe, [&](long i, const CTString& sElement) {
        if (sElement.nTaille() == 0) return true;
        if (sStandardGroupe(sElement.pszGet()).bEstEgal(sNomStandard.pszGet())) {
            nTrouve = i;
            return false;
        }
        return true;
    });
    return nTrouve;
}

// The members of a group held by one reference each while an operation
// walks them: a setter or a visitor may run code that removes a control.
class CMembresTenus {
public:
    // (The object's own count, not the interface's vAddRef / vRelease: the
    // same count without the interface's answer, taken once per member.)
    explicit CMembresTenus(std::vector<CObjetAPCodeOBJ*> tab) : m_tab(std::move(tab)) {
        for (CObjetAPCodeOBJ* pcl : m_tab) pcl->AddRef();
    }
    CMembresTenus(const CMembresTenus&) = delete;
    CMembresTenus& operator=(const CMembresTenus&) = delete;
    ~CMembresTenus() {
        for (CObjetAPCodeOBJ* pcl : m_tab) pcl->nRelease();
    }
    auto begin() const { return m_tab.begin(); }
    auto end() const { return m_tab.end(); }

private:
    std::vector<CObjetAPCodeOBJ*> m_tab;
};

// The last name pszGetNomGroupe answered, shared by every window: the
// answer stays valid until the next call.
CTString gsNomGroupe;

}  // namespace

// ---------------------------------------------------------------------------
// The group list

int CFenPrincipale::bGroupeExisteStandard(const CNomStandard& clNom) {
    CTString sNom;
    sNom.Set(clNom.pszGetNom() ? clNom.pszGetNomStandard() : L"");
    return nIndiceGroupeListe(m_sDescriptionGroupes, sNom) >= 0 ? 1 : 0;
}

int CFenPrincipale::bGroupeExiste(const wchar_t* pszNom) { return bGroupeExisteStandard(CNomStandardPile(pszNom)); }

int CFenPrincipale::CreeGroupe(const wchar_t* pszNom) {
    if (bGroupeExiste(pszNom)) return 1;
    if (!pszNom || !*pszNom) return 0;
    m_sDescriptionGroupes.Add(pszNom);
    m_sDescriptionGroupes.Add(kSEP_GROUPE);
    return 0;
}

int CFenPrincipale::RenommeGroupe(const wchar_t* pszAncien, const wchar_t* pszNouveau) {
    const int bNouveauExiste = bGroupeExiste(pszNouveau);
    if (bNouveauExiste) return bNouveauExiste;
    const long nAncien = nIndiceGroupeListe(m_sDescriptionGroupes, sStandardGroupe(pszAncien));
    if (nAncien < 0 || !pszNouveau || !*pszNouveau) return 0;
    // The element itself is replaced: a text search would also hit the end
    // of a longer name ("A" inside "BA") and miss a name typed in another case.
    CTString sListe;
    PourChaqueGroupe(m_sDescriptionGroupes, [&](long i, const CTString& sElement) {
        if (sElement.nTaille() == 0) return true;
        sListe.Add(i == nAncien ? pszNouveau : sElement.pszGet());
        sListe.Add(kSEP_GROUPE);
        return true;
    });
    m_sDescriptionGroupes.Transfert(sListe);
    return 0;
}

void CFenPrincipale::SupprimeGroupe(const wchar_t* pszNom) {
    const CTString sNom = sStandardGroupe(pszNom);
    if (nIndiceGroupeListe(m_sDescriptionGroupes, sNom) < 0) return;
    // The other groups keep their order and the names as they were typed.
    CTString sListe;
    PourChaqueGroupe(m_sDescriptionGroupes, [&](long, const CTString& sElement) {
        if (sElement.nTaille() == 0 || sStandardGroupe(sElement.pszGet()).bEstEgal(sNom.pszGet())) return true;
        sListe.Add(sElement.pszGet());
        sListe.Add(kSEP_GROUPE);
        return true;
    });
    m_sDescriptionGroupes.Transfert(sListe);
}

const wchar_t* CFenPrincipale::pszGetNomGroupe(int i) {
    if (i < 0) return nullptr;
    gsNomGroupe.Vide();
    if (!m_sDescriptionGroupes.bExtraitChaine(static_cast<long>(i), kSEP_GROUPE, &gsNomGroupe)) gsNomGroupe.Vide();
    if (gsNomGroupe.nTaille() > 0) return gsNomGroupe.pszGet();
    // A list that begins with the separator lost its first name: the
    // separator is dropped and the list read again.
    if (i == 0 && m_sDescriptionGroupes.nTaille() > 0 && m_sDescriptionGroupes.bCommencePar(kSEP_GROUPE)) {
        CTString sListe;
        sListe.Set(m_sDescriptionGroupes.pszGet() + std::wcslen(kSEP_GROUPE));
        m_sDescriptionGroupes.Transfert(sListe);
        if (m_sDescriptionGroupes.bExtraitChaine(0L, kSEP_GROUPE, &gsNomGroupe) && gsNomGroupe.nTaille() > 0)
            return gsNomGroupe.pszGet();
    }
    return nullptr;
}

int CFenPrincipale::VisiteGroupe(void* pVisiteur) {
    auto* piVisiteur = static_cast<IVisiteurGroupe*>(pVisiteur);
    if (!piVisiteur) return 0;
    // A copy: the visitor may change the groups.
    const CTString sListe(m_sDescriptionGroupes);
    int nResultat = 0;
    PourChaqueGroupe(sListe, [&](long, const CTString& sElement) {
        if (sElement.nTaille() == 0) return true;
        if (piVisiteur->veVisiteGroupe(sElement.pszGet()) == VISITE_STOP) {
            nResultat = VISITE_STOP;
            return false;
        }
        return true;
    });
    return nResultat;
}

// ---------------------------------------------------------------------------
// Members

std::vector<CObjetAPCodeOBJ*> CFenPrincipale::_pclGetListeObjetGroupe(const wchar_t* pszGroupe, CChamp* pclFenInterne) {
    std::vector<CObjetAPCodeOBJ*> tabMembres;
    const auto Candidat = [&](CChamp* pclChamp) {
        if (pclChamp && pclChamp->bEstDansGroupe(pszGroupe)) tabMembres.push_back(pclChamp);
    };
    if (pclFenInterne) {
        if (CConteneurChamp* pclConteneur = pclFenInterne->vpclGetConteneurFils()) {
            CTTableauPtr<CChamp> tabFils;
            pclConteneur->vGetListeChampsFils(2, tabFils);
            for (int i = 0; i < tabFils.nGetNbElement(); ++i) Candidat(tabFils[i]);
        }
    } else {
        // The whole tree in one walk of the depth-first list.
        const std::vector<CChamp*>& tabTous = _tabProfondeur();
        tabMembres.reserve(tabTous.size());
        for (CChamp* pclChamp : tabTous) Candidat(pclChamp);
    }
    std::vector<COptionMenu*> tabOptions;
    if (CMenu* pclMenu = pclGetMenuPrincipal()) pclMenu->vAjouteOptionsDuGroupe(pszGroupe, tabOptions);
    for (int i = 0; i < nGetNbMenuContextuel(); ++i)
        if (CMenu* pclMenu = pclGetMenuContextuel(i)) pclMenu->vAjouteOptionsDuGroupe(pszGroupe, tabOptions);
    for (COptionMenu* pclOption : tabOptions) tabMembres.push_back(pclOption);
    return tabMembres;
}

int CFenPrincipale::nGetNbChampGroupe(const wchar_t* pszGroupe, CChamp* pclFenInterne) {
    return static_cast<int>(_pclGetListeObjetGroupe(pszGroupe, pclFenInterne).size());
}

CObjetAPCodeOBJ* CFenPrincipale::pclGetObjetGroupeByIndice(const wchar_t* pszGroupe, int i, CChamp* pclFenInterne) {
    const std::vector<CObjetAPCodeOBJ*> tab = _pclGetListeObjetGroupe(pszGroupe, pclFenInterne);
    return i >= 0 && static_cast<size_t>(i) < tab.size() ? tab[static_cast<size_t>(i)] : nullptr;
}

int CFenPrincipale::VisiteChampDuGroupe(const wchar_t* pszGroupe, void* pVisiteur) {
    auto* piVisiteur = static_cast<IVisiteurObjetAPcode*>(pVisiteur);
    if (!piVisiteur) return 0;
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe))) {
        IObjetAPCodeOBJ* piMembre = pclMembre->PIGetObjetAPCodeOBJ();
        if (!piMembre) continue;
        const int nReponse = piVisiteur->veVisiteObj(piMembre);
        piMembre->vRelease();
        if (nReponse == VISITE_STOP) return VISITE_STOP;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Operations on every member

void CFenPrincipale::SetProprieteGroupe(const wchar_t* pszGroupe, int nPropriete, const CAny& clValeur) {
    // A number outside the property table is no member's property: every
    // member would be skipped.
    if (!bProprieteValide(nPropriete)) return;
    // The members get a copy of the value, made once: the setters take it
    // as const, and the caller's value may be changed by the code a setter
    // runs.
    CAny clCopie;
    clValeur.Duplique(&clCopie);
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe))) {
        try {
            pclMembre->xSetPropriete(nPropriete, clCopie);
        } catch (const CXPropNomImplemente&) {
            // A member without the property is left as it is.
        }
    }
}

void CFenPrincipale::ChangeEtatGroupe(const wchar_t* pszGroupe, int eEtat) {
    CAny clEtat;
    SetCAnyEntier(&clEtat, eEtat);
    SetProprieteGroupe(pszGroupe, kPROP_GROUPE_ETAT, clEtat);
}

void CFenPrincipale::ChangeVisibiliteGroupe(const wchar_t* pszGroupe, int bVisible) {
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe))) {
        if (CFenCommun* pclFen = pclMembre->pclGetFenCommunBase()) {
            pclFen->SetVisible(bVisible, nullptr, nullptr);
            continue;
        }
        CAny clVisible;
        SetCAnyEntier(&clVisible, bVisible);
        try {
            pclMembre->xSetPropriete(kPROP_GROUPE_VISIBLE, clVisible);
        } catch (const CXPropNomImplemente&) {
        }
    }
}

void CFenPrincipale::SetRestrictionGPUGroupe(const wchar_t* pszGroupe, int eEtat) {
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe)))
        pclMembre->vSetRestrictionGPU(eEtat);
}

void CFenPrincipale::ResetValueAllChampGroupe(const wchar_t* pszGroupe, int nFlags) {
    if (!bGroupeExiste(pszGroupe)) return;
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe)))
        if (CChamp* pclChamp = pclMembre->pclCastToChamp()) pclChamp->vbResetValue(nFlags);
}

namespace {
// The property of one member through the gate's path: 1 with the value, 0
// when the member does not give it (its error is dropped); *pbNonImplemente
// tells a property the member lacks.
bool bLitProprieteMembre(CObjetAPCodeOBJ* pclMembre, int nPropriete, CAny* pclValeur, bool* pbNonImplemente = nullptr) {
    if (pbNonImplemente) *pbNonImplemente = false;
    try {
        pclMembre->xGetPropriete(nPropriete, pclValeur);
        return true;
    } catch (const CXPropNomImplemente&) {
        if (pbNonImplemente) *pbNonImplemente = true;
    } catch (const CXError&) {
    }
    return false;
}
}  // namespace

bool CFenPrincipale::bGetProprieteGroupe(const wchar_t* pszGroupe, int nPropriete, CAny* pclValeur) {
    CAny clLocal;
    if (!pclValeur) pclValeur = &clLocal;
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe)))
        if (bLitProprieteMembre(pclMembre, nPropriete, pclValeur)) return true;
    return false;
}

bool CFenPrincipale::bGetVisible1erDuGroupe(const wchar_t* pszGroupe) {
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe))) {
        if (CChamp* pclChamp = pclMembre->pclCastToChamp()) {
            if (pclChamp->bDansVoletInactif(0)) continue;
            return pclChamp->bIsVisible();
        }
        CAny clVisible;
        if (bLitProprieteMembre(pclMembre, kPROP_GROUPE_VISIBLE, &clVisible)) return bGetBOOLFromCAny(clVisible);
    }
    return false;
}

bool CFenPrincipale::bGetModifieGroupe(const wchar_t* pszGroupe) {
    for (CObjetAPCodeOBJ* pclMembre : CMembresTenus(_pclGetListeObjetGroupe(pszGroupe))) {
        CAny clModifie;
        if (bLitProprieteMembre(pclMembre, kPROP_GROUPE_MODIFIE, &clModifie) && bGetBOOLFromCAny(clModifie))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Group queries over the window's controls

int CFenPrincipale::eGetEtat1erDuGroupe(const wchar_t* pszGroupe) {
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pclChamp = pclGetChampProfondeur(i);
        if (pclChamp && pclChamp->bEstDansGroupe(pszGroupe)) return pclChamp->eGetState();
    }
    return 0;
}

bool CFenPrincipale::bSetLienAsTextGroupe(const wchar_t* pszGroupe, const wchar_t* pszLien, CXError* pclErreur) {
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pclChamp = pclGetChampProfondeur(i);
        if (pclChamp && pclChamp->bEstDansGroupe(pszGroupe) && !pclChamp->vbSetLienAsText(pszLien, pclErreur))
            return false;
    }
    return true;
}

void CFenPrincipale::ResetLienNQGroupe(const wchar_t* pszGroupe) {
    for (int i = 0; i < nGetNbChampTotal(); ++i) {
        CChamp* pclChamp = pclGetChampProfondeur(i);
        if (pclChamp && pclChamp->bEstDansGroupe(pszGroupe)) pclChamp->vResetLienNQ();
    }
}

QWidget* CFenPrincipale::_hGetBestHwndParentOPGroupe(const std::vector<CObjetAPCodeOBJ*>& tabMembres) {
    QWidget* pFenetre = pGetWidget();
    QWidget* pClient = pGetClientWidget();
    QWidget* pPremier = nullptr;
    for (CObjetAPCodeOBJ* pclMembre : tabMembres) {
        CChamp* pclChamp = pclMembre->pclCastToChamp();
        QWidget* pWidget = pclChamp ? pclChamp->pGetWidget() : nullptr;
        QWidget* pParent = pWidget ? pWidget->parentWidget() : nullptr;
        if (!pParent) continue;
        // The window's own widget, or the client widget inside it that
        // holds its controls.
        if (pParent == pFenetre || (pClient && pParent == pClient)) return pParent;
        if (!pPremier) pPremier = pParent;
    }
    return pPremier ? pPremier : pFenetre;
}

// ---------------------------------------------------------------------------
// GP: group objects for the language

CGroupeChamp* CFenPrincipale::pclGetGroupeFromName(const CNomStandard& clNom) {
    if (!clNom.pszGetNom() || !bGroupeExisteStandard(clNom)) return nullptr;
    const wchar_t* pszStandard = clNom.pszGetNomStandard();
    for (CGroupeChamp* pcl : m_tabGroupeChampObjets) {
        const auto& clNomGroupe = pcl->clGetNomStandard();
        if (clNomGroupe.pszGetNom() && std::wcscmp(clNomGroupe.pszGetNomStandard(), pszStandard) == 0) return pcl;
    }
    auto* pcl = new CGroupeChamp(this, clNom.pszGetNom());
    m_tabGroupeChampObjets.push_back(pcl);
    return pcl;
}
