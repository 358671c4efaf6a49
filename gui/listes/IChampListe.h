// The list control's interface (IChampListe) as other modules and the
// virtual machine hold it: every control slot (IChamp, which ends at 134),
// then the list's own from 135 to 217, reserved slots included. Pure,
// without data or virtual destructor; its slot order is part of the
// interface (callers built elsewhere call by position), so every reserved
// slot keeps its place. The object-with-code table is the second pointer, as
// for every control. The aggregate that implements it is CIChampListe
// (gui/listes/CIChampListe.h).
#pragma once
#include <cstdint>

#include "gui/champ/IChamp.h"
#include "gui/listes/TypesAccesListe.h"

// Forward declarations are enough for these three, since the slots only take or return pointers to
// them. The enums passed by value, ECreeAscenceur and ETypeAccessDonnees, have to come in through
// the includes.
class CAny;
class IAscenseur;
class INQContextExtended;

// The steps of a programmed browse over a list's lines.
enum ETypeParcourt : int32_t {
    // The values are written out and the type is fixed because they cross the interface as a
    // 32-bit argument at slot 173. A new step goes after 4: inserted earlier with the rest
    // renumbered, a caller already built that sends 3 would ask for a different step.
    TP_PREMIER = 0,
    TP_SUIVANT = 1,
    TP_PRECEDENT = 2,
    TP_FIN = 3,
    TP_TOTAL_SUIVANT = 4,
};

