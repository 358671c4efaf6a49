// An array of pointers to counted objects that owns one reference on each
// element: emptying it or destroying it gives every non-null element back
// through its dwRelease. The callers add elements whose reference they hand
// over.
#pragma once
#include "base/containers/Tableau.h"

template <typename T>
class CTTableauPtr_dwRelease : public CTTableauPtr<T> {
public:
    // Growth step 20, spare-room threshold 30.
    explicit CTTableauPtr_dwRelease(int nPas = 20, int nSeuilCompactage = 30) : CTTableauPtr<T>(nPas, nSeuilCompactage) {}
    CTTableauPtr_dwRelease(const CTTableauPtr_dwRelease&) = delete;
    CTTableauPtr_dwRelease& operator=(const CTTableauPtr_dwRelease&) = delete;
    ~CTTableauPtr_dwRelease() override { LibereTout(); }

    // Releases every non-null element and frees the memory.
    void LibereTout() {
        // The elements are taken out first: a release that reaches this
        // array again finds it empty.
        const int n = this->nGetNbElement();
        T** ap = n > 0 ? new T*[static_cast<size_t>(n)] : nullptr;
        for (int i = 0; i < n; ++i) ap[i] = *this->pGet(i);
        this->SupprimeToutEtLibere();
        for (int i = 0; i < n; ++i)
            if (ap[i]) ap[i]->dwRelease();
        delete[] ap;
    }
};
