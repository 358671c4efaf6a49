// The list control's interface aggregate (CIChampListe): every control slot
// (CIChampT, with the object-with-code table at the second pointer), then
// the list's own slots of IChampListe. Each forwards to the list or reads or
// writes one of its settings as a plain value, without a redraw; the
// reserved slots and those of other platforms do nothing or answer false
// or 0. Like every control aggregate it holds only the back pointer and
// shares the list's count: the list creates it on the first request for
// its interface and deletes it.
//
// CIChampListeT<TInterface> serves every interface that derives from
// IChampListe (the table's IChampTable adds its own slots after the list's);
// CIChampListe is the one for the list's own interface. Members are in
// gui/listes/CIChampListeT_impl.h, instantiated next to each aggregate.
#pragma once

#include "gui/listes/IChampListe.h"

class CChampListe;

template <class TInterface>
class CIChampListeT : public CIChampT<TInterface> {
public:
    explicit CIChampListeT(CChampListe* pclListe);
    ~CIChampListeT() override;

    CChampListe* pclGetListe() const;

    // IChampListe (135..217)
    int ListeAjoute(const wchar_t* pszTexte) override;
    void ListeSelectPlus(int nLigne) override;
    void ListeSelectMoins(int nLigne) override;
    void ListeDeselectionneTout() override;
    int nListeOccurrence() const override;
    int nListeSelect(int n) override;
    void ListeSelect(int nLigne) override;
    // Direct access for non-zero, memory otherwise; the lines are counted
    // again even when the mode does not change.
    void SetAccesDirect(int b) override;
    bool bGetAccesDirect() const override;
    void ListeSupprime(int nLigne) override;
    void ListeSupprimeTout() override;
    void ListeModifie(int nLigne, const wchar_t* pszTexte) override;
    // The first visible line as the visible-line calculator placed it.
    int nGetPosPremierVisible() const override;
    void ListePosition(int nLigne) override;
    void SetMultiSelection(int b) override;
    bool bGetMultiSelection() const override;
    void SetBulleAuto(int b) override;
    bool bGetBulleAuto() const override;
    void SetModeParcourtNQManuel(int b) override;
    bool bGetModeParcourtNQManuel() const override;
    int xListeInsere(const wchar_t* pszTexte, int nIndice) override;
    // Ascending, case-insensitive (the list's sort with option -1).
    void ListeTrie() override;
    void SetAscenceurARebond(int) override {}
    bool bGetAscenceurARebond() const override { return false; }
    // The scroll bar's interface with one more reference on the bar; null
    // while the list has no such bar.
    IAscenseur* PIGetAscenceurH() override;
    IAscenseur* PIGetAscenceurV() override;
    bool bSelectionUserAutorisee() const override;
    void SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) override;
    // The vertical condition for a non-zero argument, else the horizontal.
    ECreeAscenceur GetConditionCreationAscenceur(int bVertical) const override;
    void SetNQContextEdition(INQContextExtended* piContexte) override;
    void SetActivegLien(int b) override;
    bool bGetActivegLien() const override;
    void SetNbColonneListe(int n) override;
    int nGetNbColonneListe() const override;
    void _INVALIDE_CL1(unsigned) override {}
    int _INVALIDE_CL2() const override { return 0; }
    void SetUseValSpecialUser(int b, const wchar_t* pszAffiche, const wchar_t* pszMemorise) override;
    // Whether the user's extra first line is on; its display text and stored
    // value into the values given (either may be null).
    bool bGetUseValSpecialUser(CAny* pclAffiche, CAny* pclMemorise) const override;
    // The list's external browse: first, next, previous, end and next total
    // line (the list's bParcourtExterne).
    bool bParcourtExterne(ETypeParcourt eType) override;
    void SetDeplaceDansFichierSurAscenceur(int b) override;
    bool bGetDeplaceDansFichierSurAscenceur() const override;
    void SetListeMemValeurEstgLien(int b) override;
    bool bGetListeMemValeurEstgLien() const override;
    void SetForceNumLigneCourante(int nLigne) override;
    void SetMultiSelectionSansCtrl(int b) override;
    bool bGetMultiSelectionSansCtrl() const override;
    // The interface of the combo box or edit control whose drop-down this
    // list is, without reference; null for a list of its own.
    IChamp* piGetParentDropDown() const override;
    // Nothing when the mode is the current one.
    void SetModeAccesDonnees(ETypeAccessDonnees eMode) override;
    ETypeAccessDonnees eGetModeAccesDonnees() const override;
    void SetMaxNbEnrgMemSourceFichier(int n) override;
    // A negative limit reads as 0.
    int nGetMaxNbEnrgMemSourceFichier() const override;
    void SetDeplacementAuPixel(int b) override;
    bool bGetDeplacementAuPixel() const override;
    // -1 when no programmed browse runs.
    int64_t nGetPosParcourtExterne() override;
    void SetScrollAuDoigt(int b) override;
    bool bGetScrollAuDoigt() const override;
    void SetAvecScrollRapide(int b) override;
    bool bGetAvecScrollRapide() const override;
    void SetAvecIndexAlphabetique(int b) override;
    bool bGetAvecIndexAlphabetique() const override;
    void SetSelectionCommeAndroidIos(int n) override;
    // Never set: the list's default for its kind.
    bool bGetSelectionCommeAndroidIos() const override;
    void _CL2_RESERVED0_() override {}
    void _CL2_RESERVED1_() override {}
    void _CL2_RESERVED2_() override {}
    void _CL2_RESERVED3_() override {}
    void _CL2_RESERVED4_() override {}
    void _CL2_RESERVED5_() override {}
    void _CL2_RESERVED6_() override {}
    void _CL2_RESERVED7_() override {}
    void _CL2_RESERVED8_() override {}
    void _CL2_RESERVED9_() override {}
    void _CL2_RESERVED10() override {}
    void _CL2_RESERVED11() override {}
    void _CL2_RESERVED12() override {}
    void _CL2_RESERVED13() override {}
    void _CL2_RESERVED14() override {}
    void _CL2_RESERVED15() override {}
    void _CL2_RESERVED16() override {}
    void _CL2_RESERVED17() override {}
    void _CL2_RESERVED18() override {}
    void _CL2_RESERVED19() override {}
    void _CL2_RESERVED20() override {}

};

using CIChampListe = CIChampListeT<IChampListe>;

extern template class CIObjetAPCodeOBJTableT<IChampListe, CIFenCommunT<IChampListe, CChamp>>;
extern template class CIFenCommunT<IChampListe, CChamp>;
extern template class CIChampT<IChampListe>;
extern template class CIChampListeT<IChampListe>;
