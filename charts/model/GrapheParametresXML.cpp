// The chart's main presentation settings as the XML document "Korvan_Graphe":
// one element per setting under the root, its value as text, fonts as
// sub-elements. Written from the drawing parameters, read into the requested
// ones. Every XML operation goes through the XML module's manager
// ("GestionnaireXML", proxy 10 of module 4) asked of the library shop: this
// module links no XML library.
//
// The text read comes from the application or from the persistence service,
// which a user can edit: each value is checked before it is used, and a value
// that is not valid leaves its setting alone with 60003 on the chart.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "base/abi/IDocumentXML.h"
#include "base/abi/IGestionnaireXML.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/ContenuXMLSortie.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "charts/model/Graphe.h"

namespace {

constexpr const char* RACINE = "Korvan_Graphe";

// The largest font height in drawing units that the painter draws (its
// pixel sizes stop at 4096), and the LOGFONT weight range.
constexpr int64_t HAUTEUR_POLICE_MAX = 4096;
constexpr int64_t GRAISSE_MAX = 1000;
// The face name as it fits LOGFONTW.lfFaceName with its terminator.
constexpr int LONGUEUR_NOM_POLICE = LF_FACESIZE - 1;

// The font elements, in the order written, with the font each one holds,
// then the colour elements of the same fonts.
struct STElementPolice {
    const char* pszPolice;
    const char* pszCouleur;
    int ePolice;
};
constexpr STElementPolice TAB_POLICES[] = {
    {"PoliceLabel", "CouleurLabel", GRF_POLICE_LIBELLES},   {"PoliceValeur", "CouleurValeur", GRF_POLICE_VALEURS},
    {"PoliceAxe", "CouleureAxe", GRF_POLICE_AXES},         {"PoliceLegende", "CouleurLegende", GRF_POLICE_LEGENDE},
    {"PoliceTitre", "CouleurTitre", GRF_POLICE_TITRE},
};

// Holds one reference on an interface of the XML module and gives it back.
template <typename T, int (T::*pfnRelache)()>
struct SRef {
    T* pi = nullptr;
    SRef() = default;
    explicit SRef(T* p) : pi(p) {}
    SRef(const SRef&) = delete;
    SRef& operator=(const SRef&) = delete;
    ~SRef() {
        if (pi) (pi->*pfnRelache)();
    }
    T* operator->() const { return pi; }
    explicit operator bool() const { return pi != nullptr; }
};
using SNoeud = SRef<INoeudXML, &INoeudXML::ReleaseRef>;
using SDocument = SRef<IDocumentXML, &IDocumentXML::ReleaseRef>;
using SGestionnaire = SRef<IGestionnaireXML, &IGestionnaireXML::Release>;

// The XML manager of the shop, or null with error level 2 on the error
// object (the shop fills in why when it knows).
IGestionnaireXML* piGestionnaireXML(ILibShop* piBoutique, CXError* pclErreur) {
    void* p = piBoutique ? piBoutique->pQueryInterface(10, 4, 10, 1, L"GestionnaireXML", 6, pclErreur) : nullptr;
    if (!p && pclErreur) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    return static_cast<IGestionnaireXML*>(p);
}

// ---- Writing ----

class CEcrivain {
public:
    explicit CEcrivain(INoeudXML* piParent) : m_piParent(piParent) {}
    bool bOk() const { return m_bOk; }

