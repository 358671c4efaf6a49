/*
 * Runs the input part of a question dialog and answers its window events. On initialisation,
 * pfCallbackKorvanQuestion has an edit or a switch built from the variable's type and sized, then
 * calls the dialog library and arranges the buttons. On a button, the value entered goes back to
 * the variable before the library's closing procedure is called. The steps share the question
 * context and find the window again by its name, and the input control by a name derived from the
 * description. Whoever calls pclGetFenetre must release the window it returns. The last two
 * functions classify a window by its code and the controls it holds.
 */
#include "gui/fonctions/QuestionKorvan.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/abi/IKLVariable.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "gui/application/DescriptionQuestionExec.h"
#include "gui/application/Exe.h"
#include "gui/application/QuestionExec.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/Interrupteur.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr eID_FEN_TRAITEMENT kTRAITEMENT_INIT = 0;
constexpr eID_FEN_TRAITEMENT kTRAITEMENT_ACTION = 18;
constexpr uint32_t kID_BOUTON = 4;
// Longer masks from the regional settings are cut to this many characters.
constexpr int kTAILLE_MAX_MASQUE = 200;
constexpr int kZORDER_SAISIE = 100;
// Comparison of names ignoring case and accents.
constexpr unsigned kCOMPARE_SANS_CASSE_NI_ACCENT = 1 | 2;

// The kind of mask the regional settings give an edit.
enum EMasqueLangue { MASQUE_VIDE, MASQUE_MONETAIRE, MASQUE_NUMERIQUE_ENTIER, MASQUE_NUMERIQUE, MASQUE_DATE,
                     MASQUE_DATE_HEURE, MASQUE_HEURE };

// The pointer leads into the question itself, so it is usable only while the question exists.
const CDescriptionQuestionExec* _pclDescription(const STContexteKorvanQuestion* pst) {
    return pst && pst->pclQuestion ? &pst->pclQuestion->clGetDescription() : nullptr;
}

IKLVariable* _piVariable(const STContexteKorvanQuestion* pst) {
    return pst && pst->pclQuestion ? pst->pclQuestion->piGetVariable() : nullptr;
}

// The dialog window's interface as the machine knows it by name (not
// counted), or null.
IObjetAPCode* _piFenetreParNom(const STContexteKorvanQuestion* pst) {
    if (!pst || !pst->piVM || pst->sNomFenetre.nTaille() == 0) return nullptr;
    return pst->piVM->piGetObjetParNomComplet(pst->sNomFenetre.pszGet());
}

// The text may lie in either value, so callers keep both alive for as long as they read it. Null
// or a failed conversion gives an empty text.
const wchar_t* _pszTexte(const CAny& cl, CAny* pclTravail) {
    int bOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, pclTravail, &bOk);
    return bOk && psz ? psz : L"";
}

// The text the variable holds now ("" when it cannot be read as text).
std::wstring _sTexteVariable(IKLVariable* piVariable) {
    CAny cl, clTravail;
    CXErrorModule clErreur;
    try {
        // A refusal reported by the return value and an error thrown both end as an empty text.
        if (!piVariable->bLitValeur(&cl, &clErreur)) return std::wstring();
        return _pszTexte(cl, &clTravail);
    } catch (CXError&) {
        return std::wstring();
    }
}

// The input description's bytes read by a control of its type; a record
// that cannot be read leaves the control as it was made.
void _LitDescription(CChamp* pcl, const CDescriptionQuestionExec* pclDescription) {
    // The description may have been recorded for another type of control than the one the variable
    // calls for; an edit's record must not be read by a switch.
    if (!pclDescription || pclDescription->m_nTypeChampSaisie != static_cast<int32_t>(pcl->dwGetId())) return;
    try {
        pcl->xFromBuffer(&pclDescription->m_clDescriptionChampSaisie);
    } catch (CXError&) {
    }
}

void _SetMasque(CSaisie* pcl, const wchar_t* pszMasque) {
    CAny cl;
    SetCAnyTexte(&cl, pszMasque);
    try {
        pcl->xSet_PropMasqueSaisie(cl, nullptr);
    } catch (CXError&) {
    }
}

