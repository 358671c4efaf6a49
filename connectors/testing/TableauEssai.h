// The objects of a language array as the connectors' tests read them back:
// each element that holds one of the module's objects, cast to the class
// the test expects (null for an object of another class). The array keeps
// its own reference on each while the test looks.
#pragma once
#include <cstring>
#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"

namespace kvggl_essai {

template <class T>
std::vector<T*> ObjetsTableau(IKLTableau* pi) {
    std::vector<T*> v;
    for (int i = 0; pi && i < pi->nGetNbElements(); ++i) {
        CAny a;
        _CXErrorModule60 e;
        if (!pi->bGetElement(i, &a, &e) || a.nGetTypeCode() != ANYTYPE_KLMOSA) continue;
        IObjetBase* po = nullptr;
        std::memcpy(&po, a.pbyGetValeur(), sizeof po);
        v.push_back(dynamic_cast<T*>(po));
    }
    return v;
}

}  // namespace kvggl_essai
