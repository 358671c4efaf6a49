// The edit control's input masks: building the mask from the mask value
// the application or the window record gives, the display mask, the
// language, digit and currency settings handed to the mask, and the
// changes of input type with their default masks.
#include <cwchar>

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueDateHeureRelatif.h"
#include "base/masks/MasqueDuree.h"
#include "base/masks/MasqueHexadecimal.h"
#include "base/masks/MasqueNumerique.h"
#include "base/masks/MasqueTexteUser.h"
#include "base/runtime/DLLExecution.h"
#include "base/text/STOCAW.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/controles/GestionEuro.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/lien/LienNQ.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TexteValeur.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"
#include "gui/saisie/PourChangeMasque.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// A mask text naming a pattern of the application.
constexpr wchar_t PREFIXE_MASQUE_REGEXP[] = L"regexp:";
// sizeof counts the closing zero, hence the minus one: 8 wide characters less 1 gives 7, the
// length of "regexp:". The text path uses it both to compare the prefix and to skip it.
constexpr size_t LONGUEUR_PREFIXE_REGEXP = sizeof(PREFIXE_MASQUE_REGEXP) / sizeof(wchar_t) - 1;
// The display mask that turns a date control's mask into a relative
// date-duration mask.
constexpr wchar_t MASQUE_AFF_DUREE_RELATIVE[] = L"UseDateRelativeDurationMask";

// The default mask of each input type.
constexpr wchar_t MASQUE_DEFAUT_NUMERIQUE[] = L"9999999999";
constexpr wchar_t MASQUE_DEFAUT_DATE[] = L"JJ/MM/AAAA";
constexpr wchar_t MASQUE_DEFAUT_HEURE[] = L"HH:MM";
constexpr wchar_t MASQUE_DEFAUT_DUREE[] = L"+2J j HH h MM m SS s CC";
constexpr wchar_t MASQUE_DEFAUT_MONETAIRE[] = L"999 999 999 999 999.99";

// Run-time warning of a TypeSaisie outside 0 to 5 (and 7).
constexpr int WRN_TYPE_SAISIE_INVALIDE = 10797;
// Run-time warning of FormatMemorise on a control that is no date, time
// or duration control.
constexpr int WRN_FORMAT_MEMORISE = 10617;
// TypeSaisie 7: a numeric control of decimal values.
constexpr int TYPE_SAISIE_DECIMAL = 7;

// The numeric masks' error texts are the application's standard texts.
const wchar_t* pszTexteErreurMasqueSaisie(eCHAINEERREUR e) {
    // The work value handed to pszGetCSTRFromCAnyRC has to outlive this function, because a bare
    // pointer is returned. One per thread keeps threads apart, but a later call on the same thread
    // reuses it, so a caller that needs the text for longer must copy it.
    static thread_local CAny s_clTravail;
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(rclGetChaineErreur1(static_cast<int>(e)), &s_clTravail, &nOk);
}

// A value's text, 8-bit texts read in the code page given (0: the
// module's); "" for a value without text.
void TexteDeValeurMasque(const CAny& clValeur, unsigned nCodePage, CTString* psTexte) {
    (void)texte_valeur::bTexteDe(clValeur, psTexte, nCodePage);
}

// The memorised format a mask carries over to the mask that replaces it:
// a date or time mask's, a duration mask's stored format. The stored
// format, not the duration's display form, keeps the stored values
// readable by the new mask.
bool bFormatMemoriseDe(CMasque* pclMasque, CTString* psFormat) {
    // psFormat is written only when a format is found. Callers put their own default in it first
    // and ignore the result, so a mask of another kind leaves that default standing.
    if (CMasqueDateHeure* pclDate = pclMasque->pclCastToMasqueDate()) {
        psFormat->Set(pclDate->pszGetFormatStockage());
        return true;
    }
    if (auto* pclDuree = dynamic_cast<CMasqueDuree*>(pclMasque)) {
        psFormat->Set(pclDuree->pszGetFormatStockage());
        return true;
    }
    return false;
}

// The digits an integer item of the data link allows (3 for 8 bits, 5 for
// 16 bits, 10 for 32 bits, signed or not); 0 for any other item.
int nGetNbChiffreMaxPourType(int nType) {
    // The counts are the digits of the largest unsigned value: 255 has 3, 65535 has 5, 4294967295
    // has 10. A result of 0 tells sInitParametreMasque to leave the mask's digit count alone.
    switch (nType) {
        case ANYTYPE_KLUI1: case ANYTYPE_KLI1: return 3;
        case ANYTYPE_KLUI2: case ANYTYPE_KLI2: return 5;
        case ANYTYPE_KLUI4: case ANYTYPE_KLI4: return 10;
        default: return 0;
    }
}

