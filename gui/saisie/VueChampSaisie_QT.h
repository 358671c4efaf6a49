// The Qt view of an edit control: it knows the Qt line edit of a
// single-line edit and the Qt text edit of a multi-line edit (either may be
// absent), which do the typing themselves; the edit's controller reads
// them to tell whether an event comes from the editor widget.
#pragma once

#include "gui/champ/VueChamp_QT.h"

class CInfoEveFocus;
class CInfoEveSouris;
class CSaisie;
class QLineEdit;
class QTextEdit;

class CVueChampSaisie_QT : public CVueChamp_QT {
public:
    explicit CVueChampSaisie_QT(CSaisie* pclSaisie);

    // Qt paints the editor itself.
    bool vbAffichageQT() override { return true; }
    void vDessinClientAt(const CInfoDessin&) override {}
    // The widget being destroyed is forgotten before the base is told.
    void vNotifieDestructionDispatcher(IQTDispatcher* piDispatcher) override;

    QLineEdit* pclGetLineEdit() const { return m_pLigne; }
    QTextEdit* pclGetTextEdit() const { return m_pTexte; }
    void SetLineEdit(QLineEdit* p) { m_pLigne = p; }
    void SetTextEdit(QTextEdit* p) { m_pTexte = p; }

    // Hands the record's focus-in event to the editor's own handling when
    // the record's source is that editor; nothing otherwise.
    void AppelleFocusInChampSysteme(const CInfoEveFocus& clInfo);
    // The same for a mouse press.
    void AppelleMousePressChampSysteme(const CInfoEveSouris& clInfo);

private:
    QLineEdit* m_pLigne = nullptr;  // not owned: the control's widget
    QTextEdit* m_pTexte = nullptr;  // not owned
};
