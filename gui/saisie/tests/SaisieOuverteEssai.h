// Edit controls in an open, shown window (offscreen): each made with the
// edit style, placed, added to the window and given its widgets.
#pragma once
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <string>

#include "base/strings/Tstring.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/style/StyleSaisie.h"

namespace kvsaisieessai {

class CSaisieOuverteEssai : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(600, 600).pGetFenetre();
        pFenetre->show();
        pFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pFenetre));
    }
    // pcl (one reference, given to the window) at (10, y) in l x h, alive.
    template <class T>
    T* Place(T* pcl, int l, int h, bool bMultiligne = false) {
        pcl->SetMultiligne(bMultiligne);
        EXPECT_EQ(pcl->hResInit(), 0);
        kvchampessai::PlaceChamp(pcl, 10, 10 + m_nY, l, h);
        m_nY += h + 10;
        pcl->SetQWID(0x200 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    CSaisie* Ajoute(int l = 200, int h = 30, bool bMultiligne = false) { return Place(new CSaisie, l, h, bMultiligne); }
    static CStyleSaisie* Style(CSaisie* pcl) { return dynamic_cast<CStyleSaisie*>(pcl->pclGetStyle()); }
    static QWidget* Editeur(CSaisie* pcl) {
        CVueChampSaisie_QT* pclVue = pcl->pclGetVueSaisie();
        if (!pclVue) return nullptr;
        if (pclVue->pclGetLineEdit()) return pclVue->pclGetLineEdit();
        return pclVue->pclGetTextEdit();
    }
    static std::wstring Texte(CSaisie* pcl) {
        CTString s;
        pcl->GetTextAffiche(&s);
        return s.pszGet();
    }
    // Gives the Qt focus to the control's editor and waits for it.
    static void Focus(CSaisie* pcl) {
        QWidget* p = Editeur(pcl);
        p->setFocus(Qt::OtherFocusReason);
        QTest::qWait(1);
        EXPECT_TRUE(p->hasFocus());
    }

    int m_nChamps = 0;
    int m_nY = 0;
};

}  // namespace kvsaisieessai