// The edit control as the mask code sees it.
class CPourChangeMasqueSaisie final : public IPourChangeMasque {
public:
    // Only a reference is kept, so the adapter must not outlive its control. CSaisie builds it on
    // the stack for a single call, and the static mask functions then work on the
    // IPourChangeMasque interface alone.
    explicit CPourChangeMasqueSaisie(CSaisie& clSaisie) : m_clSaisie(clSaisie) {}
    CMasque* vpclGetMasque() override { return m_clSaisie.vpclGetMasque(); }
    void vSetMasque(CMasque* pclMasque) override { m_clSaisie.vSetMasque(pclMasque); }
    void vFreeMasque() override { m_clSaisie.vFreeMasque(); }
    void vSetMasqueGenerator(const CAny& clValeur) override { m_clSaisie.vSetMasqueGenerator(clValeur); }
    ETYPESAISIE veGetTypeSaisie() override { return m_clSaisie.veGetTypeSaisie(); }
    bool vbEstMonetaire() override { return m_clSaisie.vbEstMonetaire(); }
    uint16_t veGetklType() override { return m_clSaisie.veGetklType(); }
    void vSetklType(uint16_t wType) override { m_clSaisie.vSetklType(wType); }
    void vValeurInterneVersAffichage() override { m_clSaisie.vValeurInterneVersAffichage(); }
    void vInitParametreMasque() override { m_clSaisie.vInitParametreMasque(); }
    void vRecupValeurAfficheSiTexteSansMasque() override { m_clSaisie.vRecupValeurAfficheSiTexteSansMasque(); }
    void vSetTailleMaxSaisieDefaut() override { m_clSaisie.vSetTailleMaxSaisieDefaut(); }
    bool vbEuro() override { return m_clSaisie.vbEuro(); }
    CGestionEuro* vpclGetEuro() override { return m_clSaisie.vpclGetEuro(); }
    IInfoLangue* vpiGetInfoLangue() override { return m_clSaisie.vpiGetInfoLangue(); }
    CLienNQ* vpclGetLienNQ() override { return m_clSaisie.vpclGetLienNQ(); }
    INQContextExtended* vpclGetNQContext() override { return m_clSaisie.vpclGetNQContext(); }
    uint32_t vnGetCodePagePourMasque() override { return m_clSaisie.vnGetCodePagePourMasque(); }

private:
    CSaisie& m_clSaisie;
};

}  // namespace

// ---------------------------------------------------------------------------
// Building the mask

bool CSaisie::sbEstUnMasqueHexaDecimal(const wchar_t* pszTexte) {
    // The mark may stand anywhere in the text and its case counts: "0xFF" is found, "0xff" is not.
    // A null text is no hexadecimal mask.
    return pszTexte != nullptr && std::wcsstr(pszTexte, L"0xFF") != nullptr;
}

// On success the caller gets a borrowed pointer and must add its own reference to keep it, as
// sbChangeMasqueSaisie does. The output is cleared first, so each failing return leaves it null.
// ppclMasque may be null when only the answer matters.
bool CSaisie::bGetMosaMasqueFromAny(const CAny& clValeur, CMosaMasqueDeSaisie** ppclMasque) {
    if (ppclMasque != nullptr) *ppclMasque = nullptr;
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA || clValeur.bIsNull()) return false;
    IGlobalFactory* piFactory = CInformationDLL::ms_piGlobalFactory;
    if (piFactory == nullptr) return false;
    auto* piType =
        static_cast<ITypeDescription*>(piFactory->piGetTypeParReference(CMosaMasqueDeSaisie::TYPE_CLASSE, nullptr));
    if (piType == nullptr) return false;
    IObjetBase* piObjet = nullptr;
    // The buffer receives an interface pointer, which stays null if nothing is filled in. The next
    // steps go from it to the component interface and then to the C++ object of the type looked up
    // above, and a null at either step means the value is not a usable mask object.
    clValeur.nFillBuffer(&piObjet);
    IObjetComposante* pi = piObjet != nullptr ? piObjet->vpiGetIObjetComposante() : nullptr;
    if (pi == nullptr) return false;
    // The value keeps the object alive: the reference taken here goes back.
    auto* pclMasque = static_cast<CMosaMasqueDeSaisie*>(pi->vpGetSafeObjetC(piType));
    pi->vRelease();
    if (pclMasque == nullptr) return false;
    if (ppclMasque != nullptr) *ppclMasque = pclMasque;
    return true;
}

