// Brings the string arguments of a language function to one common kind
// before they are combined. Each argument is an STManipAUB record (KLBIN.h)
// of 8-bit text (19), wide text (16) or binary buffer (28): wide text wins
// over 8-bit text, and a buffer counts as 8-bit text. Converted copies live
// in the object and are released with it: one object serves one call.
#pragma once

#include "base/strings/KLBIN.h"

class CHarmoniseAUB {
public:
    CHarmoniseAUB() = default;
    CHarmoniseAUB(const CHarmoniseAUB&) = delete;
    CHarmoniseAUB& operator=(const CHarmoniseAUB&) = delete;
    ~CHarmoniseAUB();

    // The common kind; the results (pstGetResultat) hold a and b (b may be
    // null) as that kind.
    int nHarmoniseParametre(const STManipAUB* a, const STManipAUB* b);
    int nHarmoniseParametre(const STManipAUB* a, const STManipAUB* b, const STManipAUB* c);
    // pTableau: records ended by one of kind 0, converted in place (each
    // record owns one reference on its buffer). With bFlag, a alone is a
    // value and b (when given) a one-element list; otherwise a and b are
    // values and the array the only list.
    int nHarmoniseParametreTableau(const STManipAUB* a, STManipAUB* pTableau, STManipAUB* b, bool bFlag);
    // n values and m lists ended by kind 0. Conversion errors do not stop it.
    int __nHarmonise(const STManipAUB* const* ppValeurs, int n, STManipAUB* const* ppListes, int m);

    // The harmonised argument i (0 to 2); null for an absent argument.
    const STManipAUB* pstGetResultat(int i) const { return i >= 0 && i < 3 ? m_apstResultat[i] : nullptr; }
    STManipAUB* pstGetTableau() const { return m_pstTableau; }

    // Folds one value's kind into the running common kind (0: none yet);
    // true when some value must be converted.
    static bool __s_bHarmoniseType(unsigned short* pnCommun, unsigned short nType);
    // Converts the value to the kind into pCible (null: the value itself),
    // which is emptied first and then owns one reference on the result.
    // 0, 104 (no such conversion), 108 (too long), 5 (a buffer that is not a
    // whole number of wide characters: the whole characters are kept) or
    // the string allocator's code.
    static int __s_nConvertitAUB(STManipAUB* pCible, STManipAUB* pValeur, unsigned short nType, int nCodePage,
                                 int nOptions);

private:
    const STManipAUB* m_apstResultat[3] = {};
    STManipAUB m_astSlot[3] = {};  // converted copies, each owning its buffer
    int m_nNbSlot = 0;
    STManipAUB* m_pstTableau = nullptr;
};
