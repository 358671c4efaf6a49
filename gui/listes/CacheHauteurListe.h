// The cached total height of a list's lines, with the key it was computed
// under (the list's automatic-input flag): a total computed with another
// key is not reused.
#pragma once
#include <cstdint>

class CCacheHauteurListe {
public:
    bool bEstValide() const { return m_bValide != 0; }
    // Clears the valid flag only.
    void SetInvalide() { m_bValide = 0; }
    void SetHauteur(int32_t nTotal, int32_t nCle);
    // Grows (or shrinks) the total. A total that would leave 0..INT32_MAX
    // is no total: the cache becomes invalid (its total left as it was) and
    // the next reader measures the lines again. Otherwise the valid flag is
    // left as it is.
    void AjouteHauteur(int32_t nDelta);
    int32_t nGetHauteur() const { return m_nTotal; }
    int32_t nGetCle() const { return m_nCle; }

private:
    int32_t m_nTotal = 0;
    int32_t m_bValide = 0;
    int32_t m_nCle = 0;
};