// Ownership depends on the kind of mask. A language object is counted and may still be held by the
// application, so it only gives back the reference taken when it was installed. The other masks
// belong to the control alone and are deleted.
void CSaisie::sLibereMasque(CMasque* pclMasque) {
    if (pclMasque == nullptr) return;
    if (CMosaMasqueDeSaisie* pclObjet = pclMasque->vpclCastToCMosaMasqueDeSaisie()) {
        pclObjet->vRelease();
        return;
    }
    delete pclMasque;
}

CChamp* CSaisie::_pclGetCallerPourMosaMasque() {
    // The editor of a table column runs for its column once table columns
    // are carried by the module; until then the control itself.
    if (CChamp* pclCombo = pclGetComboParent()) return pclCombo;
    return this;
}

// Rebuilds the mask, then applies the display mask on top. Only a regular expression that cannot
// be built makes the result false; the relative duration path leaves it true.
bool CSaisie::bChangeMasqueSaisie(CAny& clValeur, CXError* pclErreur, const wchar_t* pszFormat, int nMode) {
    CPourChangeMasqueSaisie clOwner(*this);
    bool bOk = true;
    if (m_eTypeSaisie == TYPESAISIE_DATE && std::wcscmp(m_sMasqueAffichage.pszGet(), MASQUE_AFF_DUREE_RELATIVE) == 0) {
        svCreeMasqueDureeRelative(&clOwner, clValeur, pszFormat);
    } else {
        bOk = sbChangeMasqueSaisie(&clOwner, clValeur, pclErreur, pszFormat, nMode, dwGetCodePage());
    }
    // A new mask knows nothing of the display mask, so it is handed over again after each rebuild.
    // Text controls are left out. The input mask text is read from m_clValeurMasque and not from
    // clValeur, so the generator has to be stored before this point.
    if (m_sMasqueAffichage.nTaille() > 0 && m_eTypeSaisie != TYPESAISIE_TEXTE && m_pclMasque != nullptr) {
        CTString sMasque;
        TexteDeValeurMasque(m_clValeurMasque, dwGetCodePage(), &sMasque);
        m_pclMasque->vSetMasquePourSaisieEtAff(sMasque.pszGet(), m_sMasqueAffichage.pszGet());
    }
    return bOk;
}

