// Growable arrays of fixed-size elements. `CTableauDeBuffer` is the untyped
// storage behind the typed arrays of the whole system (`CTTableau<T>`,
// `CTTableauPtr<T>`): elements are copied as raw bytes and no constructor or
// destructor ever runs on them, so a typed array only accepts trivially
// copyable element types. Memory comes from XMalloc.h; running out throws
// std::bad_alloc.
//
// Indexes are 32-bit. An operation given an index outside the array refuses
// it and leaves the array as it was (answering false, null or -1).
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One block of a permutation for `CTableauDeBuffer::PermuteMultiple`: the
// elements [nPremier, nPremier + nNbElement) of the array before the call.
struct _STBlocATrier {
    int nPremier;
    int nNbElement;
};
static_assert(sizeof(_STBlocATrier) == 8);
static_assert(offsetof(_STBlocATrier, nNbElement) == 4);

class CTableauDeBuffer {
public:
    // An empty array without memory. A growth step below 1 is taken as 1 (a
    // step of 0 would never make room), a negative element size as 0.
    CTableauDeBuffer(int nTailleElement, int nPas, int nSeuilCompactage);
    CTableauDeBuffer(const CTableauDeBuffer&) = delete;
    CTableauDeBuffer& operator=(const CTableauDeBuffer&) = delete;

    // Grows the capacity by the growth step; a step of 1 counts as 20 once
    // the capacity is above 100 elements of at most 256 bytes, so arrays
    // built one element at a time do not reallocate on every append.
    virtual void xAgrandir();
    virtual ~CTableauDeBuffer();
    // Replaces the content by n copies of the element (n zeroed elements for
    // a null element, an empty array for n <= 0); count and capacity n.
    virtual void xInitialise(const void* pElement, int n);
    // Shrinks the memory to exactly the count (none for an empty array).
    virtual void xCompacter();

    // Makes room for n more elements: the missing capacity, rounded up to a
    // whole number of growth steps.
    void xAgranditMemoire(int n);
    // Makes the capacity at least n elements.
    void xAlloueMemoire(int n);

    // The element arguments below are copied as raw bytes and may point into
    // this array itself; a null element stands for an element of zero bytes.

    // Appends a copy; answers its index.
    int xAjoute(const void* pElement);
    // Inserts a copy at i (0 <= i <= count), shifting the elements from i up.
    bool xInsere(const void* pElement, int i);
    // Stores the element at i: overwrites below the count, appends at the
    // count, and beyond it fills the gap from the count to i - 1 with copies
    // of the filler, which must then be given. False for a negative index or
    // a missing filler.
    bool xEtend(int i, const void* pElement, const void* pRemplissage);

    // Forms that report exhausted memory by their result instead of
    // throwing, for code that must not throw (a module's non-throwing
    // policy): the array is left as it was (Initialise: empty), except
    // SupprimeCompacte, which removes the element and only skips the shrink.
    bool Initialise(const void* pElement, int n);
    bool Agrandir();
    bool Compacter();
    bool AgranditMemoire(int n);
    bool AlloueMemoire(int n);
    int Ajoute(const void* pElement);  // -1 when it could not be stored
    bool Insere(const void* pElement, int i);
    bool Etend(int i, const void* pElement, const void* pRemplissage);
    bool SupprimeCompacte(int i);

    bool SetAt(const void* pElement, int i);
    bool Swap(int i, int j);
    // Moves element `from` to index `to`, shifting the elements between.
    bool Deplace(int nDe, int nVers);

    // Removes n elements from nDebut; a run past the end stops at the end.
    void Supprime(int nDebut, int n);
    // Drops the last n elements (all when n exceeds the count); memory kept.
    void SupprimeDernier(int n);
    // Removes element i, then gives memory back when the spare capacity is
    // above the compaction threshold.
    bool xSupprimeCompacte(int i);
    void SupprimeToutEtLibere();

    // Exchanges the content of two arrays of the same element size (false,
    // nothing changed, otherwise).
    static bool EchangeTableau(CTableauDeBuffer& a, CTableauDeBuffer& b);
    // Frees the own memory and takes over other's block, count and capacity;
    // other is left empty. Refused for another element size or for itself.
    bool Recupere(CTableauDeBuffer& other);
    bool _RecupereDonnees(CTableauDeBuffer& other);
    // Replaces the content by a copy of other's elements in a block of
    // exactly other's count. Refused for another element size.
    bool _Duplique(const CTableauDeBuffer& other);

    // Rebuilds the array in a new block: the first n elements, then the
    // listed blocks in list order, then the old elements from the first
    // position not yet filled to the end. Refused (false, nothing changed)
    // when a block lies outside the array or the result would not fit in the
    // count: the blocks are meant to be a rearrangement of a run of elements.
    bool PermuteMultiple(int n, const _STBlocATrier* pBlocs, int nNbBloc);