    void Texte(const char* pszNom, const wchar_t* pszTexte) {
        if (!m_bOk) return;
        m_bOk = m_piParent->vbAjouteFils(pszNom, pszTexte ? pszTexte : L"", nullptr);
    }
    void Entier(const char* pszNom, int32_t n) {
        wchar_t sz[16];
        std::swprintf(sz, 16, L"%d", n);
        Texte(pszNom, sz);
    }
    void Drapeau(const char* pszNom, int32_t b) { Entier(pszNom, b != 0 ? 1 : 0); }
    void Police(const char* pszNom, const tagLOGFONTW& lf) {
        if (!m_bOk) return;
        INoeudXML* piFils = nullptr;
        m_bOk = m_piParent->vbAjouteFils(pszNom, static_cast<const wchar_t*>(nullptr), &piFils) && piFils;
        if (!m_bOk) return;
        SNoeud clFils(piFils);
        CEcrivain e(piFils);
        e.Entier("lfHeight", lf.lfHeight);
        e.Entier("lfWidth", lf.lfWidth);
        e.Entier("lfEscapement", lf.lfEscapement);
        e.Entier("lfWeight", lf.lfWeight);
        e.Entier("lfItalic", lf.lfItalic);
        e.Entier("lfUnderline", lf.lfUnderline);
        e.Entier("lfStrikeOut", lf.lfStrikeOut);
        e.Entier("lfCharSet", lf.lfCharSet);
        e.Entier("lfOutPrecision", lf.lfOutPrecision);
        e.Entier("lfClipPrecision", lf.lfClipPrecision);
        e.Entier("lfQuality", lf.lfQuality);
        e.Entier("lfPitchAndFamily", lf.lfPitchAndFamily);
        // The face name as stored, cut at its terminator or at the array's end.
        wchar_t szNom[LF_FACESIZE];
        std::memcpy(szNom, lf.lfFaceName, sizeof szNom);
        szNom[LF_FACESIZE - 1] = 0;
        e.Texte("lfFaceName", szNom);
        m_bOk = e.bOk();
    }

private:
    INoeudXML* m_piParent;
    bool m_bOk = true;
};

// ---- Reading ----

// An element's text read as a decimal integer: optional spaces around, an
// optional sign, digits. False for anything else or beyond 64 bits.
bool bLitEntier(const CXYString<wchar_t>& s, int64_t& n) {
    const wchar_t* p = s.pszGet();
    if (!p) return false;
    while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n') ++p;
    const bool bNegatif = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    if (*p < L'0' || *p > L'9') return false;
    uint64_t u = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        if (u > (uint64_t{1} << 40)) return false;  // far beyond every range taken here
        u = u * 10 + static_cast<uint64_t>(*p - L'0');
    }
    while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n') ++p;
    if (*p) return false;
    n = bNegatif ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
    return true;
}

class CLecteur {
public:
    CLecteur(INoeudXML* piRacine, Graphe& clGraphe) : m_piRacine(piRacine), m_clGraphe(clGraphe) {}

    // The first child element of that name (one reference), or null.
    INoeudXML* piElement(INoeudXML* piParent, const char* pszNom) const {
        INoeudXML* pi = piParent->piGetFilsParNom(pszNom, 0);
        if (pi && pi->eGetType() != INoeudXML::eTYPE_ELEMENT) {
            pi->ReleaseRef();
            return nullptr;
        }
        return pi;
    }
    // The element's text (spaces kept); false when the element is absent.
    bool bTexte(INoeudXML* piParent, const char* pszNom, CXYString<wchar_t>& s) const {
        SNoeud clNoeud(piElement(piParent, pszNom));
        if (!clNoeud) return false;
        s = clNoeud->csGetContenuEx(1);
        return true;
    }
    // 0 absent, 1 read into n, -1 present but not an integer within
    // [nMin, nMax] (60003 recorded).
    int nEntier(INoeudXML* piParent, const char* pszNom, int64_t nMin, int64_t nMax, int64_t& n) {
        CXYString<wchar_t> s;
        if (!bTexte(piParent, pszNom, s)) return 0;
        if (!bLitEntier(s, n) || n < nMin || n > nMax) {
            Refuse();
            return -1;
        }
        return 1;
    }
    bool bEntier32(const char* pszNom, int32_t& n) {
        int64_t v = 0;
        if (nEntier(m_piRacine, pszNom, INT32_MIN, INT32_MAX, v) != 1) return false;
        n = static_cast<int32_t>(v);
        return true;
    }
    // A flag: any non-zero number is 1.
    void Drapeau(const char* pszNom, int32_t& b) {
        int32_t n = 0;
        if (bEntier32(pszNom, n)) b = n != 0 ? 1 : 0;
    }
    void Refuse() { m_clGraphe.SetErreur(GRF_CODE_PARAMETRE); }

