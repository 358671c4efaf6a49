// A Qt widget of class TBase (QWidget, QLineEdit ...) bound to its window or
// control in the module's widget table, telling the object of its
// destruction before its memory goes; a widget the object no longer holds
// is only unbound. The widget of every object that has no dispatcher of its
// own yet.
#pragma once
#include "gui/fenetre/FenQT.h"

class QWidget;

template <class TBase>
class CWidgetLieQT : public TBase {
public:
    CWidgetLieQT(CFenQT* pclProprietaire, QWidget* pParent) : TBase(pParent), m_pclProprietaire(pclProprietaire) {
        CFenQT::SaveWindowInWidget(pclProprietaire, this);
    }
    ~CWidgetLieQT() override {
        if (m_pclProprietaire->pGetWidget() == this)
            m_pclProprietaire->vNotifieDetruit();
        else
            CFenQT::SaveWindowInWidget(nullptr, this);
    }
    CWidgetLieQT(const CWidgetLieQT&) = delete;
    CWidgetLieQT& operator=(const CWidgetLieQT&) = delete;

private:
    CFenQT* m_pclProprietaire;
};
