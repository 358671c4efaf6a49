// A group of controls as a language object (CGroupeChamp): the handle the
// program holds on a named group of one window. Membership and the work on
// each member belong to the window (CFenPrincipale, its group operations);
// the group forwards each property to the window with its own name: a
// property set on the group is set on every member, a property read is
// read from the first member. The group also enumerates its members by
// index, by tab order and by z-order.
//
// A group made by the object factory (type 58 and the other ids that have
// no object of their own) has no window and an empty name: it answers 0,
// false or an empty text and its setters do nothing. A window detaches the
// group objects it made before it goes (vDetacheFenetre), so that a group
// the program still holds answers the same neutral values.
#pragma once
#include <cstdint>

#include "gui/objet/ObjetAPCodeOBJ.h"

class CChamp;
class CFenPrincipale;
class CXError;

class CGroupeChamp final : public CObjetAPCodeOBJ {
public:
    // The group pszNom of the window pclFen (either may be null). The window
    // is not referenced: it detaches its groups before it goes.
    CGroupeChamp(CFenPrincipale* pclFen, const wchar_t* pszNom);
    ~CGroupeChamp() override;
    CGroupeChamp(const CGroupeChamp&) = delete;
    CGroupeChamp& operator=(const CGroupeChamp&) = delete;

    // The factory's creation function: a window-less group with an empty
    // name (one reference, the caller's).
    static int32_t hResCreateInstance(void** ppObjet);

    // The window forgets the group (the group becomes window-less).
    void vDetacheFenetre() { m_pclFen = nullptr; }
    static constexpr int ID_OBJET = 58;

    // ---- CObjetAPCodeOBJ, in slot order ----
    void CreateAgregat() override;
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return ID_OBJET; }
    CGroupeChamp* pclCastToGroupeChamp() override { return this; }
    CFenPrincipale* _vpclGetFenPrincipale() override { return m_pclFen; }
    // From the first member (through the window); false, 0, 0 and false
    // without a window.
    bool vbGetProp_Visible() override;
    // The number of members.
    int vnGetProp_Occurrence() override;
    int vnGetProp_Etat() override;
    bool vbGetProp_Modifie() override;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropType(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) override;
    // Always an empty text.
    void xGet_PropMenuContextuel(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMasqueSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropDeviseAffichage(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropDeviseMemoire(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    // The window's state change of the group (integer state).
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropModifie(const CAny& clValeur, const STProp* pstProp) override;
    // The window's visibility change of the group (boolean).
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPolice(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceBarre(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceCondensee(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceEtendue(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceGras(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceItalique(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceLarge(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceNom(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceSouligne(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceTaille(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropEnfonce(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropOpacite(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropOpacite(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropGrise(const CAny& clValeur, const STProp* pstProp) override;
    // True when the first member's state is 3 or 4 (false without a window).
    void xGet_PropGrise(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEnSaisie(const CAny& clValeur, const STProp* pstProp) override;
    // True when the first member's state is 0 or 4 (false without a window).
    void xGet_PropEnSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFenEditionAutorisee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFenEditionAutorisee(CAny* pclResultat, const STProp* pstProp) override;
    int _nvGetNomTypeID() override { return 986; }

    // ---- Enumeration and links ----
    // The members (limited to those of the internal window control
    // pclFenInterne when given); 0 without a window.
    int nGetNbChamp(CChamp* pclFenInterne = nullptr);
    // Member i in the window's member order, null outside (not referenced).
    CObjetAPCodeOBJ* pclGetObjet(int i, CChamp* pclFenInterne = nullptr);
    // Member i by ascending tab order (property 76) and by ascending z-order
    // (property 77); equal values keep the member order, members without
    // the property come last. Null outside.
    CObjetAPCodeOBJ* pclGetChamp_ParTabOrder(int i, CChamp* pclFenInterne = nullptr);
    CObjetAPCodeOBJ* pclGetChamp_ParZOrder(int i, CChamp* pclFenInterne = nullptr);
    // Every control of the group takes the link text; false at the first
    // refusal, and false without a window.
    bool bSetLienAsText(const wchar_t* pszLien, CXError* pclErreur);
    void ResetLienNQ();

    // An object and its order value, sorted by nCompareObjet (ascending).
    struct STObjetOrdre {
        CObjetAPCodeOBJ* pclObjet;
        int32_t nOrdre;
    };
    // qsort-style: negative, 0 or positive as a's order is below, equal to
    // or above b's.
    static int nCompareObjet(const void* a, const void* b);

private:
    // Member i sorted by the integer property nPropriete.
    CObjetAPCodeOBJ* _pclGetChampParPropriete(int i, int nPropriete, CChamp* pclFenInterne);
    // The window's SetProprieteGroupe; nothing without a window.
    void _SetPropGroupe(int nPropriete, const CAny& clValeur);
    // The window's bGetProprieteGroupe; an integer 0 without a window or
    // when no member gives it.
    void _GetPropGroupe(int nPropriete, CAny* pclResultat);
    const wchar_t* _pszNom() const;

    CFenPrincipale* m_pclFen;
};