bool CSaisie::sbChangeMasqueSaisie(IPourChangeMasque* piOwner, CAny& clValeurDonnee, CXError* pclErreur,
                                   const wchar_t* pszFormat, int nMode, unsigned nCodePage) {
    // The work is done on a copy, so resolving a language object below does not alter the caller's
    // value.
    CAny clValeur(clValeurDonnee);
    // A language object stands for its value.
    if (clValeur.nGetTypeCode() == ANYTYPE_KLOBJET_ANY && !clValeur.bIsNull()) {
        // The cast is tried on a second copy: if it fails, clValeur still holds the object and the
        // mask object test further down can examine it.
        CAny clObjet(clValeur);
        if (clObjet.__nCastTo(ANYTYPE_KLPSTRW, nullptr, 0) == 0) clValeur = clObjet;
    }
    CTString sTexte;
    CAny clGenerateur;
    const ETYPESAISIE eType = piOwner->veGetTypeSaisie();

    // The input type decides how the mask value is read: date, time and duration first, then
    // numeric, and whatever remains is text.
    if (sbDateOuHeureOuDuree(eType)) {
        TexteDeValeurMasque(clValeur, 0, &sTexte);
        CTString sFormat(pszFormat);
        if (CMasque* pclAncien = piOwner->vpclGetMasque()) {
            // The old mask's format must be copied out before the mask is freed. It takes
            // precedence over pszFormat: with a format argument "A" and an old date mask storing
            // "B", the new mask is built with "B".
            bFormatMemoriseDe(pclAncien, &sFormat);
            piOwner->vFreeMasque();
        }
        // An empty format is passed as null, so the mask constructors see one single form of "no
        // format".
        const wchar_t* pszFormatNouveau = sFormat.nTaille() > 0 ? sFormat.pszGet() : nullptr;
        CMasque* pclMasque;
        if (eType == TYPESAISIE_HEURE) pclMasque = CMasque::pclGetNewMasqueHeure(sTexte.pszGet(), pszFormatNouveau);
        else if (eType == TYPESAISIE_DATE) pclMasque = CMasque::pclGetNewMasqueDate(sTexte.pszGet(), pszFormatNouveau);
        else pclMasque = CMasque::pclGetNewMasqueDuree(sTexte.pszGet(), pszFormatNouveau);
        piOwner->vSetMasque(pclMasque);
        // The settings are applied to the mask the owner returns, so this call has to follow
        // vSetMasque.
        piOwner->vInitParametreMasque();
        texte_valeur::SetTexte(&clGenerateur, sTexte.pszGet());
        piOwner->vSetMasqueGenerator(clGenerateur);
        // The displayed text is not refreshed on this path. xSet_PropMasqueSaisie puts the value
        // back afterwards when the control is live.
        return true;
    }

    if (eType == TYPESAISIE_NUMERIQUE) {
        TexteDeValeurMasque(clValeur, nCodePage, &sTexte);
        texte_valeur::SetTexte(&clGenerateur, sTexte.pszGet());
        // The hexadecimal test comes first because both kinds share the numeric input type. A
        // hexadecimal mask skips vInitParametreMasque, whose work in sInitParametreMasque stops at
        // such a mask anyway.
        if (sbEstUnMasqueHexaDecimal(sTexte.pszGet())) {
            piOwner->vSetMasque(CMasque::pclGetNewMasqueHexadecimal(sTexte.pszGet(), pszFormat));
            piOwner->vSetMasqueGenerator(clGenerateur);
            piOwner->vValeurInterneVersAffichage();
            return true;
        }
        CMasqueNumerique* pclNumerique = CMasque::pclGetNewMasqueNumerique(sTexte.pszGet(), pszTexteErreurMasqueSaisie);
        piOwner->vSetMasque(pclNumerique);
        piOwner->vInitParametreMasque();
        piOwner->vSetMasqueGenerator(clGenerateur);
        // The value type follows the mask, but for currency and, without
        // mode bit 2, decimal values.
        const uint16_t wType = piOwner->veGetklType();
        // With nMode 0 or 1 a decimal control keeps its type, and with nMode 2 it takes the
        // mask's. Currency is kept in each mode, which is what lets a control set up by
        // TYPESAISIE_MONETAIRE stay currency after its default mask is installed.
        if (wType != ANYTYPE_KLCY && (wType != ANYTYPE_KLDECIMAL || (nMode & 2) != 0))
            piOwner->vSetklType(pclNumerique->wGetTypeFromMasque());
        return true;
    }

    // Text.
    bool bOk = true;
    CMosaMasqueDeSaisie* pclMosa = nullptr;
    // The object test precedes the number and text tests, since a mask object is installed as it
    // is and not converted. The generator is then an empty text.
    if (bGetMosaMasqueFromAny(clValeur, &pclMosa)) {
        // The control holds a reference of its own, taken before the old
        // mask goes: it may be this same object.
        pclMosa->vAddRef();
        piOwner->vFreeMasque();
        piOwner->vSetMasque(pclMosa);
        texte_valeur::SetTexte(&clGenerateur, L"");
        piOwner->vSetMasqueGenerator(clGenerateur);
        piOwner->vValeurInterneVersAffichage();
        return true;
    }
    // Integer values are recognised by their type code lying in one range, from ANYTYPE_KLUI1 to
    // ANYTYPE_KLI8_ALIAS. They name a predefined text mask by number; a value of another type is
    // read as mask text.
    const uint8_t nTypeValeur = clValeur.nGetTypeCode();
    if (nTypeValeur < ANYTYPE_KLUI1 || nTypeValeur > ANYTYPE_KLI8_ALIAS) {
        TexteDeValeurMasque(clValeur, nCodePage, &sTexte);
        piOwner->vFreeMasque();
        // An empty text installs the eMT_AUCUN mask, so the control still has a mask object, and
        // returns without refreshing the display.
        if (sTexte.nTaille() == 0) {
            piOwner->vSetMasque(CMasque::pclGetNewMasqueTexte(eMT_AUCUN));
            texte_valeur::SetTexte(&clGenerateur, L"");
            piOwner->vSetMasqueGenerator(clGenerateur);
            return true;
        }
        // The prefix must open the text, in lower case. For "regexp:[0-9]+" the 7 prefix
        // characters are skipped and "[0-9]+" goes to the pattern mask.
        if (std::wcsncmp(sTexte.pszGet(), PREFIXE_MASQUE_REGEXP, LONGUEUR_PREFIXE_REGEXP) == 0) {
            CMasque* pclMotif =
                CMasque::pclGetNewMasqueUserRegExp(sTexte.pszGet() + LONGUEUR_PREFIXE_REGEXP, pclErreur);
            // A pattern that cannot be built falls back to eMT_AUCUN and empties the text, so the
            // stored generator matches the mask really installed. The false result makes
            // xSet_PropMasqueSaisie throw, with the control already in this fallback state.
            if (pclMotif == nullptr) {
                bOk = false;
                pclMotif = CMasque::pclGetNewMasqueTexte(eMT_AUCUN);
                sTexte.Vide();
            }
            piOwner->vSetMasque(pclMotif);
        } else {
            piOwner->vSetMasque(CMasque::pclGetNewMasqueTexte(sTexte.pszGet()));
        }
        texte_valeur::SetTexte(&clGenerateur, sTexte.pszGet());
    } else {
        const int nKind = nGetINTFromCAnyValDefaut(clValeur, 0);
        if (nKind != 0) {
            // This has to run while the former mask is still installed, hence before vSetMasque.
            piOwner->vRecupValeurAfficheSiTexteSansMasque();
            piOwner->vSetMasque(CMasque::pclGetNewMasqueTexte(static_cast<EMASQUETEXTE>(nKind)));
            // File name, simple e-mail and path masks bring a default maximum size. Mode bit 1
            // suppresses it: _InitMasqueSurCreation passes 1 and applies m_nTailleMax itself.
            if ((nMode & 1) == 0 && (nKind == eMT_NOM_FICHIER || nKind == eMT_EMAIL_SIMPLE || nKind == eMT_CHEMIN))
                piOwner->vSetTailleMaxSaisieDefaut();
        } else {
            piOwner->vSetMasque(CMasque::pclGetNewMasqueTexte(eMT_AUCUN));
        }
        // The number is stored as a number, not as text, so rebuilding the mask from the generator
        // comes back through this branch.
        SetCAnyEntier(&clGenerateur, nKind);
    }
    // The generator and the mask are both in place before the display is refreshed, because the
    // value is formatted through the new mask.
    piOwner->vSetMasqueGenerator(clGenerateur);
    piOwner->vValeurInterneVersAffichage();
    return bOk;
}