// The mask of that kind from the regional settings; false when they give
// no mask of the kind.
bool _bMasqueLangue(IInfoLangue* piLangue, EMasqueLangue eMasque, std::wstring* ps) {
    // Each of these tables may be null. A kind whose table is absent answers false and leaves *ps
    // as it was.
    const STInfoLangueSaisie* pstSaisie = piLangue->pstGetInfoSaisie();
    const STInfoLangueDate* pstDate = piLangue->pstGetInfoDate();
    const STInfoLangueHeure* pstHeure = piLangue->pstGetInfoHeure();
    auto texte = [](const wchar_t* psz) { return std::wstring(psz ? psz : L""); };
    switch (eMasque) {
        // An empty mask is still an answer: true makes the caller set it on the control.
        case MASQUE_VIDE: ps->clear(); return true;
        case MASQUE_MONETAIRE:
            if (!pstSaisie) return false;
            *ps = texte(pstSaisie->pszMasqueMonetaire);
            return true;
        case MASQUE_NUMERIQUE:
        case MASQUE_NUMERIQUE_ENTIER:
            if (!pstSaisie) return false;
            *ps = eMasque == MASQUE_NUMERIQUE ? texte(pstSaisie->pszMasqueNumerique)
                                              : std::wstring(sMasqueSansDecimales(pstSaisie->pszMasqueNumerique).pszGet());
            return true;
        case MASQUE_DATE:
            if (!pstDate) return false;
            *ps = texte(pstDate->pszMasqueDate);
            return true;
        case MASQUE_HEURE:
            if (!pstHeure) return false;
            *ps = texte(pstHeure->pszMasqueHeure);
            return true;
        case MASQUE_DATE_HEURE: {
            // The combined mask needs both tables; with only one of them there is no mask at all.
            if (!pstDate || !pstHeure) return false;
            // In a date-time mask "MM" is the month: the time's minutes are "mm".
            std::wstring sHeure = texte(pstHeure->pszMasqueHeure);
            // For example "HH:MM" becomes "HH:mm", and joined to "JJ/MM/AAAA" it gives "JJ/MM/AAAA
            // HH:mm". Only the time part is changed, before the join, so the month keeps its
            // capitals.
            for (size_t n = sHeure.find(L"MM"); n != std::wstring::npos; n = sHeure.find(L"MM", n + 2))
                sHeure.replace(n, 2, L"mm");
            *ps = texte(pstDate->pszMasqueDate) + L" " + sHeure;
            return true;
        }
    }
    return false;
}

// Runs a procedure of the dialog library in the context of the dialog
// window, with text and integer arguments in order; true when it ran.
struct STArgument {
    // Selects which member counts: s when true, n when false.
    bool bTexte;
    CTString s;
    int n;
};

bool _bAppelleProcedure(IVM* piVM, IObjetAPCode* piFenetre, const wchar_t* pszCollection, const wchar_t* pszNom,
                        const std::vector<STArgument>& tabArgument) {
    if (!piVM) return false;
    CXErrorModule clErreur;
    // The procedure found is held by a reference, given back at the end whether or not the call
    // took place.
    IAppelMethode* piProcedure = piVM->piTrouveProcedureCollection(pszCollection, pszNom, &clErreur);
    if (!piProcedure) return false;
    bool bOk = false;
    if (IVM* piVMAppel = piProcedure->piGetVMPourAppel(&clErreur)) {
        piVMAppel->bSetCallingObject(piFenetre, &clErreur);
        // Counts only the arguments really pushed, so that a failure can take back exactly those:
        // if the third push fails, two are removed and the procedure is not called.
        int nEmpiles = 0;
        bool bEmpiles = true;
        for (const STArgument& st : tabArgument) {
            const int b = st.bTexte ? piVMAppel->bEmpileChaine(st.s.pszGet() ? st.s.pszGet() : L"", &clErreur)
                                    : piVMAppel->bEmpileEntier(st.n, &clErreur);
            if (!b) {
                bEmpiles = false;
                break;
            }
            ++nEmpiles;
        }
        if (bEmpiles) {
            piVMAppel->PrepareAppel();
            bOk = piProcedure->bAppelle(nEmpiles, &clErreur) != 0;
        } else if (nEmpiles > 0) {
            piVMAppel->DepileParametres(nEmpiles);
        }
        // The machine obtained for the call is given back on both paths, after a call as after a
        // failed push.
        piVMAppel->LibereVMPourAppel();
    }
    piProcedure->nRelease();
    return bOk;
}

STArgument _Texte(const wchar_t* psz) { return {true, CTString(psz ? psz : L""), 0}; }
STArgument _Entier(int n) { return {false, CTString(), n}; }

