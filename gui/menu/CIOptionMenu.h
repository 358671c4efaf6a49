// The interface aggregates of menu options and menus: what other modules
// and the virtual machine hold in place of the option. CIOptionMenuT holds
// only the back pointer to its option (not counted, not owned); AddRef and
// Release are the option's count, so the last release frees the option,
// and with it the aggregate. Every slot forwards to the option's operation
// of the same name; reserved slots do nothing.
//
// CIOptionMenuT<TInterface> implements the option's slots for IOptionMenu
// and for IMenu, which extends it, so that CIOptionMenu (an option's
// aggregate) and CIMenu (a menu's, gui/menu/CIMenu.h) share these
// forwarders; the object-with-code table before them is the one every
// aggregate shares (CIObjetAPCodeOBJTableT, gui/objet/CIObjetAPCodeOBJTableT.h).
// The destructor takes the slots that follow the interface's.
//
// It is also the option's five-slot object-with-code face (a further base),
// which is what the option stores as its aggregate, so that every existing
// user of that face (PIGetObjetAPCodeOBJ) keeps working.
#pragma once
#include <cstdint>

#include "gui/menu/IOptionMenu.h"
#include "gui/objet/CIObjetAPCodeOBJTableT.h"

class COptionMenu;

template <class TInterface>
class CIOptionMenuT : public CIObjetAPCodeOBJTableT<TInterface, CIOptionMenuT<TInterface>> {
public:
    explicit CIOptionMenuT(COptionMenu* pclOption);
    // Frees the aggregate only.
    ~CIOptionMenuT() override;
    CIOptionMenuT(const CIOptionMenuT&) = delete;
    CIOptionMenuT& operator=(const CIOptionMenuT&) = delete;

    COptionMenu* pclGetOption() const { return m_pclOption; }
    // The aggregate behind the five-slot face an option hands out (its
    // PIGetObjetAPCodeOBJ); null for any other.
    static CIOptionMenuT* s_pclDepuis(IObjetAPCodeOBJ* pi);

    // IObjet: DestroyAgregat frees the aggregate and detaches it from the
    // option, which makes a new one on the next request.
    void DestroyAgregat() override;
    // IOptionMenu (102..135)
    void SetID(uint16_t wID) override;
    uint16_t wGetID() override;
    void SetTexte(const wchar_t* pszLibelle) override;
    const wchar_t* pszGetTexte() override;
    void SetSeparateur(int b) override;
    int bGetSeparateur() override;
    void SetCoche(int b) override;
    int bGetCoche() override;
    void SetLettreAppel(uint32_t nLettre) override;
    uint32_t dwGetLettreAppel() override;
    void SerialiseOption(CSimpleBuffer* pclSimple) override;
    void DeserialiseOption(CSimpleBuffer* pclSimple) override;
    int bMenu() override;
    void GetNeededSize(void* hDC, int* pnLargeur, int* pnHauteur) override;
    void DrawItem(void*) override {}
    IStyle* PIGetStyleMenu() override;
    void SetStyleMenu(IStyle* piStyle) override;
    void ForceAlphabetEdition(int) override {}
    uint32_t clGetCouleurFondSelonEtat(int nStyleLibelle) override;
    uint32_t clGetCouleurTexteSelonEtat(int nStyleLibelle) override;
    void ForceCodePageEdition(int) override {}
    void SetVaDansActionBarAndroid(int) override {}
    int bGetVaDansActionBarAndroid() override { return 0; }
    void SetResSystemeIos(int) override {}
    int eGetResSystemeIos() override { return -1; }
    void vVisiteLibelleAffiche(IVisiteurLibAff* piVisiteur) override;
    void zz_RESERVED_OPM_1() override {}
    void zz_RESERVED_OPM_2() override {}
    void zz_RESERVED_OPM_3() override {}
    void zz_RESERVED_OPM_4() override {}
    void zz_RESERVED_OPM_5() override {}
    void zz_RESERVED_OPM_6() override {}
    void zz_RESERVED_OPM_7() override {}
    void zz_RESERVED_OPM_8() override {}

protected:
    friend class CIObjetAPCodeOBJTableT<TInterface, CIOptionMenuT>;
    // The option seen as an object with code.
    CObjetAPCodeOBJ* pclObjet() const;

    COptionMenu* m_pclOption;
};

class CIOptionMenu final : public CIOptionMenuT<IOptionMenu> {
public:
    explicit CIOptionMenu(COptionMenu* pclOption) : CIOptionMenuT<IOptionMenu>(pclOption) {}
};

extern template class CIObjetAPCodeOBJTableT<IOptionMenu, CIOptionMenuT<IOptionMenu>>;
extern template class CIObjetAPCodeOBJTableT<IMenu, CIOptionMenuT<IMenu>>;
extern template class CIOptionMenuT<IOptionMenu>;
extern template class CIOptionMenuT<IMenu>;
