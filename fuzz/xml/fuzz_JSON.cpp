// Fuzzes the JSON parser of the XML module. Any input may only fail (false,
// no tree, an error placed inside the text): never a crash, a read outside
// the input or a leak. The same bytes handed out by a stream in small
// blocks (their size taken from the first byte) give the same outcome, tree
// and error position. A tree that comes out is walked to the end and
// released; a failed parse leaves no tree. A tree is also
// written (compact and formatted) and parsed again: the same tree comes
// back, value for value (a number may come back in another numeric type,
// an infinite real as null).
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/abi/VMValueServices.h"
#include "base/component/KVExtern.h"
#include "base/dates/Money.h"
#include "base/files/XStream.h"
#include "xml/json/ElementJSON.h"
#include "xml/json/GenerateurJSON.h"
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

// A canonical text of a tree in walk order: containers with their counts,
// members with their names, values with numbers as their (rounded) value.
class CCanonFuzz final : public CVisiteurJSON {
public:
    int veVisiteValeur(CAny* p) override {
        char a[64];
        double d = 0;
        if (!p || p->bIsNull()) {
            m_s += "n;";
            return JSONPARCOURS_SUIVANT;
        }
        switch (p->nGetTypeCode()) {
            case ANYTYPE_KLBOOL: {
                int n = 0;
                p->nGetINT(&n);
                m_s += n ? "t;" : "f;";
                return JSONPARCOURS_SUIVANT;
            }
            case ANYTYPE_KLDSTRW: {
                const wchar_t* psz = nullptr;
                TAILLEANY n = 0;
                p->nGetPCWSTR(&psz);
                p->nGetSTRLEN(&n);
                Texte(psz, static_cast<size_t>(n));
                return JSONPARCOURS_SUIVANT;
            }
            case ANYTYPE_KLI4:
            case ANYTYPE_KLI8: {
                int64_t ll = 0;
                p->nGetINT_64(&ll);
                d = static_cast<double>(ll);
                break;
            }
            case ANYTYPE_KLCY: {
                CMoney m;
                std::memcpy(&m, p->pbyGetValeur(), sizeof m);
                d = dMonetaireVersDouble(&m);
                break;
            }
            case ANYTYPE_KLR8: std::memcpy(&d, p->pbyGetValeur(), sizeof d); break;
            case ANYTYPE_KLDECIMAL: {
                uint8_t ab[18] = {};
                p->nFillDataBuffer(ab);
                long double x = 0;
                for (int i = 15; i >= 0; --i) x = x * 256 + ab[i];
                for (int i = 0; i < ab[16]; ++i) x /= 10;
                d = static_cast<double>((ab[17] & 0x80) ? -x : x);
                break;
            }
            default: Verifie(false);
        }
        if (!std::isfinite(d)) {
            m_s += "n;";
        } else {
            std::snprintf(a, sizeof a, "%.14g;", d == 0 ? 0.0 : d);
            m_s += a;
        }
        return JSONPARCOURS_SUIVANT;
    }
    int veVisiteObjet(CObjetJSON& o) override {
        m_s += "{" + std::to_string(o.nGetNbMembre()) + ";";
        return JSONPARCOURS_ENTRE;
    }
    int veVisiteMembre(CMembreJSON& m) override {
        Texte(m.pszGetNom(), std::wcslen(m.pszGetNom()));
        return JSONPARCOURS_ENTRE;
    }
    int veVisiteTableau(CTableauJSON& t) override {
        m_s += "[" + std::to_string(t.nGetNbElement()) + ";";
        return JSONPARCOURS_ENTRE;
    }
    int veVisiteElement(CElementJSON&) override { return JSONPARCOURS_ENTRE; }
    std::string m_s;

private:
    void Texte(const wchar_t* p, size_t n) {
        char a[16];
        m_s += "s";
        for (size_t i = 0; i < n; ++i) {
            // A surrogate code or a code beyond Unicode is written as U+FFFD.
            const auto c = static_cast<uint32_t>(p[i]);
            std::snprintf(a, sizeof a, ".%x", c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFDu : c);
            m_s += a;
        }
        m_s += ";";
    }
};

std::string sCanon(CElementJSON& e) {
    CCanonFuzz c;
    Verifie(e.eParcourt(c) == JSONPARCOURS_SUIVANT);
    return c.m_s;
}

// A stream over the input that hands out at most nMorceau bytes a read.
class CFluxFuzzJSON final : public IXStream {
public:
    CFluxFuzzJSON(const uint8_t* p, size_t n, uint32_t nMorceau) : m_p(p), m_n(n), m_nMorceau(nMorceau) {}
    void Close() override {}
    eACCESS veGetAccess() override { return eACCESS_READ; }
    bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) override {
        size_t n = m_n - m_nPos;
        if (n > nTaille) n = nTaille;
        if (n > m_nMorceau) n = m_nMorceau;
        if (n) std::memcpy(pCible, m_p + m_nPos, n);
        m_nPos += n;
        if (pnLu) *pnLu = static_cast<uint32_t>(n);
        return true;
    }

private:
    const uint8_t* m_p;
    size_t m_n;
    uint32_t m_nMorceau;
    size_t m_nPos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static CFabriqueFuzz s_clFabrique;
    gpiVMFactory = &s_clFabrique;
    CParserJSON clParser(reinterpret_cast<const char*>(pData), nTaille);
    const bool bOk = clParser.bParse();
    CElementJSON* pclArbre = clParser.pclTakeValeur();
    Verifie(bOk == (pclArbre != nullptr));
    Verifie(bOk == (clParser.pszGetErreur() == nullptr));
    Verifie(clParser.nGetPositionErreur() <= nTaille);
    {
        CParserJSON clFlux(new CFluxFuzzJSON(pData, nTaille, nTaille ? pData[0] % 16 + 1 : 1));
        Verifie(clFlux.bParse() == bOk);
        CElementJSON* pclFlux = clFlux.pclTakeValeur();
        Verifie(clFlux.nGetPositionErreur() == clParser.nGetPositionErreur());
        if (pclFlux) {
            Verifie(sCanon(*pclFlux) == sCanon(*pclArbre));
            pclFlux->vRelease();
        }
    }
    if (!pclArbre) return 0;
    CCompteurFuzz clCompteur;
    Verifie(pclArbre->eParcourt(clCompteur) == JSONPARCOURS_SUIVANT);
    // Every value or container takes at least one byte of the text.
    Verifie(clCompteur.m_n >= 1 && clCompteur.m_n <= nTaille);
    // Written and read again: the same tree, in both layouts.
    const std::string sAvant = sCanon(*pclArbre);
    for (bool bMiseEnForme : {false, true}) {
        CGenerateurElementJSON clGenerateur(nullptr, bMiseEnForme);
        Verifie(clGenerateur.eEcrit(*pclArbre) == 1);
        const CXYString<char>& sTexte = clGenerateur._sGetTexte();
        CParserJSON clRelu(sTexte.pszGet(), static_cast<size_t>(sTexte.nGetLength()));
        Verifie(clRelu.bParse());
        CElementJSON* pclRelu = clRelu.pclTakeValeur();
        Verifie(pclRelu != nullptr);
        Verifie(sCanon(*pclRelu) == sAvant);
        pclRelu->vRelease();
    }
    pclArbre->vRelease();
    return 0;
}
