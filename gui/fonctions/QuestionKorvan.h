// The module's side of a question dialog shown by the embedded window
// library: while the dialog runs, the application's window-event callback
// is pfCallbackKorvanQuestion and the dialog's windows carry a
// STContexteKorvanQuestion. On the window's initialisation the callback
// builds the input box (an edit or a check box made from the variable the
// input question edits), runs the library's "KorvanQuestionInit", marks the
// default and cancel buttons, lines the buttons up and centres the window;
// on a button ("BTN_<n>", "BTN_ESC") it copies the input back into the
// variable and runs "KorvanQuestionFerme" with the button's return value.
// Nothing the callback meets (a missing window, control, procedure or
// setting, a failing variable) reaches the application.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/Tstring.h"
#include "gui/objet/ObjetAPCode.h"

class CAny;
class CChamp;
class CDescriptionQuestionExec;
class CFenPrincipale;
class CInterrupteur;
class CQuestionExec;
class CSaisie;
class IVM;
struct tagSIZE;

struct STContexteKorvanQuestion {
    CQuestionExec* pclQuestion = nullptr;      // description and input variable (null: no input)
    IVM* piVM = nullptr;                       // the dialog's virtual machine
    uint32_t dwIcone = 0;                      // CQuestionExec::dwGetType: 32, 48, 64 or 0
    CTString sNomFenetre;                      // the dialog window's name
    CAny* pclMasqueSaisie = nullptr;           // the application's input mask, or null
    CTString sLibelleOptionnel;                // the check box's caption of a boolean input
    CFenPrincipale* pclFenetre = nullptr;      // the window prepared before the loading
    bool bSaisieSansVariable = false;          // the dialog object gets an input even without a variable
};

// The window-event callback (CExe::SetCallBack): nContexte is the window's
// STContexteKorvanQuestion*. Processing 0 of the window itself initialises
// the dialog, processing 18 of a "BTN_" control answers its button; any
// other call is ignored.
void pfCallbackKorvanQuestion(const wchar_t* pszNom, eID_FEN_TRAITEMENT eTraitement, int64_t nContexte);

// The steps, on their own for the tests.
// "KVINPUTBOX_INPUT_<high 32 bits>_<low 32 bits>" of the description's
// identifier, each as eight lower-case hexadecimal digits.
CTString sNomChampSaisieKorvan(const CDescriptionQuestionExec& clDescription);
// The dialog window the machine knows by the context's window name, with a
// reference for the caller; null when it knows none.
CFenPrincipale* pclGetFenetre(STContexteKorvanQuestion* pst);
// Builds, names, fills and places the input control in the dialog window
// (which then holds it); answers it (no reference) or null.
CChamp* pclGenereChampSaisie(STContexteKorvanQuestion* pst, int* pbPleineLargeur);
// The input control for the variable's type (one reference for the
// caller), null for a variable that gets none; *pbPleineLargeur cleared
// when the control keeps its computed width.
CChamp* pclCreeChampFromVariable(STContexteKorvanQuestion* pst, int* pbPleineLargeur, CFenPrincipale* pclFen);
// The check box of a boolean input (one reference for the caller).
CInterrupteur* pclCreeInterrupteur(STContexteKorvanQuestion* pst);
// Gives the input control of the dialog window its size.
void PreInitTailleChampSaisie(STContexteKorvanQuestion* pst, int bPleineLargeur);
// The size of an edit's input zone, and of a zone of n characters (digits
// only for the numeric and currency kinds).
void CalculeTailleZoneSaisie(CSaisie* pcl, tagSIZE* pstTaille);
void GetTailleZoneSaisie(CSaisie* pcl, int nCaracteres, bool bChiffres, tagSIZE* pstTaille);
// The input control's value handed to the variable; failures are dropped.
void RecupereValeurSaisie(STContexteKorvanQuestion* pst);
// A numeric mask without its decimal part: from each comma up to the next
// ";", ")", "-" or "+" (or the end).
CTString sMasqueSansDecimales(const wchar_t* pszMasque);

// Which way the question window runs, decided on the window read from its
// description: true for the older way (the callback above drives the
// window, opened with its name alone) when the machine knows no
// declaration code for the window (the code that would take the packed
// question) or when the window has a control "ICON_PERSO" and none of
// "ICONE", "ICON" and "SAI_1"; false for the newer way (the window takes
// the question as a parameter).
bool bExecCodeObjCompat23(IVM* piVM, CFenPrincipale* pclFen);
// The same on the window built from the description's bytes; a description
// that cannot be built counts as the newer way.
bool bExecCodeObjCompat23Buffer(IVM* piVM, const void* pDonnees, size_t nTaille);