// Button names count from 1 while the question's indexes count from 0, so callers add 1. The
// result is null when the name is missing or belongs to another type of control; it carries no
// reference of its own.
CBouton* _pclBouton(CFenPrincipale* pclFen, unsigned nNumero) {
    wchar_t sz[32];
    std::swprintf(sz, 32, L"BTN_%u", nNumero);
    CChamp* pcl = pclFen->pclGetChampFromName(sz);
    if (!pcl || pcl->dwGetId() != kID_BOUTON) return nullptr;
    return dynamic_cast<CBouton*>(pcl);
}

// The window's initialisation: the input box, the library's initialisation
// procedure, the default and cancel buttons, the row of buttons, centring.
void _InitialiseDialogue(STContexteKorvanQuestion* pst) {
    CQuestionExec& clQuestion = *pst->pclQuestion;
    const CDescriptionQuestionExec& clDescription = clQuestion.clGetDescription();
    // The input control is created and sized before the library's procedure runs, so the procedure
    // works on a window that already contains it.
    if (_piVariable(pst)) {
        int bPleineLargeur = 1;
        // The flag starts at 1; building the control may clear it, and the sizing that follows
        // reads the result.
        pclGenereChampSaisie(pst, &bPleineLargeur);
        PreInitTailleChampSaisie(pst, bPleineLargeur);
    }
    IObjetAPCode* piFenetre = _piFenetreParNom(pst);
    if (!piFenetre) return;
    const int nBoutons = clQuestion.nGetNbBouton();
    CTString sLibelles;
    for (int i = 0; i < nBoutons; ++i) {
        // The labels travel as one text with a backspace character between them, none before the
        // first or after the last.
        if (i > 0) sLibelles.Add(L"\b");
        sLibelles.Add(clQuestion.pszGetLibelleBouton(i));
    }
    const int nAnnulation = clQuestion.nGetBoutonAnnulation();
    const int nDefaut = clQuestion.nGetBoutonDefaut();
    // Without a valid cancel index, -1 for instance, the value of the first button is passed
    // instead.
    const int nValeurAnnulation =
        clQuestion.nGetValeurBouton(nAnnulation >= 0 && nAnnulation < nBoutons ? nAnnulation : 0);
    const bool bInit = _bAppelleProcedure(
        pst->piVM, piFenetre, L"KVOBJ_Dialogue", L"KorvanQuestionInit",
        {_Texte(pst->sNomFenetre.pszGet()), _Texte(clQuestion.pszGetTitre()), _Texte(clQuestion.pszGetMessage()),
         _Texte(sLibelles.pszGet()), _Entier(nValeurAnnulation), _Entier(nDefaut + 1),
         _Entier(static_cast<int>(pst->dwIcone)), _Texte(clDescription.m_sImage.pszGet()),
         _Entier(CExe::snGetDelaiBoiteCourante())});
    // The library's procedure may have closed the window.
    CFenPrincipale* pclFen = pclGetFenetre(pst);
    // The window was looked up again by name after the call; null means that the name no longer
    // leads to a window.
    if (!pclFen) return;
    // A window may still be found although it is no longer alive; only the reference is given back
    // then.
    if (!pclFen->bVivant()) {
        pclFen->nRelease();
        return;
    }
    // The button types depend on the library's procedure having run; the alignment and centring
    // below are done in either case.
    if (bInit) {
        if (nAnnulation != -1)
            if (CBouton* pcl = _pclBouton(pclFen, static_cast<unsigned>(nAnnulation + 1))) pcl->SetTypeBouton(3);
        // The default comes after the cancel button, so when one button is both, type 1 is the
        // last one set.
        if (nDefaut != -1)
            if (CBouton* pcl = _pclBouton(pclFen, static_cast<unsigned>(nDefaut + 1))) {
                pcl->SetTypeBouton(1);
                pcl->SetDefPushButton();
            }
    }
    // Every button keeps the row of the first.
    if (CBouton* pclPremier = _pclBouton(pclFen, 1)) {
        // Only the vertical position is shared: each button keeps its own horizontal one, and a
        // number without a button is skipped.
        const int nY = pclPremier->nGetPosYRefAncrage();
        for (int i = 2; i <= nBoutons; ++i)
            if (CBouton* pcl = _pclBouton(pclFen, static_cast<unsigned>(i)))
                pcl->SetPositionRefAncrage(pcl->nGetPosXRefAncrage(), nY, 0);
    }
    // Centred in the screen's work area.
    if (pclFen->_eGetModeOuvertureReel() == 2) {
        tagRECT rc{0, 0, 0, 0};
        pclFen->GetRectEcran(pclFen->pGetFenetre(), &rc, 1);
        // With a work area from 0 to 1920 and a window 400 wide, the left edge falls at 0 + (1920
        // - 400) / 2 = 760. Adding rc.left and rc.top keeps this right when the area does not
        // start at 0.
        const int nX = rc.left + ((rc.right - rc.left) - pclFen->nGetLargeur()) / 2;
        const int nY = rc.top + ((rc.bottom - rc.top) - pclFen->nGetHauteur()) / 2;
        pclFen->SetPosition(nX, nY);
    }
    pclFen->nRelease();
}