// Counterpart of the date branch of sbChangeMasqueSaisie, with the same carrying over of the old
// stored format before the old mask is freed.
void CSaisie::svCreeMasqueDureeRelative(IPourChangeMasque* piOwner, CAny& clValeur, const wchar_t* pszFormat) {
    CTString sTexte;
    TexteDeValeurMasque(clValeur, 0, &sTexte);
    CTString sFormat(pszFormat);
    if (CMasque* pclAncien = piOwner->vpclGetMasque()) {
        bFormatMemoriseDe(pclAncien, &sFormat);
        piOwner->vFreeMasque();
    }
    CMasqueDateHeureRelatif* pclMasque =
        CMasque::pclGetNewMasqueDateHeureRelatif(sTexte.pszGet(), sFormat.nTaille() > 0 ? sFormat.pszGet() : nullptr);
    piOwner->vSetMasque(pclMasque);
    // The language goes straight to the mask here, with flags 0, instead of through
    // vInitParametreMasque, which would pass at least 4. Without a language object the mask keeps
    // its initial settings.
    if (IInfoLangue* piLangue = piOwner->vpiGetInfoLangue())
        pclMasque->vSetInfoLangueMasque(piLangue, 0, piOwner->vnGetCodePagePourMasque());
    // The value is stored as received, not as the text read from it.
    piOwner->vSetMasqueGenerator(clValeur);
}

// ---------------------------------------------------------------------------
// Settings of the mask

void CSaisie::sInitParametreMasque(IPourChangeMasque* piOwner) {
    // Applies the owner's settings to the mask currently installed, so it must run again whenever
    // a mask is replaced.
    CMasque* pclMasque = piOwner->vpclGetMasque();
    CGestionEuro* pclEuro = piOwner->vpclGetEuro();
    const unsigned nCodePage = piOwner->vnGetCodePagePourMasque();
    if (pclMasque == nullptr) {
        // The currency manager is told that there is no numeric mask, so that it does not go on
        // working with an earlier one.
        if (pclEuro != nullptr) pclEuro->UpdateDeviseMasque(nullptr, nCodePage);
        return;
    }
    if (pclMasque->eGetTypeMaskTexte() == CMasqueHexadecimal::TYPE_MASQUE_HEXA) return;
    CMasqueNumerique* pclNumerique = pclMasque->vpclCastToMasqueNumerique();
    const bool bEuro = piOwner->vbEuro();
    if (piOwner->veGetTypeSaisie() == TYPESAISIE_NUMERIQUE && !bEuro && pclNumerique != nullptr) {
        pclNumerique->SetNomDeviseEffectif(L"$");
        // A system mask takes the digits of the linked integer item.
        CLienNQ* pclLien = piOwner->vpclGetLienNQ();
        INQContextExtended* piContexte = piOwner->vpclGetNQContext();
        // The digit count is adjusted only for a linked file, a system mask and an available
        // context; a mask text chosen by the application keeps its own digits.
        if (pclLien != nullptr && pclLien->stGetPrimaire().m_sFichier.nTaille() > 0 &&
            pclNumerique->bEstMasqueSysteme() && piContexte != nullptr) {
            const CMoteurNQ clMoteur(piContexte);
            const CDescriptionFichierNQ clFichier = clMoteur.DescriptionFichier(pclLien->stGetPrimaire().m_sFichier.pszGet());
            const int nRubrique = clFichier.nRubrique(pclLien->stGetPrimaire().m_sRubrique.pszGet());
            // An item that is not found gives a negative index and so 0 digits, which changes
            // nothing. A 16-bit integer item gives 5.
            const int nChiffres = nRubrique >= 0 ? nGetNbChiffreMaxPourType(clFichier.nTypeRubrique(nRubrique)) : 0;
            if (nChiffres > 0) pclNumerique->SetNbChiffreMasqueSysteme(nChiffres);
        }
    }
    // Bit 4 is constant, bit 1 marks a euro control and bit 2 a currency control: a plain control
    // gives 4, a currency one 6, and one that is both gives 7. SetInfoLangue_OBJ computes the same
    // flags and must stay in step.
    const int nFlags = 4 | (bEuro ? 1 : 0) | (piOwner->vbEstMonetaire() ? 2 : 0);
    pclMasque->vSetInfoLangueMasque(piOwner->vpiGetInfoLangue(), nFlags, nCodePage);
    // pclNumerique is null for a mask that is not numeric, which the manager receives just as in
    // the case without a mask.
    if (pclEuro != nullptr) pclEuro->UpdateDeviseMasque(pclNumerique, nCodePage);
}

