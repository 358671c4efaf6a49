#include "gui/champ/FenPrincipale.h"

#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"

namespace {
// The window's widget until windows have their own: a plain widget.
using CWidgetFenPrincipale = CWidgetLieQT<QWidget>;
}  // namespace

CFenPrincipale::~CFenPrincipale() {
    // The controls go while the window is still whole: they neither
    // undeclare themselves nor look at its name tables any more.
    m_bDetruite = 1;
    _VideTout(1);
    m_pclChampFocus = nullptr;
}

QWidget* CFenPrincipale::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) {
    return new CWidgetFenPrincipale(this, clInfo.m_pclParent);
}

void CFenPrincipale::DeclareChamp(CChamp* pclChamp, unsigned /*nFlags*/) {
    if (pclChamp) m_setDeclares.insert(pclChamp);
}

void CFenPrincipale::UnDeclareChamp(CChamp* pclChamp) {
    m_setDeclares.erase(pclChamp);
    if (m_pclChampFocus == pclChamp) m_pclChampFocus = nullptr;
}

bool CFenPrincipale::bChampDeclare(CChamp* pclChamp) const { return m_setDeclares.count(pclChamp) != 0; }

tagSIZE CFenPrincipale::stGetGrowAncrageFen() {
    const tagSIZE stUtile = stGetTailleClientUtile();
    const tagSIZE stRef = stGetTailleReference();
    return tagSIZE{stUtile.cx - stRef.cx, stUtile.cy - stRef.cy};
}

void CFenPrincipale::GestionChampsAutoRedim(unsigned nOptions) {
    if (bModeEdition() || nGetNbChamp() == 0) return;
    const tagSIZE stGrow = stGetGrowAncrageFen();
    COpGraphOnResize clOperations(this);
    CPositionneurFen clPositionneur;
    QWidget* pWidget = pGetFenetre();
    clPositionneur.DemarrePositionnement(pWidget, 0, 0);
    STParamAncrage stParam;
    stParam.pclPositionneur = &clPositionneur;
    stParam.pWidgetParent = pWidget;
    stParam.nDeltaLargeur = stGrow.cx;
    stParam.nDeltaHauteur = stGrow.cy;
    stParam.pclOpResize = &clOperations;
    stParam.nOptions = nOptions;
    DeferChampsAutoRedim(stParam);
    clPositionneur.TerminePositionnement();
    clOperations.RunAllOperation();
}