// A button of the dialog: "BTN_<n>", or "BTN_ESC" for the cancel button.
void _ActionBouton(STContexteKorvanQuestion* pst, const wchar_t* pszNom) {
    CQuestionExec& clQuestion = *pst->pclQuestion;
    // Skipping four characters is valid because the callback has already checked the "BTN_"
    // prefix.
    const wchar_t* pszNumero = pszNom + 4;
    long nNumero = 0;
    if (STR_nCompareW(pszNom, L"BTN_ESC", kCOMPARE_SANS_CASSE_NI_ACCENT) == 0) {
        // Without a cancel button the index is -1, which gives 0 here and is turned away by the
        // range test below.
        nNumero = clQuestion.nGetBoutonAnnulation() + 1L;
    } else {
        if (!*pszNumero) return;
        // A name such as "BTN_12a" is some other control's and is ignored, as is a bare "BTN_".
        for (const wchar_t* p = pszNumero; *p; ++p)
            if (*p < L'0' || *p > L'9') return;
        nNumero = std::wcstol(pszNumero, nullptr, 10);
    }
    // This also stops numbers too large for a long, which wcstol limits to the largest one.
    if (nNumero < 1 || nNumero > clQuestion.nGetNbBouton()) return;
    // The value must be read first: the closing procedure may take the window and its input
    // control away.
    if (_piVariable(pst)) RecupereValeurSaisie(pst);
    IObjetAPCode* piFenetre = _piFenetreParNom(pst);
    if (!piFenetre) return;
    // The library receives the value attached to the button, not its number; the number only
    // serves to find it, counted from 0.
    _bAppelleProcedure(pst->piVM, piFenetre, L"cdpKVOBJ", L"KorvanQuestionFerme",
                       {_Entier(clQuestion.nGetValeurBouton(static_cast<int>(nNumero - 1)))});
}

}  // namespace

// The 64-bit identifier is written as two halves of eight hexadecimal digits: 0x100000002 gives
// "KVINPUTBOX_INPUT_00000001_00000002". Creation, sizing and reading all use this name to reach
// the same control, so its form must stay the same for the three.
CTString sNomChampSaisieKorvan(const CDescriptionQuestionExec& clDescription) {
    wchar_t sz[64];
    std::swprintf(sz, 64, L"%ls_%08x_%08x", L"KVINPUTBOX_INPUT", static_cast<unsigned>(clDescription.m_nIdentifiant >> 32),
                  static_cast<unsigned>(clDescription.m_nIdentifiant & 0xFFFFFFFFu));
    return CTString(sz);
}

// Removes each comma with what follows it, up to a sign, a closing parenthesis or the semicolon
// between two parts: "999,99;(999,99)" first becomes "999,99;(999)", then "999;(999)". A null mask
// gives an empty one.
CTString sMasqueSansDecimales(const wchar_t* pszMasque) {
    std::wstring s = pszMasque ? pszMasque : L"";
    size_t n = s.rfind(L',');
    // Working from the last comma to the first keeps the positions still to be visited valid after
    // each removal.
    while (n != std::wstring::npos) {
        const size_t nFin = s.find_first_of(L";)-+", n + 1);
        s.erase(n, nFin == std::wstring::npos ? std::wstring::npos : nFin - n);
        // At position 0, n - 1 would wrap round to the largest value and restart the search from
        // the end.
        if (n == 0) break;
        n = s.rfind(L',', n - 1);
    }
    return CTString(s.c_str());
}

// The window comes back with a reference added for the caller, or null when the name leads to no
// window.
CFenPrincipale* pclGetFenetre(STContexteKorvanQuestion* pst) {
    IObjetAPCode* pi = _piFenetreParNom(pst);
    CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(pi);
    CFenPrincipale* pclFen = pcl ? pcl->_vpclGetFenPrincipale() : nullptr;
    if (pclFen) pclFen->vAddRef();
    return pclFen;
}

