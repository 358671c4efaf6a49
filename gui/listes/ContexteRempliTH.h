// A filling context with a stack of levels, for fills shaped as trees (a
// tree-view table filled level after level). The type is kept whole: its
// fields are copied and its levels pushed and popped, nothing more.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"

// One level of the stack: a pointer and four 64-bit words.
struct STNiveauPileRempliTH {
    void* p = nullptr;
    int64_t n1 = 0;
    int64_t n2 = 0;
    int64_t n3 = 0;
    int64_t n4 = 0;
};

class CContexteRempliTH {
public:
    CContexteRempliTH() : m_tabPile(1, 30) {}
    CContexteRempliTH(const CContexteRempliTH&) = delete;
    CContexteRempliTH& operator=(const CContexteRempliTH&) = delete;

    // Pushes a copy of the level; false when memory is exhausted.
    bool Empile(const STNiveauPileRempliTH& stNiveau);
    // Copies the last level out and removes it; false on an empty stack.
    bool Depile(STNiveauPileRempliTH* pstNiveau);
    bool bPileVide() const { return m_tabPile.nGetNbElement() == 0; }
    int nGetNbNiveau() const { return m_tabPile.nGetNbElement(); }
    // Copies every field and the whole stack.
    void CopieFrom(const CContexteRempliTH& clAutre);

    int32_t m_n1 = 0;
    int32_t m_n2 = 0;
    int64_t m_ll1 = 0;
    int64_t m_ll2 = 0;
    int64_t m_ll3 = 0;
    int64_t m_ll4 = -1;
    int32_t m_n3 = 0;
    int32_t m_n4 = 2;
    CTString m_s;

private:
    CTTableau<STNiveauPileRempliTH> m_tabPile;
};
