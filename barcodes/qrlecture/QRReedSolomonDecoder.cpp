/*
 * Corrects a block of codewords in place, with one set of templates serving both the GF(256) and
 * the generic decoder. bDecodeMot evaluates the syndromes and returns at once if all are zero.
 * Otherwise it goes through the decoder's own methods: Euclid's algorithm yields the error locator
 * and evaluator, the locator's roots give the places, the evaluator the values. These are XORed
 * into the word, which is then checked again. Polynomials are reference counted and held in Poly,
 * so every early return gives them back.
 */
#include "barcodes/qrlecture/QRReedSolomonDecoder.h"

#include <algorithm>
#include <memory>

namespace {

// One reference on a polynomial, given back at the end of its scope.
template <class P>
struct SLibere {
    void operator()(P* p) const {
        if (p) p->Libere();
    }
};
template <class P>
using Poly = std::unique_ptr<P, SLibere<P>>;

// What differs between the two fields.
struct SQR256 {
    using Field = CQRGF256;
    using P = CQRGF256Poly;
    static int nSize(const Field&) { return 256; }
    // Exponent of the first syndrome point: the word is evaluated at exp(base), exp(base + 1) and
    // so on.
    static int nBase(const Field&) { return 0; }
    static bool bGeneric() { return false; }
};
struct SGeneric {
    using Field = CQRGenericGF;
    using P = CQRGenericGFPoly;
    static int nSize(const Field& f) { return f.nGetSize(); }
    static int nBase(const Field& f) { return f.nGetGeneratorBase(); }
    static bool bGeneric() { return true; }
};

// Extended Euclid: D and W are successive remainders, U and V the matching factors of b. a must
// have the higher degree, as nothing swaps them; bDecodeMot passes x^ecCount and a syndrome of
// lower degree. On success out holds two references that the caller must release.
template <class T>
bool bEuclide(const typename T::Field& f, typename T::P** out, typename T::P* a, typename T::P* b, int ecCount) {
    using P = typename T::P;
    if (!a || !b) return false;
    // D and W release what they hold, so each needs a reference besides the caller's.
    a->AddRef();
    b->AddRef();
    Poly<P> D(a), W(b), U(f.pclGetZero()), V(f.pclGetOne());
    // Stops once the remainder's degree falls below half of ecCount: with 10 check codewords below
    // 5, which leaves room for a locator of up to 5 errors.
    while (W->nGetDegree() >= ecCount / 2) {
        Poly<P> N(D.release()), U2(U.release());
        D.reset(W.release());
        U.reset(V.release());
        // A zero divisor has no leading coefficient to invert.
        if (D->bIsZero()) return false;
        // N and W now own the same polynomial, hence the second reference.
        N->AddRef();
        W.reset(N.get());
        Poly<P> Q(f.pclGetZero());
        const int L = f.nInverse(D->nGetCoefficient(D->nGetDegree()));
        // Long division: each pass cancels the leading term of W with a multiple of D and adds
        // that multiple's monomial to the quotient Q. Degrees 10 and 9 give a shift of 1.
        while (W->nGetDegree() >= D->nGetDegree() && !W->bIsZero()) {
            const int shift = W->nGetDegree() - D->nGetDegree();
            const int factor = f.nMultiply(W->nGetCoefficient(W->nGetDegree()), L);
            Poly<P> mono(f.pclBuildMonomial(shift, factor));
            Q.reset(Q->pclAddOrSubstract(mono.get()));
            Poly<P> terme(D->pclMultiplyByMonomial(shift, factor));
            W.reset(W->pclAddOrSubstract(terme.get()));
        }
        // The division can also end on a zero W whose degree is not below that of D; the generic
        // field treats this as failure.
        if (T::bGeneric() && W->nGetDegree() >= D->nGetDegree()) return false;
        Poly<P> QU(Q->pclMultiply(U.get()));
        // New factor = Q * U + U2; adding and subtracting are the same operation in these fields.
        V.reset(QU->pclAddOrSubstract(U2.get()));
    }
    // Scales both results so that the locator's constant term is 1, which the shortcut for one
    // error in bLocations relies on. Zero has no inverse, so there is no usable locator.
    const int c = V->nGetCoefficient(0);
    if (c == 0) return false;
    const int I = f.nInverse(c);
    out[0] = V->pclMultiply(I);
    out[1] = W->pclMultiply(I);
    return true;
}

template <class T>
bool bLocations(const typename T::Field& f, std::vector<int>* locations, typename T::P* locator) {
    const int n = locator->nGetDegree();
    locations->clear();
    if (n == 0) return true;
    if (n == 1) {
        // With 1 + Xx the coefficient is already the location X, so no search is needed.
        locations->push_back(locator->nGetCoefficient(1));
        return true;
    }
    const int size = T::nSize(f);
    // Tries the non-zero field elements; a root is the inverse of a location. Fewer roots than the
    // degree means the errors cannot be located, and the result is false.
    for (int i = 1; i < size && static_cast<int>(locations->size()) < n; ++i)
        if (locator->nEvaluateAt(i) == 0) locations->push_back(f.nInverse(i));
    return static_cast<int>(locations->size()) == n;
}

template <class T>
void Magnitudes(const typename T::Field& f, std::vector<int>* values, typename T::P* evaluator,
                const std::vector<int>& locations) {
    const size_t s = locations.size();
    values->assign(s, 0);
    for (size_t i = 0; i < s; ++i) {
        // Forney's formula: the evaluator at the inverse location, divided by the product of (1 +
        // Xj / Xi) over the other locations.
        const int xiInverse = f.nInverse(locations[i]);
        int denominator = 1;
        for (size_t j = 0; j < s; ++j) {
            if (i == j) continue;
            const int term = f.nMultiply(locations[j], xiInverse);
            // Adds 1 in the field, which flips the lowest bit: 6 becomes 7 and 7 becomes 6.
            const int termPlus1 = (term & 1) == 0 ? term | 1 : term & ~1;
            denominator = f.nMultiply(denominator, termPlus1);
        }
        // A zero denominator (two equal locations) leaves a zero value.
        int v = denominator == 0 ? 0 : f.nMultiply(evaluator->nEvaluateAt(xiInverse), f.nInverse(denominator));
        if (T::bGeneric() && T::nBase(f) != 0) v = f.nMultiply(v, xiInverse);
        (*values)[i] = v;
    }
}

template <class T, class D>
bool bDecodeMot(D* pDecoder, const typename T::Field& f, std::vector<int>* received, int ecCount) {
    using P = typename T::P;
    if (ecCount < 1 || received->empty()) return true;
    const int size = T::nSize(f);
    // A word longer than the field's order has positions the error
    // locations cannot tell apart.
    if (static_cast<int>(received->size()) > size - 1) return false;
    // The received word as a polynomial (first codeword highest degree).
    Poly<P> poly(new P(&f, *received));
    std::vector<int> synd(static_cast<size_t>(ecCount), 0);
    bool bErreur = false;
    for (int i = 0; i < ecCount; ++i) {
        // Powers repeat after size - 1 steps, so the exponent is wrapped to that range.
        const int e = (T::nBase(f) + i) % (size - 1);
        const int s = poly->nEvaluateAt(f.nExp(e));
        // Stored backwards because the first coefficient has the highest degree: with ecCount 4,
        // syndrome 0 goes to index 3, the constant term.
        synd[static_cast<size_t>(ecCount - 1 - i)] = s;
        if (s != 0) bErreur = true;
    }
    if (!bErreur) return true;
    Poly<P> syndrome(new P(&f, synd));
    Poly<P> mono(f.pclBuildMonomial(ecCount, 1));
    P* out[2] = {nullptr, nullptr};
    if (!pDecoder->__bRunEuclideanAlgorithm(out, mono.get(), syndrome.get(), ecCount)) return false;
    Poly<P> sigma(out[0]), omega(out[1]);
    std::vector<int> locations, values;
    if (!pDecoder->__bFindErrorLocations(&locations, sigma.get())) return false;
    pDecoder->__FindErrorMagnitudes(&values, omega.get(), locations);
    const int n = static_cast<int>(received->size());
    for (size_t k = 0; k < locations.size(); ++k) {
        // Zero has no logarithm, so it cannot name a position.
        if (locations[k] == 0) return false;
        // The logarithm counts from the end of the word: for 26 codewords, 0 is index 25 and 25 is
        // index 0, while 30 gives -5, outside the word, and fails.
        const int position = n - 1 - f.nLog(locations[k]);
        if (position < 0) return false;
        (*received)[static_cast<size_t>(position)] ^= values[k];
    }
    // Beyond the code's capacity the algorithm can "correct" into a word
    // that is no code word; that block is damaged, not corrected.
    Poly<P> corrige(new P(&f, *received));
    for (int i = 0; i < ecCount; ++i)
        if (corrige->nEvaluateAt(f.nExp((T::nBase(f) + i) % (size - 1))) != 0) return false;
    return true;
}

}  // namespace

