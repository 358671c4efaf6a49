// The execution-time question: a question dialog as the application asks it
// at run time, made from its description (message, kind, image, buttons,
// default and cancel buttons, title) and, for an input question, the
// variable bound to the input field. The message-box path shows it through
// the project's question window.
#pragma once
#include <cstdint>

#include "base/values/Any.h"
#include "gui/application/DescriptionQuestionExec.h"

class IKLVariable;
class IMembreObjetAny;
class IVM;
class CTString;
class CSaisie;
enum ETYPESAISIE : int32_t;  // gui/saisie/ChampSaisie.h
struct STContexteKorvanQuestion;

class CQuestionExec {
public:
    // An empty description (kind information) and no variable.
    CQuestionExec() = default;
    // A copy of the description and no variable.
    explicit CQuestionExec(const CDescriptionQuestionExec& clDescription) : m_clDescription(clDescription) {}
    CQuestionExec(const CQuestionExec&) = delete;
    CQuestionExec& operator=(const CQuestionExec&) = delete;

    // The message-box icon of the question's kind: 32 question, 48 warning,
    // 64 information, 0 for any other kind.
    uint32_t dwGetType() const;

    CDescriptionQuestionExec& clGetDescription() { return m_clDescription; }
    const CDescriptionQuestionExec& clGetDescription() const { return m_clDescription; }
    void SetTitre(const wchar_t* psz) { m_clDescription.m_sTitre = psz ? psz : L""; }
    void SetMessage(const wchar_t* psz) { m_clDescription.m_sMessage = psz ? psz : L""; }
    const wchar_t* pszGetTitre() const { return m_clDescription.m_sTitre.pszGet(); }
    const wchar_t* pszGetMessage() const { return m_clDescription.m_sMessage.pszGet(); }
    int nGetNbBouton() const { return m_clDescription.nGetNbBouton(); }
    // The caption and value of button i (0-based); null and 0 out of range.
    const wchar_t* pszGetLibelleBouton(int i) const;
    int nGetValeurBouton(int i) const;
    int nGetBoutonDefaut() const { return m_clDescription.m_nBoutonDefaut; }
    int nGetBoutonAnnulation() const { return m_clDescription.m_nBoutonAnnulation; }

    // The variable of an input question (not counted), null without input.
    void SetVariable(IKLVariable* pi) { m_piVariable = pi; }
    IKLVariable* piGetVariable() const { return m_piVariable; }
    // The value of the input field: the variable's when the question is
    // asked; the question window leaves the value entered in it.
    CAny& rclGetValeurSaisie() { return m_clValeurSaisie; }

    // Whether an input question can edit the variable: a simple variable
    // (kind 1) whose type code is one of 1 to 31, 73, 81, 110, 128, 129, 134.
    static bool bVariableCompatibleSaisie(IKLVariable* piVariable);

    // The edit control the description holds (its kind 2 with bytes): a new
    // CSaisie read from them, one reference for the caller; null otherwise
    // or when the bytes cannot be read.
    CSaisie* _pclCreeChampSaisie() const;

    // The whole dialog as a value object of the virtual machine (type 143)
    // into *pclValeur: "titre", "message", "boutonParDefaut",
    // "boutonAnnulation" (indexes + 1), "type" (dwGetType), "image",
    // "delaisAvantFermeture", "tabBouton" (elements with "lib" and "val")
    // and, with a variable or when the context asks for an input, "saisie"
    // (the input's kind, size, erase, width and mask members, and "valeur":
    // the variable's value). With ppiValeur and a variable, *ppiValeur
    // receives the "valeur" member (one reference; what it held before is
    // released) so that the caller reads what the window left in it.
    // Without the factory's value objects *pclValeur is left empty.
    void InitParamVariantDialogue(IVM* piVM, const STContexteKorvanQuestion* pstContexte, CAny* pclValeur,
                                  IMembreObjetAny** ppiValeur) const;

    // What the standard dialog needs for its input: the kind from the
    // variable's type (text without a variable; a boolean counts as text),
    // the mask as text when one applies (empty otherwise), and, when the
    // description holds an edit control, whether it is a password, checks
    // spelling, and its erase-button mode (false, false, 0 otherwise).
    void GetInformationSaisie(IVM* piVM, const CAny* pclMasque, ETYPESAISIE* peType, CTString* psMasque,
                              bool* pbMotDePasse, bool* pbOrthographe, int* pnBoutonEfface) const;

    // The input kind of a variable type code; *pbPleineLargeur (may be null)
    // 1 for the text kind, else 0.
    static ETYPESAISIE eGetTypeSaisieFromTYpVar(unsigned nTypeVariable, int* pbPleineLargeur);
    // The project's default mask of an input kind from the machine's
    // regional settings: numeric (without its decimal part for an integer
    // variable), date (a date-time: a blank and the time mask with minutes
    // "mm", storage format "AAAAMMJJHHmmSS"), time, currency; none for the
    // text kind, without a machine or settings. False when there is none.
    static bool bCalcMasqueSelonType(IVM* piVM, ETYPESAISIE eType, unsigned nTypeVariable, CTString* psMasque,
                                     CTString* psFormatMemorise);
    // The mask of an input: the given mask value when it is a non-empty text
    // (then *pbPleineLargeur becomes 0) or a non-zero integer constant,
    // else the default mask as text (type 16). False when there is none.
    static bool bAvecMasque(const CAny* pclMasqueDonne, IVM* piVM, ETYPESAISIE eType, unsigned nTypeVariable,
                            CAny* pclMasque, CTString* psFormatMemorise, int* pbPleineLargeur);
    // A numeric mask without its decimal part: from each "," up to the next
    // of ";)-+" (or the end).
    static void SupprimeDecimales(CTString* psMasque);

private:
    CDescriptionQuestionExec m_clDescription;
    IKLVariable* m_piVariable = nullptr;
    CAny m_clValeurSaisie;
};