// The caller receives the switch with its initial reference and must release it; null when its
// resources cannot be initialised.
CInterrupteur* pclCreeInterrupteur(STContexteKorvanQuestion* pst) {
    auto* pcl = new CInterrupteur(1, 2);
    if (pcl->hResInit() < 0) {
        pcl->nRelease();
        return nullptr;
    }
    _LitDescription(pcl, _pclDescription(pst));
    pcl->SetSizeInitialeAPI(100, 100);
    pcl->SetOptionText(0, pst && pst->sLibelleOptionnel.pszGet() ? pst->sLibelleOptionnel.pszGet() : L"");
    return pcl;
}

// Returns a new control that the caller must release, or null when there is no variable, its
// nGetGenre is not 1 or its type has no input. The width flag is only ever cleared here, so the
// caller must set it to 1 beforehand.
CChamp* pclCreeChampFromVariable(STContexteKorvanQuestion* pst, int* pbPleineLargeur, CFenPrincipale* pclFen) {
    IKLVariable* piVariable = _piVariable(pst);
    if (!piVariable || piVariable->nGetGenre() != 1) return nullptr;
    const unsigned nType = piVariable->wGetType() & 0xFF;
    ETYPESAISIE eType = TYPESAISIE_TEXTE;
    EMasqueLangue eMasque = MASQUE_VIDE;
    bool bTypeKL = false;
    bool bGardeLargeur = true;  // fullWidth cleared
    switch (nType) {
        case 1:
            *pbPleineLargeur = 0;
            return pclCreeInterrupteur(pst);
        case 10: eType = TYPESAISIE_MONETAIRE, eMasque = MASQUE_MONETAIRE; break;
        // These types take the numeric mask without its decimals. Like the next group, they also
        // pass their exact type to the edit through SetTypeKL.
        case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 14:
            eType = TYPESAISIE_NUMERIQUE, eMasque = MASQUE_NUMERIQUE_ENTIER, bTypeKL = true;
            break;
        case 11: case 12: case 13: case 15:
            eType = TYPESAISIE_NUMERIQUE, eMasque = MASQUE_NUMERIQUE, bTypeKL = true;
            break;
        case 24: case 128: eType = TYPESAISIE_DATE, eMasque = MASQUE_DATE; break;
        case 26: eType = TYPESAISIE_DATE, eMasque = MASQUE_DATE_HEURE; break;
        case 25: case 129: eType = TYPESAISIE_HEURE, eMasque = MASQUE_HEURE; break;
        default:
            // Types 24, 25 and 26 were taken by the cases above, so the range leaves 16 to 23 and
            // 27 to 31 as text. These and the four types beside it may keep the full width.
            if ((nType >= 16 && nType <= 31) || nType == 73 || nType == 81 || nType == 110 || nType == 134) {
                eType = TYPESAISIE_TEXTE, eMasque = MASQUE_VIDE, bGardeLargeur = false;
                break;
            }
            return nullptr;
    }
    auto* pcl = new CSaisie;
    pcl->SetFenetrePrincipale(pclFen);
    if (pcl->hResInit() < 0) {
        pcl->nRelease();
        return nullptr;
    }
    const CDescriptionQuestionExec* pclDescription = _pclDescription(pst);
    _LitDescription(pcl, pclDescription);
    // Set after the description has been read, so the variable's type has the last word on the
    // kind of input.
    pcl->SetTypeSaisieEtMajMAsque(eType);
    if (bTypeKL) pcl->SetTypeKL(static_cast<uint16_t>(nType));
    // A text holding a line break is edited on several lines.
    const bool bMultiligne =
        eType == TYPESAISIE_TEXTE && _sTexteVariable(piVariable).find(L"\r\n") != std::wstring::npos;
    CAny clMultiligne;
    // False is written too, so the text's content decides this and not what the description may
    // have set.
    SetCAnyBooleen(&clMultiligne, bMultiligne);
    pcl->xSet_PropMultiligne(clMultiligne, nullptr);
    pcl->SetVideSiNull(false);
    // A text keeps the full width unless it has a maximum length.
    if (bGardeLargeur || pcl->nGetTailleMaxSaisieStockee() > 0) *pbPleineLargeur = 0;

    // 1. The application's own mask.
    if (const CAny* pclMasque = pst->pclMasqueSaisie;
        pclMasque && pclMasque->nGetTypeCode() != ANYTYPE_VIDE && !pclMasque->bIsNullBD()) {
        const unsigned nTypeMasque = pclMasque->nGetTypeCode();
        const bool bTexte = (nTypeMasque >= 16 && nTypeMasque <= 23) || nTypeMasque == 81 || nTypeMasque == 110 ||
                            nTypeMasque == 134;
        const bool bEntier = (nTypeMasque >= 2 && nTypeMasque <= 9) || nTypeMasque == 14;
        // An empty text or the integer 0 counts as no mask and falls through to the regional
        // settings.
        if ((bTexte && !bCanyEstChaineVide(*pclMasque)) || (bEntier && nGetI8FromCAny(*pclMasque) != 0)) {
            // A mask that the edit refuses does not bring in the regional one: the control is
            // returned all the same.
            try {
                pcl->xSet_PropMasqueSaisie(*pclMasque, nullptr);
            } catch (CXError&) {
            }
            // A mask given as text ends the full width, while one given as a number leaves the
            // flag as it stands.
            if (bTexte) *pbPleineLargeur = 0;
            return pcl;
        }
    }
    // 2. The regional settings' mask.
    IInfoLangue* piLangue = pst->piVM ? pst->piVM->piGetInfoLangue(0, 0) : nullptr;
    // Without regional settings the control is still usable and goes back with neither alphabet
    // nor mask set here.
    if (!piLangue) return pcl;
    if (const STInfoLangueSaisie* pstSaisie = piLangue->pstGetInfoSaisie()) {
        CAny cl;
        SetCAnyEntier(&cl, pstSaisie->nAlphabet);
        try {
            pcl->xSet_PropPoliceAlphabet(cl, nullptr);
        } catch (CXError&) {
        }
    }
    std::wstring sMasque;
    if (_bMasqueLangue(piLangue, eMasque, &sMasque)) {
        if (sMasque.size() > static_cast<size_t>(kTAILLE_MAX_MASQUE)) sMasque.resize(kTAILLE_MAX_MASQUE);
        _SetMasque(pcl, sMasque.c_str());
        // Only the mask joining date and time also sets a stored format, after the mask itself.
        if (eMasque == MASQUE_DATE_HEURE) pcl->_SetFormatMemorise(L"AAAAMMJJHHmmSS");
    }
    return pcl;
}