void CSaisie::_InitParametreMasque() {
    CPourChangeMasqueSaisie clOwner(*this);
    sInitParametreMasque(&clOwner);
}

void CSaisie::vInitAltCreation() {
    // In edit mode the settings are not applied; _InitMasqueSurCreation makes the same test.
    if (!bModeEdition()) vInitParametreMasque();
}

void CSaisie::SetInfoLangue_OBJ(IInfoLangue* piInfoLangue) {
    if (m_pclMasque != nullptr) {
        const int nFlags = 4 | (vbEuro() ? 1 : 0) | (vbEstMonetaire() ? 2 : 0);
        // 65001 is the UTF-8 code page, used unless the control is in ANSI compatibility.
        m_pclMasque->vSetInfoLangueMasque(piInfoLangue, nFlags, bCompatAnsi() ? dwGetCodePage() : 65001u);
    }
    // The new language can change how the value is written, so a live control redraws its text
    // from the internal value.
    if (bVivant()) ValeurInterneVersAffichage(2);
}

void CSaisie::InitApresPCodeInit() {
    // The currency is brought up to date and the value shown again before the base class finishes
    // its own step. Without a currency manager only the base step remains.
    if (CGestionEuro* pclEuro = vpclGetEuro()) {
        pclEuro->UpdateDeviseMasque(m_pclMasque != nullptr ? m_pclMasque->vpclCastToMasqueNumerique() : nullptr,
                                    vnGetCodePagePourMasque());
        ValeurInterneVersAffichage(2);
    }
    CChamp::InitApresPCodeInit();
}

int CSaisie::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // The base class creates the control first; its result is returned unchanged whatever the mask
    // setup does.
    const int n = CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
    _InitMasqueSurCreation();
    return n;
}

void CSaisie::_InitMasqueSurCreation() {
    if (!bModeEdition()) vInitParametreMasque();
    if (m_pclMasque == nullptr) {
        // A copy is passed because the change writes a new generator, and m_clValeurMasque is
        // where the value comes from. No error object is given and the result is ignored: a bad
        // pattern at creation simply leaves the control with the eMT_AUCUN mask.
        CAny clValeur(m_clValeurMasque);
        bChangeMasqueSaisie(clValeur, nullptr, nullptr, 1);
    }
    CAny clTaille;
    SetCAnyEntier(&clTaille, m_nTailleMax);
    // The maximum size is applied again through its property setter once a mask is sure to exist.
    xSet_PropTaille(clTaille, nullptr);
    if (vbEstChampColTable(nullptr)) {
        m_clBorneMin = CAny();
        m_clBorneMin.__SetType(ANYTYPE_KLDSTRW);
        m_clBorneMax = m_clBorneMin;
    }
}

// ---------------------------------------------------------------------------
// Questions about the mask

bool CSaisie::bMasqueEstNumerique(CMasqueNumerique** ppclMasque) {
    // The answer and the pointer are separate: true means a numeric input type with a mask that is
    // not hexadecimal, while the pointer is whatever the cast gives. A caller must test the
    // pointer before using it.
    if (ppclMasque != nullptr) *ppclMasque = nullptr;
    if (m_eTypeSaisie != TYPESAISIE_NUMERIQUE || m_pclMasque == nullptr ||
        m_pclMasque->eGetTypeMaskTexte() == CMasqueHexadecimal::TYPE_MASQUE_HEXA)
        return false;
    if (ppclMasque != nullptr) *ppclMasque = m_pclMasque->vpclCastToMasqueNumerique();
    return true;
}