    // A font: applied only when its face name is present and every field it
    // holds is valid; absent fields keep their values.
    void Police(const char* pszNom, int ePolice) {
        SNoeud clPolice(piElement(m_piRacine, pszNom));
        if (!clPolice) return;
        CXYString<wchar_t> sNom;
        if (!bTexte(clPolice.pi, "lfFaceName", sNom)) return;
        tagLOGFONTW lf = m_clGraphe.clGetParamDemande().astPolices[ePolice].stLogFont;
        struct STChamp32 {
            const char* psz;
            int32_t* pn;
            int64_t nMin, nMax;
        } champs32[] = {
            {"lfHeight", &lf.lfHeight, -HAUTEUR_POLICE_MAX, HAUTEUR_POLICE_MAX},
            {"lfWidth", &lf.lfWidth, INT32_MIN, INT32_MAX},
            {"lfEscapement", &lf.lfEscapement, INT32_MIN, INT32_MAX},
            {"lfWeight", &lf.lfWeight, 0, GRAISSE_MAX},
        };
        struct STChamp8 {
            const char* psz;
            uint8_t* pn;
        } champs8[] = {
            {"lfItalic", &lf.lfItalic},           {"lfUnderline", &lf.lfUnderline},
            {"lfStrikeOut", &lf.lfStrikeOut},     {"lfCharSet", &lf.lfCharSet},
            {"lfOutPrecision", &lf.lfOutPrecision}, {"lfClipPrecision", &lf.lfClipPrecision},
            {"lfQuality", &lf.lfQuality},         {"lfPitchAndFamily", &lf.lfPitchAndFamily},
        };
        int64_t n = 0;
        for (const STChamp32& c : champs32) {
            const int r = nEntier(clPolice.pi, c.psz, c.nMin, c.nMax, n);
            if (r < 0) return;
            if (r > 0) *c.pn = static_cast<int32_t>(n);
        }
        for (const STChamp8& c : champs8) {
            const int r = nEntier(clPolice.pi, c.psz, 0, 255, n);
            if (r < 0) return;
            if (r > 0) *c.pn = static_cast<uint8_t>(n);
        }
        lf.lfOrientation = 0;  // not stored
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        const wchar_t* psz = sNom.pszGet();
        for (int i = 0; psz && i < LONGUEUR_NOM_POLICE && psz[i]; ++i) lf.lfFaceName[i] = psz[i];
        m_clGraphe.SetPolice(&lf, ePolice);
    }
    void Couleur(const char* pszNom, int ePolice) {
        int64_t n = 0;
        // A colour is any 32-bit value, written signed ("%d") or not.
        if (nEntier(m_piRacine, pszNom, INT32_MIN, UINT32_MAX, n) == 1)
            m_clGraphe.clGetParamDemande().astPolices[ePolice].clCouleur =
                CCouleur(static_cast<unsigned int>(static_cast<uint32_t>(n)));
    }

private:
    INoeudXML* m_piRacine;
    Graphe& m_clGraphe;
};

}  // namespace

bool Graphe::bSerialiseParametres(ILibShop* piBoutique, CXYString<char>* psSortie, CXError* pclErreur) {
    if (psSortie) *psSortie = CXYString<char>();
    SGestionnaire clGestionnaire(piGestionnaireXML(piBoutique, pclErreur));
    if (!clGestionnaire) return false;
    SDocument clDocument(clGestionnaire->piCreeDocumentXML());
    if (!clDocument) {
        if (pclErreur) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        return false;
    }
    INoeudXML* piRacine = nullptr;
    if (!clDocument->bAjouteRacine(RACINE, &piRacine) || !piRacine) {
        if (piRacine) piRacine->ReleaseRef();
        return false;
    }
    SNoeud clRacine(piRacine);

    const CParamGraphe& p = m_clParamDessin;
    CEcrivain e(piRacine);
    e.Entier("Type", p.stDivers.eType);
    e.Texte("Titre", p.pszGetTexte(GRF_TEXTE_TITRE));
    e.Entier("PositionTitre", p.stDivers.ePosTitre);
    e.Entier("PosLegende", p.stDivers.ePosLegende);
    e.Entier("Espacement", nGetEspacement());
    e.Entier("Profondeur", nGetProfondeur());
    e.Drapeau("Degrade", p.stDivers.bDegrade);
    e.Drapeau("AxeHDroite", p.stDivers.bHorizontalVersDroite);
    e.Drapeau("AxeVHaut", p.stDivers.bVerticalVersHaut);
    e.Drapeau("AxeXOrizontal", p.stDivers.bHorizontalCategorie);
    e.Drapeau("QuadrillageX", p.stAxes.bQuadrillageVertical);
    e.Drapeau("QuadrillageY", p.stAxes.bQuadrillageHorizontal);
    for (const STElementPolice& f : TAB_POLICES) e.Police(f.pszPolice, p.astPolices[f.ePolice].stLogFont);
    for (const STElementPolice& f : TAB_POLICES)
        e.Entier(f.pszCouleur, static_cast<int32_t>(p.astPolices[f.ePolice].clCouleur.nGetValeur()));
    // The series set's chart-level smoothing when set, else the default one.
    e.Drapeau("Lissage", bGetSpline(-1) ? 1 : 0);
    if (!e.bOk()) {
        if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        return false;
    }

    CKLBIN clTexte;
    CContenuXMLSortie<CKLBIN> clSortie(&clTexte);
    if (!clDocument->vbGetContenuXML_ISortie(&clSortie, IDocumentXML::eOptionSortie_Indente, pclErreur)) {
        if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        return false;
    }
    if (psSortie && clTexte.pGetData()) {
        const char* pc = reinterpret_cast<const char*>(clTexte.pGetData());
        int n = clTexte.nGetSize();
        if (n <= 0) n = static_cast<int>(std::strlen(pc));
        if (psSortie->nConcat(pc, n) != 0) {
            if (pclErreur) pclErreur->SetErrorNoMemory();
            return false;
        }
    }
    return true;
}

