// The interface of a menu option (IOptionMenu) as other modules and the
// virtual machine hold it, and that of a menu (IMenu), which extends it.
// Like the other object interfaces they are pure, without data or virtual
// destructor, and their slot order is part of the interface (callers built
// elsewhere call by position), so reserved slots keep their places.
//
// Both start with the full object-with-code table (IObjetAPCodeOBJTable,
// slots 0 to 101); the option's own slots follow from 102, then a menu's
// from 136. The aggregates that implement them are CIOptionMenu
// (gui/menu/CIOptionMenu.h) and CIMenu (gui/menu/CIMenu.h).
#pragma once
#include <cstdint>

#include "gui/objet/IObjetAPCode.h"

class CSimpleBuffer;
class IStyle;
class IVisiteurLibAff;

class IOptionMenu : public IObjetAPCodeOBJTable {
public:
    // Identity, label and flags (102..111)
    virtual void SetID(uint16_t wID) = 0;                      // 102
    virtual uint16_t wGetID() = 0;                             // 103
    virtual void SetTexte(const wchar_t* pszLibelle) = 0;      // 104
    virtual const wchar_t* pszGetTexte() = 0;                  // 105
    virtual void SetSeparateur(int b) = 0;                     // 106
    virtual int bGetSeparateur() = 0;                          // 107
    virtual void SetCoche(int b) = 0;                          // 108
    virtual int bGetCoche() = 0;                               // 109
    virtual void SetLettreAppel(uint32_t nLettre) = 0;         // 110
    virtual uint32_t dwGetLettreAppel() = 0;                   // 111
    // The option record, coded, in a simple buffer (112, 113)
    virtual void SerialiseOption(CSimpleBuffer* pclSimple) = 0;    // 112
    virtual void DeserialiseOption(CSimpleBuffer* pclSimple) = 0;  // 113
    // 0 for an option, 1 for a menu (114)
    virtual int bMenu() = 0;  // 114
    // Look (115..127)
    virtual void GetNeededSize(void* hDC, int* pnLargeur, int* pnHauteur) = 0;  // 115
    virtual void DrawItem(void* pstDessin) = 0;                                 // 116
    // The interface of the option's style, with one reference.
    virtual IStyle* PIGetStyleMenu() = 0;                                       // 117
    virtual void SetStyleMenu(IStyle* piStyle) = 0;                             // 118
    virtual void ForceAlphabetEdition(int nAlphabet) = 0;                       // 119
    virtual uint32_t clGetCouleurFondSelonEtat(int nStyleLibelle) = 0;          // 120
    virtual uint32_t clGetCouleurTexteSelonEtat(int nStyleLibelle) = 0;         // 121
    virtual void ForceCodePageEdition(int nCodePage) = 0;                       // 122
    virtual void SetVaDansActionBarAndroid(int b) = 0;                          // 123
    virtual int bGetVaDansActionBarAndroid() = 0;                               // 124
    virtual void SetResSystemeIos(int eRes) = 0;                                // 125
    virtual int eGetResSystemeIos() = 0;                                        // 126
    virtual void vVisiteLibelleAffiche(IVisiteurLibAff* piVisiteur) = 0;        // 127
    // Reserved (128..135)
    virtual void zz_RESERVED_OPM_1() = 0;
    virtual void zz_RESERVED_OPM_2() = 0;
    virtual void zz_RESERVED_OPM_3() = 0;
    virtual void zz_RESERVED_OPM_4() = 0;
    virtual void zz_RESERVED_OPM_5() = 0;
    virtual void zz_RESERVED_OPM_6() = 0;
    virtual void zz_RESERVED_OPM_7() = 0;
    virtual void zz_RESERVED_OPM_8() = 0;

protected:
    ~IOptionMenu() = default;
};

class IMenu : public IOptionMenu {
public:
    // The Qt side (136..139)
    virtual int bCreate() = 0;                // 136
    virtual void Destroy() = 0;               // 137
    virtual HMENU_CHAMP hGethMenu() = 0;      // 138
    virtual int bEstVide() = 0;               // 139
    // Entries (140..148). The new option's interface, held by the menu (no
    // reference added); null when the position is below -1.
    virtual IOptionMenu* AjouteOption(const wchar_t* pszLibelle, uint16_t wID, int nPosition,
                                      int bSousMenu) = 0;          // 140
    virtual void SupprimeOption(int nIndex) = 0;                  // 141
    // The answers of 142, 143 and 148 hold one reference (null: none).
    virtual IMenu* pIGetSousMenu(int nIndex) = 0;                 // 142
    virtual IOptionMenu* pIGetOption(int nIndex) = 0;             // 143
    virtual void Serialise(CSimpleBuffer* pclSimple) = 0;         // 144
    virtual void Deserialise(CSimpleBuffer* pclSimple) = 0;       // 145
    virtual int nGetNbOption() = 0;                               // 146
    // Inserts an existing option at nPosition + 1; the menu takes a reference.
    virtual void AjouteOption(IOptionMenu* piOption, int nPosition) = 0;  // 147
    virtual IOptionMenu* pIFindOptionFromID(uint16_t wID) = 0;           // 148
    virtual void _INVALID__000() = 0;                                    // 149
    // The banner and the action bar (150..155)
    virtual const wchar_t* pszGetNomImageBandeau() = 0;           // 150
    virtual void SetNomImageBandeau(const wchar_t* pszNom) = 0;   // 151
    virtual void* piGetBandeau() = 0;                             // 152
    virtual int bGetDansActionBarSiContextuel() = 0;              // 153
    virtual void SetDansActionBarSiContextuel(int b) = 0;         // 154
    virtual HMENU_CHAMP hGethMenuPourDpi(int nDpi) = 0;           // 155

protected:
    ~IMenu() = default;
};
