// What the bar-code control tests share: a view counting the bar-code
// initialisations it is asked for.
#pragma once
#include "base/values/Any.h"
#include "gui/controles/VueChampCodeBarre.h"

namespace kvtest {

class CVueCompteCodeBarre : public CVueChampCodeBarre_OBJ {
public:
    using CVueChampCodeBarre_OBJ::CVueChampCodeBarre_OBJ;
    bool vbInitCodeBarre(const CAny* pclValeur) override {
        ++nInit;
        return CVueChampCodeBarre_OBJ::vbInitCodeBarre(pclValeur);
    }
    int nInit = 0;
};

}  // namespace kvtest