    // Arrays of pointers: the first element p for which
    // fnCompare(pCle, p) == 0, or its index; null / -1 when none, or when
    // the elements are not pointers.
    using PFNCOMPAREPOINTEUR = int (*)(const void* pCle, const void* pElement);
    void* pRechercheLineaireCriterePointeur(const void* pCle, PFNCOMPAREPOINTEUR fnCompare) const;
    int nRechercheLineaireCriterePointeur(const void* pCle, PFNCOMPAREPOINTEUR fnCompare) const;

    int nGetNbElement() const { return m_nNbElement; }
    int nGetNbAlloue() const { return m_nNbAlloue; }
    int nGetTailleElement() const { return m_nTailleElement; }
    int nGetPas() const { return m_nPas; }
    void SetPas(int nPas) { m_nPas = nPas < 1 ? 1 : nPas; }
    void* pGetData() const { return m_pData; }
    // Element i, null outside the array (inline: every typed access of an
    // array goes through it).
    void* pGetElement(int i) const { return i < 0 || i >= m_nNbElement ? nullptr : _pAt(i); }

protected:
    // Throws std::out_of_range for an index outside the array.
    [[noreturn]] void _ThrowIndexHorsTableau(int i) const;
    unsigned char* _pAt(int i) const {
        return m_pData + static_cast<size_t>(i) * static_cast<size_t>(m_nTailleElement);
    }
    // Grows through xAgrandir with the step temporarily set to nPas, so a
    // derived xAgrandir sees every growth.
    void _xAgranditDe(int nPas);
    // Reallocates to nCapacite elements (frees for 0).
    void _xRealloue(int nCapacite);

    int m_nTailleElement;
    int m_nNbElement = 0;
    int m_nNbAlloue = 0;
    int m_nPas;
    int m_nSeuilCompactage;
    unsigned char* m_pData = nullptr;
};
static_assert(sizeof(CTableauDeBuffer) == 40);

// The typed array: the storage indexed as an array of T.
template <typename T>
class CTTableau : public CTableauDeBuffer {
    static_assert(std::is_trivially_copyable_v<T>,
                  "array elements are copied as raw bytes: T must be trivially copyable");

public:
    explicit CTTableau(int nPas = 1, int nSeuilCompactage = 30)
        : CTableauDeBuffer(static_cast<int>(sizeof(T)), nPas, nSeuilCompactage) {}

    using CTableauDeBuffer::xInitialise;
    virtual void xInitialise(const T& element, int n) { CTableauDeBuffer::xInitialise(&element, n); }

    int xAjoute(const T& element) { return CTableauDeBuffer::xAjoute(&element); }
    bool xInsere(const T& element, int i) { return CTableauDeBuffer::xInsere(&element, i); }
    bool xEtend(int i, const T& element, const T& remplissage) {
        return CTableauDeBuffer::xEtend(i, &element, &remplissage);
    }
    bool SetAt(const T& element, int i) { return CTableauDeBuffer::SetAt(&element, i); }

    T* pGetData() const { return reinterpret_cast<T*>(m_pData); }
    // Element i, null outside the array.
    T* pGet(int i) const { return static_cast<T*>(pGetElement(i)); }
    // Element i; an index outside the array is a caller's fault and throws
    // std::out_of_range rather than touch memory that is not the array's.
    T& operator[](int i) const {
        T* p = pGet(i);
        if (!p) _ThrowIndexHorsTableau(i);
        return *p;
    }
};

// An array of pointers to T; it does not delete what its elements point to.
template <typename T>
class CTTableauPtr : public CTTableau<T*> {
public:
    explicit CTTableauPtr(int nPas = 1, int nSeuilCompactage = 30) : CTTableau<T*>(nPas, nSeuilCompactage) {}
};

// An array of pointers to counted objects holding one reference on each:
// emptying or destroying it calls vRelease on every non-null element.
template <typename T>
class CTTableauPtr_vRelease : public CTTableauPtr<T> {
public:
    explicit CTTableauPtr_vRelease(int nPas = 1, int nSeuilCompactage = 30)
        : CTTableauPtr<T>(nPas, nSeuilCompactage) {}
    ~CTTableauPtr_vRelease() override { SupprimeTout(); }

    // Releases every element and sets the count to 0 (the memory is kept).
    // Each slot is cleared before its release, so a release that comes back
    // to the array never sees an element twice.
    void SupprimeTout() {
        for (int i = 0; i < this->nGetNbElement(); ++i) {
            T* p = (*this)[i];
            (*this)[i] = nullptr;
            if (p) p->vRelease();
        }
        this->SupprimeDernier(this->nGetNbElement());
    }
};
