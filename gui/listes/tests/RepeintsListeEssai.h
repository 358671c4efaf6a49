// A list control of the tests that journals the repaints it is asked (a
// null rectangle stands for the whole control) before doing them.
#pragma once
#include <algorithm>
#include <vector>

#include "base/platform/WinGDI.h"

template <class TBase>
class TRepeintsListeEssai : public TBase {
public:
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        vRepeints.push_back({prc ? *prc : tagRECT{-1, -1, -1, -1}, nFlags});
        TBase::Invalidate(prc, nFlags);
    }
    struct STRepeint {
        tagRECT rc;
        unsigned nFlags;
    };
    std::vector<STRepeint> vRepeints;
    bool bToutRepeint() const {
        return std::any_of(vRepeints.begin(), vRepeints.end(), [](const STRepeint& st) { return st.rc.left == -1; });
    }
};