// The returned pointer carries no reference of its own: the window keeps the control, so callers
// must not release it. Null means no window or no input for this variable.
CChamp* pclGenereChampSaisie(STContexteKorvanQuestion* pst, int* pbPleineLargeur) {
    CFenPrincipale* pclFen = pclGetFenetre(pst);
    if (!pclFen) return nullptr;
    CChamp* pcl = pclCreeChampFromVariable(pst, pbPleineLargeur, pclFen);
    if (pcl) {
        // A control exists only if the context had a question, so the description cannot be null
        // here. The name is set before the control enters the window, where it will be looked up
        // by that name.
        pcl->SetName(sNomChampSaisieKorvan(*_pclDescription(pst)).pszGet());
        CAny clValeur;
        CXErrorModule clErreur;
        try {
            // When the variable cannot be read, the control simply starts without an initial
            // value.
            if (_piVariable(pst)->bLitValeur(&clValeur, &clErreur)) pcl->xSet_PropValeurInitiale(clValeur, nullptr);
        } catch (CXError&) {
        }
        pcl->vbCreeALEcranGenerique(CInfoCreationFen(pclFen->pGetSystemeConteneur()), 1, nullptr, nullptr);
        pclFen->vAddChampEx(pcl, 0);
        pclFen->AddChampToTableRechAnyChild(pcl);
        pcl->SetZOrder(kZORDER_SAISIE);
        // The window holds the control from here.
        pcl->nRelease();
    }
    pclFen->nRelease();
    return pcl;
}

// Gives a size for a number of characters from their average width, measured on the ten digits or
// on the 52 letters. The height is that of the sample line.
void GetTailleZoneSaisie(CSaisie* pcl, int nCaracteres, bool bChiffres, tagSIZE* pstTaille) {
    tagSIZE st{0, 0};
    int nLargeurCaractere = 0;
    if (bChiffres) {
        pcl->bGetTailleTexte(L"0123456789", &st, 0);
        nLargeurCaractere = st.cx / 10;
    } else {
        pcl->bGetTailleTexte(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &st, 0);
        // Dividing by 26, adding 1 and halving averages 52 letters with rounding: a sample 546
        // wide gives (21 + 1) / 2 = 11.
        nLargeurCaractere = (st.cx / 26 + 1) / 2;
    }
    // Fifty characters 10 wide thus ask for 502, the last 2 being a fixed addition.
    pstTaille->cx = nCaracteres * nLargeurCaractere + 2;
    pstTaille->cy = st.cy;
}

