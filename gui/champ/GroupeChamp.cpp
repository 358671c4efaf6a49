/*
 * Presents a named group of controls as one object, by passing reads and writes to the window
 * together with the group's name. The group keeps no list of members: the window finds them at
 * each call, so changes in membership need no update here. Most setters go through _SetPropGroupe
 * with a property number, while state and visibility have their own window calls. Without a
 * window, writes do nothing and reads give a neutral value.
 */
#include "gui/champ/GroupeChamp.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/errors/XError.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The window's property numbers of what a group sets on its members.
enum : int {
    // These numbers go to the window unchanged, so one altered only here would reach another
    // property. PROP_TAB_ORDER and PROP_Z_ORDER are not set on the group: they are read from each
    // member to sort the list.
    PROP_VALEUR = 1,
    PROP_MENU_CONTEXTUEL = 6,
    PROP_MASQUE_SAISIE = 16,
    PROP_DEVISE_AFFICHAGE = 18,
    PROP_DEVISE_MEMOIRE = 19,
    PROP_COULEUR = 20,
    PROP_COULEUR_FOND = 21,
    PROP_MODIFIE = 24,
    PROP_TAB_ORDER = 76,
    PROP_Z_ORDER = 77,
    PROP_POLICE = 80,
    PROP_POLICE_BARRE = 112,
    PROP_POLICE_CONDENSEE = 113,
    PROP_POLICE_ETENDUE = 114,
    PROP_POLICE_GRAS = 115,
    PROP_POLICE_ITALIQUE = 116,
    PROP_POLICE_LARGE = 117,
    PROP_POLICE_NOM = 118,
    PROP_POLICE_SOULIGNE = 119,
    PROP_POLICE_TAILLE = 120,
    PROP_POLICE_ALPHABET = 121,
    PROP_ENFONCE = 132,
    PROP_OPACITE = 135,
    PROP_GRISE = 211,
    PROP_EN_SAISIE = 212,
    PROP_FEN_EDITION_AUTORISEE = 302,
};

}  // namespace

// The window may be null, as in hResCreateInstance; for that reason each method that uses m_pclFen
// tests it first. A null name is stored as an empty one.
CGroupeChamp::CGroupeChamp(CFenPrincipale* pclFen, const wchar_t* pszNom) : m_pclFen(pclFen) {
    SetName(pszNom ? pszNom : L"");
}

CGroupeChamp::~CGroupeChamp() = default;

int32_t CGroupeChamp::hResCreateInstance(void** ppObjet) {
    // The code has its top bit set, so it is negative as an int32_t and reads as a failure;
    // success is 0.
    if (!ppObjet) return static_cast<int32_t>(0x80004003u);
    *ppObjet = static_cast<CObjet*>(new CGroupeChamp(nullptr, L""));
    return 0;
}

// The object factory's entry of type 58 and of the ids without an object.
int32_t OBJ_hResCreateInstanceGroupeChamp(void** ppObjet) { return CGroupeChamp::hResCreateInstance(ppObjet); }

void CGroupeChamp::CreateAgregat() { CObjetAPCodeOBJ::CreateAgregat(); }

const wchar_t* CGroupeChamp::_pszNom() const {
    const wchar_t* psz = pszGetName();
    return psz ? psz : L"";
}

void CGroupeChamp::_SetPropGroupe(int nPropriete, const CAny& clValeur) {
    if (m_pclFen) m_pclFen->SetProprieteGroupe(_pszNom(), nPropriete, clValeur);
}

// Two cases end with the integer 0: no window, and a window that answers false. The caller
// therefore cannot tell a missing property from a real 0.
void CGroupeChamp::_GetPropGroupe(int nPropriete, CAny* pclResultat) {
    if (!pclResultat) return;
    if (m_pclFen && m_pclFen->bGetProprieteGroupe(_pszNom(), nPropriete, pclResultat)) return;
    SetCAnyEntier(pclResultat, 0);
}

// ---------------------------------------------------------------------------
// Getters from the first member

bool CGroupeChamp::vbGetProp_Visible() { return m_pclFen && m_pclFen->bGetVisible1erDuGroupe(_pszNom()); }
int CGroupeChamp::vnGetProp_Occurrence() { return nGetNbChamp(); }
// Without a window the answer is 0, which is also a valid state. Callers that must tell the two
// apart test m_pclFen themselves, as xGet_PropGrise does.
int CGroupeChamp::vnGetProp_Etat() { return m_pclFen ? m_pclFen->eGetEtat1erDuGroupe(_pszNom()) : 0; }
bool CGroupeChamp::vbGetProp_Modifie() { return m_pclFen && m_pclFen->bGetModifieGroupe(_pszNom()); }

