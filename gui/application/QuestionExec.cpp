#include "gui/application/QuestionExec.h"

#include "base/abi/IKLVariable.h"

uint32_t CQuestionExec::dwGetType() const {
    switch (m_clDescription.m_nType) {
        case CDescriptionQuestionExec::TYPE_QUESTION: return 32;
        case CDescriptionQuestionExec::TYPE_AVERTISSEMENT: return 48;
        case CDescriptionQuestionExec::TYPE_INFORMATION: return 64;
        default: return 0;
    }
}

const wchar_t* CQuestionExec::pszGetLibelleBouton(int i) const {
    const CQuestionBoutonExec* pcl = m_clDescription.pclGetBouton(i);
    return pcl ? pcl->m_sLibelle.pszGet() : nullptr;
}

int CQuestionExec::nGetValeurBouton(int i) const {
    const CQuestionBoutonExec* pcl = m_clDescription.pclGetBouton(i);
    return pcl ? pcl->m_nValeurRetour : 0;
}

bool CQuestionExec::bVariableCompatibleSaisie(IKLVariable* piVariable) {
    if (!piVariable || piVariable->nGetGenre() != 1) return false;
    const unsigned nType = piVariable->wGetType() & 0xFF;
    return (nType >= 1 && nType <= 31) || nType == 73 || nType == 81 || nType == 110 || nType == 128 ||
           nType == 129 || nType == 134;
}
