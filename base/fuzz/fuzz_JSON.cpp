// Fuzzes the JSON parser of the XML module. Any input may only fail
// (false, or no tree for a text that ends inside a string): never a crash,
// a read outside the input or a leak. A tree that comes out is walked to
// the end and released; a failed parse leaves no tree.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/abi/VMValueServices.h"
#include "base/component/KVExtern.h"
#include "xml/json/ElementJSON.h"
#include "xml/json/ParserJSON.h"

namespace {

void Verifie(bool b) {
    if (!b) abort();
}

// Decimal objects for the numbers of 20 digits and more.
class CDecimalFuzz final : public IDecimalVM {
public:
    void Release() override { delete this; }
    void AffecteDepuis(const IDecimalVM* pi) override { pi->EcritOctets(m_aby); }
    void SetOctets(const uint8_t* pby, int n) override {
        std::memset(m_aby, 0, sizeof m_aby);
        std::memcpy(m_aby, pby, n < 18 ? static_cast<size_t>(n) : 18);
    }
    void EcritOctets(uint8_t* pby) const override { std::memcpy(pby, m_aby, sizeof m_aby); }
    int nSigne() const override { return (m_aby[17] & 0x80) ? -1 : 1; }
    const uint8_t* pbyGetDonnees(int* pn) const override {
        if (pn) *pn = sizeof m_aby;
        return m_aby;
    }

private:
    uint8_t m_aby[18] = {};
};

class CFabriqueFuzz final : public IVMFactory {
public:
    IDecimalVM* piCreeDecimal(int) override { return new CDecimalFuzz; }
    void LibereDecimal(IDecimalVM* pi) override {
        if (pi) pi->Release();
    }
};

// Counts every node it meets and enters everything.
class CCompteurFuzz final : public CVisiteurJSON {
public:
    int veVisiteValeur(CAny*) override { return ++m_n, JSONPARCOURS_SUIVANT; }
    int veVisiteObjet(CObjetJSON&) override { return ++m_n, JSONPARCOURS_ENTRE; }
    int veVisiteMembre(CMembreJSON& m) override {
        Verifie(m.pszGetNom() != nullptr);
        return JSONPARCOURS_ENTRE;
    }
    int veVisiteTableau(CTableauJSON&) override { return ++m_n, JSONPARCOURS_ENTRE; }
    int veVisiteElement(CElementJSON&) override { return JSONPARCOURS_ENTRE; }
    size_t m_n = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static CFabriqueFuzz s_clFabrique;
    gpiVMFactory = &s_clFabrique;
    CParserJSON clParser(reinterpret_cast<const char*>(pData), nTaille);
    const bool bOk = clParser.bParse();
    CElementJSON* pclArbre = clParser.pclTakeValeur();
    if (!bOk) Verifie(pclArbre == nullptr);
    if (!pclArbre) return 0;
    CCompteurFuzz clCompteur;
    Verifie(pclArbre->eParcourt(clCompteur) == JSONPARCOURS_SUIVANT);
    // Every value or container takes at least one byte of the text.
    Verifie(clCompteur.m_n >= 1 && clCompteur.m_n <= nTaille);
    pclArbre->vRelease();
    return 0;
}