void CSaisie::GetValeurMasqueEffectif(CAny* pclValeur) {
    CTString sMasque;
    // The mask's own answer comes first; the stored generator serves when there is no mask or the
    // mask gives none.
    if (m_pclMasque != nullptr && m_pclMasque->bvGetValeurMasqueEffectif(&sMasque)) {
        texte_valeur::SetTexte(pclValeur, sMasque.pszGet());
        return;
    }
    *pclValeur = m_clValeurMasque;
}

// The result is a text and not null, "" when there is no suitable mask. It comes from the mask, so
// copy it before the mask is changed or freed.
const wchar_t* CSaisie::pszGetFormatMemorise() {
    if (m_pclMasque == nullptr) return L"";
    if (m_eTypeSaisie == TYPESAISIE_DUREE) {
        auto* pclDuree = dynamic_cast<CMasqueDuree*>(m_pclMasque);
        // A duration answers with its display form here, whereas bFormatMemoriseDe carries over
        // its stored format. The two must not be exchanged.
        return pclDuree != nullptr ? pclDuree->pszGetMasqueAffichageEffectif() : L"";
    }
    if (_bDateOuHeure()) {
        CMasqueDateHeure* pclDate = m_pclMasque->pclCastToMasqueDate();
        return pclDate != nullptr ? pclDate->pszGetFormatStockage() : L"";
    }
    return L"";
}

void CSaisie::_SetFormatMemorise(const wchar_t* pszFormat) {
    if (m_pclMasque == nullptr) return;
    if (m_eTypeSaisie == TYPESAISIE_DUREE) {
        // Writes the same display form that pszGetFormatMemorise reads for a duration. A duration
        // control whose mask is of another class is left unchanged.
        if (auto* pclDuree = dynamic_cast<CMasqueDuree*>(m_pclMasque)) pclDuree->SetMasqueAffichageEffectif(pszFormat);
    } else if (CMasqueDateHeure* pclDate = m_pclMasque->pclCastToMasqueDate()) {
        pclDate->SetFormatStockage(pszFormat);
    }
}

// ---------------------------------------------------------------------------
// Input types

void CSaisie::SetTypeSaisie(ETYPESAISIE eType) {
    // Asking for the current type does nothing, so the value and the mask survive; a real change
    // resets both.
    if (eType < TYPESAISIE_TEXTE || eType > TYPESAISIE_DUREE || eType == eGetTypeSaisie()) return;
    SetTypeSaisieEtMajMAsque(eType);
}

// An edit made by the language while the program runs takes the input type
// its creation code names (SetTypeSaisie keeps the current one for a type
// out of range).
void CSaisie::vSetInfoSupplCreationExec(const STInfoSupplCreationExec& stInfo) {
    // -1 means that the creation code names no type.
    if (stInfo.nTypeSaisie != -1) SetTypeSaisie(static_cast<ETYPESAISIE>(stInfo.nTypeSaisie));
}

void CSaisie::SetTypeSaisieEtMajMAsque(ETYPESAISIE eType) {
    CAny clMasque;
    // The old value belongs to the old type and is dropped. Each case below puts in the new type's
    // starting value: zero for numbers, an empty text for the others.
    m_clValeur = CAny();
    switch (eType) {
        case TYPESAISIE_NUMERIQUE:
            m_eTypeSaisie = TYPESAISIE_NUMERIQUE;
            m_wTypeKL = ANYTYPE_KLI4;
            SetCAnyEntier(&m_clValeur, 0);
            texte_valeur::SetTexte(&clMasque, MASQUE_DEFAUT_NUMERIQUE);
            break;
        case TYPESAISIE_MONETAIRE:
            // Currency is not an input type of its own once stored: it is numeric with the value
            // type ANYTYPE_KLCY, and that value type is what marks it.
            m_eTypeSaisie = TYPESAISIE_NUMERIQUE;
            m_wTypeKL = ANYTYPE_KLCY;
            SetCAnyEntier(&m_clValeur, 0);
            // If zero cannot be cast to currency, the integer zero is put back, so the value is
            // not left in an uncertain state.
            if (m_clValeur.__nCastTo(ANYTYPE_KLCY, nullptr, 0) != 0) SetCAnyEntier(&m_clValeur, 0);
            texte_valeur::SetTexte(&clMasque, MASQUE_DEFAUT_MONETAIRE);
            break;
        default:
            m_eTypeSaisie = eType;
            m_wTypeKL = ANYTYPE_KLPSTRW;
            texte_valeur::SetTexte(&m_clValeur, L"");
            texte_valeur::SetTexte(&clMasque, eType == TYPESAISIE_DATE    ? MASQUE_DEFAUT_DATE
                                      : eType == TYPESAISIE_HEURE ? MASQUE_DEFAUT_HEURE
                                      : eType == TYPESAISIE_DUREE ? MASQUE_DEFAUT_DUREE
                                                                  : L"");
            break;
    }
    // Each type but text turns automatic clearing on.
    m_bEffacementAuto = eType == TYPESAISIE_TEXTE ? 0 : 1;
    if (eType != TYPESAISIE_MONETAIRE) SetEuro(0);
    // The old mask goes before the new one is built, so sbChangeMasqueSaisie finds no memorised
    // format to carry over. Otherwise, going from date to time, the date's format would be given
    // to the time mask.
    vFreeMasque();
    // The input type must already be set, since it decides how this default mask is read.
    xSet_PropMasqueSaisie(clMasque, nullptr);
}

