// The menu action dispatcher: a Qt action's triggered() connected by name
// to its slot, with and without an option.
#include <gtest/gtest.h>

#include <QtWidgets/QAction>

#include "gui/composante/ComposanteOBJ.h"
#include "gui/menu/OptionMenu.h"
#include "gui/menu/QTMenuActionDispatcher.h"

TEST(QTMenuActionDispatcher, TheActionsTriggerReachesTheSlot) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    COptionMenu* pclOption = new COptionMenu(nullptr, L"x");
    for (COptionMenu* pcl : {static_cast<COptionMenu*>(nullptr), pclOption}) {
        SCOPED_TRACE(pcl != nullptr);
        QAction clAction(QStringLiteral("x"));
        CQTMenuActionDispatcher clDispatcher(pcl);
        EXPECT_EQ(clDispatcher.parent(), nullptr);
        // The slot is a real Qt slot: the connection by name works.
        ASSERT_TRUE(QObject::connect(&clAction, SIGNAL(triggered()), &clDispatcher, SLOT(ExecuteAction())));
        clAction.trigger();
        EXPECT_EQ(clDispatcher.pclGetOption(), pcl);
    }
    pclOption->vRelease();
}