// A class stays abstract until it overrides each slot with the same parameter types and the same
// const. Order matters as much as presence: a method inserted just before nGetPosPremierVisible
// would take 147 and push it to 148, so a call by position to 147 would reach the wrong method. A
// slot added at the end of IChamp would shift everything declared here in the same way.
class IChampListe : public IChamp {
public:
    // Lines and selection (135..148)
    virtual int ListeAjoute(const wchar_t* pszTexte) = 0;                 // 135
    virtual void ListeSelectPlus(int nLigne) = 0;                         // 136
    virtual void ListeSelectMoins(int nLigne) = 0;                        // 137
    virtual void ListeDeselectionneTout() = 0;                            // 138
    virtual int nListeOccurrence() const = 0;                             // 139
    // Not const, unlike nListeOccurrence, so it cannot be called through a const list. Adding
    // const here alone would leave the existing overrides overriding nothing.
    virtual int nListeSelect(int n) = 0;                                  // 140
    virtual void ListeSelect(int nLigne) = 0;                             // 141
    virtual void SetAccesDirect(int b) = 0;                               // 142
    virtual bool bGetAccesDirect() const = 0;                             // 143
    virtual void ListeSupprime(int nLigne) = 0;                           // 144
    virtual void ListeSupprimeTout() = 0;                                 // 145
    // The line comes first and the text second, the reverse of xListeInsere at 155. Nothing is
    // returned, whereas ListeAjoute and xListeInsere give back an int.
    virtual void ListeModifie(int nLigne, const wchar_t* pszTexte) = 0;   // 146
    virtual int nGetPosPremierVisible() const = 0;                        // 147
    virtual void ListePosition(int nLigne) = 0;                           // 148
    // Settings, insertion, sorting (149..158)
    virtual void SetMultiSelection(int b) = 0;                            // 149
    virtual bool bGetMultiSelection() const = 0;                          // 150
    // On/off settings go in as int and come out as bool. An override that declares the parameter
    // as bool is a different function and leaves this slot pure.
    virtual void SetBulleAuto(int b) = 0;                                 // 151
    virtual bool bGetBulleAuto() const = 0;                               // 152
    virtual void SetModeParcourtNQManuel(int b) = 0;                      // 153
    virtual bool bGetModeParcourtNQManuel() const = 0;                    // 154
    virtual int xListeInsere(const wchar_t* pszTexte, int nIndice) = 0;   // 155
    virtual void ListeTrie() = 0;                                         // 156
    virtual void SetAscenceurARebond(int b) = 0;                          // 157
    virtual bool bGetAscenceurARebond() const = 0;                        // 158
    // Scroll bars, selection by the user, editing context (159..164)
    virtual IAscenseur* PIGetAscenceurH() = 0;                                               // 159
    virtual IAscenseur* PIGetAscenceurV() = 0;                                               // 160
    virtual bool bSelectionUserAutorisee() const = 0;                                        // 161
    virtual void SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) = 0;  // 162
    // The orientation is passed on reading as on setting, so learning the condition of both bars
    // takes two calls.
    virtual ECreeAscenceur GetConditionCreationAscenceur(int bVertical) const = 0;           // 163
    virtual void SetNQContextEdition(INQContextExtended* piContexte) = 0;                    // 164
    // Links, columns, the user's extra first line, the programmed browse (165..173)
    virtual void SetActivegLien(int b) = 0;                               // 165
    virtual bool bGetActivegLien() const = 0;                             // 166
    virtual void SetNbColonneListe(int n) = 0;                            // 167
    virtual int nGetNbColonneListe() const = 0;                           // 168
    // This and the next method hold 169 and 170. Dropping the pair would bring
    // SetUseValSpecialUser from 171 down to 169, and every later slot down by two.
    virtual void _INVALIDE_CL1(unsigned n) = 0;                           // 169
    virtual int _INVALIDE_CL2() const = 0;                                // 170
    virtual void SetUseValSpecialUser(int b, const wchar_t* pszAffiche, const wchar_t* pszMemorise) = 0;  // 171
    // The setter takes two wide strings, but the getter works through two CAny pointers, so a
    // caller needs CAny's full definition to supply them.
    virtual bool bGetUseValSpecialUser(CAny* pclAffiche, CAny* pclMemorise) const = 0;                   // 172
    virtual bool bParcourtExterne(ETypeParcourt eType) = 0;               // 173
    // Settings of the data binding and of the selection (174..181)
    virtual void SetDeplaceDansFichierSurAscenceur(int b) = 0;            // 174
    virtual bool bGetDeplaceDansFichierSurAscenceur() const = 0;          // 175
    virtual void SetListeMemValeurEstgLien(int b) = 0;                    // 176
    virtual bool bGetListeMemValeurEstgLien() const = 0;                  // 177
    // No getter is paired with this setter, so the value cannot be read back through a matching
    // slot.
    virtual void SetForceNumLigneCourante(int nLigne) = 0;                // 178
    virtual void SetMultiSelectionSansCtrl(int b) = 0;                    // 179
    virtual bool bGetMultiSelectionSansCtrl() const = 0;                  // 180
    virtual IChamp* piGetParentDropDown() const = 0;                      // 181
    // Data access (182..188)
    virtual void SetModeAccesDonnees(ETypeAccessDonnees eMode) = 0;       // 182
    virtual ETypeAccessDonnees eGetModeAccesDonnees() const = 0;          // 183
    virtual void SetMaxNbEnrgMemSourceFichier(int n) = 0;                 // 184
    virtual int nGetMaxNbEnrgMemSourceFichier() const = 0;                // 185
    virtual void SetDeplacementAuPixel(int b) = 0;                        // 186
    virtual bool bGetDeplacementAuPixel() const = 0;                      // 187
    // 64-bit, while the line arguments of this interface are int: a position above 2147483647 does
    // not fit in one of them.
    virtual int64_t nGetPosParcourtExterne() = 0;                         // 188
    // Touch scrolling and mobile selection (189..196)
    virtual void SetScrollAuDoigt(int b) = 0;                             // 189
    virtual bool bGetScrollAuDoigt() const = 0;                           // 190
    virtual void SetAvecScrollRapide(int b) = 0;                          // 191
    virtual bool bGetAvecScrollRapide() const = 0;                        // 192
    virtual void SetAvecIndexAlphabetique(int b) = 0;                     // 193
    virtual bool bGetAvecIndexAlphabetique() const = 0;                   // 194
    virtual void SetSelectionCommeAndroidIos(int n) = 0;                  // 195
    // The setter takes an int but this returns a bool, so a setting of 2 could not be told from 1
    // here.
    virtual bool bGetSelectionCommeAndroidIos() const = 0;                // 196
    // Reserved (197..217)
    virtual void _CL2_RESERVED0_() = 0;   // 197
    // Reserved slot n sits at 197 + n, so this one is 198. Being pure, the reserved slots need a
    // body too before an implementing class can be instantiated.
    virtual void _CL2_RESERVED1_() = 0;
    virtual void _CL2_RESERVED2_() = 0;
    virtual void _CL2_RESERVED3_() = 0;
    virtual void _CL2_RESERVED4_() = 0;
    virtual void _CL2_RESERVED5_() = 0;
    virtual void _CL2_RESERVED6_() = 0;
    virtual void _CL2_RESERVED7_() = 0;
    virtual void _CL2_RESERVED8_() = 0;
    virtual void _CL2_RESERVED9_() = 0;   // 206
    // From here on the names lose their trailing underscore. An override spelled with it would be
    // a new function, and the slot would stay pure.
    virtual void _CL2_RESERVED10() = 0;   // 207
    virtual void _CL2_RESERVED11() = 0;
    virtual void _CL2_RESERVED12() = 0;
    virtual void _CL2_RESERVED13() = 0;
    virtual void _CL2_RESERVED14() = 0;
    virtual void _CL2_RESERVED15() = 0;
    virtual void _CL2_RESERVED16() = 0;
    virtual void _CL2_RESERVED17() = 0;
    virtual void _CL2_RESERVED18() = 0;
    virtual void _CL2_RESERVED19() = 0;
    // 197 + 20 = 217, which closes the table. Replacing a reserved declaration where it stands
    // leaves its neighbours' positions unchanged; deleting one moves all those after it.
    virtual void _CL2_RESERVED20() = 0;   // 217

protected:
    // Protected and non-virtual: deleting through an IChampListe pointer does not compile for
    // outside callers, while a derived object can still run it during its own destruction.
    ~IChampListe() = default;
};