void CGroupeChamp::xGet_PropType(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, ID_OBJET); }
// The text is empty whatever the members have: unlike the setter, this read does not go to the
// window.
void CGroupeChamp::xGet_PropMenuContextuel(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, L""); }
void CGroupeChamp::xGet_PropCouleur(CAny* pclResultat, const STProp*) { _GetPropGroupe(PROP_COULEUR, pclResultat); }
void CGroupeChamp::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    _GetPropGroupe(PROP_COULEUR_FOND, pclResultat);
}
void CGroupeChamp::xGet_PropOpacite(CAny* pclResultat, const STProp*) { _GetPropGroupe(PROP_OPACITE, pclResultat); }
void CGroupeChamp::xGet_PropFenEditionAutorisee(CAny* pclResultat, const STProp*) {
    _GetPropGroupe(PROP_FEN_EDITION_AUTORISEE, pclResultat);
}

void CGroupeChamp::xGet_PropGrise(CAny* pclResultat, const STProp*) {
    // -1 stands for no window and matches none of the states tested. State 4 counts here and in
    // xGet_PropEnSaisie, so both properties can be true together.
    const int nEtat = m_pclFen ? vnGetProp_Etat() : -1;
    SetCAnyBooleen(pclResultat, nEtat == 3 || nEtat == 4);
}

void CGroupeChamp::xGet_PropEnSaisie(CAny* pclResultat, const STProp*) {
    // The -1 matters here: the 0 that vnGetProp_Etat gives without a window would make this
    // property true.
    const int nEtat = m_pclFen ? vnGetProp_Etat() : -1;
    SetCAnyBooleen(pclResultat, nEtat == 0 || nEtat == 4);
}

// ---------------------------------------------------------------------------
// Setters on every member

void CGroupeChamp::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    // The state is converted to an integer and sent through its own window call, not as a numbered
    // property.
    if (m_pclFen) m_pclFen->ChangeEtatGroupe(_pszNom(), nGetINTFromCAny(clValeur));
}

void CGroupeChamp::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    if (m_pclFen) m_pclFen->ChangeVisibiliteGroupe(_pszNom(), bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

// Defines one setter per property. The value is passed on as the CAny received, with no conversion
// here, so its type is for the window to interpret. Grise and EnSaisie are written as properties
// of their own, though their getters derive them from the state.
#define KV_GROUPE_SET(nom, numero)                                      \
    void CGroupeChamp::xSet_Prop##nom(const CAny& clValeur, const STProp*) { \
        _SetPropGroupe(numero, clValeur);                               \
    }
KV_GROUPE_SET(Valeur, PROP_VALEUR)
KV_GROUPE_SET(MenuContextuel, PROP_MENU_CONTEXTUEL)
KV_GROUPE_SET(MasqueSaisie, PROP_MASQUE_SAISIE)
KV_GROUPE_SET(DeviseAffichage, PROP_DEVISE_AFFICHAGE)
KV_GROUPE_SET(DeviseMemoire, PROP_DEVISE_MEMOIRE)
KV_GROUPE_SET(Couleur, PROP_COULEUR)
KV_GROUPE_SET(CouleurFond, PROP_COULEUR_FOND)
KV_GROUPE_SET(Modifie, PROP_MODIFIE)
KV_GROUPE_SET(Police, PROP_POLICE)
KV_GROUPE_SET(PoliceBarre, PROP_POLICE_BARRE)
KV_GROUPE_SET(PoliceCondensee, PROP_POLICE_CONDENSEE)
KV_GROUPE_SET(PoliceEtendue, PROP_POLICE_ETENDUE)
KV_GROUPE_SET(PoliceGras, PROP_POLICE_GRAS)
KV_GROUPE_SET(PoliceItalique, PROP_POLICE_ITALIQUE)
KV_GROUPE_SET(PoliceLarge, PROP_POLICE_LARGE)
KV_GROUPE_SET(PoliceNom, PROP_POLICE_NOM)
KV_GROUPE_SET(PoliceSouligne, PROP_POLICE_SOULIGNE)
KV_GROUPE_SET(PoliceTaille, PROP_POLICE_TAILLE)
KV_GROUPE_SET(PoliceAlphabet, PROP_POLICE_ALPHABET)
KV_GROUPE_SET(Enfonce, PROP_ENFONCE)
KV_GROUPE_SET(Opacite, PROP_OPACITE)
KV_GROUPE_SET(Grise, PROP_GRISE)
KV_GROUPE_SET(EnSaisie, PROP_EN_SAISIE)
// Only a group of a window: _SetPropGroupe does nothing without one.
KV_GROUPE_SET(FenEditionAutorisee, PROP_FEN_EDITION_AUTORISEE)
#undef KV_GROUPE_SET

