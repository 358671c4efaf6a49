// The open window the list tests draw and click in: 400 x 400, shown and
// exposed before the test starts.
#pragma once
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include "gui/champ/tests/FenetreOuverteEssai.h"

namespace kvlistesessai {

class CFenetreAfficheeEssai : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(400, 400).pGetFenetre();
        pFenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pFenetre));
    }
};

}  // namespace kvlistesessai
