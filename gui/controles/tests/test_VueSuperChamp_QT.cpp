// The super-control's view: made for the kinds 1, 3, 5 and 7 only; it lets
// neither Qt nor itself paint (the super-control stays transparent over its
// window), keeps the control view's interface, and ignores the model's
// notifications.
#include <gtest/gtest.h>

#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/SuperChamp.h"
#include "gui/controles/VueSuperChamp_QT.h"

TEST(VueSuperChamp, KindsOfViewAndAnswers) {
    for (bool bFenetreInterne : {false, true}) {
        SCOPED_TRACE(bFenetreInterne);
        CSuperChamp* pcl = bFenetreInterne ? new CChampFenetreInterne : new CSuperChamp;
        for (int nType = 0; nType <= 8; ++nType) {
            SCOPED_TRACE(nType);
            CVueBase* pclVue = pcl->vpclCreateVue(nType);
            const bool bAttendu = nType == 1 || nType == 3 || nType == 5 || nType == 7;
            ASSERT_EQ(pclVue != nullptr, bAttendu);
            if (!pclVue) continue;
            auto* pclQT = dynamic_cast<CVueSuperChamp_QT*>(pclVue);
            ASSERT_NE(pclQT, nullptr);
            EXPECT_FALSE(pclQT->vbAffichageQT());
            EXPECT_NE(pclQT->vpiGetVueChamp(), nullptr);
            EXPECT_EQ(pclQT->_pclGetChamp(), pcl);
            // A property change is not turned into anything (no widget is
            // needed to take it).
            pclQT->_vOnModifPropModele(static_cast<EPropriete>(1), 5u, 0);
            delete pclVue;
        }
        pcl->nRelease();
    }
}