bool Graphe::bDeserialiseParametres(ILibShop* piBoutique, const char* pszTexte, CXError* pclErreur) {
    SGestionnaire clGestionnaire(piGestionnaireXML(piBoutique, pclErreur));
    if (!clGestionnaire) return false;
    if (!pszTexte) pszTexte = "";
    // The text with its terminating zero, as a binary value.
    const size_t nTaille = std::strlen(pszTexte) + 1;
    if (nTaille > static_cast<size_t>(CKLBIN::nTAILLE_MAX)) return false;
    CKLBIN clOctets(reinterpret_cast<const unsigned char*>(pszTexte), static_cast<int>(nTaille));
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLBIN, 0);
    clValeur.SetValue(&clOctets);
    SDocument clDocument(
        clGestionnaire->piChargeDocument(clValeur, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, pclErreur));
    if (!clDocument) return false;
    SNoeud clRacine(clDocument->piGetRacine(0));
    if (!clRacine || clRacine->eGetType() != INoeudXML::eTYPE_ELEMENT) return false;

    CLecteur r(clRacine.pi, *this);
    CParamGraphe& p = m_clParamDemande;
    int32_t n = 0;
    if (r.bEntier32("Type", n) && n != p.stDivers.eType) {
        if (n >= 0 && n <= GRF_TYPE_MAX) SetTypeGraphe(n);
        else r.Refuse();
    }
    CXYString<wchar_t> sTitre;
    if (r.bTexte(clRacine.pi, "Titre", sTitre)) SetTitre(sTitre.pszGet() ? sTitre.pszGet() : L"");
    if (r.bEntier32("PositionTitre", n)) {
        if (n == 0 || n == 3 || n == 4) SetPosTitre(n);
        else r.Refuse();
    }
    if (r.bEntier32("PosLegende", n)) {
        if (n >= 0 && n <= 4) SetPosLegende(n);
        else r.Refuse();
    }
    if (r.bEntier32("Espacement", n)) p.stDivers.nEspacement = n;
    // The one depth without a positive counterpart is taken as the largest.
    if (r.bEntier32("Profondeur", n)) p.stDivers.nProfondeur3D = n == INT32_MIN ? INT32_MAX : (n < 0 ? -n : n);
    r.Drapeau("Degrade", p.stDivers.bDegrade);
    r.Drapeau("AxeHDroite", p.stDivers.bHorizontalVersDroite);
    r.Drapeau("AxeVHaut", p.stDivers.bVerticalVersHaut);
    r.Drapeau("AxeXOrizontal", p.stDivers.bHorizontalCategorie);
    r.Drapeau("QuadrillageX", p.stAxes.bQuadrillageVertical);
    r.Drapeau("QuadrillageY", p.stAxes.bQuadrillageHorizontal);
    for (const STElementPolice& f : TAB_POLICES) r.Police(f.pszPolice, f.ePolice);
    for (const STElementPolice& f : TAB_POLICES) r.Couleur(f.pszCouleur, f.ePolice);
    r.Drapeau("Lissage", p.stDivers.bLissage);
    return true;
}
