#include "gui/saisie/ChampSaisie.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include "gui/fenetre/VueBase.h"
#include "gui/saisie/ControleurChampSaisie_QT.h"
#include "gui/saisie/DispatcherSaisie_QT.h"
#include "gui/saisie/VueChampSaisie_QT.h"

CVueBase* CSaisie::vpclCreateVue(int nType) {
    return nType == CVueBase::TYPE_QT ? new CVueChampSaisie_QT(this) : nullptr;
}

CControleurBase* CSaisie::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurChampSaisie_QT(this) : nullptr;
}

CVueChampSaisie_QT* CSaisie::pclGetVueSaisie() const { return dynamic_cast<CVueChampSaisie_QT*>(pclGetVue()); }

QWidget* CSaisie::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                       CVueBase_QT* pclVue) {
    auto* pclVueSaisie = dynamic_cast<CVueChampSaisie_QT*>(pclVue);
    if (bMultiligne()) {
        auto* p = new CQTDispatcherSaisie<QTextEdit>(clInfo, pclControleur, pclVue);
        if (pclVueSaisie) pclVueSaisie->SetTextEdit(p);
        return p;
    }
    auto* p = new CQTDispatcherSaisie<QLineEdit>(clInfo, pclControleur, pclVue);
    if (pclVueSaisie) pclVueSaisie->SetLineEdit(p);
    return p;
}

bool CSaisie::bPremiereLigne() {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr;
    return !pTexte || pTexte->textCursor().block() == pTexte->document()->firstBlock();
}

bool CSaisie::bDerniereLigne() {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr;
    return !pTexte || pTexte->textCursor().block() == pTexte->document()->lastBlock();
}

bool CSaisie::bCaretEstALaFin() {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    if (!pclVue) return true;
    if (QLineEdit* pLigne = pclVue->pclGetLineEdit()) return pLigne->cursorPosition() == pLigne->text().size();
    if (QTextEdit* pTexte = pclVue->pclGetTextEdit()) return pTexte->textCursor().atEnd();
    return true;
}

void CSaisie::GetSelection(unsigned* pnDebut, unsigned* pnFin) {
    int nDebut = 0, nFin = 0;
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    if (QLineEdit* pLigne = pclVue ? pclVue->pclGetLineEdit() : nullptr) {
        if (pLigne->hasSelectedText()) {
            nDebut = pLigne->selectionStart();
            nFin = nDebut + static_cast<int>(pLigne->selectedText().size());
        } else {
            nDebut = nFin = pLigne->cursorPosition();
        }
    } else if (QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr) {
        nDebut = pTexte->textCursor().selectionStart();
        nFin = pTexte->textCursor().selectionEnd();
    }
    if (pnDebut) *pnDebut = static_cast<unsigned>(nDebut);
    if (pnFin) *pnFin = static_cast<unsigned>(nFin);
}

bool CSaisie::bEstSaisieColTable(ITableSaisie** ppiTable) {
    if (ppiTable) *ppiTable = m_piTable;
    return m_piTable != nullptr;
}
