// The internal window control (control type 31): a control that shows
// another window of the project inside itself. The full control (its source
// window, record, codes, data context and layouts) is still to come; this
// class gives its type, its cast and its controller.
#pragma once

#include "gui/controles/SuperChamp.h"

class CChampFenetreInterne : public CSuperChamp {
public:
    uint32_t dwGetId() override { return 31; }
    int nGetIDObjet() override { return 31; }
    int _nvGetNomTypeID() override { return 7299; }
    CChampFenetreInterne* vpclCastToFenetreInterne() override { return this; }
    CControleurBase* vpclCreateControleur(int nType) override;
};