void CalculeTailleZoneSaisie(CSaisie* pcl, tagSIZE* pstTaille) {
    const ETYPESAISIE eType = pcl->eGetTypeSaisie();
    tagSIZE stTexte{0, 0};
    int nCaracteres = 0;
    CAny clTravail;
    // Inputs other than text are sized by the length of their mask; an empty mask counts 0
    // characters, which leaves a width of 2 here.
    if (eType != TYPESAISIE_TEXTE) {
        nCaracteres = static_cast<int>(std::wcslen(_pszTexte(pcl->clGetValeurMasque(), &clTravail)));
    } else {
        CAny clValeur;
        try {
            pcl->xGet_PropValeur(&clValeur, nullptr);
        } catch (CXError&) {
        }
        const wchar_t* pszTexte = _pszTexte(clValeur, &clTravail);
        if (pcl->bMultiligne()) {
            // The edit is made very large for the measurement, so that its present size does not
            // limit the lines; PreInitTailleChampSaisie gives it its real size afterwards.
            pcl->SetSize(10000, 10000);
            pcl->bGetTailleTexte(pszTexte, &stTexte, 0);
            nCaracteres = 50;
        } else if (pcl->nGetTailleMaxSaisieStockee() > 0) {
            nCaracteres = pcl->nGetTailleMaxSaisieStockee();
        } else if (pcl->bGetMotDePasse()) {
            nCaracteres = 16;
        } else {
            // For a single line, a maximum length comes before the password's 16, and the present
            // text is used last; an empty text counts as 50 characters.
            nCaracteres = *pszTexte ? static_cast<int>(std::wcslen(pszTexte)) : 50;
        }
    }
    GetTailleZoneSaisie(pcl, nCaracteres, eType == TYPESAISIE_NUMERIQUE || eType == TYPESAISIE_MONETAIRE, pstTaille);
    // The measured text is 0 by 0 except for several lines, so only there can it enlarge the
    // result.
    pstTaille->cx = std::max(pstTaille->cx, stTexte.cx);
    pstTaille->cy = std::max(pstTaille->cy, stTexte.cy);
}

void PreInitTailleChampSaisie(STContexteKorvanQuestion* pst, int bPleineLargeur) {
    const CDescriptionQuestionExec* pclDescription = _pclDescription(pst);
    if (!pclDescription) return;
    CFenPrincipale* pclFen = pclGetFenetre(pst);
    if (!pclFen) return;
    CChamp* pcl = pclFen->pclGetChampFromName(sNomChampSaisieKorvan(*pclDescription).pszGet());
    if (!pcl) {
        pclFen->nRelease();
        return;
    }
    pcl->InvalideCacheDpi();
    tagSIZE stMin{0, 0};
    // The initial size serves as a minimum only if the description was made for this type of
    // control; otherwise the minimum stays 0 by 0.
    if (pclDescription->m_nTypeChampSaisie == static_cast<int32_t>(pcl->dwGetId()))
        stMin = {pcl->nGetLargeurInitialeAPI(), pcl->nGetHauteurInitialeAPI()};
    tagSIZE st{0, 0};
    if (pcl->nGetIDObjet() == 2) {
        CSaisie* pclSaisie = pcl->vpclCastToChampSaisie();
        int nDisponible = 0;
        if (bPleineLargeur) {
            tagRECT rc{0, 0, 0, 0};
            pclFen->GetCadreInterne(&rc);
            // With a frame 500 wide inside and a control at 20, 500 - 20 - 12 = 468 remain, 12
            // being left free on the right.
            nDisponible = (rc.right - rc.left) - pcl->nGetPosX() - 12;
        }
        CalculeTailleZoneSaisie(pclSaisie, &st);
        if (bPleineLargeur) {
            tagRECT rcCorrection{0, 0, 0, 0};
            pcl->DonneTailleCorrecte(&rcCorrection);
            // The full width replaces the measured one, but the measured height is kept.
            st.cx = nDisponible - rcCorrection.left;
            // A wide password edit leaves room on the right of its frame.
            if (pclSaisie->bGetMotDePasse() && st.cx > 200)
                if (CStyle* pclStyle = pcl->pclGetStyleModif())
                    pclStyle->clGetCadreLibelle().SetReductionCadreInterne(tagRECT{0, 0, 12, 0});
        }
        st.cx += 6;
        st.cy += 4;
        CAny clRetrait;
        SetCAnyEntier(&clRetrait, 2);
        try {
            pcl->xSet_PropRetraitGauche(clRetrait, nullptr);
        } catch (CXError&) {
        }
    } else if (pcl->nGetIDObjet() == 5) {
        if (auto* pclInterrupteur = dynamic_cast<CInterrupteur*>(pcl)) st = pclInterrupteur->stDonneTailleIdeale();
    }
    // The minimum is applied last, after the additions, so the control is not made smaller than
    // its description asked.
    st.cx = std::max(st.cx, stMin.cx);
    st.cy = std::max(st.cy, stMin.cy);
    // The initial and the current size are set to the same values, so the two agree.
    pcl->SetSizeInitialeAPI(st.cx, st.cy);
    pcl->SetSize(st.cx, st.cy);
    pclFen->nRelease();
}