// ---- GF(256) ----

bool CQRReedSolomonDecoder::__bRunEuclideanAlgorithm(CQRGF256Poly** out, CQRGF256Poly* a, CQRGF256Poly* b,
                                                     int ecCount) {
    return bEuclide<SQR256>(m_clField, out, a, b, ecCount);
}

bool CQRReedSolomonDecoder::__bFindErrorLocations(std::vector<int>* locations, CQRGF256Poly* locator) {
    return bLocations<SQR256>(m_clField, locations, locator);
}

void CQRReedSolomonDecoder::__FindErrorMagnitudes(std::vector<int>* values, CQRGF256Poly* evaluator,
                                                  const std::vector<int>& locations) {
    Magnitudes<SQR256>(m_clField, values, evaluator, locations);
}

bool CQRReedSolomonDecoder::__bDecode(std::vector<int>* received, int ecCount) {
    return bDecodeMot<SQR256>(this, m_clField, received, ecCount);
}

bool CQRReedSolomonDecoder::bDecode(CKLBIN* codewords, int ecCount) {
    const int n = codewords->nGetSize();
    std::vector<int> mots;
    _CopyKLBIN_To_TableauInt(*codewords, 0, &mots, 0, n);
    const bool b = __bDecode(&mots, ecCount);
    // Copied back whatever the result, so after false the block may hold partly changed codewords
    // and must not be used as the original.
    _CopyTableauInt_to_KLBIN(mots, 0, codewords, 0, n);
    return b;
}

// ---- Generic field ----

bool CQRReedSolomonGenericGFDecoder::__bRunEuclideanAlgorithm(CQRGenericGFPoly** out, CQRGenericGFPoly* a,
                                                              CQRGenericGFPoly* b, int ecCount) {
    return bEuclide<SGeneric>(m_clField, out, a, b, ecCount);
}

bool CQRReedSolomonGenericGFDecoder::__bFindErrorLocations(std::vector<int>* locations, CQRGenericGFPoly* locator) {
    return bLocations<SGeneric>(m_clField, locations, locator);
}

void CQRReedSolomonGenericGFDecoder::__FindErrorMagnitudes(std::vector<int>* values, CQRGenericGFPoly* evaluator,
                                                           const std::vector<int>& locations) {
    Magnitudes<SGeneric>(m_clField, values, evaluator, locations);
}

bool CQRReedSolomonGenericGFDecoder::__bDecode(std::vector<int>* received, int ecCount) {
    // Symbols outside the field cannot be part of a code word.
    for (const int v : *received)
        if (v < 0 || v >= m_clField.nGetSize()) return false;
    return bDecodeMot<SGeneric>(this, m_clField, received, ecCount);
}
