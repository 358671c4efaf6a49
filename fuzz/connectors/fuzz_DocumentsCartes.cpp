// Fuzzes the readers of the Drive answers and the static map objects of
// the connectors module. The first byte chooses (the bytes after it are
// the input):
// - 0: a Drive file-list answer (UTF-8) read by the XML module's JSON
//   reader; the documents of its "items" are built by their visitor, their
//   dates read back, and each identifier and title escaped for the search
//   language reads back as it was;
// - 1: a script of map parameter operations: each operation byte is
//   followed by its operand (a text up to a zero byte, or 8 bytes for a
//   real or 4 for an integer); the query texts are then built, and the path
//   never holds more than 100 points.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleChemin.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleDocument.h"
#include "connectors/google/GoogleMarqueur.h"
#include "connectors/google/GoogleParametre.h"
#include "connectors/google/GooglePoint.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The search language's quoted value read back.
std::wstring sRelit(const std::wstring& s) {
    std::wstring r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'\\') {
            ++i;
            Verifie(i < s.size());
        } else {
            Verifie(s[i] != L'\'');
        }
        r += s[i];
    }
    return r;
}

void FuzzReponseDrive(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::string sTexte(reinterpret_cast<const char*>(p), n);
    CXError e(&gstMyModuleInfo60);
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(sTexte.c_str(), &e);
    if (!pi) return;
    for (CGoogleDocument* pcl : CGoogleConnexion::s_tabDocumentsDepuisJSON(pi)) {
        // A document the answer names is up to date; an element with no
        // readable member (no identifier) stays a new, unsaved document.
        Verifie(pcl->m_sIdentifiant.bEstVide() || pcl->eGetEtatSynchro() == CCMosaGglBase::eSYNCHRO_A_JOUR);
        (void)pcl->GetDateMiseAJour(nullptr, nullptr);
        for (const CXYString<wchar_t>* ps : {&pcl->m_sTitre, &pcl->m_sIdentifiant}) {
            const std::wstring s = ps->pszGet();
            Verifie(sRelit(CGoogleConnexion::s_sEchappeRecherche(s.c_str())) == s);
        }
        CGoogleDocument* pclCopie = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
        *pclCopie = *pcl;
        Verifie(std::wstring(pclCopie->m_sTitre.pszGet()) == pcl->m_sTitre.pszGet());
        pclCopie->vRelease();
        pcl->vRelease();
    }
    pi->vRelease();
}

// The operand readers of the script.
struct CLecteur {
    const uint8_t* p;
    size_t n;
    std::wstring sTexte() {
        std::string s;
        while (n > 0 && *p) {
            s += static_cast<char>(*p++);
            --n;
        }
        if (n > 0) ++p, --n;
        return COAuthTexte::s_sDepuisUTF8(s.data(), s.size());
    }
    template <class T>
    T tValeur() {
        T t{};
        const size_t k = n < sizeof t ? n : sizeof t;
        std::memcpy(&t, p, k);
        p += k;
        n -= k;
        return t;
    }
};

char gcPoint, gcMarqueur;

void FuzzParametres(const uint8_t* p, size_t n) {
    CGooglePoint::ms_piType = reinterpret_cast<ITypeDescription*>(&gcPoint);
    CGoogleMarqueur::ms_piType = reinterpret_cast<ITypeDescription*>(&gcMarqueur);
    CXError e(&gstMyModuleInfo60);
    CGoogleParametre* pclParametre = CGoogleParametre::s_pclCreeObjet(nullptr, nullptr);
    CGoogleMarqueur* pclMarqueur = CGoogleMarqueur::s_pclCreeObjet(nullptr, nullptr);
    CGooglePoint* pclPoint = CGooglePoint::s_pclCreeObjet(nullptr, nullptr);
    CLecteur l{p, n};
    int nPosition = 0;
    while (l.n > 0) {
        const uint8_t op = l.tValeur<uint8_t>();
        switch (op % 16) {
            case 0: pclParametre->SetFormat(l.sTexte().c_str(), &e); break;
            case 1: pclParametre->m_sLangue = l.sTexte(); break;
            case 2: pclMarqueur->SetTaille(l.sTexte().c_str(), &e); break;
            case 3: pclMarqueur->SetCouleur(nullptr, &e, l.tValeur<int32_t>()); break;
            case 4: pclMarqueur->m_cLettre = l.tValeur<char>(); break;
            case 5: pclMarqueur->m_dLatitude = l.tValeur<double>(); break;
            case 6: pclPoint->m_dLongitude = l.tValeur<double>(); break;
            case 7:
                pclParametre->pclGetMarqueurs()->veAjouteElementCollection(pclMarqueur->pGetIObjetBase(), nPosition,
                                                                           nullptr, &e);
                break;
            case 8:
                pclParametre->pclGetChemin()->veAjouteElementCollection(pclPoint->pGetIObjetBase(), nPosition, nullptr,
                                                                        &e);
                break;
            case 9: pclParametre->pclGetChemin()->m_nOpacite = l.tValeur<int32_t>(); break;
            case 10: pclParametre->m_nEchelle = l.tValeur<int32_t>(); break;
            case 11: pclParametre->m_bMobile = l.tValeur<uint8_t>() & 1; break;
            case 12: {
                const int a = l.tValeur<uint8_t>(), b = l.tValeur<uint8_t>();
                pclParametre->pclGetMarqueurs()->veDeplaceElementCollection(a, b, nullptr, &e);
                pclParametre->pclGetChemin()->veEchangeElementCollection(a, b, nullptr, &e);
                break;
            }
            case 13: {
                // A new marker, so that the styles differ.
                pclMarqueur->vRelease();
                pclMarqueur = CGoogleMarqueur::s_pclCreeObjet(nullptr, nullptr);
                break;
            }
            case 14: pclParametre->pclGetZone()->m_dLatitude = l.tValeur<double>(); break;
            default: {
                std::wstring s;
                pclParametre->pclGetZone()->m_nDefini = 1;
                pclParametre->bGetZoneVisible(l.tValeur<double>(), 0, s);
                break;
            }
        }
        e.SetErrorLevel(ERRORLEVEL_AUCUNE);
    }
    (void)pclParametre->pszTexte();
    Verifie(pclParametre->pclGetChemin()->nGetNbPoints() <= CGoogleChemin::kNB_POINTS_MAX);
    CGoogleParametre* pclCopie = CGoogleParametre::s_pclCreeObjet(nullptr, nullptr);
    *pclCopie = *pclParametre;
    Verifie(std::wstring(pclCopie->pszTexte()) == pclParametre->pszTexte());
    pclCopie->vRelease();
    pclPoint->vRelease();
    pclMarqueur->vRelease();
    pclParametre->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch (p[0] % 2) {
        case 0: FuzzReponseDrive(p + 1, n - 1); break;
        default: FuzzParametres(p + 1, n - 1); break;
    }
    return 0;
}