// Without a description, variable, window or control, the variable keeps its value.
void RecupereValeurSaisie(STContexteKorvanQuestion* pst) {
    const CDescriptionQuestionExec* pclDescription = _pclDescription(pst);
    IKLVariable* piVariable = _piVariable(pst);
    if (!pclDescription || !piVariable) return;
    CFenPrincipale* pclFen = pclGetFenetre(pst);
    if (!pclFen) return;
    if (CChamp* pcl = pclFen->pclGetChampFromName(sNomChampSaisieKorvan(*pclDescription).pszGet())) {
        try {
            CAny clValeur;
            // An error while reading the control jumps past the assignment, so the variable is not
            // given a half-read value.
            pcl->xGet_PropValeur(&clValeur, nullptr);
            CXErrorModule clErreur;
            // The result is not looked at: a value the variable refuses does not stop the button's
            // action.
            piVariable->bAffecteValeur(&clValeur, &clErreur);
        } catch (CXError&) {
        }
    }
    pclFen->nRelease();
}

void pfCallbackKorvanQuestion(const wchar_t* pszNom, eID_FEN_TRAITEMENT eTraitement, int64_t nContexte) {
    // The integer carries the address of the context, which must therefore live as long as events
    // of the dialog can arrive.
    auto* pst = reinterpret_cast<STContexteKorvanQuestion*>(static_cast<intptr_t>(nContexte));
    if (!pst || !pst->pclQuestion || !pszNom) return;
    try {
        if (eTraitement == kTRAITEMENT_INIT) {
            // Initialisation is handled only for the dialog itself, recognised by name without
            // regard to case or accents; the same event under another name is ignored.
            if (pst->pclFenetre && pst->sNomFenetre.pszGet() &&
                STR_nCompareW(pszNom, pst->sNomFenetre.pszGet(), kCOMPARE_SANS_CASSE_NI_ACCENT) == 0)
                _InitialiseDialogue(pst);
        } else if (eTraitement == kTRAITEMENT_ACTION) {
            // This prefix test is exact as to case, and _ActionBouton relies on it when it skips
            // the first four characters.
            if (std::wcsncmp(pszNom, L"BTN_", 4) == 0) _ActionBouton(pst, pszNom);
        }
    } catch (CXError&) {
        // The dialog goes on as the library left it: nothing reaches the
        // application from here.
    }
}

bool bExecCodeObjCompat23(IVM* piVM, CFenPrincipale* pclFen) {
    if (!pclFen) return false;
    // Without declaration code the window cannot take the packed question.
    constexpr eID_FEN_TRAITEMENT kTRAITEMENT_DECLARATION = 0;
    // True is answered at once, without looking at the controls, when there is no machine or the
    // window has no such code.
    if (!piVM || !piVM->bCodeExiste(pclFen->qwGetID(), kTRAITEMENT_DECLARATION, nullptr)) return true;
    // With declaration code, the window counts as compatible only if it has ICON_PERSO and none of
    // ICONE, ICON and SAI_1.
    if (!pclFen->pclGetChampFromName(L"ICON_PERSO")) return false;
    for (const wchar_t* psz : {L"ICONE", L"ICON", L"SAI_1"})
        if (pclFen->pclGetChampFromName(psz)) return false;
    return true;
}

// Builds a temporary window from the record only to examine it. No data, or a record that raises a
// CXError, answers false.
bool bExecCodeObjCompat23Buffer(IVM* piVM, const void* pDonnees, size_t nTaille) {
    if (!pDonnees || nTaille == 0) return false;
    auto* pclFen = new CFenPrincipale();
    bool bAncienne = false;
    try {
        CSimpleBuffer clBloc(pDonnees, static_cast<uint64_t>(nTaille));
        pclFen->xCree(clBloc);
        // The test runs while the temporary window is still held; only its yes or no outlives the
        // release.
        bAncienne = bExecCodeObjCompat23(piVM, pclFen);
    } catch (CXError&) {
        bAncienne = false;
    }
    pclFen->nRelease();
    return bAncienne;
}