// ---------------------------------------------------------------------------
// Enumeration and links

int CGroupeChamp::nGetNbChamp(CChamp* pclFenInterne) {
    return m_pclFen ? m_pclFen->nGetNbChampGroupe(_pszNom(), pclFenInterne) : 0;
}

CObjetAPCodeOBJ* CGroupeChamp::pclGetObjet(int i, CChamp* pclFenInterne) {
    // The index is passed on as received. The matching count is that of nGetNbChamp with the same
    // pclFenInterne.
    return m_pclFen ? m_pclFen->pclGetObjetGroupeByIndice(_pszNom(), i, pclFenInterne) : nullptr;
}

int CGroupeChamp::nCompareObjet(const void* a, const void* b) {
    const int32_t na = static_cast<const STObjetOrdre*>(a)->nOrdre;
    const int32_t nb = static_cast<const STObjetOrdre*>(b)->nOrdre;
    // Compared, not subtracted: INT32_MAX, given to members without an order, less a negative
    // order would overflow and reverse the result.
    return na < nb ? -1 : na > nb ? 1 : 0;
}

// Fetches and sorts the whole list at each call, so walking a group by index sorts once per
// member, and an index holds only while members and orders stay the same. Members with orders 3,
// none and 1 come out as 1, 3, none: index 0 gives the third member.
CObjetAPCodeOBJ* CGroupeChamp::_pclGetChampParPropriete(int i, int nPropriete, CChamp* pclFenInterne) {
    if (!m_pclFen || i < 0) return nullptr;
    const std::vector<CObjetAPCodeOBJ*> tabMembres = m_pclFen->_pclGetListeObjetGroupe(_pszNom(), pclFenInterne);
    if (static_cast<size_t>(i) >= tabMembres.size()) return nullptr;
    std::vector<STObjetOrdre> tab;
    tab.reserve(tabMembres.size());
    for (CObjetAPCodeOBJ* pcl : tabMembres) {
        CAny clValeur;
        // A member without the property (a menu option has no tab order)
        // is placed after those that have it.
        bool bLu = false;
        // A CXError thrown by the read leaves bLu false, the same as an answer of false, so one
        // member without the property does not stop the sort. Other exceptions pass through.
        try {
            bLu = pcl->bGetPropriete(nPropriete, &clValeur, nullptr);
        } catch (const CXError&) {
        }
        // The value is converted only after a successful read; otherwise INT32_MAX puts the member
        // last.
        tab.push_back(STObjetOrdre{pcl, bLu ? static_cast<int32_t>(nGetINTFromCAny(clValeur)) : INT32_MAX});
    }
    // Stable: members of equal order keep the member order.
    std::stable_sort(tab.begin(), tab.end(),
                     [](const STObjetOrdre& a, const STObjetOrdre& b) { return nCompareObjet(&a, &b) < 0; });
    return tab[static_cast<size_t>(i)].pclObjet;
}

CObjetAPCodeOBJ* CGroupeChamp::pclGetChamp_ParTabOrder(int i, CChamp* pclFenInterne) {
    return _pclGetChampParPropriete(i, PROP_TAB_ORDER, pclFenInterne);
}

CObjetAPCodeOBJ* CGroupeChamp::pclGetChamp_ParZOrder(int i, CChamp* pclFenInterne) {
    return _pclGetChampParPropriete(i, PROP_Z_ORDER, pclFenInterne);
}

// Without a window the answer is false and pclErreur is left untouched, so a caller cannot count
// on an error text after each failure.
bool CGroupeChamp::bSetLienAsText(const wchar_t* pszLien, CXError* pclErreur) {
    return m_pclFen && m_pclFen->bSetLienAsTextGroupe(_pszNom(), pszLien, pclErreur);
}

void CGroupeChamp::ResetLienNQ() {
    if (m_pclFen) m_pclFen->ResetLienNQGroupe(_pszNom());
}
