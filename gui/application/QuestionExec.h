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

private:
    CDescriptionQuestionExec m_clDescription;
    IKLVariable* m_piVariable = nullptr;
    CAny m_clValeurSaisie;
};