// ---------------------------------------------------------------------------
// Properties

void CSaisie::xSet_PropTypeSaisie(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // Noted before the change, to tell at the end whether the control has become or ceased to be a
    // date or time control.
    const bool bBoutonAvant = _bDateOuHeure();
    if (n == TYPE_SAISIE_DECIMAL) {
        SetTypeSaisie(TYPESAISIE_NUMERIQUE);
        // The decimal type is set last because SetTypeSaisie, on a real change, writes
        // ANYTYPE_KLI4 and then lets the mask choose the type. On a control that is already
        // numeric, SetTypeSaisie returns at once and this line alone makes the difference.
        m_wTypeKL = ANYTYPE_KLDECIMAL;
    } else {
        // Needed because going from 7 to plain numeric is no change of input type for
        // SetTypeSaisie, which would otherwise leave the decimal type in place.
        if (m_wTypeKL == ANYTYPE_KLDECIMAL) m_wTypeKL = ANYTYPE_KLR8;
        if (n < TYPESAISIE_TEXTE || n > TYPESAISIE_DUREE) {
            // The warning carries the rejected number, and the input type stays as it was.
            LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WRN_TYPE_SAISIE_INVALIDE, n);
            return;
        }
        SetTypeSaisie(static_cast<ETYPESAISIE>(n));
    }
    // The calendar button comes and goes with the date and time types.
    if (m_bBoutonCalendrier && bBoutonAvant != _bDateOuHeure() && bVivant()) MAJZoneNC();
}

void CSaisie::xSet_PropMasqueSaisie(const CAny& clValeur, const STProp*) {
    CAny clAvant;
    // The value is read while the old mask is in place and set again once the new one is there, so
    // that it is formatted by the new mask.
    GetValeur(&clAvant);
    CAny clMasque(clValeur);
    _CXErrorModule<1> clErreur;
    // The throw skips putting the value back.
    if (!bChangeMasqueSaisie(clMasque, &clErreur, nullptr, 0)) throw clErreur;
    // Outside a live control, or while a repeater zone is being drawn, the value is not set again.
    if (bVivant() && !bInDessinZR()) _SetValeurInternal(clAvant);
}

void CSaisie::xSet_PropMasqueAffichage(const CAny& clValeur, const STProp* pstProp) {
    CTString sAffichage;
    TexteDeValeurMasque(clValeur, dwGetCodePage(), &sAffichage);
    // The display mask is stored first because bChangeMasqueSaisie reads it while rebuilding. On a
    // date control, "UseDateRelativeDurationMask" given here therefore leads to
    // svCreeMasqueDureeRelative, and another text given later leads back to an ordinary date mask.
    m_sMasqueAffichage.Set(sAffichage.pszGet());
    // The input mask is unchanged, but it is rebuilt from its generator; the copy protects it
    // while m_clValeurMasque is rewritten.
    CAny clMasque(m_clValeurMasque);
    xSet_PropMasqueSaisie(clMasque, pstProp);
}

void CSaisie::xGet_PropFormatMemorise(CAny* pclResultat, const STProp*) {
    // Reading the property on another kind of control quietly gives "", whereas writing it raises
    // a warning.
    SetCAnyTexte(pclResultat, _bDateOuHeureOuDuree() ? pszGetFormatMemorise() : L"");
}

void CSaisie::xSet_PropFormatMemorise(const CAny& clValeur, const STProp*) {
    if (!_bDateOuHeureOuDuree()) {
        LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WRN_FORMAT_MEMORISE);
        return;
    }
    CTString sFormat;
    TexteDeValeurMasque(clValeur, dwGetCodePage(), &sFormat);
    // Only the mask's format changes: the mask is not rebuilt and the display is not refreshed
    // here.
    _SetFormatMemorise(sFormat.pszGet());
}
