// The edit control's interface (ISaisie) as other modules and the virtual
// machine hold it: every control slot (IChamp, which ends at 134) followed by
// the edit's own from 135. Pure, without data or virtual destructor; its slot
// order is part of the interface. The aggregate that implements it is
// CISaisie (gui/saisie/CISaisie.h).
#pragma once
#include <cstdint>

#include "gui/champ/IChamp.h"
#include "gui/saisie/ChampSaisie.h"

class CAny;
class IInfoLangue;

class ISaisie : public IChamp {
public:
    // Input and value types (135..138)
    virtual void SetTypeSaisie(ETYPESAISIE eType) = 0;  // 135
    virtual ETYPESAISIE eGetTypeSaisie() = 0;           // 136
    virtual void SetTypeKL(uint16_t wType) = 0;         // 137
    virtual uint16_t klGetTypeKL() = 0;                 // 138
    // Scrolling flags (139, 140)
    virtual void GetFlagScroll(int* pbAutoV, int* pbAutoH, int* pbVNeeded, int* pbHNeeded) = 0;  // 139
    virtual void SetFlagScroll_OBSOLETE(int bAutoV, int bAutoH, int bV, int bH) = 0;            // 140
    // Settings (141..148)
    virtual int bGetEffacementAuto() = 0;           // 141
    virtual void SetEffacementAuto(int b) = 0;      // 142
    virtual int bGetFinSaisieAuto() = 0;            // 143
    virtual void SetFinSaisieAuto(int b) = 0;       // 144
    virtual int bGetSaisieObligatoire() = 0;        // 145
    virtual void SetSaisieObligatoire(int b) = 0;   // 146
    virtual int bGetVideSiNull() = 0;               // 147
    virtual void SetVideSiNull(int b) = 0;          // 148
    // Currency (149..151)
    virtual void SetEuro(int b) = 0;        // 149
    virtual int bGetEuro() = 0;             // 150
    virtual void* pIGetGestionEuro() = 0;   // 151
    // Settings (152..155)
    virtual void SetRechercheMulticritere(int b) = 0;   // 152
    virtual int bGetRechercheMulticritere() = 0;        // 153
    virtual void SetChangeCouleurSiInactif(int b) = 0;  // 154
    virtual int bGetChangeCouleurSiInactif() = 0;       // 155
    // Identity and value text (156, 157)
    virtual void SetIDCode(unsigned long nID) = 0;                    // 156
    virtual void ValeurKLVersChaine(CAny clValeur, CAny* pclTexte) = 0;  // 157
    // Assisted input, keyboard, currency name and language (158..165)
    virtual void SetSaisieAssistee(int b) = 0;                // 158
    virtual int bGetSaisieAssistee() = 0;                     // 159
    virtual void SetOuvreSIP_CE(int b) = 0;                   // 160
    virtual int bGetOuvreSIP_CE() = 0;                        // 161
    virtual int bGetGardeToucheTab() = 0;                     // 162
    virtual void SetGardeToucheTab(int b) = 0;                // 163
    virtual void SetNomDevise(const wchar_t* pszNom) = 0;     // 164
    virtual void SetInfoLangue_OBJ(IInfoLangue* pi) = 0;      // 165
    // Input history and smartphone mode (166..169)
    virtual void SetFaaMemoriseHistoriqueSaisie(int b) = 0;   // 166
    virtual int bGetFaaMemoriseHistoriqueSaisie() = 0;        // 167
    virtual void SetModeSystemSmartphone(int b) = 0;          // 168
    virtual int bGetModeSystemSmartphone() = 0;               // 169
    // Scroll bars (170..175)
    virtual void SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) = 0;  // 170
    virtual ECreeAscenceur GetConditionCreationAscenceur(int bVertical) = 0;                  // 171
    virtual int bGetAutoVScroll() = 0;       // 172
    virtual int bGetAutoHScroll() = 0;       // 173
    virtual void SetAutoVScroll(int b) = 0;  // 174
    virtual void SetAutoHScroll(int b) = 0;  // 175
    // Formatted-text tool bar (176..179)
    virtual void SetBarreOutilRTF(int b) = 0;                  // 176
    virtual int bGetBarreOutilRTF() = 0;                       // 177
    virtual void SetBarreOutilRTFToujoursVisible(int b) = 0;   // 178
    virtual int bGetBarreOutilRTFToujoursVisible() = 0;        // 179
    // Calendar, cue text and tooltip (180..185)
    virtual void* piGetCalendrier() = 0;             // 180
    virtual int nGetLargeurBoutonCalendrier() = 0;   // 181
    virtual void SetTexteConseilAuto(int b) = 0;     // 182
    virtual int bGetTexteConseilAuto() = 0;          // 183
    virtual void SetBulleAideAuto(int b) = 0;        // 184
    virtual int bGetBulleAideAuto() = 0;             // 185
    // Mask, file-name input and formula (186..190)
    virtual void GetValeurMasqueEffectif(CAny* pclValeur) = 0;   // 186
    virtual int bEstTypeSaisieDateHeure() = 0;                   // 187
    virtual void SetSaisieAssisteeNomDeFichier(int b) = 0;       // 188
    virtual int bGeSaisieAssisteeNomDeFichier() = 0;             // 189
    virtual void* piGetCalculAutoFormule() = 0;                  // 190
    // Virtual keyboard (191..194)
    virtual int eGetTypeBoutonValidation() = 0;                     // 191
    virtual void SetTypeBoutonValidation(int e) = 0;                // 192
    virtual const wchar_t* pszGetLibBtnClavierVirtuel() = 0;        // 193
    virtual void SetLibBtnClavierVirtuel(const wchar_t* psz) = 0;   // 194
    // Tokens and password display (195..198)
    virtual void JetonAjouteEd(const wchar_t* pszJeton) = 0;            // 195
    virtual void JetonSupprimeToutEd() = 0;                             // 196
    virtual void SetAffichageMotPasseEnClairRemanent(int b) = 0;        // 197
    virtual int bGetAffichageMotPasseEnClairRemanent() = 0;             // 198

protected:
    ~ISaisie() = default;
};
